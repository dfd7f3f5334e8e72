/*
 * Supplies the script GUI's file and font choices through a swappable chooser: scriptChooser
 * returns the one installed by setScriptChooser or, while none is installed, a function-local
 * QtScriptChooser that runs modal Qt dialogs. Opening and saving share one dialog routine.
 */
#include "scripting_gui/ScriptChooser.h"

#include <QFileDialog>
#include <QFontDialog>

namespace lhp {

namespace {
// Not owned or deleted here; null falls back to the Qt chooser.
ScriptChooser* installed = nullptr;

QString runFileDialog(QWidget* parent, const ScriptChooser::FileRequest& request, bool save)
{
    QFileDialog dialog(parent, request.title, request.folder);
    dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setHistory(request.history);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a new name; opening accepts only an existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    // Cancelling and an empty selection both yield an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}
} // namespace

QString QtScriptChooser::openFileName(QWidget* parent, const FileRequest& request)
{
    return runFileDialog(parent, request, false);
}

QString QtScriptChooser::saveFileName(QWidget* parent, const FileRequest& request)
{
    return runFileDialog(parent, request, true);
}

std::optional<QFont> QtScriptChooser::font(QWidget* parent, const QFont& initial)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent);
    // Cancelling gives no font rather than the initial one.
    if (!ok) return std::nullopt;
    return chosen;
}

ScriptChooser& scriptChooser()
{
    static QtScriptChooser qtChooser;
    return installed ? *installed : qtChooser;
}

void setScriptChooser(ScriptChooser* chooser) { installed = chooser; }

} // namespace lhp
