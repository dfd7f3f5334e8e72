// Adding and deleting the main window's records without the window: the workers over an in-memory unit, the
// key-field deletions with their refusals and questions, the child grids' rows added, deleted and dropped when empty.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "platform/cz.h"
#include "testsupport/recorder_notifier.h"
#include "ui/MainWindowRecords.h"
#include "unit_fixture.h"

using namespace lhp;
using namespace lhp::literals;
namespace z = lhp::zaznamy;

namespace mainwindow_records_tests {

// A stored element as a load leaves it.
template <class T> T* storedRec(T* e, int32_t rid)
{
    // A RId and a designation of the number mark the element as loaded; elements the workers add
    // carry RId -1 instead.
    e->RId = rid;
    e->Puvodni_oznaceni = std::to_string(rid);
    return e;
}

// Compartment 7 (stored, ODD_ID 70) with sub-compartment 1, stand a, group 1 with storeys " 1 " and " 2 " and one
// species row SM in the first storey; everything stored.
struct RecTree {
    std::unique_ptr<datasources::TLesniCelek, test::UnitDeleter> unit{new datasources::TLesniCelek()};
    TLHC* lhc = unit->GetLHC();
    // RIds 7, 11, 21, 31, 41, 42 and 51 are what the Vazba checks compare with: a new group's
    // Vazba 21 is the stand's RId.
    TOddeleni* odd = storedRec(new TOddeleni(), 7);
    TDilec* dil = storedRec(new TDilec(), 11);
    TPorost* por = storedRec(new TPorost(), 21);
    TPorostniSkupina* psk = storedRec(new TPorostniSkupina(), 31);
    TEtaz* etaz = storedRec(new TEtaz(), 41);
    TEtaz* etaz2 = storedRec(new TEtaz(), 42);
    TDrevina* sm = storedRec(new TDrevina(), 51);

