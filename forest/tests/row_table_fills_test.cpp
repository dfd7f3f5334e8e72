// The row's fills from the stand tables, afforestation balancing, intervention cancelling, the site-class check
// and the codes from the code lists, run by name on a fresh row over the small unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codelists_model/Ciselnik.h"
#include "codelists_model/Context.h"
#include "flat_row_fixture.h"
#include "platform/cz.h"
#include "stand_tables_fixture.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

namespace {

struct RadekVyplni {
    SmallUnit u = makeSmallUnit();
    // u is declared before radek, so it is built first and the row gets a live unit; swapping the
    // two members would hand the row a unit that is not yet constructed.
    TLHCPrezCele radek{u.unit.get()};
    // Runs after both members exist and makes group 1a and storey 1 current, so storey-level
    // commands act on etaz1 unless a test switches storeys.
    RadekVyplni() { naEtaz(u, u.skup1a, u.etaz1); }
    // Each command is a property that the row carries out when it is set to "True".
    void prikaz(const char* jmeno) { radek.SetPropertyValue(jmeno, "True"); }
};

// Appends a second afforestation row with species "bo" to the storey's list and returns it, so a
// case can set its area and share beside the fixture's row u.zal.
TZalesneni* druhyRadekZalesneni(TEtaz* e)
{
    auto* z = new TZalesneni();
    e->ZalesneniMN()->NextElement(z);
    z->SetZAL_DR("bo");
    return z;
}

TEST(RowTableFills, AfforestationRowsAbsorbTheDifference)
{
    struct Pripad {
        const char* prikaz;
        double plocha, p1, p2;
        int32_t d1, d2;
        double ocekP1, ocekP2;
        int32_t ocekD1, ocekD2;
        bool editovan1;
    };
    // Case 1: shares 60+40 make 100 and areas 0.5+0.3 are 0.2 short of 1.0, so the first row, the
    // larger, becomes 0.7. Case 3: areas 0.6+0.4 make 1.0 and shares 50+30 are 20 short, so 50
    // becomes 70. In cases 2 and 4 the totals fall short, so nothing changes.
    const std::vector<Pripad> pripady{
        // Shares make 100: the larger area takes what the areas lack of the storey's area.
        {"UpravPlochyZalesneni", 1.0, 0.5, 0.3, 60, 40, 0.7, 0.3, 60, 40, true},
        // Shares short of 100: nothing.
        {"UpravPlochyZalesneni", 1.0, 0.5, 0.3, 60, 30, 0.5, 0.3, 60, 30, false},
        // Areas make the storey's area: the larger share takes what the shares lack of 100.
        {"UpravProcentaZalesneni", 1.0, 0.6, 0.4, 50, 30, 0.6, 0.4, 70, 30, true},
        {"UpravProcentaZalesneni", 1.0, 0.6, 0.3, 50, 30, 0.6, 0.3, 50, 30, false},
    };
    for (const Pripad& p : pripady) {
        RadekVyplni j;
        TZalesneni* druhy = druhyRadekZalesneni(j.u.etaz1);
        j.u.etaz1->SetZAL_P_PIM(p.plocha);
        j.u.zal->ZAL_P = p.p1;
        druhy->ZAL_P = p.p2;
        j.u.zal->ZAL_DR_P = p.d1;
        druhy->ZAL_DR_P = p.d2;
        // Cleared so that the last check sees only what the command marked.
        j.u.zal->BylEditovan = false;
        j.prikaz(p.prikaz);
        EXPECT_NEAR(j.u.zal->ZAL_P, p.ocekP1, 1e-9) << p.prikaz << p.d2;
        EXPECT_NEAR(druhy->ZAL_P, p.ocekP2, 1e-9) << p.prikaz << p.d2;
        EXPECT_EQ(j.u.zal->ZAL_DR_P, p.ocekD1) << p.prikaz << p.d2;
        EXPECT_EQ(druhy->ZAL_DR_P, p.ocekD2) << p.prikaz << p.d2;
        EXPECT_EQ(j.u.zal->BylEditovan, p.editovan1) << p.prikaz << p.d2;
    }
}

TEST(RowTableFills, CancellingInterventionsAsksOnlyWhenThereIsOne)
{
    struct Pripad {
        bool naDruhou;   // the second storey has no intervention at all
        double tvP;
        bool odpoved;
        bool otazka, zruseno;
    };
    // Case 1 uses the second storey with no intervention, so no question is asked. Case 2 answers
    // no and everything stays. Case 3 answers yes and cancels the 0.4 intervention and the
    // afforestation.
    for (const Pripad& p : std::vector<Pripad>{{true, 0.0, false, false, true},
                                               {false, 0.4, false, true, false},
                                               {false, 0.4, true, true, true}}) {
        RecorderNotifier notifier;
        // The answer is scripted before the command runs, so the form the command raises gets it.
        notifier.scriptFormAnswer({p.odpoved, false});
        RadekVyplni j;
        TEtaz* e = p.naDruhou ? j.u.etaz2 : j.u.etaz1;
        // Moves the current storey to the one this case uses.
        naEtaz(j.u, j.u.skup1a, e);
        e->TV_P = p.tvP;
        // Only the first storey gets an afforestation area; the second keeps an empty
        // afforestation list.
        if (!p.naDruhou) e->SetZAL_P_PIM(0.3);
        e->BylEditovan = false;
        j.prikaz("ZeptejZrusZasahy");
        const std::vector<QuestionForm> otazky = notifier.forms();
        ASSERT_EQ(otazky.size(), p.otazka ? 1u : 0u);
        if (p.otazka) {
            EXPECT_EQ(otazky[0].Caption, "Dotaz");
            EXPECT_EQ(otazky[0].Label1, std::string("V etáži už je hospodářský zásah."_cz));
            EXPECT_EQ(otazky[0].Label2, std::string("Mám jej zrušit a navrhnout dle RUR?"_cz));
        }
        EXPECT_EQ(e->TV_P, p.zruseno ? 0.0 : p.tvP);
        // The first storey holds the fixture's one afforestation row until it is cancelled. The
        // second never had one.
        EXPECT_EQ(e->ZalesneniMN()->PocetPrvku(), p.zruseno || p.naDruhou ? 0 : 1);
        if (p.zruseno) {
            EXPECT_EQ(e->GetZAL_DRUH(), "-");
        }
        if (p.zruseno && !p.naDruhou) {
            // The stored afforestation row waits under the storey for the save to delete it.
            EXPECT_EQ(e->SmazanyZalesneniMN()->PocetPrvku(), 1);
        }
    }
}

TEST(RowTableFills, CancelAfforestationOnlyWithAStorey)
{
    // The fixture has a current storey, so cancelling here takes away the rows and the area and
    // sets the species to "-".
    RadekVyplni j;
    j.u.etaz1->SetZAL_P_PIM(0.3);
    j.prikaz("ZrusZalesneni");
    EXPECT_EQ(j.u.etaz1->ZalesneniMN()->PocetPrvku(), 0);
    EXPECT_EQ(j.u.etaz1->GetZAL_P_PIM(), 0.0);
    EXPECT_EQ(j.u.etaz1->GetZAL_DRUH(), "-");

    // A unit with no divisions, so no stand, group or storey is current for any command below.
    test::UnitPtr prazdna(new TLHCMoje());
    TLHCPrezCele radek(prazdna.get());
    for (const char* prikaz : {"ZrusZalesneni", "ZeptejZrusZasahy", "UpravPlochyZalesneni", "UpravProcentaZalesneni",
                               "SpoctiPLT_PSK", "SpoctiPLT_BZL", "SpoctiCIL_HS_PSK", "DoplnOchrPrirDleKategPor_PSK",
                               "DoplnOchrPrirDleKategPor_DoPorostu", "DoplnPoznamkuDleKategPor_OST"})
        radek.SetPropertyValue(prikaz, "True");
    // Nothing was there to act on, so nothing was made.
    EXPECT_EQ(prazdna->OddeleniMN()->PocetPrvku(), 0);
}

TEST(RowTableFills, SiteClassCheckAndItsAnnouncement)
{
    struct Pripad {
        const char* kod;
        int32_t bonA;
        int32_t ok;
    };
    for (const Pripad& p : std::vector<Pripad>{{"sm", 15, 0}, {"qq", 0, 1}, {"qq", 2, 0}}) {
        RecorderNotifier notifier;
        RadekVyplni j;
        // Makes the sm row the current tree so the check and the announcement read the code and
        // BON_A set below.
        j.u.etaz1->DrevinaMN()->SetAktualniPrvek(j.u.sm);
        j.u.sm->SetDR_ZKR(p.kod);
        j.u.sm->BON_A = p.bonA;
        // BON_A 15 with "sm" and 2 with "qq" fail, while 0 with "qq" passes. The property reads 1
        // for a pass and 0 for a fail.
        EXPECT_EQ(j.radek.GetPropertyInt("BON_AvPoradku"), p.ok) << p.kod << p.bonA;
        j.prikaz("OzviSeNaBON_AvPoradku");
        // The announcement posts its one message only when the check fails.
        const std::vector<std::string> texty = notifier.messages();
        if (p.ok == 1)
            EXPECT_TRUE(texty.empty());
        else
            EXPECT_EQ(texty, std::vector<std::string>{std::string("Absolutni bonita je chybně."_cz)});
    }
}

TEST(RowTableFills, CodesFromCodeListsMarkOnlyAChange)
{
    RadekVyplni j;
    // Both flags are cleared so the first run has to set them.
    j.u.skup1a->BylEditovan = false;
    j.u.bzl->BylEditovan = false;
    naEtaz(j.u, j.u.skup1a, j.u.etaz1);
    // Makes bzl the current treeless row so SpoctiPLT_BZL has something to fill.
    j.u.por->BezlesiMN()->SetAktualniPrvek(j.u.bzl);
    j.prikaz("SpoctiPLT_PSK");
    j.prikaz("SpoctiCIL_HS_PSK");
    j.prikaz("SpoctiPLT_BZL");
    EXPECT_EQ(j.u.skup1a->PLT, std::string("není čísel"_cz));
    EXPECT_EQ(j.u.skup1a->CIL_HS, -11);
    EXPECT_EQ(j.u.bzl->PLT, std::string("není čísel"_cz));
    EXPECT_TRUE(j.u.skup1a->BylEditovan);
    EXPECT_TRUE(j.u.bzl->BylEditovan);
    // Cleared again: the second run computes the same values, and the flags must stay false
    // because nothing changed.
    j.u.skup1a->BylEditovan = false;
    j.u.bzl->BylEditovan = false;
    j.prikaz("SpoctiPLT_PSK");
    j.prikaz("SpoctiCIL_HS_PSK");
    j.prikaz("SpoctiPLT_BZL");
    EXPECT_FALSE(j.u.skup1a->BylEditovan);
    EXPECT_FALSE(j.u.bzl->BylEditovan);
}

// Without the per-kind tables the stand's rows follow the common table: an empty one takes every category and
// statute away, the stored rows parked for the save, while a blank statute row being filled in stays current.
TEST(RowTableFills, CategoriesAndStatutesFollowTheStandTable)
{
    forest::ScopedForestSwitches prepinace;
    // With this switch off, categories and statutes are filled from the common stand table, which
    // is empty here.
    forest::switches().DoplnovatKtgZvlOchrZeSamostTabulek = false;
    RadekVyplni j;
    j.prikaz("DoplnKategorii");
    EXPECT_EQ(j.u.por->Kategorie1MN()->PocetPrvku(), 0);
    // The stand's one stored category row is not simply dropped but parked in the deleted list.
    EXPECT_EQ(j.u.por->SmazanyKategorie1MN()->PocetPrvku(), 1);

    auto* prazdny = new TZvlSt();
    j.u.por->ZvlStMN()->NextElement(prazdny);
    // A statute left blank as spaces, as when the row is still being typed in.
    prazdny->ZVL_STATUT = "  ";
    j.u.por->ZvlStMN()->SetAktualniPrvek(prazdny);
    j.prikaz("DoplnZvlSt");
    // The stored statute "21" leaves the list, but the blank current row stays and remains
    // current.
    EXPECT_EQ(j.u.por->ZvlStMN()->Prvky(), std::vector<TElement*>{prazdny});
    EXPECT_EQ(j.u.por->ZvlStMN()->AktualniPrvek(), prazdny);
    ASSERT_EQ(j.u.por->SmazanyZvlStMN()->PocetPrvku(), 1);
    EXPECT_EQ(as<TZvlSt>(j.u.por->SmazanyZvlStMN()->Prvky()[0])->ZVL_STATUT, "21");
    // Asked again, the texts agree and nothing moves.
    j.prikaz("DoplnZvlSt");
    EXPECT_EQ(j.u.por->ZvlStMN()->Prvky(), std::vector<TElement*>{prazdny});
    EXPECT_EQ(j.u.por->SmazanyZvlStMN()->PocetPrvku(), 1);
}

// The fills through the row over the generated data set's per-stand tables.
class RowTableFillsWithTables : public ::testing::Test {
protected:
    // Member order matters: dir gives tabulky its path, tabulky gives useContext its context, and
    // u must exist before radek.
    TempDir dir;
    PerStandTables tabulky{dir.path() / "unit"};
    codelists::ScopedCodeListContext useContext{tabulky.context};
    SmallUnit u = makeSmallUnit();
    RecorderNotifier rec;
    forest::ScopedForestSwitches prepinace;
    TLHCPrezCele radek{u.unit.get()};

