// Protection codes, categories, statutes and texts from the per-stand tables of a generated data set: the
// per-kind tables by level and over all levels, the stand-keyed category and statute tables, and the common
// category table with its question.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "codelists_model/Ciselnik.h"
#include "codelists_model/Context.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "forest/TabulkyPorostu.h"
#include "platform/cz.h"
#include "stand_fixture.h"
#include "stand_tables_fixture.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

using tables::FieldType;
using tables::Value;
using RadekTabulky = std::map<std::string, Value>;

namespace {

// A per-kind row: ODDELENI, DILEC, POROST, PSKBzlJP, ID and the code and text columns given.
RadekTabulky radekDruhu(int odd, const char* dil, const char* por, const char* psk, int id, RadekTabulky dalsi)
{
    // The key columns are written into the caller's map after its own entries, so a key also named
    // in `dalsi` is overwritten; numeric keys go in as long long values.
    dalsi["ODDELENI"] = Value(static_cast<long long>(odd));
    dalsi["DILEC"] = Value(dil);
    dalsi["POROST"] = Value(por);
    dalsi["PSKBzlJP"] = Value(psk);
    dalsi["ID"] = Value(static_cast<long long>(id));
    return dalsi;
}

// Like radekDruhu but without PSKBzlJP: the stand-keyed category and statute rows here are keyed
// only by ODDELENI, DILEC, POROST and ID.
RadekTabulky radekPorostu(int odd, const char* dil, const char* por, int id, RadekTabulky dalsi)
{
    dalsi["ODDELENI"] = Value(static_cast<long long>(odd));
    dalsi["DILEC"] = Value(dil);
    dalsi["POROST"] = Value(por);
    dalsi["ID"] = Value(static_cast<long long>(id));
    return dalsi;
}

// The common category table takes its compartment, sub-compartment and stand keys as text, so
// callers pass the compartment as "7" rather than 7.
RadekTabulky radekKategPor(const char* odd, const char* dil, const char* por, int id, RadekTabulky dalsi)
{
    dalsi["ODD"] = Value(odd);
    dalsi["DIL"] = Value(dil);
    dalsi["POR"] = Value(por);
    dalsi["ID"] = Value(static_cast<long long>(id));
    return dalsi;
}

// Code columns are filled with floating values; the checks compare the read codes with whole
// numbers such as 12.
Value cislo(double v) { return Value(v); }
Value textHodnota(std::string_view t) { return Value(std::string(t)); }

}  // namespace

// Members are built in declaration order, which this chain relies on: the table set uses dir's
// path, the scoped context takes the table set's context, and only then is the unit made; SetUp
// binds every table to that unit's manager.
class StandTables : public ::testing::Test {
protected:
    TempDir dir;
    PerStandTables tabulky{dir.path() / "unit"};
    codelists::ScopedCodeListContext useContext{tabulky.context};
    SmallUnit u = makeSmallUnit();
    RecorderNotifier rec;
    forest::ScopedForestSwitches prepinace;

    void SetUp() override { tabulky.bind(codelists::EnsureManager(*u.unit)); }
};

