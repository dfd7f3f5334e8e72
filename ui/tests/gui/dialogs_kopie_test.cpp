// The copy dialog opened by the main window's two copy buttons: the typing rules of the targets, the refusals,
// and stand groups and stands copied into existing and new places.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "codelists/mat1.h"
#include "dataset_generator.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "framework/reflect.h"
#include "modal_driver.h"
#include "platform/cz.h"
#include "testsupport/recorder_notifier.h"
#include "ui_gui/DilPorPskForm.h"
#include "ui_gui/MainForm.h"
#include "dialog_demo.h"
#include "unit_fixture.h"

using namespace lhp;
using namespace lhp::literals;

namespace dialogs_kopie_tests {

struct KopieDemo : test::DialogDemo {
    KopieDemo()
    {
        TOddeleni* odd = nactiPrvni();
        // Stands are lettered where copies go: the demo's numbered stands of sub-compartment A become a and d.
        TDilec* a = as<TDilec>(odd->DilecMN()->Prvky().front());
        as<TPorost>(a->PorostMN()->Prvky()[0])->SetPOR("a");
        as<TPorost>(a->PorostMN()->Prvky()[1])->SetPOR("d");
        ukaz();
    }
    TLHC* lhc() { return unit->GetLHC(); }
    // Opens the dialog by its button, types the targets given (empty: left as pre-filled) and presses
    // "Zkopírovat"; then "Zruš akci" when it stayed open. True when it closed by the copy.
    bool kopiruj(bool skupina, const char* dil, const char* por, const char* psk, bool* zustal = nullptr)
    {
        bool copied = false;
        test::whenModal<TFDilPorPsk>([&](TFDilPorPsk* d) {
            QApplication::setActiveWindow(d);
            d->activateWindow();
            QApplication::processEvents();
            auto type = [](QLineEdit* e, const char* text) {
                if (!text) return;
                QTest::mouseClick(e, Qt::LeftButton);
                e->selectAll();
                QTest::keyClick(e, Qt::Key_Backspace);
                QTest::keyClicks(e, text);
            };
            type(d->EdDilKam, dil);
            type(d->EdPorKam, por);
            if (skupina) type(d->EdPSKKam, psk);
            QTest::mouseClick(d->ButOK, Qt::LeftButton);
            const bool open = d->isVisible();
            if (zustal) *zustal = open;
            copied = !open && d->Zkopirovano;
            if (open) QTest::mouseClick(d->ButCancel, Qt::LeftButton);
        });
        QTest::mouseClick(form->findChild<QPushButton*>(skupina ? "ButKopPSK" : "ButKopPor"), Qt::LeftButton);
        return copied;
    }
};

std::vector<std::string> kopieJmena(TLesniMnozina* set)
{
    std::vector<std::string> names;
    for (TElement* e : set->Prvky()) {
        if (auto* s = as<TPorostniSkupina>(e)) names.push_back(mat1::RemoveBlanks(s->PSK));
        else if (auto* p = as<TPorost>(e)) names.push_back(p->POR);
        else if (auto* d = as<TDilec>(e)) names.push_back(d->DIL);
        else if (auto* t = as<TEtaz>(e)) names.push_back(mat1::RemoveBlanks(t->ETAZ));
    }
    return names;
}

TEST(dialogs_kopie, TheTargetsAreTypedByTheirRules)
{
    test::RecorderNotifier notes;
    KopieDemo demo;
    struct Case {
        const char* typed;
        bool dil;  // else the stand field
        QString shown;
    };
    const Case cases[] = {{"b", true, "B"}, {"1", true, ""}, {"B", false, "b"}, {"-", false, ""}};
    test::whenModal<TFDilPorPsk>([&](TFDilPorPsk* d) {
        QApplication::setActiveWindow(d);
        d->activateWindow();
        QApplication::processEvents();
        EXPECT_TRUE(d->EdDilKam->hasFocus());
        EXPECT_TRUE(d->EdOdd->isReadOnly());
        for (const Case& c : cases) {
            QLineEdit* e = c.dil ? d->EdDilKam : d->EdPorKam;
            QTest::mouseClick(e, Qt::LeftButton);
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClicks(e, QString::fromLatin1(c.typed));
            EXPECT_EQ(e->text(), c.shown) << c.typed;
        }
        QTest::mouseClick(d->EdPSKKam, Qt::LeftButton);
        d->EdPSKKam->selectAll();
        QTest::keyClicks(d->EdPSKKam, " 2 a");
        EXPECT_FALSE(d->EdPSKKam->text().contains(QLatin1Char(' ')));
        // Enter walks the targets to the button.
        QTest::keyClick(d->EdDilKam, Qt::Key_Return);
        EXPECT_TRUE(d->EdPorKam->hasFocus());
        QTest::keyClick(d->EdPorKam, Qt::Key_Return);
        EXPECT_TRUE(d->EdPSKKam->hasFocus());
        QTest::keyClick(d->EdPSKKam, Qt::Key_Return);
        EXPECT_TRUE(d->ButOK->hasFocus());
        d->grab().save(QString::fromStdString(
            (std::filesystem::path(LHP_GUI_TEST_OUTPUT_DIR) / "dialogs_kopie.png").string()));
        QTest::mouseClick(d->ButCancel, Qt::LeftButton);
    });
    QTest::mouseClick(demo.form->findChild<QPushButton*>("ButKopPSK"), Qt::LeftButton);
    EXPECT_TRUE(notes.messages().empty());
}

TEST(dialogs_kopie, RefusalsChangeNothing)
{
    struct Case {
        bool skupina;
        const char* dil;
        const char* por;
        const char* psk;
        std::string_view message;
    };
    const Case cases[] = {
        {true, nullptr, nullptr, nullptr,
         "Zdrojová porostní skupina(odkud) nesmí být totožná s cílovou(kam) porostní skupinou."_cz},
        {false, nullptr, nullptr, nullptr, "Zdrojový porost(odkud) nesmí být totožný s cílovým(kam) porostem."_cz},
        {true, "1", nullptr, nullptr, "Cílové označení není úplně vyplněno."_cz},  // a wrong letter emptied it
        {false, nullptr, "", nullptr, "Cílové označení není úplně vyplněno."_cz},
        {true, nullptr, nullptr, "", "Cílové označení není úplně vyplněno."_cz},
    };
    for (const Case& c : cases) {
        test::RecorderNotifier notes;
        KopieDemo demo;
        TOddeleni* odd = demo.lhc()->OddeleniKdyzJe();
        const std::size_t dily = odd->DilecMN()->Prvky().size();
        TPorost* por = demo.lhc()->PorostKdyzJe();
        const auto skupiny = kopieJmena(por->PorostniSkupinaMN());
        const auto porosty = kopieJmena(demo.lhc()->DilecKdyzJe()->PorostMN());
        bool open = false;
        EXPECT_FALSE(demo.kopiruj(c.skupina, c.dil, c.por, c.psk, &open));
        EXPECT_TRUE(open);
        EXPECT_EQ(notes.messages(), std::vector<std::string>{std::string(c.message)});
        EXPECT_EQ(odd->DilecMN()->Prvky().size(), dily);
        EXPECT_EQ(kopieJmena(por->PorostniSkupinaMN()), skupiny);
        EXPECT_EQ(kopieJmena(demo.lhc()->DilecKdyzJe()->PorostMN()), porosty);
    }
}

// Every element under the unit's header, one line each: depth, name, RId and the edited mark. Empty lists carry
// nothing and are left out: the model makes a child list when it is first read.
void kopieStrom(TElement* e, std::set<TElement*>& seen, std::vector<std::string>& out, int depth)
{
    if (!e || !seen.insert(e).second) return;
    if (auto* list = as<TLesniMnozina>(e); list && list->PocetPrvku() == 0) return;
    std::string line = std::string(static_cast<std::size_t>(depth), ' ') + e->GetName();
    if (auto* p = as<TObecnyLesniPrvek>(e)) line += " " + std::to_string(p->RId) + (p->BylEditovan ? " edited" : "");
    out.push_back(line);
    if (auto* t = as<TEntity>(e))
        for (int i = 0; i < t->Count(); ++i) kopieStrom(t->GetElement(i), seen, out, depth + 1);
}

std::vector<std::string> kopieStrom(TLHC* lhc)
{
    std::set<TElement*> seen;
    std::vector<std::string> out;
    kopieStrom(lhc, seen, out, 0);
    return out;
}

TEST(dialogs_kopie, ARefusedCopyLeavesTheLiveObjectsAsTheyWere)
{
    struct Case {
        bool skupina;
        const char* dil;
        const char* por;
        const char* psk;
        std::string_view message;
    };
    // Refused before anything is copied, and refused after the copies were prepared.
    const Case cases[] = {
        {true, nullptr, nullptr, nullptr,
         "Zdrojová porostní skupina(odkud) nesmí být totožná s cílovou(kam) porostní skupinou."_cz},
        {true, "1", nullptr, "3", "Cílové označení není úplně vyplněno."_cz},
        {true, nullptr, nullptr, "4", "Porostní skupina 1 A a 4 již existuje."_cz},
        {false, nullptr, "d", nullptr, "Porost 1 A d již existuje."_cz},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message));
        test::RecorderNotifier notes;
        KopieDemo demo;
        TPorost* a = demo.lhc()->PorostKdyzJe();
        ASSERT_NE(a, nullptr);
        a->PorostniSkupinaMN()->SetAktualniPrvek(a->PorostniSkupinaMN()->Prvky()[0]);
        demo.form->ZobrazAktualni();
        const std::vector<std::string> pred = kopieStrom(demo.lhc());
        bool open = false;
        EXPECT_FALSE(demo.kopiruj(c.skupina, c.dil, c.por, c.psk, &open));
        EXPECT_TRUE(open);
        EXPECT_EQ(kopieStrom(demo.lhc()), pred);
        EXPECT_EQ(demo.lhc()->PorostKdyzJe(), a);
        // The same refusal again makes no object: the copies prepared for it were freed (the first one may have
        // made the empty child lists it read).
        const std::size_t live = liveObjectCount();
        EXPECT_FALSE(demo.kopiruj(c.skupina, c.dil, c.por, c.psk, &open));
        EXPECT_TRUE(open);
        EXPECT_EQ(liveObjectCount(), live);
        EXPECT_EQ(kopieStrom(demo.lhc()), pred);
        EXPECT_EQ(notes.messages(), std::vector<std::string>(2, std::string(c.message)));
    }
}