    void SetUp() override
    {
        // Runs after all members are built, binding the generated tables to the unit's code-list
        // manager before any fill reads them.
        tabulky.bind(codelists::EnsureManager(*u.unit));
        naEtaz(u, u.skup1a, u.etaz1);
    }
    // Builds one Tb_PorKtg row for a whole part with an empty POROST, and ID is odd+1, so division
    // 7 gets ID 8.
    static std::map<std::string, tables::Value> radekKtg(int odd, const char* dil, const char* ktg, const char* text)
    {
        return {{"ODDELENI", tables::Value(static_cast<long long>(odd))}, {"DILEC", tables::Value(dil)},
                {"POROST", tables::Value("")}, {"ID", tables::Value(static_cast<long long>(odd + 1))},
                {"KTG", tables::Value(ktg)}, {"TEXT", tables::Value(text)}};
    }
};

TEST_F(RowTableFillsWithTables, PerKindTablesReplaceCategoriesAndAppendTheirTexts)
{
    // With this switch on, a category row's TEXT is also appended to the stand's text.
    forest::switches().DoplnujTextyZKategPor = true;
    tabulky.rows("Tb_PorKtg", {radekKtg(7, "A", "32a", "ochranny")});
    // The stand text is emptied so the appended text can be compared exactly.
    u.por->SetPOR_TEXT_Vse("");
    radek.SetPropertyValue("DoplnKategorii", "True");
    EXPECT_EQ(u.por->Kategorie1MN()->GetKategorieVcetnePrekryvu(), "32a");
    // The stand's former category row is parked for the save, and only "32a" is listed.
    EXPECT_EQ(u.por->SmazanyKategorie1MN()->PocetPrvku(), 1);
    EXPECT_EQ(u.por->GetPOR_TEXT_Vse(), "ochranny");
    // Asked again: the list agrees with the table and the text is there once.
    radek.SetPropertyValue("DoplnKategorii", "True");
    EXPECT_EQ(u.por->Kategorie1MN()->GetKategorieVcetnePrekryvu(), "32a");
    EXPECT_EQ(u.por->SmazanyKategorie1MN()->PocetPrvku(), 1);
    EXPECT_EQ(u.por->GetPOR_TEXT_Vse(), "ochranny");
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(RowTableFillsWithTables, ProtectionCodesAndNotesOfTheCurrentPlot)
{
    forest::switches().DoplnovatKtgZvlOchrZeSamostTabulek = false;
    // Both rows belong to plot 7/A/a. The "1a" row carries protection code 15 with "PR", and the
    // "101" row carries 1001 with "EVL".
    tabulky.rows("Tb_PorKtg1",
                 {{{"ODD", tables::Value("7")}, {"DIL", tables::Value("A")}, {"POR", tables::Value("a")},
                   {"ID", tables::Value(1ll)}, {"SpecOchr", tables::Value(15ll)}, {"PskBzlJp", tables::Value("1a")},
                   {"OchrPrir", tables::Value("PR")}, {"Poznamka", tables::Value("skupinova")}},
                  {{"ODD", tables::Value("7")}, {"DIL", tables::Value("A")}, {"POR", tables::Value("a")},
                   {"ID", tables::Value(2ll)}, {"SpecOchr", tables::Value(1001ll)}, {"PskBzlJp", tables::Value("101")},
                   {"OchrPrir", tables::Value("EVL")}, {"Poznamka", tables::Value("bezlesi")}}});
    u.por->BezlesiMN()->SetAktualniPrvek(u.bzl);
    radek.SetPropertyValue("DoplnOchrPrirDleKategPor_PSK", "True");
    radek.SetPropertyValue("DoplnOchrPrirDleKategPor_BZL", "True");
    // Group 1a is current and takes 15 from its own row.
    EXPECT_EQ(u.skup1a->PR_KOD, 15);
    EXPECT_EQ(u.bzl->GetEVL_KODLom(), "1001");
    // The other group is not current and keeps its codes.
    EXPECT_EQ(u.skup2->PR_KOD, 0);
    // The stand-wide fill reaches the other group too, with the stand's rows: none here, so nothing.
    radek.SetPropertyValue("DoplnOchrPrirDleKategPor_DoPorostu", "True");
    // The stand-wide fill has no stand rows to apply here, so group 1a keeps the 15 it already
    // has.
    EXPECT_EQ(u.skup1a->PR_KOD, 15);

    // Emptied so the notes filled below can be compared exactly.
    u.skup1a->PSK_TEXT = "";
    u.bzl->VYUZITI = "";
    radek.SetPropertyValue("DoplnPoznamkuDleKategPor_PSK", "True");
    radek.SetPropertyValue("DoplnPoznamkuDleKategPor_BZL", "True");
    // The note arrives with two leading spaces, and the treeless row gets its note the same way.
    EXPECT_EQ(u.skup1a->PSK_TEXT, "  skupinova");
    EXPECT_EQ(u.bzl->VYUZITI, "  bezlesi");
}

} // namespace
