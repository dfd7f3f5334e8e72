#pragma once
// The program's notifier: Qt message boxes with Czech button texts, the system beep and the wait cursor.
#include "platform/notifier.h"

#include <string>
#include <utility>

class QWidget;

namespace lhp::qt {

class QtNotifier : public Notifier {
public:
    // `parent` (optional) centres the boxes on a window; it may be changed later.
    explicit QtNotifier(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    // The window a box opens over: the one that has the user's attention (a modal dialog, else the active window,
    // so that a box raised from a second window opens above it and takes the input), else the parent set.
    QWidget* dialogParent() const;
    // The title of the message boxes and questions (CP1250): the program's title, never the executable's name.
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::string& title() const { return title_; }

    void showMessage(MessageKind kind, std::string_view text) override;
    Answer ask(std::string_view text, Buttons buttons) override;
    // Shows TAnoNeDialog.
    bool askYesNo(std::string_view text) override;
    // Shows TdotazF1.
    QuestionAnswer askForm(const QuestionForm& form) override;
    // A plain progress dialog, modal to the window, closed when the answer is destroyed.
    std::unique_ptr<ProgressDialog> openProgress(std::string_view caption, int maxValue,
                                                 std::optional<WindowPosition> position = std::nullopt) override;
    void beep() override;
    void beginBusy() override;
    void endBusy() override;

private:
    QWidget* parent_;
    std::string title_;
};

} // namespace lhp::qt
