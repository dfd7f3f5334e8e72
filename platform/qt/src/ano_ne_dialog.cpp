#include "platform_qt/ano_ne_dialog.h"

#include "platform/cz.h"
#include "platform_qt/qstring_bridge.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

using namespace lhp::literals;

namespace lhp::qt {

TAnoNeDialog::TAnoNeDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle("Dialog");
    setFixedSize(310, 175);
    Memo = new QPlainTextEdit(this);
    Memo->setGeometry(8, 8, 294, 120);
    Memo->setReadOnly(true);
    Memo->setFrameShape(QFrame::Box);
    QFont bold = Memo->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    Memo->setFont(bold);
    Memo->setPlainText(QString());
    BitBtn1 = new QPushButton(toQString("&Ano"_cz), this);
    BitBtn1->setGeometry(60, 138, 80, 27);
    BitBtn2 = new QPushButton(toQString("&Ne"_cz), this);
    BitBtn2->setGeometry(170, 138, 80, 27);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void TAnoNeDialog::addQuestion(std::string_view text)
{
    // A new line after the last one: the memo's first line stays empty.
    QTextCursor c(Memo->document());
    c.movePosition(QTextCursor::End);
    c.insertBlock();
    c.insertText(toQString(text));
}

bool askYesNoDialog(std::string_view question, QWidget* parent)
{
    TAnoNeDialog dialog(parent);
    dialog.addQuestion(question);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace lhp::qt
