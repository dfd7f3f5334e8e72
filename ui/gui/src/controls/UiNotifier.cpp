#include "ui_gui/UiNotifier.h"

#include <QFont>

#include "ui_gui/Dialogs.h"
#include "codelists/mat1.h"

namespace lhp {

UiNotifier::UiNotifier(QWidget* parent) : qt::QtNotifier(parent), parent_(parent) { setTitle(ProgramTitle()); }

std::string ProgramTitle() { return "Pim 20" + mat1::MajorVersionText(); }

QuestionAnswer UiNotifier::askForm(const QuestionForm& form)
{
    TdotazF1 dialog(dialogParent());
    dialog.apply(form);
    dialog.exec();
    return dialog.answer();
}

InputAnswer UiNotifier::input(const InputRequest& request)
{
    TFdotazZad dialog(dialogParent());
    dialog.apply(request);
    dialog.exec();
    return dialog.answer();
}

std::unique_ptr<ProgressDialog> UiNotifier::openProgress(std::string_view caption, int maxValue,
                                                         std::optional<WindowPosition> position)
{
    return std::make_unique<GaugeProgress>(caption, maxValue, dialogParent(), position);
}

void installDesignFonts()
{
    // The condensed cut comes closest to the design's small sans serif in width; plain DejaVu Sans stands in where
    // it is not installed.
    for (const char* family : {"Arial CE", "MS Sans Serif", "Small Fonts"})
        QFont::insertSubstitutions(QString::fromLatin1(family),
                                   {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    // The script editor's text and line numbers.
    for (const char* family : {"Courier New", "Terminal"})
        QFont::insertSubstitution(QString::fromLatin1(family), QStringLiteral("DejaVu Sans Mono"));
}

} // namespace lhp