TEST(dialogs_kopie, StandGroupsAndStandsAreCopiedIntoOldAndNewPlaces)
{
    test::RecorderNotifier notes;
    KopieDemo demo;
    TPorost* a1 = demo.lhc()->PorostKdyzJe();
    ASSERT_NE(a1, nullptr);
    ASSERT_EQ(kopieJmena(a1->PorostniSkupinaMN()), (std::vector<std::string>{"3/2/1", "4"}));
    // Group 3/2/1 (three storeys) to group 3 of the same stand: current, storeys kept by name.
    a1->PorostniSkupinaMN()->SetAktualniPrvek(a1->PorostniSkupinaMN()->Prvky()[0]);
    demo.form->ZobrazAktualni();
    EXPECT_TRUE(demo.kopiruj(true, nullptr, nullptr, "3"));
    TPorostniSkupina* g3 = demo.lhc()->PorostniSkupinaKdyzJe();
    ASSERT_NE(g3, nullptr);
    EXPECT_EQ(mat1::RemoveBlanks(g3->PSK), "3");
    EXPECT_EQ(g3->RId, -1);
    EXPECT_EQ(kopieJmena(a1->PorostniSkupinaMN()), (std::vector<std::string>{"3/2/1", "4", "3"}));
    EXPECT_EQ(g3->EtazMN()->PocetPrvku(), 3);
    // Group 4 (one storey) to group 5: its storey takes the designation.
    a1->PorostniSkupinaMN()->SetAktualniPrvek(a1->PorostniSkupinaMN()->Prvky()[1]);
    demo.form->ZobrazAktualni();
    EXPECT_TRUE(demo.kopiruj(true, nullptr, nullptr, "5"));
    TPorostniSkupina* g5 = demo.lhc()->PorostniSkupinaKdyzJe();
    ASSERT_NE(g5, nullptr);
    EXPECT_EQ(kopieJmena(g5->EtazMN()), std::vector<std::string>{"5"});
    EXPECT_TRUE(notes.messages().empty());
    // To a missing stand e: the stand is made from the stand's own data, then the group is added to it.
    EXPECT_TRUE(demo.kopiruj(true, nullptr, "e", "5"));
    EXPECT_EQ(notes.messages(), std::vector<std::string>{std::string("Porost 1 A e neexistuje, vytvořím nový."_cz)});
    TPorost* e = demo.lhc()->PorostKdyzJe();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->POR, "e");
    EXPECT_EQ(e->RId, -1);
    EXPECT_EQ(kopieJmena(e->PorostniSkupinaMN()), std::vector<std::string>{"5"});
    // From e back to stand a as group 3: the group exists there; the dialog stays open.
    bool open = false;
    EXPECT_FALSE(demo.kopiruj(true, nullptr, "a", "3", &open));
    EXPECT_TRUE(open);
    EXPECT_EQ(notes.messages().back(), std::string("Porostní skupina 1 A a 3 již existuje."_cz));
    EXPECT_EQ(kopieJmena(a1->PorostniSkupinaMN()), (std::vector<std::string>{"3/2/1", "4", "3", "5"}));
    // The whole stand a to stand c: every group, storey and plot, all new.
    demo.lhc()->DilecKdyzJe()->PorostMN()->SetAktualniPrvek(a1);
    demo.form->ZobrazAktualni();
    EXPECT_TRUE(demo.kopiruj(false, nullptr, "c", nullptr));
    TPorost* b = demo.lhc()->PorostKdyzJe();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->POR, "c");
    EXPECT_EQ(kopieJmena(b->PorostniSkupinaMN()), kopieJmena(a1->PorostniSkupinaMN()));
    int storeys = 0;
    for (TElement* g : b->PorostniSkupinaMN()->Prvky()) {
        EXPECT_EQ(as<TPorostniSkupina>(g)->RId, -1);
        for (TElement* t : as<TPorostniSkupina>(g)->EtazMN()->Prvky()) {
            EXPECT_EQ(as<TEtaz>(t)->RId, -1);
            ++storeys;
        }
    }
    EXPECT_EQ(storeys, 3 + 1 + 3 + 1);
}

