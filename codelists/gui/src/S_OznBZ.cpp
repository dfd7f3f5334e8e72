#include "codelists_gui/S_OznBZ.h"

#include "codelists_model/Context.h"
#include "codelists_model/LesniSeznam.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "platform_qt/qstring_bridge.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <exception>

namespace lhp::codelists {

using namespace lhp::literals;

TS_OznBZ::TS_OznBZ(QWidget* parent) : QDialog(parent)
{
    setObjectName("S_OznBZ");
    setWindowTitle(qt::toQString("Nejnižší možná čísla pro označení"_cz));
    Label1 = new QLabel(qt::toQString("Bezlesí :"_cz), this);
    Label2 = new QLabel(qt::toQString("Jiné :"_cz), this);
    Label3 = new QLabel(qt::toQString("Ostatní :"_cz), this);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit2->setObjectName("Edit2");
    Edit3->setObjectName("Edit3");
    OKBtn = new QPushButton("OK", this);
    CancelBtn = new QPushButton(qt::toQString("Storno"_cz), this);
    HelpBtn = new QPushButton(qt::toQString("Nápověda"_cz), this);
    OKBtn->setObjectName("OKBtn");
    CancelBtn->setObjectName("CancelBtn");
    HelpBtn->setObjectName("HelpBtn");
    HelpBtn->setVisible(false);
    OKBtn->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Edit3, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TS_OznBZ::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TS_OznBZ::FormShow()
{
    try {
        Sp_oznbz::ReadLowerBounds();
    } catch (const std::exception& e) {
        notifier().showMessage(MessageKind::Error, e.what());
    }
    const NumberingLimits& l = context().limits();
    Edit1->setText(QString::number(l.bezlesi));
    Edit2->setText(QString::number(l.jine));
    Edit3->setText(QString::number(l.ostatni));
}

void TS_OznBZ::OKBtnClick()
{
    NumberingLimits next;
    try {
        next.bezlesi = Sp_oznbz::LimitFromText(qt::fromQString(Edit1->text()));
        next.jine = Sp_oznbz::LimitFromText(qt::fromQString(Edit2->text()));
        next.ostatni = Sp_oznbz::LimitFromText(qt::fromQString(Edit3->text()));
    } catch (const EFrameworkError& e) {
        notifier().showMessage(MessageKind::Error, e.what());
        return;
    }
    context().limits() = next;
    try {
        Sp_oznbz::WriteLowerBounds();
    } catch (const EFrameworkError& e) {
        // The limits hold for this run; only the settings file keeps the old ones.
        notifier().showMessage(MessageKind::Error, e.what());
    }
    accept();
}

} // namespace lhp::codelists
