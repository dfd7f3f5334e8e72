#pragma once
// The open, save and font dialogs of the script dialog, behind one injectable chooser: Qt's dialogs in the
// program, a scripted double in tests.
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace lhp {

class ScriptChooser {
public:
    struct FileRequest {
        QString title;
        QString folder;    // native
        QString fileName;  // proposed (native, full or bare)
        QStringList filters;
        QString defaultSuffix;
        QStringList history;  // the drop-down list of earlier files
    };
    virtual ~ScriptChooser() = default;
    // The native full name picked; empty when cancelled.
    virtual QString openFileName(QWidget* parent, const FileRequest& request) = 0;
    // Asks before overwriting an existing file; empty when cancelled.
    virtual QString saveFileName(QWidget* parent, const FileRequest& request) = 0;
    virtual std::optional<QFont> font(QWidget* parent, const QFont& initial) = 0;
};

// Qt's file and font dialogs.
class QtScriptChooser : public ScriptChooser {
public:
    QString openFileName(QWidget* parent, const FileRequest& request) override;
    QString saveFileName(QWidget* parent, const FileRequest& request) override;
    std::optional<QFont> font(QWidget* parent, const QFont& initial) override;
};

// The installed chooser (Qt's unless one is installed).
ScriptChooser& scriptChooser();
// Installs `chooser` (nullptr: back to Qt's). The caller keeps ownership.
void setScriptChooser(ScriptChooser* chooser);

} // namespace lhp