// Every nature-protection code of an area, the single ones and the lists, as one text.
std::string ochrana(TLesniPlosnyPrvek* p)
{
    return "PO=" + std::to_string(p->PO_KOD) + " CHKO=" + std::to_string(p->CHKO_KOD) + " EVL=" + p->GetEVL_KOD() +
           " NPR=" + p->GetNPR_KOD() + " NPP=" + p->GetNPP_KOD();
}

TPorostniSkupina* skupinaJmenem(TPorost* por, const std::string& psk)
{
    for (TElement* e : por->PorostniSkupinaMN()->Prvky())
        if (auto* s = as<TPorostniSkupina>(e); s && mat1::RemoveBlanks(s->PSK) == psk) return s;
    return nullptr;
}

// The stand of a compartment read again that has the row of a stand in memory.
TPorost* porostSRadkem(TOddeleni* odd, const TPorost* puvodni)
{
    for (TElement* d : odd->DilecMN()->Prvky())
        if (auto* dilec = as<TDilec>(d))
            for (TElement* p : dilec->PorostMN()->Prvky())
                if (auto* porost = as<TPorost>(p); porost && porost->RId == puvodni->RId) return porost;
    return nullptr;
}

TEST(dialogs_kopie, ACopyKeepsEveryProtectionCodeOfItsSourceThroughASave)
{
    test::RecorderNotifier notes;
    KopieDemo demo;
    TPorost* a1 = demo.lhc()->PorostKdyzJe();
    ASSERT_NE(a1, nullptr);
    auto* g1 = as<TPorostniSkupina>(a1->PorostniSkupinaMN()->Prvky()[0]);
    auto* g2 = as<TPorostniSkupina>(a1->PorostniSkupinaMN()->Prvky()[1]);
    // Group 3/2/1 holds a code of each kind, two European sites among them; group 4 holds none.
    g1->PO_KOD = 101;
    g1->CHKO_KOD = 201;
    g1->SetEVL_KOD("310001$310002");
    g1->SetNPR_KOD("501");
    g1->SetNPP_KOD("401");
    g1->BylEditovan = true;
    const std::string kody = ochrana(g1);
    ASSERT_EQ(kody, "PO=101 CHKO=201 EVL=310001$310002 NPR=501 NPP=401");
    const std::string zadne = ochrana(g2);
    ASSERT_EQ(zadne, "PO=0 CHKO=0 EVL= NPR= NPP=");

    a1->PorostniSkupinaMN()->SetAktualniPrvek(g1);
    demo.form->ZobrazAktualni();
    ASSERT_TRUE(demo.kopiruj(true, nullptr, nullptr, "3"));
    a1->PorostniSkupinaMN()->SetAktualniPrvek(g2);
    demo.form->ZobrazAktualni();
    ASSERT_TRUE(demo.kopiruj(true, nullptr, nullptr, "6"));
    // The whole stand to c: its groups keep theirs too.
    demo.lhc()->DilecKdyzJe()->PorostMN()->SetAktualniPrvek(a1);
    demo.form->ZobrazAktualni();
    ASSERT_TRUE(demo.kopiruj(false, nullptr, "c", nullptr));
    // The copy's lists are its own: a code taken from the copy stays in the source.
    TPorost* b = demo.lhc()->PorostKdyzJe();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(skupinaJmenem(b, "3/2/1"), nullptr);
    EXPECT_NE(skupinaJmenem(b, "3/2/1")->GetEVL_KODmn(), g1->GetEVL_KODmn());
    EXPECT_TRUE(notes.messages().empty());

    ASSERT_TRUE(demo.form->UlozAktualniOddeleni());
    std::unique_ptr<TOddeleni, test::UnitDeleter> znovu(demo.unit->NactiOddeleni(1));
    ASSERT_NE(znovu, nullptr);
    ASSERT_GE(b->RId, 0);  // stored
    TPorost* a = porostSRadkem(znovu.get(), a1);
    TPorost* bZnovu = porostSRadkem(znovu.get(), b);
    ASSERT_TRUE(a && bZnovu);
    const struct {
        TPorost* porost;
        const char* skupina;
        const std::string& ocekavane;
    } cases[] = {
        {a, "3/2/1", kody}, {a, "3", kody}, {a, "4", zadne}, {a, "6", zadne}, {bZnovu, "3/2/1", kody}, {bZnovu, "4", zadne},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.porost->POR + " " + c.skupina);
        TPorostniSkupina* s = skupinaJmenem(c.porost, c.skupina);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(ochrana(s), c.ocekavane);
    }
}

} // namespace dialogs_kopie_tests
