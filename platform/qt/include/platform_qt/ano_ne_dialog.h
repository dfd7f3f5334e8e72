#pragma once
// The yes/no question of the text windows: a framed bold memo that starts with one empty line, and the buttons
// "&Ano" and "&Ne". Closed without a button, the answer is no.
#include <QDialog>

#include <string_view>

class QPlainTextEdit;
class QPushButton;

namespace lhp::qt {

class TAnoNeDialog : public QDialog {
    Q_OBJECT
public:
    explicit TAnoNeDialog(QWidget* parent = nullptr);
    // Appends the question below the memo's first, empty line.
    void addQuestion(std::string_view text);

    QPlainTextEdit* Memo;
    QPushButton* BitBtn1;  // "&Ano"
    QPushButton* BitBtn2;  // "&Ne"
};

// Shows the dialog modally; true only for "&Ano".
bool askYesNoDialog(std::string_view question, QWidget* parent = nullptr);

} // namespace lhp::qt
