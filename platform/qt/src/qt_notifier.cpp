#include "platform_qt/qt_notifier.h"

#include "platform/cz.h"
#include "platform_qt/qstring_bridge.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

#include <vector>

using namespace lhp::literals;

namespace lhp::qt {

namespace {

QString boxTitle(const std::string& title) { return toQString(title.empty() ? std::string("Informace"_cz) : title); }

// The program builds file names with backslashes inside; a message shows every path in the system's own style.
QString boxText(std::string_view text)
{
    QString shown = toQString(text);
#ifndef _WIN32
    shown.replace(QLatin1Char('\\'), QLatin1Char('/'));
#endif
    return shown;
}

} // namespace

QWidget* QtNotifier::dialogParent() const
{
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    QWidget* active = QApplication::activeWindow();
    if (active && !(active->windowType() == Qt::Popup || active->windowType() == Qt::ToolTip) && active->isVisible())
        return active;
    return parent_;
}

void QtNotifier::showMessage(MessageKind kind, std::string_view text)
{
    QMessageBox box(dialogParent());
    box.setWindowTitle(boxTitle(title_));
    box.setText(boxText(text));
    switch (kind) {
    case MessageKind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageKind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    box.addButton(toQString("OK"_cz), QMessageBox::AcceptRole);
    box.exec();
}

Answer QtNotifier::ask(std::string_view text, Buttons buttons)
{
    QMessageBox box(dialogParent());
    box.setWindowTitle(boxTitle(title_));
    box.setIcon(QMessageBox::Question);
    box.setText(boxText(text));
    struct Choice {
        QPushButton* button;
        Answer answer;
    };
    std::vector<Choice> choices;
    auto add = [&](std::string_view label, QMessageBox::ButtonRole role, Answer answer) {
        choices.push_back(Choice{box.addButton(toQString(label), role), answer});
    };
    switch (buttons) {
    case Buttons::Ok:
        add("OK"_cz, QMessageBox::AcceptRole, Answer::Ok);
        break;
    case Buttons::OkCancel:
        add("OK"_cz, QMessageBox::AcceptRole, Answer::Ok);
        add("Storno"_cz, QMessageBox::RejectRole, Answer::Cancel);
        break;
    case Buttons::YesNo:
        add("Ano"_cz, QMessageBox::YesRole, Answer::Yes);
        add("Ne"_cz, QMessageBox::NoRole, Answer::No);
        break;
    case Buttons::YesNoCancel:
        add("Ano"_cz, QMessageBox::YesRole, Answer::Yes);
        add("Ne"_cz, QMessageBox::NoRole, Answer::No);
        add("Storno"_cz, QMessageBox::RejectRole, Answer::Cancel);
        break;
    case Buttons::YesNoCancelAll:
        add("Ano"_cz, QMessageBox::YesRole, Answer::Yes);
        add("Ne"_cz, QMessageBox::NoRole, Answer::No);
        add("Storno"_cz, QMessageBox::RejectRole, Answer::Cancel);
        add("All"_cz, QMessageBox::YesRole, Answer::All);
        break;
    }
    box.setDefaultButton(choices.front().button);
    box.exec();
    for (const Choice& c : choices) {
        if (box.clickedButton() == c.button) {
            return c.answer;
        }
    }
    // Closed with Escape or the window's close button: the box's cancel, else its last choice.
    return (buttons == Buttons::YesNo) ? Answer::No : (buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel);
}

namespace {
class QtProgress final : public ProgressDialog {
public:
    QtProgress(std::string_view caption, int maxValue, std::optional<WindowPosition> position, QWidget* parent)
        : dialog_(parent)
    {
        dialog_.setWindowTitle(toQString(caption));
        dialog_.setLabelText(toQString(caption));
        dialog_.setCancelButton(nullptr);
        dialog_.setMinimumDuration(0);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        dialog_.setRange(0, maxValue);
        dialog_.setValue(0);
        if (position) dialog_.move(position->left, position->top);
        dialog_.show();
    }
    ~QtProgress() override { dialog_.close(); }
    void setMaxValue(int maxValue) override { dialog_.setMaximum(maxValue); }
    void setProgress(int value) override { dialog_.setValue(value); }
    bool closeRequested() const override { return dialog_.wasCanceled(); }

private:
    QProgressDialog dialog_;
};
} // namespace

std::unique_ptr<ProgressDialog> QtNotifier::openProgress(std::string_view caption, int maxValue,
                                                         std::optional<WindowPosition> position)
{
    return std::make_unique<QtProgress>(caption, maxValue, position, dialogParent());
}

void QtNotifier::beep()
{
    QApplication::beep();
}

void QtNotifier::beginBusy()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtNotifier::endBusy()
{
    QApplication::restoreOverrideCursor();
}

} // namespace lhp::qt

#include "platform_qt/ano_ne_dialog.h"
#include "platform_qt/dotaz_dialog.h"

bool lhp::qt::QtNotifier::askYesNo(std::string_view text) { return askYesNoDialog(text, dialogParent()); }

lhp::QuestionAnswer lhp::qt::QtNotifier::askForm(const QuestionForm& form) { return askQuestionForm(form, dialogParent()); }
