/*
 * Checks the text forms of stand data. These cover exchange and display forms of areas under both
 * separators, code forms that hide zero or take digits from mixed input, the export default for
 * empty storeys, and owner codes passed from a stand to its plots. They also cover forest office
 * modes, number lists and protection lines, special statutes and categories as joined texts, and
 * read forms of stored codes. Most tests build the small unit and go through GetPropertyValue and
 * SetPropertyValue by name. Messages raised while writing are recorded and compared as text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cz.h"
#include "platform/numbers.h"
#include "stand_fixture.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

namespace {

// Collects the stand's special status codes in list order, so whole lists can be compared.
std::vector<std::string> statutyPorostu(TPorost* por)
{
    std::vector<std::string> t;
    for (TElement* e : por->ZvlStMN()->Prvky()) t.push_back(as<TZvlSt>(e)->ZVL_STATUT);
    return t;
}

}  // namespace

TEST(TextForms, ExchangeAndDisplayFormsOfAreas)
{
    // Every case runs under both separators: exchange forms must not change with the setting, and
    // display forms must follow it.
    for (char oddelovac : {',', '.'}) {
        SCOPED_TRACE(std::string("separator ") + oddelovac);
        FormatSettingsOverride format(oddelovac);
        SmallUnit u = makeSmallUnit();
        const struct {
            double* field;
            TElement* e;
            const char* name;
            double value;
            std::string read;
        } cases[] = {
            // Intervention areas are rounded to hundredths, half to even, before formatting.
            {&u.etaz1->TV_P, u.etaz1, "TV_P_XML", 0.125, "0.12"},
            {&u.etaz1->TV_P, u.etaz1, "TV_P_XML", 2.5, "2.50"},
            {&u.etaz1->PRO_P, u.etaz1, "PRO_P_XML", 0.375, "0.38"},
            {&u.etaz1->TO_P, u.etaz1, "TO_P_XML", 1.0, "1.00"},
            {&u.sm->PLOCHA_DREVINY, u.sm, "PLOCHA_DREVINY_XML", 0.625, "0.62"},
            {&u.etaz1->ETAZ_PP, u.etaz1, "ETAZ_PP_XML", 0.5, "0.50"},
            {&u.etaz1->ETAZ_PS, u.etaz1, "ETAZ_PS_XML", 1.25, "1.25"},
            {&u.etaz1->TVYB_P, u.etaz1, "TVYB_P_XML", 3.0, "3.00"},
            {&u.unit->MVYCH_DO40, u.unit.get(), "MVYCH_DO40_XML", 12.5, "12.50"},
            {&u.unit->VYCH_DO40, u.unit.get(), "VYCH_DO40_XML", 0.0, "0.00"},
            // Display forms: six wide, the system's separator.
            {&u.bzl->FPlocha, u.bzl, "BZL_P_st", 3.5, std::string("  3") + oddelovac + "50"},
            {&u.bzl->Vymera, u.bzl, "BZL_V_st", 12.25, std::string(" 12") + oddelovac + "25"},
            {&u.jp->FPlocha, u.jp, "JP_P_st", 0.5, std::string("  0") + oddelovac + "50"},
            {&u.ost->Vymera, u.ost, "OST_V_st", 1.0, std::string("  1") + oddelovac + "00"},
            {&u.zal->ZAL_P, u.zal, "ZAL_P_st", 0.75, std::string("  0") + oddelovac + "75"},
        };
        for (const auto& c : cases) {
            *c.field = c.value;
            EXPECT_EQ(c.e->GetPropertyValue(c.name), c.read) << c.name << " " << c.value;
            // Either separator and blanks are accepted on writing.
            c.e->SetPropertyValue(c.name, "1,5");
            EXPECT_DOUBLE_EQ(*c.field, 1.5) << c.name;
            // Reading 1.5 and then 2.25 back shows both separators parse whatever the current
            // setting.
            c.e->SetPropertyValue(c.name, "2.25");
            EXPECT_DOUBLE_EQ(*c.field, 2.25) << c.name;
        }
    }
}

TEST(TextForms, CodeFormsHideZeroAndParseDigits)
{
    SmallUnit u = makeSmallUnit();
    // damage: degree 3 in the fixture
    u.posk->POSKOZ_R = 4;
    // The exchange form of POSKOZ_R differs from the stored number: 4 reads "1", writing "3"
    // stores 30 and reads "3" again, and zero reads empty.
    EXPECT_EQ(u.posk->GetPropertyValue("POSKOZ_R_xml"), "1");
    u.posk->SetPropertyValue("POSKOZ_R_xml", "3");
    EXPECT_EQ(u.posk->POSKOZ_R, 30);
    EXPECT_EQ(u.posk->GetPropertyValue("POSKOZ_R_xml"), "3");
    u.posk->POSKOZ_R = 0;
    EXPECT_EQ(u.posk->GetPropertyValue("POSKOZ_R_xml"), "");
    EXPECT_EQ(u.posk->GetPropertyValue("POSKOZ_D_xml"), "3");
    // POSKOZ_D keeps only the digits of "x12", and the element name follows the new degree.
    u.posk->SetPropertyValue("POSKOZ_D_xml", "x12");
    EXPECT_EQ(u.posk->POSKOZ_D, 12);
    EXPECT_EQ(u.posk->GetName(), "POSK 12");

    u.sm->BON_A = 0;
    EXPECT_EQ(u.sm->GetPropertyValue("BON_A_XML"), "");
    u.sm->SetPropertyValue("BON_A_XML", "3");  // a relative class: spruce 36 - 2 * 3
    EXPECT_EQ(u.sm->BON_A, 30);
    EXPECT_EQ(u.sm->GetPropertyValue("BON_A_XML"), "30");
    // BON_R is stored as written.
    u.sm->SetPropertyValue("BON_R_XML", "7");
    EXPECT_EQ(u.sm->FBON_R, 7);

    // SCHU_KOD takes the digits of "a42". Unlike the damage forms, zero exports as "0".
    u.skup1a->SetPropertyValue("SCHU_KOD_XML", "a42");
    EXPECT_EQ(u.skup1a->SCHU_KOD, 42);
    u.skup2->SCHU_KOD = 0;
    EXPECT_EQ(u.skup2->GetPropertyValue("SCHU_KOD_XML"), "0");

    // The storey key is stored padded as " 2a" and exported without the padding.
    u.etaz1->SetPropertyValue("ETAZ_XML", "2a");
    EXPECT_EQ(u.etaz1->ETAZ, " 2a");
    EXPECT_EQ(u.etaz1->GetPropertyValue("ETAZ_XML"), "2a");
    u.skup1a->SetPSK("1a/2");
    EXPECT_EQ(u.skup1a->GetPropertyValue("PSK_XML"), "1a/2");
    EXPECT_EQ(u.skup1a->GetPropertyValue("Ozn"), u.skup1a->PSK);
    EXPECT_EQ(u.bzl->GetPropertyValue("Ozn"), "101");
    EXPECT_EQ(u.jp->GetPropertyValue("Ozn"), "501");
    EXPECT_EQ(u.ost->GetPropertyValue("Ozn"), "901");

    // "12345" is cut to its first three characters; a three-character code stays whole.
    u.sm->GEN_PUVOD_OBLAST = "12345";
    EXPECT_EQ(u.sm->GetPropertyValue("GEN_PUVOD_OBLAST_ZKR"), "123");
    u.sm->GEN_PUVOD_OBLAST = "12a";
    EXPECT_EQ(u.sm->GetPropertyValue("GEN_PUVOD_OBLAST_ZKR"), "12a");
}

TEST(TextForms, AnEmptyStoreyIsExportedFullyStocked)
{
    SmallUnit u = makeSmallUnit();  // storey "2" has no species rows, storey "1" has two
    const struct {
        TEtaz* etaz;
        int32_t zakm, vek, expected;
    } cases[] = {{u.etaz2, 0, 0, 10}, {u.etaz2, 0, 5, 0}, {u.etaz2, 7, 0, 7}, {u.etaz1, 0, 0, 0}};
    for (const auto& c : cases) {
        c.etaz->ZAKM = c.zakm;
        c.etaz->VEK = c.vek;
        EXPECT_EQ(c.etaz->GetPropertyInt("ZAKM_XML"), c.expected) << c.etaz->ETAZ << " " << c.zakm << " " << c.vek;
    }
}

TEST(TextForms, OwnerOfAStandAndOfItsPlots)
{
    // Records the messages raised during the test; the first writes must raise none.
    RecorderNotifier notifier;
    SmallUnit u = makeSmallUnit();
    // A six-character owner splits into kind 1 and code "00123". Reading joins them again, padding
    // the code to five places, so code 45 reads "100045".
    u.por->SetPropertyValue("VLASTNIK", "100123");
    EXPECT_EQ(u.por->MAJ_DRUH, 1);
    EXPECT_EQ(u.por->MAJ_KOD, "00123");
    EXPECT_EQ(u.por->GetPropertyValue("VLASTNIK"), "100123");
    u.por->MAJ_KOD = "45";
    EXPECT_EQ(u.por->GetVLASTNIK(), "100045");
    EXPECT_TRUE(notifier.messages().empty());

    // A five-character owner is refused with a message naming the stand, and the stored kind and
    // code stay as they were.
    u.por->SetPropertyValue("VLASTNIK", "12345");
    EXPECT_EQ(notifier.messages(), std::vector<std::string>{std::string("U porostu ") + u.por->GetCeleOznaceni() +
                                                            std::string(" není vlastník \"12345\" šestimístný."_cz)});
    EXPECT_EQ(u.por->MAJ_DRUH, 1);
    EXPECT_EQ(u.por->MAJ_KOD, "45");

    // Groups and plots of the stand report its owner; a plot without a stand reads an empty code
    // and kind 0.
    for (TElement* e : {static_cast<TElement*>(u.skup1a), static_cast<TElement*>(u.bzl)}) {
        EXPECT_EQ(e->GetPropertyValue("MAJ_KOD"), "45") << e->GetName();
        EXPECT_EQ(e->GetPropertyInt("MAJ_DRUH"), 1) << e->GetName();
    }
    EXPECT_EQ(u.jp->GetPropertyValue("MAJ_KOD_JP"), "45");
    EXPECT_EQ(u.ost->GetPropertyInt("MAJ_DRUH_OST"), 1);
    TBezlesi volny;  // no stand
    EXPECT_EQ(volny.GetMAJ_KOD(), "");
    EXPECT_EQ(volny.GetMAJ_DRUH(), 0);

    // A new category row reads KAT_SPEC from the stand it was added to.
    u.por->KAT_SPEC = 4;
    auto* ktg = new TKategorie1();
    u.por->Kategorie1MN()->NextElement(ktg);
    EXPECT_EQ(ktg->GetPropertyInt("KAT_SPEC"), 4);
}

TEST(TextForms, ForestOfficeAndMunicipalityShareOneField)
{
    const struct {
        const char* mode;
        int32_t stored;
        const char* name;
        int32_t written, storedAfter, read;
    } cases[] = {
        {"KU6MIST", 0, "LES_URAD", 3701, 203701, 3701},
        {"KU9MIST", 203701, "LES_URAD", 3701, 3701, 3701},
        {" dle Dat ", 0, "LES_URAD", 3701, 3701, 3701},
        {"dleDat", 200001, "LES_URAD", 3701, 203701, 3701},
        {"jinak", 55, "LES_URAD", 3701, 55, 55},
        {"KU9MIST", 0, "LES_URAD", 250000, 250000, 50000},
        {"KU9MIST", 0, "ORP", 3701, 203701, 3701},
        {"KU9MIST", 0, "ORP", 203701, 203701, 3701},
        {"KU9MIST", 0, "LES_URAD_BZL", 12, 12, 12},
    };
    // The mode decides what LLES_URAD stores. KU6MIST stores 3701 as 203701. KU9MIST replaces a
    // stored 203701 with 3701. "dleDat", even with blanks, follows the stored value: 0 keeps 3701,
    // and 200001 leads to 203701. An unknown mode stores nothing. LES_URAD and ORP always read the
    // same value, and LES_URAD_BZL stores as written.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.name + " " + std::to_string(c.written));
        forest::ForestSwitches s;
        s.KatastrMode = c.mode;
        forest::ScopedForestSwitches scope(s);
        TBezlesi plot;
        plot.LLES_URAD = c.stored;
        plot.SetPropertyInt(c.name, c.written);
        EXPECT_EQ(plot.LLES_URAD, c.storedAfter);
        EXPECT_EQ(plot.GetPropertyInt("LES_URAD"), c.read);
        EXPECT_EQ(plot.GetPropertyInt("ORP"), c.read);
    }
}

TEST(TextForms, NumberListsOfAPlot)
{
    SmallUnit u = makeSmallUnit();
    TPorostniSkupina* s = u.skup1a;
    // A "$"-separated list builds two number rows, and the slash form joins the same rows.
    s->SetPropertyValue("EVL_KOD", "421004$424031");
    TNasobny_LongIntMN* evl = s->GetEVL_KODmn();
    ASSERT_EQ(evl->PocetPrvku(), 2);
    const std::vector<TElement*> prvni = evl->Prvky();
    EXPECT_EQ(prvni[0]->GetName(), "NasLongInt 421004");
    EXPECT_EQ(s->GetPropertyValue("EVL_KODLom"), "421004/424031");
    // A leading blank with the same numbers keeps the row objects, which the pointer comparison
    // checks.
    s->SetPropertyValue("EVL_KOD", " 421004$424031");  // the same list: nothing is remade
    EXPECT_EQ(evl->Prvky(), prvni);
    s->SetPropertyValue("EVL_KODLom", "7/8/9");
    EXPECT_EQ(s->GetPropertyValue("EVL_KOD"), "7$8$9");
    // "0" empties the list, and an empty list exports as "0".
    s->SetPropertyValue("EVL_KOD_XML", "0");
    EXPECT_EQ(evl->PocetPrvku(), 0);
    EXPECT_EQ(s->GetPropertyValue("EVL_KOD_XML"), "0");
    s->SetPropertyValue("NPP_KOD_XML", "5$6");
    EXPECT_EQ(s->GetPropertyValue("NPP_KODLom"), "5/6");
    s->SetPropertyValue("NPR_KOD", "11");
    EXPECT_EQ(s->GetPropertyValue("NPR_KOD_XML"), "11");

    // owner numbers
    EXPECT_EQ(u.bzl->GetPropertyValue("CISLO_TEL_XML"), "0");
    u.bzl->SetPropertyValue("CISLO_TEL_XML", "10$20");
    EXPECT_EQ(u.bzl->GetPropertyValue("CISLO_TEL_BZL"), "10/20");
    u.bzl->SetPropertyValue("CISLO_TEL_BZL", "30");
    EXPECT_EQ(u.bzl->GetPropertyValue("CISLO_TEL_XML"), "30");
    // PridejCislo_TEL adds a number only once ("c. 40" matches the 40 already there), blanks add
    // nothing, and VymazVse clears the list.
    u.bzl->SetPropertyValue("PridejCislo_TEL", "40");
    u.bzl->SetPropertyValue("PridejCislo_TEL", "c. 40");  // already there
    u.bzl->SetPropertyValue("PridejCislo_TEL", "  ");
    EXPECT_EQ(u.bzl->GetCISLO_TEL_Lom(), "30/40");
    u.bzl->SetPropertyValue("PridejCislo_TEL", "VymazVse");
    EXPECT_EQ(u.bzl->CISLO_TELmn()->PocetPrvku(), 0);

    // the same owner numbers for every plot of the stand
    u.por->SetPropertyValue("CIS_TELpor", "1/2");
    // Both values written on the stand reach both groups and all three plots, as checked below.
    u.por->SetPropertyInt("CHKO_Z_POR", 3);
    for (TLesniPlosnyPrvek* p : {static_cast<TLesniPlosnyPrvek*>(u.skup1a), static_cast<TLesniPlosnyPrvek*>(u.skup2),
                                 static_cast<TLesniPlosnyPrvek*>(u.bzl), static_cast<TLesniPlosnyPrvek*>(u.jp),
                                 static_cast<TLesniPlosnyPrvek*>(u.ost)}) {
        EXPECT_EQ(p->GetCISLO_TEL_Lom(), "1/2") << p->GetName();
        EXPECT_EQ(p->CHKO_Z_KOD, 3) << p->GetName();
    }
}

TEST(TextForms, ProtectionSummaryLineRoundTrips)
{
    TBezlesi plot;
    plot.SetEVL_KODLom("1/2");
    plot.PO_KOD = 5;
    plot.SCHU_KOD = 7;
    plot.CHKO_KOD = 0;
    // Only non-zero kinds appear, each as name:value, so CHKO 0 is left out; the vlorina form
    // lists the kinds without values.
    const std::string radek = plot.GetPropertyValue("OCHR_PRIR");
    EXPECT_EQ(radek, "EVL:1/2; PO:5; SCHU:7; ");
    EXPECT_EQ(plot.GetPropertyValue("OCHR_PRIR_vlorina"), "EVL PO SCHU ");
    EXPECT_EQ(plot.GetPropertyInt("OCHR_PRIR_pocet_RadkuProTisk"), 4);

    TBezlesi druhy;
    druhy.CHKO_KOD = 9;
    druhy.NP_KOD = 2;
    druhy.SetNPR_KODLom("3");
    // Writing a full line replaces every kind: CHKO, NP and NPR, absent from it, are cleared.
    druhy.SetPropertyValue("OCHR_PRIR_BZL", radek);
    EXPECT_EQ(druhy.GetPropertyValue("OCHR_PRIR_BZL"), radek);
    EXPECT_EQ(druhy.CHKO_KOD, 0);
    EXPECT_EQ(druhy.NP_KOD, 0);
    EXPECT_EQ(druhy.GetNPR_KODmn()->PocetPrvku(), 0);

    // A partial line also clears the kinds it does not name, such as SCHU and the EVL list.
    druhy.SetPropertyValue("OCHR_PRIR", "PO:5");
    EXPECT_EQ(druhy.PO_KOD, 5);
    EXPECT_EQ(druhy.SCHU_KOD, 0);
    EXPECT_EQ(druhy.GetEVL_KODmn()->PocetPrvku(), 0);

    // Every kind in its place; landscape areas and parks are not in the short list.
    druhy.SetOCHR_PRIR("NPR:4/5; CHKO-Z:2; EVL:8; NP:1; PR:6; NP-Z:3; PP:9; NPP:10; CHKO:11");
    // The output follows a fixed order of kinds, not the order of the input.
    EXPECT_EQ(druhy.GetOCHR_PRIR(), "EVL:8; CHKO:11; CHKO-Z:2; NP:1; NP-Z:3; NPP:10; NPR:4/5; PP:9; PR:6; ");
    EXPECT_EQ(druhy.GetOCHR_PRIR_vlorina(), "EVL NPP NPR PP PR ");

    // A landscape area and its zone count two lines.
    TJinyPozemek jp;
    jp.CHKO_KOD = 4;
    jp.CHKO_Z_KOD = 2;
    EXPECT_EQ(jp.GetOCHR_PRIR_pocet_RadkuProTisk(), 2);
    // CHKO_Z_KOD_HEL shows a set zone as its number and an unset one as empty.
    EXPECT_EQ(jp.GetPropertyValue("CHKO_Z_KOD_HEL"), "2");
    EXPECT_EQ(jp.GetPropertyValue("NP_Z_KOD_HEL"), "");
    EXPECT_EQ(jp.GetPropertyValue("OCHR_PRIR_JP"), "CHKO:4; CHKO-Z:2; ");
}

TEST(TextForms, SpecialStatutesOfAStand)
{
    SmallUnit u = makeSmallUnit();  // one special status row already
    TPorost* por = u.por;
    // The fixture's status row is removed first so the list starts empty.
    por->ZvlStMN()->VymazVse();
    por->SetPropertyValue("ZVL_STATUT", "  ");
    EXPECT_TRUE(statutyPorostu(por).empty());
    // Writing the third status fills the first two places with "0" rows.
    por->SetPropertyValue("ZVL_STATUT3", "45");
    EXPECT_EQ(statutyPorostu(por), (std::vector<std::string>{"0", "0", "45"}));
    EXPECT_EQ(por->GetPropertyValue("ZVL_STATUT3"), "45");
    EXPECT_EQ(por->GetPropertyValue("ZVL_STATUT2"), "0");
    EXPECT_EQ(por->GetPropertyValue("ZVL_STATUTLom"), "0/0/45");
    EXPECT_EQ(por->GetPropertyValue("ZVL_STATUTMezery"), "0 0 45");
    // ZVL_STATUT writes only the first place.
    por->SetPropertyValue("ZVL_STATUT", "12");
    EXPECT_EQ(statutyPorostu(por), (std::vector<std::string>{"12", "0", "45"}));

    // The XML list replaces all rows, and its export leaves out the repeated "2".
    por->SetPropertyValue("ZVL_STATUT_XML", "2$16$2");
    EXPECT_EQ(statutyPorostu(por), (std::vector<std::string>{"2", "16", "2"}));
    EXPECT_EQ(por->GetPropertyValue("ZVL_STATUT_XML"), "2$16");
    EXPECT_TRUE(por->MaSmazany());  // the replaced rows wait for the save to delete them
    por->SetPropertyValue("ZVL_STATUT_XML", " ");
    EXPECT_TRUE(statutyPorostu(por).empty());
    EXPECT_EQ(por->GetPropertyValue("ZVL_STATUT"), "");
    EXPECT_EQ(por->GetPropertyValue("ZVL_STATUT2"), "");

    // ZVL_ST_Pridej trims its input, adds "29" only once and ignores an empty value.
    por->SetPropertyValue("ZVL_ST_Pridej", " 29 ");
    por->SetPropertyValue("ZVL_ST_Pridej", "29");
    por->SetPropertyValue("ZVL_ST_Pridej", "");
    EXPECT_EQ(statutyPorostu(por), (std::vector<std::string>{"29"}));
    auto* radek = as<TZvlSt>(por->ZvlStMN()->Prvky()[0]);
    // ZVL_STATUT_P reads 53 until the unit is marked for ZUR export, then gives the stored 29.
    EXPECT_EQ(radek->GetPropertyValue("ZVL_STATUT_P"), "53");
    u.unit->ExportProZUR = true;
    EXPECT_EQ(radek->GetPropertyValue("ZVL_STATUT_P"), "29");

    const struct {
        const char* zvl;
        int32_t cislo;
    } cisla[] = {{"2", -48}, {"11", -39}, {"12", 12}, {"a53", 53}};
    for (const auto& c : cisla) {
        radek->ZVL_STATUT = c.zvl;
        EXPECT_EQ(radek->GetPropertyInt("CisloZvlStInduktDopredu"), c.cislo) << c.zvl;
    }
}

TEST(TextForms, ReadFormsOfStoredCodes)
{
    const struct {
        const char* stored;
        const char* zpusob;
        const char* ostatni;
    } cases[] = {{"0", "", "0"}, {" 0", "0", "0"}, {" 4 ", "4", "4"}, {"1 2", "12", "12"}, {"", "", ""}};
    for (const auto& c : cases) {
        TEtaz e;
        e.SetPropertyValue("TO_ZPUSOB", c.stored);
        e.SetPropertyValue("TO_DUVOD", c.stored);
        e.SetPropertyValue("TO_NAL", c.stored);
        EXPECT_EQ(e.FTO_ZPUSOB, c.stored);  // stored as written
        EXPECT_EQ(e.GetPropertyValue("TO_ZPUSOB"), c.zpusob) << "'" << c.stored << "'";
        EXPECT_EQ(e.GetPropertyValue("TO_DUVOD"), c.ostatni) << "'" << c.stored << "'";
        EXPECT_EQ(e.GetPropertyValue("TO_NAL"), c.ostatni) << "'" << c.stored << "'";
    }

    const struct {
        const char* stored;
        const char *pasmo, *xml;
    } pasma[] = {{" b ", "B", "B"}, {" - ", "-", "D"}, {"", "", "D"}, {"1a", "1A", "1A"}};
    for (const auto& c : pasma) {
        TPorost por;
        por.SetPropertyValue("PAS_OHR_XML", c.stored);
        EXPECT_EQ(por.FPAS_OHR, c.stored);
        EXPECT_EQ(por.GetPropertyValue("PAS_OHR"), c.pasmo) << "'" << c.stored << "'";
        EXPECT_EQ(por.GetPropertyValue("PAS_OHR_XML"), c.xml) << "'" << c.stored << "'";
    }

    const struct {
        const char *written, *stored, *xml;
    } oblasti[] = {{"3a", " 3a", "3a"}, {"A", " a", "a"}, {"35", "35", "35"}, {"XXX", "XXX", "XXX"}, {"Xy", " xy", "xy"}};
    for (const auto& c : oblasti) {
        TPorost por;
        por.SetPropertyValue("LES_OBL", c.written);
        por.SetPropertyValue("LES_PODOBL_XML", c.written);
        EXPECT_EQ(por.FLES_OBL, c.stored) << c.written;
        EXPECT_EQ(por.GetPropertyValue("LES_PODOBL"), c.stored) << c.written;
        EXPECT_EQ(por.GetPropertyValue("LES_OBL_XML"), c.xml) << c.written;
    }

    TPorost por;
    // The text is stored in OLH_98n and read back unchanged, non-ASCII letters included.
    por.SetPropertyValue("OLH_98", "Novák");
    EXPECT_EQ(por.OLH_98n, "Novák");
    EXPECT_EQ(por.GetPropertyValue("OLH_98"), "Novák");

    const struct {
        int32_t ku, urad;
    } urady[] = {{370112345, 3701}, {99999, 0}, {-150000, -1}};
    for (const auto& c : urady) {
        forest::ForestSwitches s;
        s.KatastrMode = "KU6MIST";  // no mode applies
        forest::ScopedForestSwitches scope(s);
        TJinyPozemek plot;
        plot.SetPropertyInt("LES_URAD_Z_KU_KOD", c.ku);
        EXPECT_EQ(plot.LLES_URAD, c.urad) << c.ku;
    }
}

TEST(TextForms, CategoriesAndStatutesAsJoinedTexts)
{
    SmallUnit u = makeSmallUnit();  // the stand has one category and one special status
    TKategorie1MN* ktg = u.por->Kategorie1MN();
    // The slash text replaces the rows with two categories. KATEGORIEint reads the first row as a
    // number, with letters a and b counting 1 and 2 and no letter 0: 32a gives 321, 10 gives 100
    // and 21b gives 212.
    ktg->SetPropertyValue("NovaKategorieVcetnePrekryvu", "32a/10");
    ASSERT_EQ(ktg->PocetPrvku(), 2);
    EXPECT_EQ(ktg->GetPropertyValue("KategorieVcetnePrekryvu"), "32a/10");
    EXPECT_EQ(ktg->GetPropertyValue("KategorieVcetnePrekryvuSMezerama"), "32a 10");
    EXPECT_EQ(ktg->GetPropertyInt("KATEGORIEint"), 321);
    EXPECT_TRUE(u.por->MaSmazany());  // the replaced rows wait for the save to delete them
    ktg->SetPropertyValue("NovaKategorieVcetnePrekryvuSCarkama", "10,21b,32c");
    EXPECT_EQ(ktg->GetKategorieVcetnePrekryvu(), "10/21b/32c");
    EXPECT_EQ(ktg->GetKATEGORIEint(), 100);
    ktg->VymazVse();
    // An empty list reads 0.
    EXPECT_EQ(ktg->GetKATEGORIEint(), 0);
    // A category list outside a stand answers its own first row.
    TKategorie1MN volny;
    volny.SetNovaKategorieVcetnePrekryvu("21b");
    EXPECT_EQ(volny.GetKATEGORIEint(), 212);

    TZvlStMN* zvl = u.por->ZvlStMN();
    zvl->SetPropertyValue("NovaZvlStVcetnePrekryvu", "5");
    EXPECT_EQ(zvl->GetPropertyValue("ZvlStVcetnePrekryvu"), "5");
    // BezMazani puts 7 and 8 before the existing 5 without deleting it, and the stand's ZVL_STATUT
    // then reads the first row.
    zvl->SetPropertyValue("ZvlStVcetnePrekryvuBezMazani", "7/8");
    EXPECT_EQ(zvl->GetZvlStVcetnePrekryvu(), "7/8/5");
    EXPECT_EQ(u.por->GetZVL_STATUT(), "7");
    // The comma form replaces the rows.
    zvl->SetPropertyValue("NovaZvlStVcetnePrekryvuSCarkama", "1,2");
    EXPECT_EQ(zvl->GetZvlStVcetnePrekryvu(), "1/2");
}
