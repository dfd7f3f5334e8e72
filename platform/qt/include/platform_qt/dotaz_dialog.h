#pragma once
// The question form: a caption, three lines, "Ano" and "Ne", and on request "Ano všem" and "Ne všem". Esc and
// closing the form answer no, not for all.
#include <QDialog>

#include "platform/notifier.h"

class QLabel;
class QPushButton;

namespace lhp::qt {

class TdotazF1 : public QDialog {
    Q_OBJECT
public:
    explicit TdotazF1(const QuestionForm& form, QWidget* parent = nullptr);
    QuestionAnswer answer() const { return answer_; }

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* OKBtn;       // "Ano"
    QPushButton* CancelBtn;   // "Ne"
    QPushButton* ButAnoVsem;  // "Ano všem"
    QPushButton* ButNeVsem;   // "Ne všem"

private:
    void answerWith(bool yes, bool forAll);
    QuestionAnswer answer_;
};

// Shows the form modally and answers it.
QuestionAnswer askQuestionForm(const QuestionForm& form, QWidget* parent = nullptr);

} // namespace lhp::qt