    RecTree()
    {
        registerForestBaseClasses();
        registerForestClasses();
        lhc->OddeleniMN()->NextElement(odd);
        odd->SetODD(7);
        // ODD_ID 70 differs from the RId 7, so a new sub-compartment's Vazba of 70 shows it comes
        // from ODD_ID.
        odd->ODD_ID = 70;
        odd->DilecMN()->NextElement(dil);
        dil->SetDIL("1");
        dil->PorostMN()->NextElement(por);
        por->SetPOR("a");
        por->PorostniSkupinaMN()->NextElement(psk);
        psk->SetPSK("1");
        psk->SetPSK_P(2.5);
        psk->EtazMN()->NextElement(etaz);
        etaz->SetETAZ("1");
        psk->EtazMN()->NextElement(etaz2);
        etaz2->SetETAZ("2");
        etaz->DrevinaMN()->NextElement(sm);
        sm->SetDR_ZKR("SM");
        // Called after the tree is built, so the workers find a current element at each level.
        lhc->OddeleniMN()->NastavNaPrvniRekurz();
    }
};

TEST(mainwindow_add, AWorkerWithoutItsParentSaysWhatToAddFirstAndAddsNothing)
{
    test::RecorderNotifier notes;
    // An empty unit: no compartment, so every worker lacks its parent.
    std::unique_ptr<datasources::TLesniCelek, test::UnitDeleter> unit{new datasources::TLesniCelek()};
    TLHC& lhc = *unit->GetLHC();
    const z::KopieSkupiny kopie;
    const struct {
        std::function<bool()> worker;
        std::string_view message;
    } cases[] = {
        {[&] { return z::PridejDilec(lhc, "-", kopie); }, "Napřed přidej oddělení."_cz},
        {[&] { return z::PridejPorost(lhc, kopie); }, "Napřed přidej dílec."_cz},
        {[&] { return z::PridejSkupinu(lhc, kopie); }, "Napřed přidej porost."_cz},
        {[&] { return z::PridejEtaz(lhc); }, "Napřed přidej porostní skupinu"_cz},
        {[&] { return z::PridejPoskozeni(lhc); }, "Napřed přidej drevinu"_cz},
        {[&] { return z::PridejZalesneni(lhc); }, "Napřed přidej etáž"_cz},
        {[&] { return z::PridejKategorii(lhc); }, "Napřed přidej Porost"_cz},
        {[&] { return z::PridejZvlSt(lhc); }, "Napřed přidej Porost"_cz},
        {[&] { return z::PridejCisloTel(lhc); }, "Napřed přidej Skupinu"_cz},
        {[&] { return z::PridejDrevinu(lhc); }, "Napřed přidej etáž"_cz},
    };
    // Each worker must return false and send exactly its one message.
    for (const auto& c : cases) {
        notes.clear();
        EXPECT_FALSE(c.worker());
        EXPECT_EQ(notes.messages(), std::vector<std::string>{std::string(c.message)});
    }
    // No worker may have added anything under the missing compartment.
    EXPECT_EQ(lhc.OddeleniMN()->PocetPrvku(), 0);
}

TEST(mainwindow_add, ANewSubCompartmentCarriesItsLevelsBelowAndAnExistingKeyIsShownInstead)
{
    test::RecorderNotifier notes;
    RecTree t;
    // The empty KopieSkupiny passes no copy switches.
    ASSERT_TRUE(z::PridejDilec(*t.lhc, "B", {}));
    auto* dil = as<TDilec>(t.odd->DilecMN()->AktualniPrvek());
    ASSERT_NE(dil, nullptr);
    EXPECT_EQ(dil->DIL, "B");
    EXPECT_EQ(dil->RId, -1);
    // The new sub-compartment gets the designation "+-=+-=" instead of a number.
    EXPECT_EQ(dil->Puvodni_oznaceni, "+-=+-=");
    // Vazba is the compartment's ODD_ID 70, not its RId 7.
    EXPECT_EQ(dil->Vazba, 70);
    EXPECT_NE(dil->SeznamVlastnosti(), nullptr);
    // The stand copies the compartment's last stand; its group and storey come with it.
    auto* por = as<TPorost>(dil->PorostMN()->AktualniPrvek());
    ASSERT_NE(por, nullptr);
    EXPECT_EQ(por->POR, "-");
    EXPECT_EQ(por->RId, -1);
    EXPECT_EQ(por->Vazba, -1);  // the sub-compartment is new: it has no RId yet
    auto* psk = as<TPorostniSkupina>(por->PorostniSkupinaMN()->AktualniPrvek());
    ASSERT_NE(psk, nullptr);
    EXPECT_EQ(psk->PSK, "xxx");
    auto* etaz = as<TEtaz>(psk->EtazMN()->AktualniPrvek());
    ASSERT_NE(etaz, nullptr);
    EXPECT_EQ(etaz->ETAZ, "xxx");
    EXPECT_DOUBLE_EQ(etaz->ETAZ_PS, 1.0);
    EXPECT_EQ(etaz->PODIL_ET, 100);
    EXPECT_TRUE(notes.messages().empty());

    // The key is there: the message, that sub-compartment current, nothing added anywhere.
    t.odd->DilecMN()->SetAktualniPrvek(t.dil);
    EXPECT_FALSE(z::PridejDilec(*t.lhc, "B", {}));
    EXPECT_EQ(notes.messages(),
              std::vector<std::string>{std::string("Dílec \"B\" existuje. Zobrazuji existujicí dílec."_cz)});
    // The existing "B" becomes current again instead of a new one.
    EXPECT_EQ(t.odd->DilecMN()->AktualniPrvek(), dil);
    // Two: the original "1" and the "B" added above.
    EXPECT_EQ(t.odd->DilecMN()->PocetPrvku(), 2);
    EXPECT_EQ(dil->PorostMN()->PocetPrvku(), 1);

    // The same for the other levels: the existing element current, the exact message, counts unchanged.
    const struct {
        std::function<bool()> worker;
        std::string_view message;
        std::function<int()> count;
    } again[] = {
        {[&] { return z::PridejPorost(*t.lhc, {}); }, "Porost \"-\" existuje. Zobrazuji existujicí porost."_cz,
         [&] { return dil->PorostMN()->PocetPrvku(); }},
        {[&] { return z::PridejSkupinu(*t.lhc, {}); },
         "Porostní skupina \"xxx\" existuje. Zobrazuji existujicí porostní skupinu."_cz,
         [&] { return por->PorostniSkupinaMN()->PocetPrvku(); }},
        {[&] { return z::PridejEtaz(*t.lhc); }, "Etaz \"xxx\" existuje. Zobrazuji existujicí etáž."_cz,
         [&] { return psk->EtazMN()->PocetPrvku(); }},
    };
    // Each level refuses its existing key with its own message and keeps its count.
    for (const auto& c : again) {
        notes.clear();
        const int before = c.count();
        EXPECT_FALSE(c.worker());
        EXPECT_EQ(notes.messages(), std::vector<std::string>{std::string(c.message)});
        EXPECT_EQ(c.count(), before);
    }
    // After the refusals the group and storey of "B" are current.
    EXPECT_EQ(t.lhc->PorostniSkupinaKdyzJe(), psk);
    EXPECT_EQ(t.lhc->EtazKdyzJe(), etaz);
}

TEST(mainwindow_add, ANewStandGroupCopiesThePreviousOneExceptTheListedFields)
{
    test::RecorderNotifier notes;
    // One pass with the copy switches off, one with them on, each on a fresh tree.
    for (const bool switchesOn : {false, true}) {
        RecTree t;
        t.psk->StareOzn = "x";
        t.psk->PSK_TEXT = "t";
        t.psk->TxtNepis = "n";
        t.psk->Face = "A";
        t.psk->HOSP_ZP = 3;
        t.psk->PRIB_VZD = 4;
        // A code of every kind, single and listed: the new group takes all of them or none.
        t.psk->SetOCHR_PRIR("PO:5; ");
        t.psk->CHKO_KOD = 7;
        t.psk->SetEVL_KOD("310001$310002");
        t.psk->SetNPR_KOD("501");
        t.psk->SetNPP_KOD("401");
        const std::string ochrana = t.psk->GetOCHR_PRIR();
        ASSERT_NE(ochrana.find("310002"), std::string::npos);
        ASSERT_NE(ochrana.find("NPP"), std::string::npos);
        z::KopieSkupiny kopie;
        // With both switches on, the old designation and the protection codes are not copied.
        kopie.nesklepOchrPrir = switchesOn;
        kopie.nesklepStOzn = switchesOn;
        ASSERT_TRUE(z::PridejSkupinu(*t.lhc, kopie));
        auto* psk = as<TPorostniSkupina>(t.por->PorostniSkupinaMN()->AktualniPrvek());
        ASSERT_NE(psk, nullptr);
        ASSERT_NE(psk, t.psk);
        EXPECT_EQ(psk->PSK, "xxx");
        EXPECT_EQ(psk->StareOzn, switchesOn ? "" : "x");
        EXPECT_EQ(psk->GetOCHR_PRIR(), switchesOn ? std::string() : ochrana);
        // These are reset whatever the switches: texts empty, Face "N", PRIB_VZD 0; HOSP_ZP is
        // copied as 3.
        EXPECT_EQ(psk->PSK_TEXT, "");
        EXPECT_EQ(psk->TxtNepis, "");
        EXPECT_EQ(psk->Face, "N");
        EXPECT_EQ(psk->PRIB_VZD, 0);
        EXPECT_EQ(psk->HOSP_ZP, 3);
        // Vazba 21 is the stand's RId.
        EXPECT_EQ(psk->Vazba, 21);
        EXPECT_EQ(psk->RId, -1);
        // Area and Vymera start at 1.0, not at the old group's values.
        EXPECT_DOUBLE_EQ(psk->GetPlocha(), 1.0);
        EXPECT_DOUBLE_EQ(psk->Vymera, 1.0);
        // The computed fields are coloured clInfoBk.
        for (const char* computed : {"PRIB_VZD", "PSK_TEXT", "HOSP_ZP", "TxtNepis"})
            EXPECT_EQ(psk->BarvaProperty(computed), clInfoBk) << computed;
        ASSERT_EQ(psk->EtazMN()->PocetPrvku(), 1);
        auto* etaz = as<TEtaz>(psk->EtazMN()->AktualniPrvek());
        EXPECT_EQ(etaz->ETAZ, "xxx");
        // The storey's Vazba is -1 because its group is new and has no RId yet.
        EXPECT_EQ(etaz->Vazba, -1);
        EXPECT_DOUBLE_EQ(etaz->ETAZ_PS, 1.0);
        EXPECT_EQ(etaz->PODIL_ET, 100);
    }
    EXPECT_TRUE(notes.messages().empty());
}

TEST(mainwindow_add, TheRowWorkersAddOneEmptyRowToTheCurrentParent)
{
    test::RecorderNotifier notes;
    RecTree t;
    // The new afforestation row takes ZAL_DRUH from its storey.
    t.etaz->SetZAL_DRUH("1");
    ASSERT_TRUE(z::PridejZalesneni(*t.lhc));
    auto* zal = as<TZalesneni>(t.etaz->ZalesneniMN()->AktualniPrvek());
    ASSERT_NE(zal, nullptr);
    // An empty code is three spaces, not an empty string.
    EXPECT_EQ(zal->FZAL_DR, "   ");
    EXPECT_EQ(zal->ZAL_DRUH, t.etaz->GetZAL_DRUH());
    // Vazba 41 is the first storey's RId.
    EXPECT_EQ(zal->Vazba, 41);
    ASSERT_TRUE(z::PridejKategorii(*t.lhc));
    auto* kat = as<TKategorie1>(t.por->Kategorie1MN()->AktualniPrvek());
    ASSERT_NE(kat, nullptr);
    EXPECT_EQ(kat->KATEGORIE, "   ");
    EXPECT_EQ(kat->Vazba, 21);
    EXPECT_EQ(kat->RId, -1);
    ASSERT_TRUE(z::PridejZvlSt(*t.lhc));
    EXPECT_EQ(as<TZvlSt>(t.por->ZvlStMN()->AktualniPrvek())->ZVL_STATUT, "   ");
    ASSERT_TRUE(z::PridejCisloTel(*t.lhc));
    EXPECT_EQ(as<TNasobny_Vlastnik>(t.psk->CISLO_TELmn()->AktualniPrvek())->CISLO_TEL, 0);
    EXPECT_TRUE(notes.messages().empty());

    // Each a second time: the empty row is shown, not doubled.
    const struct {
        z::Mrizka grid;
        std::string_view message;
    } again[] = {
        {z::Mrizka::Zalesneni, "Prázdný řádek zalesnění existuje. Zobrazuji existujicí řádek zalesnění."_cz},
        {z::Mrizka::Kategorie, "Prázdný řádek Kategorie existuje. Zobrazuji existujicí řádek Kategorie."_cz},
        {z::Mrizka::ZvlSt,
         "Prázdný řádek zvláštního statutu existuje. Zobrazuji existujicí řádek zvláštního statutu."_cz},
        {z::Mrizka::CisloTel, "Prázdný řádek čísla tel. existuje. Zobrazuji existujicí řádek."_cz},
    };
    // A second empty row is refused with its message and the existing one shown, so counts stay at
    // one.
    for (const auto& c : again) {
        notes.clear();
        EXPECT_FALSE(z::PridejRadek(*t.lhc, c.grid));
        EXPECT_EQ(notes.messages(), std::vector<std::string>{std::string(c.message)});
    }
    EXPECT_EQ(t.etaz->ZalesneniMN()->PocetPrvku(), 1);
    EXPECT_EQ(t.por->Kategorie1MN()->PocetPrvku(), 1);
}

TEST(mainwindow_delete, KeyFieldsRefuseTheLastElementOfALevelButAStandGroup)
{
    test::RecorderNotifier notes;
    RecTree t;
    const struct {
        z::Klic klic;
        std::string_view refusal;
    } cases[] = {
        {z::Klic::Dilec, "V oddělění musí být alespoň jeden dílec. Smažte celé oddělení."_cz},
        {z::Klic::Porost, "V dílci musí být alespoň jeden porost. Smažte celý dílec."_cz},
    };
    for (const auto& c : cases) {
        notes.clear();
        // With one sub-compartment and one stand, both deletions are refused and nothing is asked.
        EXPECT_FALSE(z::SmazZaznam(*t.lhc, c.klic));
        EXPECT_EQ(notes.messages(), std::vector<std::string>{std::string(c.refusal)});
    }
    EXPECT_EQ(t.odd->DilecMN()->PocetPrvku(), 1);
    EXPECT_EQ(t.dil->PorostMN()->PocetPrvku(), 1);

    // The storey: refused only with one left; the question names the level, "Ne" keeps it.
    notes.clear();
    // A default answer is taken as "Ne".
    notes.scriptFormAnswer({});
    // With two storeys the deletion is allowed, so the question is asked.
    t.psk->EtazMN()->SetAktualniPrvek(t.etaz2);
    EXPECT_FALSE(z::SmazZaznam(*t.lhc, z::Klic::Etaz));
    ASSERT_EQ(notes.forms().size(), 1u);
    EXPECT_EQ(notes.forms()[0].Caption, std::string("Ověření příkazu"_cz));
    EXPECT_EQ(notes.forms()[0].Label1, std::string("Mám opravdu smazat celou etáž?"_cz));
    // The question opens with focus off "Ano".
    EXPECT_FALSE(notes.forms()[0].FocusAno);
    EXPECT_EQ(t.psk->EtazMN()->PocetPrvku(), 2);

    // "Ano": the stored storey is parked for the save and the group's designation follows its storeys.
    QuestionAnswer ano;
    ano.Odpoved = true;
    notes.scriptFormAnswer(ano);
    // Cleared so the check below proves the deletion marks the group edited.
    t.psk->BylEditovan = false;
    EXPECT_TRUE(z::SmazZaznam(*t.lhc, z::Klic::Etaz));
    EXPECT_EQ(t.psk->EtazMN()->PocetPrvku(), 1);
    // The storey was stored, so it moves to SmazanyEtazMN for the save instead of being freed.
    EXPECT_EQ(t.psk->SmazanyEtazMN()->PocetPrvku(), 1);
    EXPECT_EQ(t.psk->EtazMN()->AktualniPrvek(), nullptr);
    // The group's designation is rebuilt from the one storey left.
    EXPECT_EQ(t.psk->PSK, t.psk->GetPSKzEtazi3());
    EXPECT_TRUE(t.psk->BylEditovan);
    notes.clear();
    EXPECT_FALSE(z::SmazZaznam(*t.lhc, z::Klic::Etaz));  // nothing current: nothing asked
    EXPECT_TRUE(notes.forms().empty());

    // The only stand group goes after the question.
    notes.scriptFormAnswer(ano);
    t.por->PorostniSkupinaMN()->SetAktualniPrvek(t.psk);
    // Unlike a sub-compartment or a stand, the last group may be deleted once confirmed.
    EXPECT_TRUE(z::SmazZaznam(*t.lhc, z::Klic::Skupina));
    EXPECT_EQ(notes.forms().back().Label1, std::string("Mám opravdu smazat celou porostní skupinu ?"_cz));
    EXPECT_EQ(t.por->PorostniSkupinaMN()->PocetPrvku(), 0);
    EXPECT_EQ(t.por->SmazanyPorostniSkupinaMN()->PocetPrvku(), 1);
    // Both scripted answers were taken: every question got its answer.
    EXPECT_EQ(notes.unusedFormAnswers(), 0u);
}

TEST(mainwindow_delete, AStandGroupOfANewStandIsFreedAtOnce)
{
    test::RecorderNotifier notes;
    RecTree t;
    ASSERT_TRUE(z::PridejPorost(*t.lhc, {}));
    auto* por = as<TPorost>(t.dil->PorostMN()->AktualniPrvek());
    // The weak reference becomes null when the group is freed.
    WeakRef<TElement> group(por->PorostniSkupinaMN()->AktualniPrvek());
    ASSERT_NE(group.get(), nullptr);
    QuestionAnswer ano;
    ano.Odpoved = true;
    notes.scriptFormAnswer(ano);
    EXPECT_TRUE(z::SmazZaznam(*t.lhc, z::Klic::Skupina));
    EXPECT_EQ(group.get(), nullptr);
    // The new group had RId -1, so it is freed at once and nothing is parked.
    EXPECT_EQ(por->SmazanyPorostniSkupinaMN()->PocetPrvku(), 0);
}

TEST(mainwindow_delete, EmptyRowsLeaveTheGridsAStoredOneThroughItsParentsDeletionList)
{
    test::RecorderNotifier notes;
    RecTree t;
    // A new empty species row is freed; a stored one whose code was cleared is parked for the save.
    ASSERT_TRUE(z::PridejDrevinu(*t.lhc));
    // The new empty species row is held weakly to see it freed.
    WeakRef<TElement> fresh(t.etaz->DrevinaMN()->AktualniPrvek());
    ASSERT_NE(fresh.get(), t.sm);
    EXPECT_TRUE(z::OdeberPrazdneRadky(*t.lhc, z::Mrizka::Drevina));
    EXPECT_EQ(fresh.get(), nullptr);
    EXPECT_EQ(t.etaz->SmazanyDrevinaMN()->PocetPrvku(), 0);
    auto* cleared = storedRec(new TDrevina(), 52);
    t.etaz->DrevinaMN()->NextElement(cleared);
    cleared->SetDR_ZKR("BK");
    // Set and then cleared, so the stored row ends with an empty code.
    cleared->SetDR_ZKR("   ");
    EXPECT_TRUE(z::OdeberPrazdneRadky(*t.lhc, z::Mrizka::Drevina));
    // Only SM remains; the cleared stored row is parked in SmazanyDrevinaMN.
    EXPECT_EQ(t.etaz->DrevinaMN()->Prvky(), std::vector<TElement*>{t.sm});
    EXPECT_EQ(t.etaz->SmazanyDrevinaMN()->Prvky(), std::vector<TElement*>{cleared});
    // Nothing empty is left, so the call returns false.
    EXPECT_FALSE(z::OdeberPrazdneRadky(*t.lhc, z::Mrizka::Drevina));

    // A category row entered and left empty leaves nothing behind, not even a pending deletion.
    ASSERT_TRUE(z::PridejRadek(*t.lhc, z::Mrizka::Kategorie));
    EXPECT_TRUE(z::OdeberPrazdneRadky(*t.lhc, z::Mrizka::Kategorie));
    EXPECT_EQ(t.por->Kategorie1MN()->PocetPrvku(), 0);
    EXPECT_EQ(t.por->SmazanyKategorie1MN()->PocetPrvku(), 0);

    // A dropped phone row does not mark the group; one deleted with Ctrl+Delete does.
    t.psk->BylEditovan = false;
    ASSERT_TRUE(z::PridejCisloTel(*t.lhc));
    EXPECT_TRUE(z::OdeberPrazdneRadky(*t.lhc, z::Mrizka::CisloTel));
    EXPECT_FALSE(t.psk->BylEditovan);
    ASSERT_TRUE(z::PridejCisloTel(*t.lhc));
    QuestionAnswer ano;
    ano.Odpoved = true;
    notes.scriptFormAnswer(ano);
    // Ctrl+Delete asks, and on "Ano" marks the group edited, unlike dropping the row when empty.
    EXPECT_TRUE(z::SmazRadek(*t.lhc, z::Mrizka::CisloTel));
    EXPECT_EQ(notes.forms().back().Label1, std::string("Mám opravdu smazat řádek čís.tel.?"_cz));
    EXPECT_TRUE(t.psk->BylEditovan);
    EXPECT_EQ(t.psk->CISLO_TELmn()->PocetPrvku(), 0);

    // The species row: after its deletion the first remaining row is current.
    auto* bk = storedRec(new TDrevina(), 53);
    t.etaz->DrevinaMN()->NextElement(bk);
    bk->SetDR_ZKR("BK");
    // BK is made current so its deletion leaves SM, the first remaining row, current.
    t.etaz->DrevinaMN()->SetAktualniPrvek(bk);
    notes.scriptFormAnswer(ano);
    EXPECT_TRUE(z::SmazRadek(*t.lhc, z::Mrizka::Drevina));
    EXPECT_EQ(t.etaz->DrevinaMN()->AktualniPrvek(), t.sm);
    // Two parked rows: the cleared one and BK.
    EXPECT_EQ(t.etaz->SmazanyDrevinaMN()->PocetPrvku(), 2);
}

} // namespace mainwindow_records_tests
