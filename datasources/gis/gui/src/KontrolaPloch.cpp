/*
 * Builds the modal dialog that shows the area import's check lines in a grid. The constructor lays
 * out a fixed-height top panel over a group box holding the grid. It then makes the grid's columns
 * from the class info of a check line, hides them all, and shows six chosen ones. Napln binds a
 * caller's line set to the grid binding and fills the grid; the event filter refills it before a
 * paint when the binding reports a change. KontrolaPlochOkno::zobraz runs the dialog on the stack
 * and unbinds the lines afterwards, and kontrolaPlochOkno hands out one shared presenter.
 */
#include "datasources_gis_gui/KontrolaPloch.h"

#include "forest_base/Vlastnosti.h"
#include "platform/cz.h"
#include "platform_qt/qstring_bridge.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QVBoxLayout>

namespace lhp::datasources {

using namespace lhp::literals;

namespace {

// One shown column: the property it must match by JmenoProperty, its width, and its title.
struct SloupecKontroly {
    const char* vlastnost;
    int sirka;
    std::string_view titulek;
};

} // namespace

TFSP_KonNactiPl::TFSP_KonNactiPl(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FSP_KonNactiPl"));
    setWindowTitle(qt::toQString(std::string("Kontrola načítaných ploch"_cz)));
    resize(560, 420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFixedHeight(41);
    layout->addWidget(Panel1);
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    layout->addWidget(GroupBox1, 1);
    auto* inner = new QVBoxLayout(GroupBox1);
    StGrmSumNact = new TStringGridMuj(GroupBox1);
    StGrmSumNact->setObjectName(QStringLiteral("StGrmSumNact"));
    inner->addWidget(StGrmSumNact);

    StGrmSumNact->NastavStylPrehledu();
    StGrmSumNact->FVyskaRadkuDleTextu = true;
    StGrmSumNact->FZvyrazneni = 1;
    TVlastnostiSloupcuMN* sloupce = StGrmSumNact->Binding.FSloupceMN();
    sloupce->CreateZTridy(&TSumNactP0110::staticClassInfo());
    // Every column starts hidden, so only those named in kSloupce below are shown.
    for (TElement* e : sloupce->Prvky()) static_cast<TVlastnostiSloupcu*>(e)->Viditelny = false;
    const SloupecKontroly kSloupce[] = {
        {"LOdd", 70, "Oddělení"_cz},
        {"LDIL", 70, "Dílec"_cz},
        {"LPOR", 70, "Porost"_cz},
        {"LPSK", 70, "Porostní@$&Skupina"_cz},
        {"JeVPimu", 105, "Je přítomen@$& v pim. datech"_cz},
        {"PocetVP0110", 112, "Počet ploch@$&v mapě"_cz},
    };
    // A listed name that matches no column shows nothing, and every column with a matching name
    // gets the settings.
    for (const SloupecKontroly& s : kSloupce) {
        for (TElement* e : sloupce->Prvky()) {
            auto* c = static_cast<TVlastnostiSloupcu*>(e);
            if (c->JmenoProperty != s.vlastnost) continue;
            c->Viditelny = true;
            c->Sirka = s.sirka;
            c->Popis = std::string(s.titulek);
            c->PoziceTisku = TPoziceTisku::uprostred;
        }
    }
    // Applied only after the loop so the grid takes the widths, titles and visibility set above.
    StGrmSumNact->Binding.NastavSloupce();
    // Sends the grid's events, paints among them, through eventFilter below.
    StGrmSumNact->installEventFilter(this);
}

void TFSP_KonNactiPl::Napln(TSumNactP0110Mn& radky)
{
    StGrmSumNact->Binding.FObLesMN = &radky;
    Zobraz();
}

void TFSP_KonNactiPl::Zobraz()
{
    // Does nothing until Napln has bound a line set.
    if (StGrmSumNact->Binding.FObLesMN) StGrmSumNact->MnozinaDoGridu();
}

bool TFSP_KonNactiPl::eventFilter(QObject* watched, QEvent* event)
{
    // Only a change is copied with the grid's own refill: that refill asks for one more paint, which finds no change.
    if (watched == StGrmSumNact && event->type() == QEvent::Paint && StGrmSumNact->Binding.FObLesMN &&
        StGrmSumNact->Binding.MnozinaDoGridu())
        StGrmSumNact->MnozinaDoGridu();
    return QDialog::eventFilter(watched, event);
}

void KontrolaPlochOkno::zobraz(TSumNactP0110Mn& radky, TLesniCelek&, TOddeleni&, int)
{
    // Over the window that started the import: a window of its own is one the window manager need not activate.
    TFSP_KonNactiPl okno(parent_ ? parent_ : QApplication::activeWindow());
    okno.Napln(radky);
    okno.exec();
    // The dialog ends with this scope, and the lines belong to the caller, so the grid keeps no
    // pointer to them.
    okno.StGrmSumNact->Binding.FObLesMN = nullptr;
}

KontrolaPlochOkno& kontrolaPlochOkno()
{
    // Made on the first call and shared afterwards. It has no parent, so each showing uses the
    // active window.
    static KontrolaPlochOkno okno;
    return okno;
}

} // namespace lhp::datasources