TEST_F(StandTables, CodesComeFromTheMostSpecificLevelOrFromEveryLevel)
{
    // radky maps a table property to the rows written for the case; spojit sets CelOddZahrn; pred
    // runs before the fill and over checks after it; editovan is the expected BylEditovan.
    struct Case {
        const char* nazev;
        std::map<std::string, std::vector<RadekTabulky>> radky;
        bool spojit;
        std::function<void(TPorostniSkupina&)> pred;
        std::function<void(TPorostniSkupina&)> over;
        bool editovan;
    };
    const Case cases[] = {
        {"a sub-compartment row and no group row",
         {{"Tb_PorPO", {radekDruhu(7, "A", "", "", 1, {{"PO_KOD", cislo(12)}}),
                        radekDruhu(7, "A", "a", "2", 2, {{"PO_KOD", cislo(13)}}),
                        radekDruhu(0, "", "", "", 3, {{"PO_KOD", cislo(99)}})}}},
         false, nullptr, [](TPorostniSkupina& s) { EXPECT_EQ(s.PO_KOD, 12); }, true},
        {"the unit only when no finer level has rows",
         {{"Tb_PorPO", {radekDruhu(0, "", "", "", 3, {{"PO_KOD", cislo(99)}})}},
          {"Tb_PorPP", {radekDruhu(0, "", "", "", 1, {{"PP_KOD", cislo(4)}}),
                        radekDruhu(7, "", "", "", 2, {{"PP_KOD", cislo(5)}})}}},
         false, nullptr,
         [](TPorostniSkupina& s) {
             // PO has only a unit row (ODDELENI 0), so 99 is taken; for PP the compartment row 7
             // is more specific than the unit row, so 5 wins over 4.
             EXPECT_EQ(s.PO_KOD, 99);
             EXPECT_EQ(s.PP_KOD, 5);
         },
         true},
        {"two EVL rows of the stand",
         {{"Tb_PorEVL", {radekDruhu(7, "A", "a", "", 1, {{"EVL_KOD", cislo(1001)}}),
                         radekDruhu(7, "A", "a", "", 2, {{"EVL_KOD", cislo(1002)}}),
                         radekDruhu(0, "", "", "", 3, {{"EVL_KOD", cislo(1003)}})}}},
         false, nullptr, [](TPorostniSkupina& s) { EXPECT_EQ(s.GetEVL_KODLom(), "1001/1002"); }, true},
        {"every level's EVL rows, repeats kept",
         {{"Tb_PorEVL", {radekDruhu(7, "A", "a", "1a", 1, {{"EVL_KOD", cislo(1001)}}),
                         radekDruhu(7, "A", "a", "", 2, {{"EVL_KOD", cislo(1001)}}),
                         radekDruhu(7, "A", "a", "", 3, {{"EVL_KOD", cislo(1002)}}),
                         radekDruhu(0, "", "", "", 4, {{"EVL_KOD", cislo(1003)}})}}},
         true, nullptr, [](TPorostniSkupina& s) { EXPECT_EQ(s.GetEVL_KODLom(), "1001/1001/1002/1003"); }, true},
        {"no row: the pair 0/0",
         {},
         false,
         [](TPorostniSkupina& s) {
             // Codes preset before the fill are reset to 0/0 when no table has a row, and that
             // reset counts as an edit.
             s.NP_KOD = 3;
             s.NP_Z_KOD = 2;
         },
         [](TPorostniSkupina& s) {
             EXPECT_EQ(s.NP_KOD, 0);
             EXPECT_EQ(s.NP_Z_KOD, 0);
         },
         true},
        {"a pair from the group's own row",
         {{"Tb_PorCHKO", {radekDruhu(7, "A", "a", "1a", 1, {{"CHKO_KOD", cislo(8)}, {"CHKO_Z_KOD", cislo(3)}}),
                          radekDruhu(7, "A", "a", "", 2, {{"CHKO_KOD", cislo(9)}, {"CHKO_Z_KOD", cislo(1)}})}}},
         false, nullptr,
         [](TPorostniSkupina& s) {
             // The row keyed by group "1a" wins over the stand row 9/1, and both codes of the pair
             // come from that same row.
             EXPECT_EQ(s.CHKO_KOD, 8);
             EXPECT_EQ(s.CHKO_Z_KOD, 3);
         },
         true},
        {"a blank sub-compartment key is an empty one",
         {{"Tb_PorSCHU", {radekDruhu(7, " ", " ", " ", 1, {{"SCHU_KOD", cislo(21)}})}}},
         false, nullptr, [](TPorostniSkupina& s) { EXPECT_EQ(s.SCHU_KOD, 21); }, true},
        {"nothing found and nothing there: not edited",
         {},
         false, nullptr, [](TPorostniSkupina& s) { EXPECT_EQ(s.GetOCHR_PRIR(), ""); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        // Rows of the previous case are removed and a fresh unit is bound to the tables, so each
        // case starts from empty tables and an unedited group.
        tabulky.clearRows();
        SmallUnit v = makeSmallUnit();
        tabulky.bind(codelists::EnsureManager(*v.unit));
        for (const auto& [tabulka, radky] : c.radky) tabulky.rows(tabulka, radky);
        // CelOddZahrn chooses between the most specific level only and every level; the fourth
        // case shows the latter keeps repeats, giving 1001/1001/1002/1003.
        forest::switches().CelOddZahrn = c.spojit;
        if (c.pred) c.pred(*v.skup1a);
        v.skup1a->DoplnOchrPrirZeSamostTabulek();
        c.over(*v.skup1a);
        EXPECT_EQ(v.skup1a->BylEditovan, c.editovan);
        EXPECT_TRUE(rec.messages().empty());
        // Filling again changes nothing more.
        v.skup1a->BylEditovan = false;
        const std::string ochrana = v.skup1a->GetOCHR_PRIR();
        v.skup1a->DoplnOchrPrirZeSamostTabulek();
        EXPECT_EQ(v.skup1a->GetOCHR_PRIR(), ochrana);
        EXPECT_FALSE(v.skup1a->BylEditovan);
    }
}

TEST_F(StandTables, PlotsAreKeyedByTheirNumber)
{
    // The row keyed "101" belongs to u.bzl; u.jp, which no row names, falls back to the stand row
    // with an empty PSKBzlJP.
    tabulky.rows("Tb_PorPR", {radekDruhu(7, "A", "a", "101", 1, {{"PR_KOD", cislo(31)}}),
                              radekDruhu(7, "A", "a", "", 2, {{"PR_KOD", cislo(32)}})});
    u.bzl->DoplnPR_KOD();
    u.jp->DoplnPR_KOD();
    EXPECT_EQ(u.bzl->PR_KOD, 31);
    EXPECT_EQ(u.jp->PR_KOD, 32);
    // NajdiRadkyTabulkyPorostu tells whether any row serves the element; HodnotyZeVsechUrovni
    // joins the code over all levels with the plot's own first, 31/32.
    EXPECT_TRUE(u.bzl->NajdiRadkyTabulkyPorostu("Tb_PorPR"));
    EXPECT_EQ(u.bzl->HodnotyZeVsechUrovni("Tb_PorPR", "PR_KOD"), "31/32");
    EXPECT_FALSE(u.bzl->NajdiRadkyTabulkyPorostu("Tb_PorPO"));
}

TEST_F(StandTables, AShortIdColumnStillFindsItsRows)
{
    // ID is declared Short and holds 30000, near the top of a signed 16-bit range; the lookup must
    // still match the row, fill PO_KOD 44 and report nothing. The first five columns form the key.
    tabulky.bindCustom(codelists::EnsureManager(*u.unit), "Tb_PorPO", "PORPOS.DB",
                       {{"ODDELENI", FieldType::Long, 0}, {"DILEC", FieldType::Alpha, 1},
                        {"POROST", FieldType::Alpha, 1}, {"PSKBzlJP", FieldType::Alpha, 12},
                        {"ID", FieldType::Short, 0}, {"PO_KOD", FieldType::Number, 0}},
                       5);
    tabulky.rows("Tb_PorPO", {radekDruhu(7, "A", "a", "1a", 30000, {{"PO_KOD", cislo(44)}})});
    u.skup1a->DoplnPO_KOD();
    EXPECT_EQ(u.skup1a->PO_KOD, 44);
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(StandTables, ATableThatCannotServeIsAnnouncedAndItsKindKept)
{
    struct Case {
        const char* nazev;
        bool chybi;  // the file is missing; otherwise the table lacks its code column
    };
    for (const Case& c : {Case{"missing", true}, Case{"no code column", false}}) {
        SCOPED_TRACE(c.nazev);
        TempDir d2;
        PerStandTables t(d2.path() / "unit");
        codelists::ScopedCodeListContext kontext(t.context);
        SmallUnit v = makeSmallUnit();
        codelists::tciselnik& m = codelists::EnsureManager(*v.unit);
        // In the missing case Tb_PorPR points at a file that does not exist; otherwise it is
        // rebound below to a table with TEXT but no PR_KOD column.
        t.bind(m, c.chybi ? std::vector<std::string>{"Tb_PorPR"} : std::vector<std::string>{});
        if (!c.chybi) {
            t.bindCustom(m, "Tb_PorPR", "PORPRX.DB",
                         {{"ODDELENI", FieldType::Long, 0}, {"DILEC", FieldType::Alpha, 1},
                          {"POROST", FieldType::Alpha, 1}, {"PSKBzlJP", FieldType::Alpha, 12},
                          {"ID", FieldType::Long, 0}, {"TEXT", FieldType::Alpha, 50}},
                         5);
        }
        t.rows("Tb_PorPO", {radekDruhu(7, "A", "a", "", 1, {{"PO_KOD", cislo(12)}})});
        // PR_KOD is preset to 6; the table that cannot serve leaves it alone, while PO still fills
        // from its own table to 12.
        v.skup1a->PR_KOD = 6;
        // Switched on so the same call also runs the text pass, the second reader of the failing
        // table.
        forest::switches().DoplnujTextyZKategPor = true;
        RecorderNotifier r;
        v.skup1a->DoplnOchrPrirZeSamostTabulek();
        EXPECT_EQ(v.skup1a->PR_KOD, 6);
        EXPECT_EQ(v.skup1a->PO_KOD, 12);
        // Once per operation, though the texts read the table again.
        EXPECT_EQ(r.messages(), std::vector<std::string>{std::string("Tabulka :Tb_PorPR chyba při ApplyRange"_cz)});
    }
}

TEST_F(StandTables, TextsAreAppendedOnce)
{
    // Two PO rows at the stand level: only the first one's text is expected to land.
    tabulky.rows("Tb_PorPO", {radekDruhu(7, "A", "a", "", 1, {{"PO_KOD", cislo(12)}, {"TEXT", textHodnota("ptačí oblast"_cz)}}),
                              radekDruhu(7, "A", "a", "", 2, {{"PO_KOD", cislo(13)}, {"TEXT", textHodnota("druhý")}})});
    tabulky.rows("Tb_PorPP", {radekDruhu(7, "A", "a", "1a", 1, {{"PP_KOD", cislo(1)}, {"TEXT", textHodnota("pam\xe1tka")}})});
    tabulky.rows("Tb_PorPR", {radekDruhu(7, "A", "a", "", 1, {{"PR_KOD", cislo(1)}, {"TEXT", textHodnota("   ")}})});
    // Three EVL rows: the stand's, the unit's and the group "1a"'s, each with its own text.
    tabulky.rows("Tb_PorEVL", {radekDruhu(7, "A", "a", "", 1, {{"EVL_KOD", cislo(1)}, {"TEXT", textHodnota("evl A")}}),
                               radekDruhu(0, "", "", "", 2, {{"EVL_KOD", cislo(2)}, {"TEXT", textHodnota("evl B")}}),
                               radekDruhu(7, "A", "a", "1a", 3, {{"EVL_KOD", cislo(3)}, {"TEXT", textHodnota("evl G")}})});
    u.por->SetPOR_TEXT_Vse("uz tam je evlA");
    u.skup1a->DoplnTextyZeSamostTabulek();
    // PO: only the first row of the level; PR: a blank text adds nothing; EVL: the stand level (group rows are
    // level 1 and win): the group's own text.
    // The stand text reads its lines trimmed, so the blank after an appended text does not stay.
    EXPECT_EQ(u.por->GetPOR_TEXT_Vse(), std::string("uz tam je evlAptačí oblast"_cz));
    // The group text gains the PP group row's text and the group's own EVL text "evl G", each
    // followed by a blank.
    EXPECT_EQ(u.skup1a->PSK_TEXT, "pam\xe1tka evl G ");
    EXPECT_TRUE(u.por->BylEditovan);
    EXPECT_TRUE(u.skup1a->BylEditovan);  // the EVL group text marks the group
    u.por->BylEditovan = false;
    u.skup1a->BylEditovan = false;
    // A second call finds every text already present, adds nothing and leaves both flags false.
    u.skup1a->DoplnTextyZeSamostTabulek();
    EXPECT_EQ(u.skup1a->PSK_TEXT, "pam\xe1tka evl G ");
    EXPECT_FALSE(u.por->BylEditovan);
    EXPECT_FALSE(u.skup1a->BylEditovan);

    // Over every level: the stand takes the stand-to-unit texts, the group its own.
    forest::switches().CelOddZahrn = true;
    u.por->SetPOR_TEXT_Vse("x");
    u.skup1a->PSK_TEXT = "";
    // Over every level the stand appends its stand and unit EVL texts in order, each after a
    // blank, giving "x evl A evl B"; the group gets its own text after a blank, " evl G".
    u.skup1a->DoplnTextEVL(true);
    EXPECT_EQ(u.por->GetPOR_TEXT_Vse(), "x evl A evl B");
    EXPECT_EQ(u.skup1a->PSK_TEXT, " evl G");
    // Running it again leaves the stand text as it was because both texts are already in it.
    u.skup1a->DoplnTextEVL(true);
    EXPECT_EQ(u.por->GetPOR_TEXT_Vse(), "x evl A evl B");
}

TEST_F(StandTables, CategoriesAndStatutesOfTheStand)
{
    // No rows at any level: "10", and the list holds "10" already: not rebuilt.
    EXPECT_EQ(u.por->KategorieZTabulky(false), "10");
    // The first category element is kept to show that DoplnKategorieZTabulky reuses it when the
    // computed list equals the held one.
    TKategorie1* puvodni = as<TKategorie1>(u.por->Kategorie1MN()->Prvky()[0]);
    u.por->DoplnKategorieZTabulky();
    EXPECT_EQ(u.por->Kategorie1MN()->Prvky()[0], puvodni);
    EXPECT_FALSE(u.por->BylEditovan);

    // Two rows at the DILEC level (POROST empty) and one unit row.
    tabulky.rows("Tb_PorKtg", {radekPorostu(7, "A", "", 1, {{"KTG", textHodnota("32a")}, {"TEXT", textHodnota("ochranny")}}),
                               radekPorostu(7, "A", "", 2, {{"KTG", textHodnota("21")}, {"TEXT", textHodnota("o chranny")}}),
                               radekPorostu(0, "", "", 3, {{"KTG", textHodnota("10")}, {"TEXT", textHodnota("")}})});
    tabulky.rows("Tb_PorZvl", {radekPorostu(7, "", "", 1, {{"ZVL_KOD", cislo(2)}, {"TEXT", textHodnota("statut")}})});
    // false takes the most specific level only: the two DILEC rows give 32a/21; true adds the unit
    // row's 10.
    EXPECT_EQ(u.por->KategorieZTabulky(false), "32a/21");
    EXPECT_EQ(u.por->KategorieZTabulky(true), "32a/21/10");
    // The statute row sits at compartment level, with DILEC empty, and is still found as the
    // stand's statute 2.
    EXPECT_EQ(u.por->ZvlStZTabulky(false), "2");
    u.por->DoplnKategorieZTabulky();
    EXPECT_EQ(u.por->Kategorie1MN()->GetKategorieVcetnePrekryvu(), "32a/21");
    // The stored stand's old row waits for the writer to delete it.
    EXPECT_EQ(u.por->SmazanyKategorie1MN()->PocetPrvku(), 1);
    EXPECT_TRUE(u.por->BylEditovan);
    u.por->DoplnZvlStZTabulky();
    EXPECT_EQ(u.por->ZvlStMN()->GetZvlStVcetnePrekryvu(), "2");

    u.por->SetPOR_TEXT_Vse("");
    u.por->BylEditovan = false;
    u.por->DoplnTextZPorKtg();
    EXPECT_EQ(u.por->GetPOR_TEXT_Vse(), "ochranny");  // "o chranny" is the same text with another blank
    EXPECT_TRUE(u.por->BylEditovan);
    // The category pass adds nothing the second time; the statute pass then appends "statut" right
    // after the text with no separator.
    u.por->BylEditovan = false;
    u.por->DoplnTextZPorKtg();
    u.por->DoplnTextZPorZvl();
    EXPECT_EQ(u.por->GetPOR_TEXT_Vse(), "ochrannystatut");
    u.por->BylEditovan = false;
    // Repeating the statute pass finds its text present, so BylEditovan stays false.
    u.por->DoplnTextZPorZvl();
    EXPECT_FALSE(u.por->BylEditovan);
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(StandTables, TheCommonCategoryTableWithItsQuestion)
{
    forest::switches().DoplnovatKtgZvlOchrZeSamostTabulek = false;
    // Four rows of stand 7/A/a: row 1 names group 1a (PR 15), rows 2 and 3 have an empty group key
    // and serve the stand (PP 16; an Org_Uroven2 row with ZONA 2), and row 4 names plot 101 (EVL
    // 1001).
    tabulky.rows("Tb_PorKtg1",
                 {radekKategPor("7", "A", "a", 1, {{"SpecOchr", Value(15ll)}, {"PskBzlJp", textHodnota("1a")},
                                                   {"OchrPrir", textHodnota("PR")}, {"Poznamka", textHodnota("skupinova")}}),
                  radekKategPor("7", "A", "a", 2, {{"SpecOchr", Value(16ll)}, {"PskBzlJp", textHodnota("")},
                                                   {"OchrPrir", textHodnota("PP")}, {"Poznamka", textHodnota("porostni")}}),
                  radekKategPor("7", "A", "a", 3, {{"SpecOchr", Value(15ll)}, {"PskBzlJp", textHodnota("")},
                                                   {"Org_Uroven2", textHodnota("3")}, {"ZONA", Value(2ll)}}),
                  radekKategPor("7", "A", "a", 4, {{"SpecOchr", Value(1001ll)}, {"PskBzlJp", textHodnota("101")},
                                                   {"OchrPrir", textHodnota("EVL")}, {"Poznamka", textHodnota("bezlesi")}})});
    // The group row "1a" names group " 1a"; the group pass matched, so the stand rows do not apply.
    DoplnOchrPrir(*u.skup1a, true);
    EXPECT_EQ(u.skup1a->PR_KOD, 15);
    EXPECT_EQ(u.skup1a->PP_KOD, 0);
    EXPECT_TRUE(u.skup1a->BylEditovan);
    EXPECT_TRUE(rec.forms().empty());  // nothing on screen before
    // A group of no row takes the stand's rows: PP 16, and "Org_Uroven2" 3 gives the national park and zone.
    DoplnOchrPrir(*u.skup2, true);
    EXPECT_EQ(u.skup2->PP_KOD, 16);
    EXPECT_EQ(u.skup2->NP_KOD, 15);
    EXPECT_EQ(u.skup2->NP_Z_KOD, 2);
    // The plot matches its own row 101, giving EVL 1001.
    DoplnOchrPrir(*u.bzl, true);
    EXPECT_EQ(u.bzl->GetEVL_KODLom(), "1001");

    // A text on screen that differs: "Ne" writes it back, the element stays edited.
    u.skup1a->SetOCHR_PRIR("; PR: 7; ");
    const std::string naObrazovce = u.skup1a->GetOCHR_PRIR();
    u.skup1a->BylEditovan = false;
    rec.scriptFormAnswer({false, false});
    DoplnOchrPrir(*u.skup1a, true);
    ASSERT_EQ(rec.forms().size(), 1u);
    const QuestionForm f = rec.forms()[0];
    EXPECT_EQ(f.Caption, std::string("Dotaz na zm\xecnu ."));
    EXPECT_EQ(f.Label1, std::string("Vypo\xe8ten\xe1 hodnota ochrany p\xf8\xedrody je jin\xe1 ne\x9e hodnota na "
                                    "obrazovce. M\xe1 se zm\xecnit?"));
    EXPECT_EQ(f.Label2, std::string("P\xf9vodn\xed hodnota  :") + naObrazovce);
    // The expected computed value comes from a bare group with PR_KOD 15; the substr(0, 0) of the
    // other group's text adds an empty string.
    EXPECT_EQ(f.Label3, std::string("Vypo\xe8ten\xe1 hodnota:") + u.skup2->GetOCHR_PRIR().substr(0, 0) +
                            [&] {
                                TPorostniSkupina s;
                                s.PR_KOD = 15;
                                return s.GetOCHR_PRIR();
                            }());
    EXPECT_TRUE(f.ShowAnoVsem);
    EXPECT_FALSE(f.ShowNeVsem);
    EXPECT_TRUE(f.FocusAno);
    // Answering no keeps the screen text and its PR 7, yet the group still counts as edited.
    EXPECT_EQ(u.skup1a->GetOCHR_PRIR(), naObrazovce);
    EXPECT_EQ(u.skup1a->PR_KOD, 7);
    EXPECT_TRUE(u.skup1a->BylEditovan);

    // "Ano všem": kept, and the next element is not asked.
    rec.scriptFormAnswer({true, true});
    // After the reply {true, true} the computed PR 15 replaces the screen value and
    // DoplnovaniPlochVsem is set, so the next differing group is filled without a form: the count
    // stays 2, PR becomes 0 and PP 16.
    DoplnOchrPrir(*u.skup1a, true);
    EXPECT_EQ(u.skup1a->PR_KOD, 15);
    EXPECT_TRUE(forest::switches().DoplnovaniPlochVsem);
    u.skup2->SetOCHR_PRIR("; PR: 7; ");
    DoplnOchrPrir(*u.skup2, true);
    EXPECT_EQ(rec.forms().size(), 2u);
    EXPECT_EQ(u.skup2->PR_KOD, 0);
    EXPECT_EQ(u.skup2->PP_KOD, 16);

    // The notes: the group's own note to its text, the plot's to its usage, both once and after two blanks.
    u.skup1a->PSK_TEXT = "x";
    // Calling twice leaves one copy of the note after two blanks: "x" becomes "x  skupinova".
    DoplnPoznamku(*u.skup1a);
    DoplnPoznamku(*u.skup1a);
    EXPECT_EQ(u.skup1a->PSK_TEXT, "x  skupinova");
    // The plot's note goes to VYUZITI; from empty it becomes two blanks and the note.
    u.bzl->VYUZITI = "";
    DoplnPoznamku(*u.bzl);
    EXPECT_EQ(u.bzl->VYUZITI, "  bezlesi");
    u.por->SetPOR_TEXT_Vse("t");
    u.skup2->BylEditovan = false;
    // skup2 has no row of its own, so the stand's note goes to the stand text and the group is
    // marked edited.
    DoplnPoznamku(*u.skup2);
    EXPECT_EQ(u.por->GetPOR_TEXT_Vse(), "t  porostni");
    EXPECT_TRUE(u.skup2->BylEditovan);
}

TEST_F(StandTables, ACommonTableWithoutSpecialProtectionClearsEveryCode)
{
    forest::switches().DoplnovatKtgZvlOchrZeSamostTabulek = false;
    // The common table is rebound to one without SpecOchr or OchrPrir columns, keyed by its first
    // four columns.
    tabulky.bindCustom(codelists::EnsureManager(*u.unit), "Tb_PorKtg1", "KTGX.DB",
                       {{"ODD", FieldType::Alpha, 4}, {"DIL", FieldType::Alpha, 1}, {"POR", FieldType::Alpha, 1},
                        {"ID", FieldType::Long, 0}, {"PskBzlJp", FieldType::Alpha, 12},
                        {"Poznamka", FieldType::Alpha, 100}},
                       4);
    // One compartment-level row with an empty group key: it matches but carries no code, so every
    // code in the preset "PR: 7; PO: 3" text is cleared.
    tabulky.rows("Tb_PorKtg1", {radekKategPor("7", "", "", 1, {{"PskBzlJp", textHodnota("")}})});
    u.skup1a->SetOCHR_PRIR("; PR: 7; PO: 3; ");
    DoplnOchrPrir(*u.skup1a, false);
    EXPECT_EQ(u.skup1a->GetOCHR_PRIR(), "");
    EXPECT_TRUE(rec.forms().empty());
    EXPECT_TRUE(rec.messages().empty());
}
