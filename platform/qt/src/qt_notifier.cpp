#include "platform_qt/qt_notifier.h"

#include "platform/cz.h"
#include "platform_qt/qstring_bridge.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

using namespace lhp::literals;

namespace lhp::qt {

namespace {

QString title()
{
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? toQString("Informace"_cz) : name;
}

} // namespace

void QtNotifier::showMessage(MessageKind kind, std::string_view text)
{
    QMessageBox box(parent_);
    box.setWindowTitle(title());
    box.setText(toQString(text));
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
    QMessageBox box(parent_);
    box.setWindowTitle(title());
    box.setIcon(QMessageBox::Question);
    box.setText(toQString(text));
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

bool lhp::qt::QtNotifier::askYesNo(std::string_view text) { return askYesNoDialog(text, parent_); }

lhp::QuestionAnswer lhp::qt::QtNotifier::askForm(const QuestionForm& form) { return askQuestionForm(form, parent_); }
