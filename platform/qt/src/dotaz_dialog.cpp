#include "platform_qt/dotaz_dialog.h"

#include "platform/cz.h"
#include "platform_qt/qstring_bridge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace lhp::literals;

namespace lhp::qt {

TdotazF1::TdotazF1(const QuestionForm& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(toQString(form.Caption));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(toQString(form.Label1), this);
    Label2 = new QLabel(toQString(form.Label2), this);
    Label3 = new QLabel(toQString(form.Label3), this);
    for (QLabel* label : {Label1, Label2, Label3}) {
        label->setWordWrap(true);
        label->setVisible(!label->text().isEmpty());
        layout->addWidget(label);
    }
    auto* buttons = new QHBoxLayout();
    OKBtn = new QPushButton(toQString("Ano"_cz), this);
    CancelBtn = new QPushButton(toQString("Ne"_cz), this);
    ButAnoVsem = new QPushButton(toQString("Ano všem"_cz), this);
    ButNeVsem = new QPushButton(toQString("Ne všem"_cz), this);
    for (QPushButton* b : {OKBtn, CancelBtn, ButAnoVsem, ButNeVsem}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    ButAnoVsem->setVisible(form.ShowAnoVsem);
    ButNeVsem->setVisible(form.ShowNeVsem);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, [this] { answerWith(true, false); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { answerWith(false, false); });
    connect(ButAnoVsem, &QPushButton::clicked, this, [this] { answerWith(true, true); });
    connect(ButNeVsem, &QPushButton::clicked, this, [this] { answerWith(false, true); });
    QPushButton* focused = form.FocusAno ? OKBtn : CancelBtn;
    focused->setDefault(true);
    focused->setFocus();
    adjustSize();
    if (form.Width) resize(*form.Width, height());
}

void TdotazF1::answerWith(bool yes, bool forAll)
{
    answer_ = QuestionAnswer{yes, forAll};
    done(yes ? QDialog::Accepted : QDialog::Rejected);
}

QuestionAnswer askQuestionForm(const QuestionForm& form, QWidget* parent)
{
    TdotazF1 dialog(form, parent);
    dialog.exec();
    return dialog.answer();  // Esc or closing leaves no, not for all
}

} // namespace lhp::qt
