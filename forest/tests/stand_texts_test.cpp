/*
 * Checks how the small unit's stand, group, storey, species and unit elements expose derived forms
 * through GetPropertyValue, SetPropertyValue and their Bool and Int variants, with no table data
 * involved. The stand text is joined from and split back into lines, and the group note is divided
 * into plain, NMD and DTO parts that take additions up to a length limit. Storey flags are decided
 * from age, felling values, stocking kind and storey label. Category numbers, organisation levels
 * and converted codes are read and written as text. Elements come from makeSmallUnit or bare
 * constructors, and refusals are observed through a RecorderNotifier.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cz.h"
#include "platform/errors.h"
#include "stand_fixture.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

TEST(StandText, SevenLinesKeepTheirPrintedBreaksOnly)
{
    SmallUnit u = makeSmallUnit();
    u.por->GetPOR_TEXT()->Lines = {" r1 ", "r2", "r3", "r4", "r5", "r6 ", "r7"};
    const std::string vse = "r1 r2 r3@$&r4@$&r5 r6@$&r7";
    EXPECT_EQ(u.por->GetPropertyValue("POR_TEXT_Vse"), vse);
    EXPECT_EQ(u.por->GetPropertyValue("POR_TEXT_Xml"), vse);
    EXPECT_EQ(u.por->GetPropertyValue("POR_TEXT_1Radek"), " r1 ");
    // The BezZavin form joins every line with two blanks and keeps no break markers.
    EXPECT_EQ(u.por->GetPropertyValue("POR_TEXT_Vse_BezZavin"), "r1  r2  r3  r4  r5  r6  r7");

    // Writing the joined form back splits only at the markers, giving four lines.
    u.por->SetPropertyValue("POR_TEXT_Vse", vse);
    EXPECT_EQ(u.por->GetPOR_TEXT()->Lines, (std::vector<std::string>{"r1 r2 r3", "r4", "r5 r6", "r7"}));
    u.por->SetPropertyValue("POR_TEXT_Xml", "jen jeden");
    EXPECT_EQ(u.por->GetPOR_TEXT()->Lines, std::vector<std::string>{"jen jeden"});

    // PRIDPOZN appends after a blank unless the text already holds the word; "jeden" is found
    // inside "jen jeden dalsi".
    u.por->SetPropertyValue("PRIDPOZN", "dalsi");
    EXPECT_EQ(u.por->GetPOR_TEXT_Vse(), "jen jeden dalsi");
    u.por->SetPropertyValue("PRIDPOZN", "jeden");  // already there
    EXPECT_EQ(u.por->GetPOR_TEXT_Vse(), "jen jeden dalsi");

    // An empty line list gives empty joined and first-line values.
    u.por->GetPOR_TEXT()->Lines.clear();
    EXPECT_EQ(u.por->GetPOR_TEXT_Vse(), "");
    EXPECT_EQ(u.por->GetPOR_TEXT_1Radek(), "");
}

TEST(GroupNote, SectionsAndAdditions)
{
    RecorderNotifier notifier;
    SmallUnit u = makeSmallUnit();
    TPorostniSkupina* s = u.skup1a;
    const struct {
        const char* note;
        bool marked;
        const char *plain, *nmd, *dto;
    } cases[] = {
        {"plain NMD:nmd part DTO:dto", true, "plain ", "nmd part ", "dto"},
        {"jen text", false, "jen text", "", ""},
        {"a DTO:d NMD:n", true, "a ", "n", "d "},
        {"NMD:n", true, "", "n", ""},
    };
    // The note splits at "NMD:" and "DTO:" in either order; each part keeps its trailing blank,
    // the marker is dropped, and a note without a marker is all plain.
    for (const auto& c : cases) {
        s->PSK_TEXT = c.note;
        EXPECT_EQ(s->GetPropertyBool("JePritomenNMD_DTO"), c.marked) << c.note;
        EXPECT_EQ(s->GetPropertyValue("Poznamka_Text"), c.plain) << c.note;
        EXPECT_EQ(s->GetPropertyValue("NMD_Text"), c.nmd) << c.note;
        EXPECT_EQ(s->GetPropertyValue("DTO_Text"), c.dto) << c.note;
    }

    s->PSK_TEXT = "plain NMD:nmd part DTO:dto";
    // The addition goes into the plain part, before "NMD:"; the rebuilt note has two blanks before
    // "new" and before "DTO:".
    s->SetPropertyValue("PRIDPOZN", "new");
    EXPECT_EQ(s->PSK_TEXT, "plain  new NMD:nmd part  DTO:dto");
    // "part" already stands in the NMD part, so presence is checked over the whole note and
    // nothing is added.
    s->SetPropertyValue("PRIDPOZN", "part");
    EXPECT_EQ(s->PSK_TEXT, "plain  new NMD:nmd part  DTO:dto");
    EXPECT_TRUE(notifier.messages().empty());

    s->PSK_TEXT = std::string(1018, 'x');
    s->SetPropertyValue("PRIDPOZN", "abcd");  // 1018 + 1 + 4 = 1023: still fits
    EXPECT_EQ(s->PSK_TEXT.size(), 1023u);
    // 1023 is the largest length accepted; the refused addition leaves the note unchanged and is
    // reported once with the group's full label.
    s->SetPropertyValue("PRIDPOZN", "e");  // 1025: refused
    EXPECT_EQ(s->PSK_TEXT.size(), 1023u);
    EXPECT_EQ(notifier.messages(), std::vector<std::string>{std::string("Do poznámky skupiny "_cz) +
                                                            s->GetCeleOznaceni() + std::string(" nelze přidat."_cz)});
}

TEST(StoreyFlags, FellingNeedsDtoBelowEightyYearsOrForStatedReasons)
{
    const struct {
        int32_t vek;
        double toP;
        int32_t objemTO;
        const char* duvod;
        bool dto;
    } cases[] = {
        {79, 0.002, 0, "", true},  {80, 0.002, 0, "", false}, {80, 0.002, 0, "3", true},
        {80, 1.002, 0, "", true},  {79, 0.0, 50, "", true},   {79, 0.001, 0, "", false},
        {90, 0.0, 0, "x7", false}, {90, 0.0, 0, "06", true},
    };
    // By the cases: age 79 with TO_P 0.002 needs DTO, age 80 does not unless TO_DUVOD is "3" or
    // "06" or TO_P reaches 1.002; a TO volume of 50 on the species row also needs it, while TO_P
    // 0.001, or 0.0 with reason "x7", does not.
    for (const auto& c : cases) {
        SmallUnit u = makeSmallUnit();
        u.etaz1->VEK = c.vek;
        u.etaz1->TO_P = c.toP;
        u.sm->FDR_TO = c.objemTO;
        u.etaz1->SetTO_DUVOD(c.duvod);
        EXPECT_EQ(u.etaz1->GetPropertyBool("MusiBytDTO"), c.dto)
            << c.vek << " " << c.toP << " " << c.objemTO << " '" << c.duvod << "'";
    }
}

TEST(StoreyFlags, BareLandIndexLettersAndMzdForms)
{
    SmallUnit u = makeSmallUnit();  // storey "2" has no species rows
    const struct {
        int32_t vek;
        const char* zalDruh;
        bool holina;
    } cases[] = {{0, "1", true}, {0, "4", true}, {0, "-", true}, {0, "6", false}, {3, "1", false}};
    for (const auto& c : cases) {
        // At age 0 a ZAL_DRUH of "1", "4" or "-" means bare land, "6" does not; age 3 is never
        // bare in these cases.
        u.etaz2->VEK = c.vek;
        u.etaz2->SetZAL_DRUH(c.zalDruh);
        EXPECT_EQ(u.etaz2->GetPropertyBool("JeHolina"), c.holina) << c.vek << " " << c.zalDruh;
    }
    u.etaz1->VEK = 0;
    u.etaz1->SetZAL_DRUH("1");
    EXPECT_FALSE(u.etaz1->GetJeHolina());  // it has species rows

    // The index flag holds for a lower-case v, x, y or z in the label, with or without a leading
    // digit or blanks; upper-case "1V" and " 1a" give false.
    for (const auto& [etaz, index] : std::vector<std::pair<std::string, bool>>{
             {"1v", true}, {" x ", true}, {"1y", true}, {"1z", true}, {"1V", false}, {" 1a", false}}) {
        TEtaz e;
        e.ETAZ = etaz;
        EXPECT_EQ(e.GetPropertyBool("JeIndex_vxyz"), index) << etaz;
    }

    TEtaz e;
    // MZD -1 reads as 0 through MZDi and as an empty string through MZDs; writing an empty MZD_xml
    // restores -1.
    e.MZD = -1;
    EXPECT_EQ(e.GetPropertyInt("MZDi"), 0);
    EXPECT_EQ(e.GetPropertyValue("MZDs"), "");
    e.SetPropertyValue("MZDs", "25");
    EXPECT_EQ(e.MZD, 25);
    EXPECT_EQ(e.GetPropertyValue("MZDs"), "25");
    // A non-numeric text throws EConvertError and leaves MZD at 25.
    EXPECT_THROW(e.SetMZDs("2x"), EConvertError);
    EXPECT_EQ(e.MZD, 25);
    e.SetPropertyValue("MZD_xml", "");
    EXPECT_EQ(e.MZD, -1);
    e.SetPropertyInt("MZDi", 7);
    EXPECT_EQ(e.MZD, 7);

    const struct {
        const char* before;
        const char* written;
        const char* after;
    } vedle[] = {{"", " a ", "A"}, {"A", "  ", ""}, {"A", "ne", "A"}, {"", "", ""}};
    // A written letter is trimmed and upper-cased, a blank clears the value, and "ne" leaves the
    // old "A" in place.
    for (const auto& c : vedle) {
        TEtaz et;
        et.EtVedle = c.before;
        et.SetPropertyValue("EtVedle", c.written);
        EXPECT_EQ(et.EtVedle, c.after) << "'" << c.written << "'";
    }
}

TEST(StandCategory, MainCategoryAndItsNumber)
{
    SmallUnit u = makeSmallUnit();  // one category row
    TKategorie1MN* ktg = u.por->Kategorie1MN();
    ktg->VymazVse();
    EXPECT_EQ(u.por->GetPropertyValue("HlavniKATEGORIE"), "");
    EXPECT_EQ(u.por->GetPropertyValue("CisHlKATEG"), "");
    auto pridej = [&](const char* kod) {
        auto* k = new TKategorie1();
        ktg->NextElement(k);
        k->KATEGORIE = kod;
    };
    pridej("31a");
    pridej("31C");
    // The first element is the main category; its number is the two digits followed by the
    // letter's place, so a gives 311 and C gives 313.
    EXPECT_EQ(u.por->GetPropertyValue("HlavniKATEGORIE"), "31a");
    EXPECT_EQ(u.por->GetPropertyValue("CisHlKATEG"), "311");
    // With VerzeProTarbin the second element, lower-cased to 31c, becomes the main category,
    // giving 313.
    u.unit->VerzeProTarbin = true;
    EXPECT_EQ(u.por->GetPropertyValue("HlavniKATEGORIE"), "31c");
    EXPECT_EQ(u.por->GetPropertyValue("CisHlKATEG"), "313");

    const struct {
        const char* kod;
        const char* cislo;
    } cisla[] = {{"32a", "321"}, {"10", "100"}, {" 21b ", "212"}, {"1", ""}, {"32ab", ""}};
    u.unit->VerzeProTarbin = false;
    for (const auto& c : cisla) {
        ktg->VymazVse();
        pridej(c.kod);
        EXPECT_EQ(u.por->GetPropertyValue("CisHlKATEG"), c.cislo) << c.kod;
    }

    // With an empty statute list the main statute is empty; SetZVL_STATUT fills it.
    u.por->ZvlStMN()->VymazVse();
    EXPECT_EQ(u.por->GetPropertyValue("HlavniZVL_STATUT"), "");
    u.por->SetZVL_STATUT("16");
    EXPECT_EQ(u.por->GetPropertyValue("HlavniZVL_STATUT"), "16");
}

TEST(StandOrganisationLevels, LevelsAreRowsInOrder)
{
    SmallUnit u = makeSmallUnit();  // one organisation level
    TPorost* por = u.por;
    por->Org_UrovenMN()->VymazVse();
    EXPECT_EQ(por->GetPropertyValue("ORG_UROVEN2"), "");
    // Writing level 2 into an empty list creates level 1 as "0", so levels stay in order, joined
    // by "$".
    por->SetPropertyValue("ORG_UROVEN2", "15");
    EXPECT_EQ(por->GetPropertyValue("ORG_UROVEN"), "0$15");
    EXPECT_EQ(por->GetPropertyValue("ORG_UROVEN1"), "0");
    EXPECT_EQ(por->GetPropertyValue("ORG_UROVEN2"), "15");
    // Non-digits are dropped, so "c12" reads as 12, and a blank value adds no level.
    por->SetPropertyValue("ORG_UROVEN1", "c12");
    por->SetPropertyValue("ORG_UROVEN3", "  ");  // blank: nothing
    EXPECT_EQ(por->GetPropertyValue("ORG_UROVEN"), "12$15");
    por->SetPropertyValue("ORG_UROVEN3", "7");
    EXPECT_EQ(por->GetPropertyValue("ORG_UROVEN"), "12$15$7");

    // Writing the joined form replaces the whole list: "a5" becomes 5, level 3 disappears, and a
    // single blank leaves no levels.
    por->SetPropertyValue("ORG_UROVEN", "4$a5");
    EXPECT_EQ(por->GetPropertyValue("ORG_UROVEN"), "4$5");
    EXPECT_EQ(por->GetPropertyValue("ORG_UROVEN3"), "");
    por->SetPropertyValue("ORG_UROVEN", " ");
    EXPECT_EQ(por->Org_UrovenMN()->PocetPrvku(), 0);
}

TEST(ConvertedForms, SelectionStrengthAndUnitCode)
{
    const struct {
        const char* stored;
        int32_t read;
    } cases[] = {{"V", 99}, {"3", 3}, {" 12 ", 12}, {"x", 0}, {"", 0}};
    for (const auto& c : cases) {
        TDrevina row;
        row.VYB_STR = c.stored;
        EXPECT_EQ(row.GetPropertyInt("VYB_STRInt"), c.read) << c.stored;
        EXPECT_EQ(row.GetPropertyInt("VYB_STR_XML"), c.read) << c.stored;
    }
    TDrevina row;
    row.SetPropertyInt("VYB_STR_XML", 4);
    EXPECT_EQ(row.VYB_STR, "4");

    TLHCMoje lhc;
    // A fresh object reads "0"; a written code comes back as written, letters included.
    EXPECT_EQ(lhc.GetPropertyValue("UHUL_KOD"), "0");
    lhc.SetPropertyValue("UHUL_KOD", "A12");
    EXPECT_EQ(lhc.GetPropertyValue("UHUL_KOD"), "A12");
}
