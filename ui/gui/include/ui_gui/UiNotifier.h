#pragma once
// The program's notifier with this system's own question and input forms.
#include "platform_qt/qt_notifier.h"

#include <string>

namespace lhp {

// The program's name and major version, the caption of its windows and boxes.
std::string ProgramTitle();

class UiNotifier : public qt::QtNotifier {
public:
    // The boxes carry the program's title.
    explicit UiNotifier(QWidget* parent = nullptr);
    // Shows TdotazF1.
    QuestionAnswer askForm(const QuestionForm& form) override;
    // Shows TFdotazZad.
    InputAnswer input(const InputRequest& request) override;
    // Shows TF_gaugeForm.
    std::unique_ptr<ProgressDialog> openProgress(std::string_view caption, int maxValue,
                                                 std::optional<WindowPosition> position = std::nullopt) override;

    void setParentWindow(QWidget* parent)
    {
        parent_ = parent;
        setParent(parent);
    }

private:
    QWidget* parent_ = nullptr;
};

// The design's fonts ("Arial CE", "MS Sans Serif", "Small Fonts") are drawn with DejaVu Sans Condensed, the script
// editor's ("Courier New", "Terminal") with DejaVu Sans Mono.
void installDesignFonts();

} // namespace lhp
