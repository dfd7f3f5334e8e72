/*
 * Checks how forest elements turn stored codes into names, flags and derived texts. The codes are
 * looked up in code tables and in the unit's own code-list container. The CodeListNames fixture
 * writes small tables into a temporary folder through the code-list context's session and binds
 * each one to a slot of the small unit's code-list manager. Tests then read values by property
 * name through GetPropertyValue, GetPropertyInt and GetPropertyBool. They check found names, the
 * "*zz1*" and "*zz2*" markers for a missing table or row, and whether the unit's "CiselNebix" sets
 * win over the tables. Standalone tests cover the recodings that need no table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "codelists_model/Ciselnik.h"
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/Context.h"
#include "codelists_model/Owners.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "stand_fixture.h"
#include "tables/cursor.h"
#include "tables/schema.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

using tables::ColumnSpec;
using tables::FieldType;
using tables::Value;

// Code tables made in a temporary folder, bound to the small unit's code-list manager.
class CodeListNames : public ::testing::Test {
protected:
    // The folder holds the .DB files for the whole test, so bound tables stay readable.
    TempDir dir;
    codelists::CodeListContext context;
    // Declared after context, so it is built after it and destroyed before it, and the context is
    // current for everything below.
    codelists::ScopedCodeListContext useContext{context};
    // Per the note in CarePlanTexts: storey "1" with spruce and beech and an oak afforestation
    // row, and storey "2" empty.
    SmallUnit u = makeSmallUnit();
    RecorderNotifier notifier;
    // The manager gets only raw pointers from SetTable, so these unique_ptrs keep every bound
    // table alive until the fixture ends.
    std::vector<std::unique_ptr<codelists::TTable>> tabulky;

    codelists::tciselnik& manager() { return codelists::EnsureManager(*u.unit); }

    // A table of text columns, unkeyed.
    void svaz(const char* vlastnost, const std::vector<std::string>& sloupce,
              const std::vector<std::vector<std::string>>& radky)
    {
        // Every column is Alpha of width 40 and every value is text, with no key fields; numeric
        // or keyed tables go through svazTabulku directly.
        std::vector<ColumnSpec> spec;
        for (const std::string& s : sloupce) spec.push_back({s, FieldType::Alpha, 40});
        std::vector<std::vector<Value>> hodnoty;
        for (const auto& radek : radky) {
            hodnoty.emplace_back();
            for (const std::string& h : radek) hodnoty.back().push_back(Value(h));
        }
        svazTabulku(vlastnost, spec, 0, hodnoty);
    }

    void svazTabulku(const char* vlastnost, const std::vector<ColumnSpec>& spec, int klicu,
                     const std::vector<std::vector<Value>>& radky)
    {
        // The table file is named after the slot, so tableSlot(vlastnost) and the path both come
        // from the same string.
        const std::string path = paths::fromNative(dir.path() / (std::string(vlastnost) + ".DB"));
        tables::createTable(context.session(), path, spec, klicu);
        tables::Cursor c(context.session());
        c.setTableName(path);
        c.open();
        // One append and one post per row; each row may not have more values than there are
        // columns, because fields are set by position.
        for (const auto& radek : radky) {
            c.append();
            for (size_t i = 0; i < radek.size(); ++i) c.field(static_cast<int>(i)).setValue(radek[i]);
            c.post();
        }
        // The writing cursor is closed before a separate TTable for the same path is bound to the
        // manager.
        c.close();
        auto t = std::make_unique<codelists::TTable>(context.session());
        t->SetTableName(path);
        manager().SetTable(codelists::tableSlot(vlastnost), t.get());
        tabulky.push_back(std::move(t));
    }
};

TEST_F(CodeListNames, CodesReadTheirNamesOrAMissingMarker)
{
    const std::string beznaCz = std::string("běžná"_cz);
    svaz("tb_nal", {"Kod", "POPIS"}, {{"1", "neodkladna"}, {"3", beznaCz}});
    svaz("tb_posk", {"Kod", "POPIS"}, {{"3", "zver"}});
    svaz("TB_Zp_TEZBY", {"Kod", "POPIS"}, {{"4", "4-holosec"}});
    svaz("TB_Cis_Bezl", {"Kod", "POPIS"}, {{"A", "cesta"}});
    TEtaz* e = u.etaz1;
    // The padded " 3" finds row "3"; a code with no row, such as "7", answers "*zz2*" plus the
    // code.
    e->PRO_NAL = " 3 ";
    e->TV_NAL = "7";
    e->SetTO_NAL(" 1");
    EXPECT_EQ(e->GetPropertyValue("PRO_NAL_nazev"), beznaCz);
    EXPECT_EQ(e->GetPropertyValue("TV_NAL_nazev"), "*zz2*7");
    EXPECT_EQ(e->GetPropertyValue("TO_NAL_nazev"), "neodkladna");
    EXPECT_EQ(e->GetPropertyValue("M_Z_ZASOBY_nazev"), "*zz1*0");  // a table the manager cannot open
    e->SetTO_ZPUSOB("4");
    EXPECT_EQ(e->GetPropertyValue("TO_ZPUSOB_nazev"), "4-holosec");
    // JenomNazev drops the leading "4-" of "4-holosec".
    EXPECT_EQ(e->GetPropertyValue("TO_ZPUSOB_JenomNazev"), "holosec");

    EXPECT_EQ(u.posk->GetPropertyValue("POSKOZ_D_nazev"), "zver");
    u.posk->POSKOZ_R = 30;
    // The word form is the name, " -", and the percentage; the numeric form is code, "-",
    // percentage.
    EXPECT_EQ(u.posk->GetPropertyValue("POSKOZ_Slovne"), "zver -30%");
    EXPECT_EQ(u.posk->GetPropertyValue("POSKOZ_ciselne"), "3-30%");
    // The second damage, code 5, has no row in tb_posk, so its word form uses the missing-row
    // marker.
    auto* druhe = new TPoskozeni();
    u.sm->PoskozeniMN()->NextElement(druhe);
    druhe->SetPOSKOZ_D(5);
    druhe->POSKOZ_R = 10;
    EXPECT_EQ(u.sm->GetPropertyValue("Poskozeni_Ciselne_sMezerou"), "3-30% 5-10%");
    // Damages are joined by a space in one form and by "@$&" in the other, in list order.
    EXPECT_EQ(u.sm->GetPropertyValue("Poskozeni_Ciselne_Prelamane"), "3-30%@$&5-10%");
    EXPECT_EQ(u.sm->GetPropertyValue("Poskozeni_Slovne_Prelamane"), "zver -30%@$&*zz2*5 -10%");

    // The padded " A" still finds row "A"; a code missing from the table, "Q", makes the check
    // false.
    u.bzl->BZL_DRUH = " A ";
    EXPECT_EQ(u.bzl->GetPropertyValue("BZL_DRUH_nazev"), "cesta");
    EXPECT_TRUE(u.bzl->GetPropertyBool("BZL_DRUHVPoradku"));
    u.bzl->BZL_DRUH = "Q";
    EXPECT_FALSE(u.bzl->GetPropertyBool("BZL_DRUHVPoradku"));

    // Outside a unit with code lists every table look-up answers its "no table" marker.
    TEtaz samotna;
    // A storey built outside any unit has no manager to ask.
    samotna.PRO_NAL = "3";
    EXPECT_EQ(samotna.GetPRO_NAL_nazev(), "*zz1*3");
}

TEST_F(CodeListNames, SpeciesNamesAndNumbers)
{
    svaz("tb_DrevCis", {"CKOD", "POPIS_CS", "KOD_NEM", "POP_NEMEC", "Cislo_SLHP"},
         {{"SM ", "smrk", "Fi", "Fichte", "1"}, {"BK ", "buk", "", "Buche", "x"}});
    // DR_NAZ and the name by abbreviation both read POPIS_CS of the row "SM ".
    EXPECT_EQ(u.sm->GetPropertyValue("DR_NAZ"), "smrk");
    EXPECT_EQ(u.sm->GetPropertyValue("DR_ZKR_nazev"), "smrk");
    EXPECT_EQ(u.sm->GetPropertyValue("Nazev_nemecky"), "Fichte");
    // The German abbreviation KOD_NEM wins when the row has one; beech has none, so its German
    // name is used.
    EXPECT_EQ(u.sm->GetPropertyValue("Zkratka_nebo_Nazev_nemecky"), "Fi");
    EXPECT_EQ(u.bk->GetPropertyValue("Zkratka_nebo_Nazev_nemecky"), "Buche");
    EXPECT_EQ(u.sm->GetPropertyInt("Cislo_SLHP"), 1);
    // "x" in Cislo_SLHP cannot be converted, and the getter throws instead of answering a number.
    EXPECT_THROW(u.bk->GetCislo_SLHP(), EConvertError);
    auto* jd = new TDrevina();
    u.etaz1->DrevinaMN()->NextElement(jd);
    jd->SetDR_ZKR("jd");
    EXPECT_EQ(jd->GetPropertyValue("Zkratka_nebo_Nazev_nemecky"), "*zz2*JD");  // the first look-up's marker, trimmed; no second look-up
    TDrevina prazdna;
    EXPECT_EQ(prazdna.GetDR_NAZ(), "");
    EXPECT_EQ(prazdna.GetCislo_SLHP(), 0);
    TDrevina bezCiselniku;
    bezCiselniku.SetDR_ZKR("sm");
    // The answer is the code as stored, upper-cased and padded to three characters.
    EXPECT_EQ(bezCiselniku.GetDR_NAZ(), "SM ");  // without code lists the code itself
    u.zal->SetZAL_DR("bk");
    // Afforestation rows use the same German fallback as species.
    EXPECT_EQ(u.zal->GetPropertyValue("ZAL_DR_zkratka_nebo_nazev_nemecky"), "Buche");
}

TEST_F(CodeListNames, ManagersAndOrganisationLevelsPreferTheUnitsSets)
{
    svaz("tb_OLH", {"Kod", "POPIS", "OLH_LIC", "OLH_PRAV_TIT", "OLH_ID"}, {{"77", "Lesy s.r.o.", "L-1", "T", "9"}});
    svaz("Tb_OrgUr1", {"Kod", "POPIS"}, {{"12", "polesi"}});
    u.por->OLH_98n = "77";
    EXPECT_EQ(u.por->GetPropertyValue("OLH_nazev"), "Lesy s.r.o.");
    EXPECT_EQ(u.por->GetPropertyValue("OLH_LIC"), "L-1");
    EXPECT_EQ(u.por->GetPropertyValue("OLH_PRAV_TIT"), "T");
    EXPECT_EQ(u.por->GetPropertyValue("OLH_ID"), "9");
    // OLH_XML answers the stored code itself, not a table value.
    EXPECT_EQ(u.por->GetPropertyValue("OLH_XML"), "77");
    // The stand's organisation levels are cleared first, so SetORG_UROVEN1 starts from an empty
    // list.
    u.por->Org_UrovenMN()->VymazVse();
    u.por->SetORG_UROVEN1("12");
    EXPECT_EQ(u.por->GetPropertyValue("ORG_UROVEN1_nazev"), "polesi");

    // Once the unit has a container named "CiselNebix", its manager and level sets answer before
    // the tables for codes they hold.
    auto* nebix = new codelists::TCiselNebix();
    nebix->SetName("CiselNebix");
    u.unit->NextElement(nebix);
    auto* olh = new codelists::TOLH();
    olh->KOD = "77";
    olh->JMENO = "Novak";
    nebix->GetOLHMN()->NextElement(olh);
    EXPECT_EQ(u.por->GetPropertyValue("OLH_nazev"), "Novak");
    auto* ur = new codelists::TOrgUr();
    ur->Kod = "12";
    ur->Popis = "revir";
    nebix->OrgUrMN(1)->NextElement(ur);
    EXPECT_EQ(u.por->GetPropertyValue("ORG_UROVEN1_nazev"), "revir");
    u.por->SetORG_UROVEN3("5");
    EXPECT_EQ(u.por->GetPropertyValue("ORG_UROVEN3_nazev"), "*zz1*5");  // level 2 set empty: the tables

    // Contractual protection comes from the unit's set only.
    EXPECT_EQ(u.skup1a->GetPropertyValue("SCHU_Nazev"), "");
    u.skup1a->SCHU_KOD = 4;
    EXPECT_EQ(u.skup1a->GetPropertyValue("SCHU_Nazev"), "*");
    auto* schu = new codelists::TCisSCHU();
    schu->SCHU_KOD = 4;
    schu->SCHU_NAZEV = "smlouva";
    nebix->CisSCHUMN()->NextElement(schu);
    EXPECT_EQ(u.skup1a->GetPropertyValue("SCHU_Nazev"), "smlouva");
}

TEST(CodedTexts, UrgencyRecodings)
{
    const struct {
        const char *kod, *xml, *hosp;
    } cases[] = {{"0", "0", "3"}, {"1", "1", "1"}, {"2", "0", "2"}, {"3", "0", "3"},
                 {"4", "1", "2"}, {"5", "0", "1"}, {"7", "", ""},   {"", "", ""}};
    for (const auto& c : cases) {
        TEtaz e;
        e.PRO_NAL = c.kod;
        e.TV_NAL = c.kod;
        e.TVYB_NAL = c.kod;
        e.SetTO_NAL(c.kod);
        for (const char* n : {"PRO_NAL", "TV_NAL", "TO_NAL", "TVYB_NAL"}) {
            EXPECT_EQ(e.GetPropertyValue(std::string(n) + "_XML"), c.xml) << n << " " << c.kod;
            EXPECT_EQ(e.GetPropertyValue(std::string(n) + "_HOSP"), c.hosp) << n << " " << c.kod;
        }
    }
    TEtaz e;
    // Writing the XML form stores the text as given, even "x4", and TO_NAL_XML writes FTO_NAL.
    e.SetPropertyValue("TVYB_NAL_XML", "x4");
    EXPECT_EQ(e.TVYB_NAL, "x4");
    e.SetPropertyValue("TO_NAL_XML", "2");
    EXPECT_EQ(e.FTO_NAL, "2");
}

TEST(CodedTexts, CarePlanTexts)
{
    SmallUnit u = makeSmallUnit();  // storey "1": spruce and beech, afforestation oak; storey "2" empty
    TEtaz* e = u.etaz1;
    u.sm->VYSKA = 30;
    u.sm->ZAST = 55;
    u.bk->VYSKA = 25;
    u.bk->ZAST = 45;
    // The height is weighted by share: (30·55 + 25·45)/100 = 2775/100 = 27.75, rounded to 28.
    EXPECT_EQ(e->GetPropertyInt("PrumernaVyskaProPlanPece"), 28);  // 27.75
    u.zal->ZAL_DR_P = 70;
    auto* sm = new TZalesneni();
    e->ZalesneniMN()->NextElement(sm);
    sm->SetZAL_DR("sm");
    sm->ZAL_DR_P = 30;
    // Afforestation rows are listed as species and share, joined by ", " in list order; a storey
    // without rows answers "".
    EXPECT_EQ(e->GetPropertyValue("ZalesneniDoPece"), "DB 70%, SM 30%");
    EXPECT_EQ(u.etaz2->GetPropertyValue("ZalesneniDoPece"), "");

    const struct {
        int32_t vek;
        bool prazdna;
        double proP, tvP;
        const char *proNal, *tvNal, *zpusob, *toNal, *nal;
    } cases[] = {
        {0, true, 0.0, 1.0, "", "3", "", "", "1"},       // bare storey: urgent whatever the thinning says
        {40, false, 0.5, 0.0, "2", "", "", "", "2"},
        {40, false, 0.5, 1.0, "2", "3", "", "", "3"},     // the later intervention counts
        {40, false, 0.0, 0.0, "", "", "4", "5", "1"},
        {40, false, 0.0, 0.0, "", "", "0", "5", ""},
        {40, false, 0.0, 0.0, "", "", "", "", ""},
    };
    // The same two storeys are reused, so each case sets every input and nothing carries over from
    // the previous case.
    for (const auto& c : cases) {
        TEtaz* t = c.prazdna ? u.etaz2 : u.etaz1;
        t->VEK = c.vek;
        t->PRO_P = c.proP;
        t->TV_P = c.tvP;
        t->PRO_NAL = c.proNal;
        t->TV_NAL = c.tvNal;
        t->SetTO_ZPUSOB(c.zpusob);
        t->SetTO_NAL(c.toNal);
        EXPECT_EQ(t->GetPropertyValue("NalehavostProPlanPece"), c.nal) << c.vek << " " << c.proP << " " << c.tvP;
    }

    TEtaz p;
    p.PRO_P = 0.5;
    EXPECT_EQ(p.GetPropertyValue("PlanovanyZasah"), "prořezávka"_cz);
    // The 40 m3 comes from spruce's FDR_TV; the other intervention inputs are cleared so that the
    // thinning text is the one produced.
    u.sm->FDR_TV = 40;
    e->TV_P = 1.0;
    e->PRO_P = 0.0;
    e->SetTO_ZPUSOB("");
    e->FZAL_DRUH = "-";
    e->ZalesneniMN()->VymazVse();
    EXPECT_EQ(e->GetPropertyValue("PlanovanyZasah"), "probírka 40 m3"_cz);
}

TEST(CodedTexts, AfforestationKindsAndGeneticClass)
{
    const struct {
        const char *druh, *vlorin, *xml;
    } druhy[] = {{"1", "H", "1"}, {"2", "V", "2"}, {" 3", "HP", " 3"}, {"5", "P", "5"}, {"4", "", "4"}, {"-", "", ""}};
    for (const auto& c : druhy) {
        TEtaz e;
        e.FZAL_DRUH = c.druh;
        EXPECT_EQ(e.GetPropertyValue("ZAL_DRUH_Vlorin"), c.vlorin) << c.druh;
        EXPECT_EQ(e.GetPropertyValue("ZAL_DRUH_xml"), c.xml) << c.druh;
    }
    TEtaz e;
    // An all-blank XML value is stored as "-".
    e.SetPropertyValue("ZAL_DRUH_xml", "  ");
    EXPECT_EQ(e.FZAL_DRUH, "-");
    e.SetPropertyValue("ZAL_DRUH_xml", "2");
    EXPECT_EQ(e.FZAL_DRUH, "2");
    EXPECT_EQ(e.GetPropertyValue("ZAL_P_xml"), "");
    auto* r = new TZalesneni();
    e.ZalesneniMN()->NextElement(r);
    r->ZAL_DR_P = 100;
    r->ZAL_P = 2.5;
    // With a single row at 100% the area is printed with two decimals.
    EXPECT_EQ(e.GetPropertyValue("ZAL_P_xml"), "2.50");
    // Writing the XML area sets both the storey's FZAL_P_PIM and the row's ZAL_P.
    e.SetPropertyValue("ZAL_P_xml", "1.25");
    EXPECT_DOUBLE_EQ(e.FZAL_P_PIM, 1.25);
    EXPECT_DOUBLE_EQ(r->ZAL_P, 1.25);

    const struct {
        const char* dr;
        int32_t vek;
        const char* stored;
        const char* klas;
    } klasy[] = {{"sm", 61, "", "C"}, {"sm", 60, "", ""},  {"ol", 31, "", "C"}, {"dg", 40, "", ""},
                 {"dg", 41, "", "C"}, {"sm", 10, "b", "B"}, {"sm", 90, "s", "S"}, {"sm", 90, "x", "C"}};
    for (const auto& c : klasy) {
        // A fresh unit per case keeps species code and age from leaking between cases.
        SmallUnit u = makeSmallUnit();
        u.etaz1->VEK = c.vek;
        u.sm->SetDR_ZKR(c.dr);
        u.sm->SetPropertyValue("GEN_KLAS", c.stored);
        // The setter stores the text as given; only the getter derives or upper-cases.
        EXPECT_EQ(u.sm->FGEN_KLAS, c.stored);
        EXPECT_EQ(u.sm->GetPropertyValue("GEN_KLAS"), c.klas) << c.dr << " " << c.vek << " '" << c.stored << "'";
    }
    TDrevina samotna;
    EXPECT_EQ(samotna.GetGEN_KLAS(), "");
}

TEST_F(CodeListNames, CadastresOfficesAndRegions)
{
    svaz("tb_KU6a", {"Kod", "POPIS"}, {{"600123", "Lhota"}});
    svaz("tb_Katastry", {"Kod", "POPIS", "ORP"}, {{"123456789", "Dolni Lhota", "ORP 3701"}});
    svaz("tb_ORP", {"Kod", "POPIS", "KN"}, {{"3701", "3701 - Benesov", "CZ061"}, {"3702", "Kolin", "CZ020"}});
    svaz("tb_LDU", {"Kod", "POPIS"}, {{"12", "LHC 12"}});
    TPorostniSkupina* s = u.skup1a;
    // Six-digit cadastres are looked up in tb_KU6a, nine-digit ones in tb_Katastry.
    s->SetKU_KOD(600123);
    EXPECT_EQ(s->GetPropertyValue("NazevKatastru"), "Lhota");
    EXPECT_EQ(s->GetPropertyValue("KU_NAZ"), "Lhota");
    u.bzl->SetKU_KOD(123456789);
    EXPECT_EQ(u.bzl->GetPropertyValue("KU_NAZ_BZL"), "Dolni Lhota");
    EXPECT_EQ(u.bzl->GetPropertyValue("NazevKatastru_BZL"), "Dolni Lhota");

    // The office key is LLES_URAD less 200000, so 203701 finds row "3701".
    s->LLES_URAD = 203701;
    EXPECT_EQ(s->GetPropertyValue("LES_URAD_Nazev"), "3701 - Benesov");
    // The name without a number is the text after "-", blank kept; "Kolin" has no dash and comes
    // back whole.
    EXPECT_EQ(s->GetPropertyValue("LES_URAD_NazevBezCisla"), " Benesov");
    EXPECT_EQ(s->GetPropertyValue("KRAJ"), "CZ063");
    s->LLES_URAD = 203702;
    EXPECT_EQ(s->GetPropertyValue("LES_URAD_NazevBezCisla"), "Kolin");
    EXPECT_EQ(s->GetPropertyValue("KRAJ"), "CZ020");
    // An office with no row gives the "*++" region, and so does a plot office looked up in tb_LDU.
    s->LLES_URAD = 203799;
    EXPECT_EQ(s->GetPropertyValue("KRAJ"), "*++");
    u.jp->LLES_URAD = 12;
    EXPECT_EQ(u.jp->GetPropertyValue("LES_URAD_JP_nazev"), "LHC 12");
    EXPECT_EQ(u.jp->GetPropertyValue("KRAJ"), "*++");

    forest::ForestSwitches sw;
    sw.KatastrMode = "KU6MIST";
    forest::ScopedForestSwitches scope(sw);
    // With KatastrMode "KU6MIST", the nine-digit cadastre's ORP column sets the office to 203701.
    u.ost->SetPropertyInt("NactiORPzKU", 123456789);
    EXPECT_EQ(u.ost->LLES_URAD, 203701);

    // The unit's own cadastre list answers nine-digit cadastres when it has any.
    auto* nebix = new codelists::TCiselNebix();
    nebix->SetName("CiselNebix");
    u.unit->NextElement(nebix);
    // Setting the XML cadastre code puts an entry into the unit's cadastre list; the test renames
    // it to show that the list now answers instead of the table.
    u.bzl->SetKU_KOD_xml("123456789");
    as<codelists::TKodPopis>(nebix->KatastryMN()->Prvky()[0])->Popis = "Lhota z dat";
    EXPECT_EQ(u.bzl->GetPropertyValue("KU_NAZ_BZL"), "Lhota z dat");
}

TEST_F(CodeListNames, ACadastreTheCodeListsCannotPlaceLeavesTheOffice)
{
    svaz("tb_Katastry", {"Kod", "POPIS", "ORP"}, {{"123456789", "Dolni Lhota", "3701"}, {"123456780", "Lhota", "0"}});
    // No cadastre-to-office table and no municipality chain: the six-digit look-up answers 0.
    forest::ForestSwitches sw;
    sw.KatastrMode = "KU6MIST";
    forest::ScopedForestSwitches scope(sw);
    const struct {
        const char* what;
        const char* property;
        int32_t ku;
    } cases[] = {
        {"nine digits, not in the list", "NactiORPzKU", 600123},
        {"nine digits, office 0", "NactiORPzKU", 123456780},
        {"six digits, no office", "NactiORPzKU6", 200000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The office is reset before each case, so each case must leave 203702 untouched.
        u.skup1a->LLES_URAD = 203702;
        u.skup1a->SetPropertyInt(c.property, c.ku);
        EXPECT_EQ(u.skup1a->LLES_URAD, 203702);
        EXPECT_EQ(u.skup1a->GetLES_URAD(), 3702);
    }
    u.skup1a->SetNactiORPzKU(123456789);
    // A cadastre the table places does set the office.
    EXPECT_EQ(u.skup1a->LLES_URAD, 203701);
}

TEST(CodeListNamesWithout, PlotsWithoutCodeListsAnswerTheirMarkers)
{
    SmallUnit u = makeSmallUnit();
    u.skup1a->SetKU_KOD(600123);
    // Without code lists, the cadastre name is "xx" and the region is "*++".
    EXPECT_EQ(u.skup1a->GetNazevKatastru(), "xx");
    u.skup1a->LLES_URAD = 3701;
    EXPECT_EQ(u.skup1a->GetKRAJ(), "*++");
    forest::ForestSwitches sw;
    sw.KatastrMode = "KU6MIST";
    forest::ScopedForestSwitches scope(sw);
    u.skup1a->SetNactiORPzKU(600123);
    EXPECT_EQ(u.skup1a->LLES_URAD, 200000);  // 0 through the office setter
    u.skup1a->SetNactiORPzKU6(600123);
    EXPECT_EQ(u.skup1a->LLES_URAD, 200000);  // unchanged
    // Other look-ups answer empty, true or 0 rather than a marker.
    EXPECT_EQ(u.por->GetMAJ_DR_NAZ(), "");
    EXPECT_EQ(u.por->GetKategorieVcetnePrekryvu_zTabulkyPorostu(), "");
    EXPECT_TRUE(u.sm->GetDR_ZKRvPoradku());
    EXPECT_TRUE(u.zal->GetZAL_DRvPoradku());
    EXPECT_EQ(u.sm->GetBeznyPrirTab(), 0);
    EXPECT_EQ(u.sm->GetDR_CBP(), 0);
}

TEST_F(CodeListNames, StandStatusesManagementSetsAndSpeciesCodes)
{
    svaz("tb_ZVL_Stat", {"Kod", "POPIS"}, {{"6", "ochranne pasmo"}, {"2", "rezervace"}});
    svaz("tb_ZVL_StatZkr", {"Kod", "POPIS"}, {{"6", "OP"}, {"2", "REZ"}});
    svaz("tb_Druh_vla", {"Kod", "POPIS"}, {{"1", "statni"}});
    svaz("tb_Majetky", {"MAJ_KOD", "MAJ_NAZ", "OLH"}, {{"00123", "Obec", "77"}});
    svaz("Tb_PaOh", {"Kod", "POPIS"}, {{"B", "pasmo B"}});
    svaz("Tb_HS", {"CISLO_HS", "NAZEV_HS", "SEST_DTO"}, {{"431", "kysela", "N"}, {"432", "bohata", "A"}});
    svaz("tb_DrevCis", {"CKOD", "NKOD"}, {{"SM ", " 2 1"}, {"BK ", "x"}});
    u.por->ZvlStMN()->VymazVse();
    // "6$2" is split at "$" into two statute rows; the stand's name joins their abbreviations with
    // " /".
    u.por->SetZVL_STATUT_XML("6$2");
    EXPECT_EQ(u.por->GetPropertyValue("ZVL_STATUT_nazev"), "OP /REZ");
    auto* prvni = as<TZvlSt>(u.por->ZvlStMN()->Prvky()[0]);
    EXPECT_EQ(prvni->GetPropertyValue("ZVL_STATUT_nazev"), "ochranne pasmo");
    EXPECT_EQ(prvni->GetPropertyValue("ZVL_STATUT_nazevZkr"), "OP");
    u.por->MAJ_DRUH = 1;
    u.por->MAJ_KOD = "00123";
    // " b" finds row "B": the code is trimmed and upper-cased before the look-up.
    u.por->FPAS_OHR = " b";
    EXPECT_EQ(u.por->GetPropertyValue("MAJ_DR_NAZ"), "statni");
    EXPECT_EQ(u.por->GetPropertyValue("OlH_DleTb_Majetky"), "77");
    EXPECT_EQ(u.por->GetPropertyValue("PAS_OHR_nazev"), "pasmo B");

    u.etaz1->HS = 431;
    EXPECT_EQ(u.etaz1->GetPropertyValue("HS_nazev"), "kysela");
    // SEST_DTO "N" gives false and "A" gives true; the unit's own record for 432 then overrides
    // the table with "n".
    EXPECT_FALSE(u.etaz1->GetPropertyBool("HS_JdeDoSestavDTO"));
    u.etaz1->HS = 432;
    EXPECT_TRUE(u.etaz1->GetPropertyBool("HS_JdeDoSestavDTO"));
    auto* nebix = new codelists::TCiselNebix();
    nebix->SetName("CiselNebix");
    u.unit->NextElement(nebix);
    auto* hs = new codelists::TCisHs();
    hs->CISLO_HS = 432;
    hs->NAZEV_HS = "z dat";
    hs->SetJdeDoSestavDTO("n");
    nebix->CisHsMN()->NextElement(hs);
    EXPECT_EQ(u.etaz1->GetPropertyValue("HS_nazev"), "z dat");
    EXPECT_FALSE(u.etaz1->GetPropertyBool("HS_JdeDoSestavDTO"));

    // NKOD " 2 1" reads as 21 once the blanks are removed; a value that is not a number, "x",
    // gives -1.
    EXPECT_EQ(u.sm->GetPropertyInt("DR_KOD"), 21);
    EXPECT_EQ(u.bk->GetPropertyInt("DR_KOD"), -1);
    EXPECT_TRUE(u.sm->GetPropertyBool("DR_ZKRvPoradku"));
    u.bk->SetDR_ZKR("xy");
    EXPECT_FALSE(u.bk->GetPropertyBool("DR_ZKRvPoradku"));
    EXPECT_EQ(u.bk->GetDR_KOD(), -1);
    u.zal->SetZAL_DR("sm");
    EXPECT_TRUE(u.zal->GetPropertyBool("ZAL_DRvPoradku"));
    // "db" has no row in this tb_DrevCis, so the afforestation species check fails.
    u.zal->SetZAL_DR("db");
    EXPECT_FALSE(u.zal->GetPropertyBool("ZAL_DRvPoradku"));
}

TEST_F(CodeListNames, IncrementsFromTheGrowthTableScaledByTheReducedArea)
{
    svazTabulku("Tb_RustTab",
                {{"DRUH", FieldType::Alpha, 3}, {"BON_A", FieldType::Long, 0}, {"VEK1", FieldType::Long, 0},
                 {"VEK2", FieldType::Long, 0}, {"BEZNPRIR", FieldType::Long, 0}, {"Z_HR_H", FieldType::Long, 0},
                 {"CELKPROD", FieldType::Long, 0}},
                4,
                {{Value("SM"), Value(24ll), Value(120ll), Value(125ll), Value(12ll), Value(0ll), Value(0ll)},
                 {Value("SM"), Value(24ll), Value(120ll), Value(130ll), Value(0ll), Value(1300ll), Value(2600ll)}});
    // Age 125 picks the 120–125 row for BEZNPRIR 12. The other expected values equal the 130 row's
    // 1300 and 2600 divided by the rotation 130, which gives 10 and 20.
    u.etaz1->VEK = 125;
    u.etaz1->OBMYTI = 130;
    u.etaz1->ZAKM = 10;
    u.etaz1->ETAZ_PP = 0.5;
    u.sm->BON_A = 24;
    u.sm->ZAST = 100;
    const struct {
        const char* name;
        int32_t value;
    } cases[] = {{"BeznyPrirTab", 12}, {"PMPTab", 10}, {"CPPTab", 20}, {"BeznyPrirSkut", 0}, {"CPPSkut", 10},
                 {"PMPSkut", 5},       {"DR_CPP", 10},  {"DR_PMP", 5},   {"DR_CBP", 0}};
    for (const auto& c : cases) EXPECT_EQ(u.sm->GetPropertyInt(c.name), c.value) << c.name;
    u.sm->FDR_ZAS_CEL = 100;  // a row with stock grows
    // With stock present, the current increment also scales: 12·0.5 = 6.
    EXPECT_EQ(u.sm->GetPropertyInt("BeznyPrirSkut"), 6);
    EXPECT_EQ(u.sm->GetPropertyInt("DR_CBP"), 6);
    u.sm->SetPropertyInt("DR_CBP", 8);
    EXPECT_EQ(u.sm->GetPropertyInt("DR_CBP"), 8);
    EXPECT_TRUE(notifier.messages().empty());
    // A value over the limit is stored as 999, and one message names the species.
    u.sm->SetDR_CBP(1200);
    EXPECT_EQ(u.sm->GetPropertyInt("DR_CBP"), 999);
    EXPECT_EQ(notifier.messages(), std::vector<std::string>{std::string("Ve dřevině "_cz) + u.sm->GetCeleOznaceni() +
                                                            std::string(" příliš velký CBP."_cz)});
}

TEST_F(CodeListNames, ProtectionNamesForPrintAndCheck)
{
    svaz("tb_PO", {"Kod", "POPIS"}, {{"5", "Ptaci obl"}});
    svaz("tb_CHKO", {"Kod", "POPIS"}, {{"9", "Krivoklatsko"}});
    svaz("tb_ZONA", {"Kod", "POPIS"}, {{"2", "II"}});
    svaz("tb_EVL", {"Kod", "POPIS"}, {{"1", "Evl jedna"}});
    svaz("tb_NPR", {"Kod", "POPIS"}, {{"4", "Rez"}});
    TBezlesi* p = u.bzl;
    p->SetEVL_KODLom("1/3");
    p->PO_KOD = 5;
    p->CHKO_KOD = 9;
    p->CHKO_Z_KOD = 2;
    // The child count is taken so the next read can show that it adds no list element.
    const int32_t deti = p->Count();
    EXPECT_EQ(p->GetPropertyValue("NPP_NazevMN_HEL"), "");
    EXPECT_EQ(p->Count(), deti);  // the printed form makes no list
    // The EVL list "1/3" is printed with "@$&" between names, and code 3, which has no row, gets
    // its marker.
    EXPECT_EQ(p->GetPropertyValue("EVL_NazevMN_HEL"), "Evl jedna@$&*zz2*3");
    EXPECT_EQ(p->GetPropertyValue("PO_Nazev_HEL"), "Ptaci obl");
    EXPECT_EQ(p->GetPropertyValue("CHKO_Nazev_HEL"), "Krivoklatsko");
    EXPECT_EQ(p->GetPropertyValue("PP_Nazev_HEL"), "");
    EXPECT_EQ(p->GetPropertyValue("SCHU_Nazev_HEL"), "");
    p->SetNPR_KODLom("4");
    EXPECT_EQ(p->GetPropertyValue("NPR_NazevMN_HEL"), "Rez");
    // Each protection is printed under its label; the protected-area line carries its zone, and
    // NPR follows from SetNPR_KODLom.
    EXPECT_EQ(p->GetPropertyValue("OCHR_PRIR_Nazvy"),
              std::string("Evropsky významná lokalita: Evl jedna@$&Evropsky významná lokalita: *zz2*3@$&"
                          "Ptačí oblast: Ptaci obl@$&Chráněná krajinná oblast: Krivoklatsko  2.zóna @$&"
                          "Národní přírodní rezervace: Rez@$&"_cz));
    // Unset codes are looked up as 0 as well; the tables of this unit know no 0.
    EXPECT_EQ(p->GetPropertyValue("ChybaVOchrPrir"),
              std::string("  NP=0 ,kod není v poradku.  NP_Z=0 ,kod není v poradku.  PP=0 ,kod není v poradku."
                          "  PR=0 ,kod není v poradku.  EVL=3 ,kod není v poradku."_cz));
}

TEST_F(CodeListNames, ImportedManagersJoinTheUnitsManagerList)
{
    svaz("tb_OLH", {"Kod", "POPIS", "OLH_LIC"}, {{"77", "Lesy", "L-1"}});
    // Before a container exists, writing OLH_XML only stores the stand's code.
    u.por->SetPropertyValue("OLH_XML", "77");  // no code-list container: only the stand's code
    EXPECT_EQ(u.por->OLH_98n, "77");
    auto* nebix = new codelists::TCiselNebix();
    nebix->SetName("CiselNebix");
    u.unit->NextElement(nebix);
    u.por->SetPropertyValue("OLH_XML", "77");
    codelists::TOLHMN* sada = nebix->GetOLHMN();
    ASSERT_EQ(sada->PocetPrvku(), 1);
    auto* olh = as<codelists::TOLH>(sada->Prvky()[0]);
    EXPECT_EQ(olh->KOD, "77");
    EXPECT_EQ(olh->CIS_LIC, "L-1");
    // An imported manager takes both CIS_LIC and JMENO from the table's OLH_LIC.
    EXPECT_EQ(olh->JMENO, "L-1");
    olh->JMENO = "Novak";
    // Writing the same code again finds the listed manager and leaves its edited name alone.
    u.por->SetPropertyValue("OLH_XML", "77");  // a known manager stays as it is
    EXPECT_EQ(sada->PocetPrvku(), 1);
    EXPECT_EQ(olh->JMENO, "Novak");
    EXPECT_EQ(u.por->GetPropertyValue("OLH_nazev"), "Novak");
}

TEST_F(CodeListNames, SoilImprovingSpeciesOfTheManagementSet)
{
    auto radek = [](long long hs, const char* lt, const char* d1, const char* d2, long long mzd) {
        return std::vector<Value>{Value(hs), Value(lt), Value(d1), Value(d2), Value(mzd)};
    };
    svazTabulku("TB_Mel_Drev",
                {{"Cislo_HS", FieldType::Long, 0}, {"LT", FieldType::Alpha, 40}, {"Mel_dr1", FieldType::Alpha, 3},
                 {"Mel_dr2", FieldType::Alpha, 3}, {"MZD", FieldType::Long, 0}},
                0,
                {radek(431, "5B3,5B1", "BK", "jd ", 20), radek(431, "5B ", "LP", "", 25), radek(431, "", "KL", "", 30),
                 radek(432, "X", "DB", "", 15)});
    TEtaz* e = u.etaz1;
    e->HS = 431;
    u.skup1a->LT = "5B3";
    u.zal->SetZAL_DR("lp");
    u.zal->ZAL_DR_P = 30;
    auto* bk = new TZalesneni();
    e->ZalesneniMN()->NextElement(bk);
    bk->SetZAL_DR("bk");
    bk->ZAL_DR_P = 70;
    // Beech is in the row matched by "5B3", so its row counts as soil-improving and MZDzeZales is
    // its 70% share.
    EXPECT_TRUE(bk->GetPropertyBool("ZAL_DRjeMelioracni"));
    EXPECT_FALSE(u.zal->GetPropertyBool("ZAL_DRjeMelioracni"));  // the first pass found rows without it
    EXPECT_EQ(e->GetPropertyInt("MZDzeZales"), 70);
    // A storey without afforestation rows answers 100.
    EXPECT_EQ(u.etaz2->GetPropertyInt("MZDzeZales"), 100);  // no afforestation rows
    // All improving species of set 431 are listed, upper-cased and trimmed, in row order.
    EXPECT_EQ(e->GetPropertyValue("VsechnyMZDr"), "BK,JD,LP,KL");
    EXPECT_EQ(e->GetPropertyInt("MZDDleHS"), 20);

    const struct {
        const char* lt;
        int32_t mzd;
        bool lipa;
    } pruchody[] = {{"5B9", 25, true}, {"7A1", 30, false}};
    for (const auto& c : pruchody) {
        u.skup1a->LT = c.lt;
        EXPECT_EQ(e->GetPropertyInt("MZDDleHS"), c.mzd) << c.lt;
        EXPECT_EQ(u.zal->GetZAL_DRjeMelioracni(), c.lipa) << c.lt;
    }
    e->HS = 433;  // no row of the set
    EXPECT_EQ(e->GetPropertyInt("MZDDleHS"), 0);
    forest::ForestSwitches s;
    s.UkladatMZD999 = true;
    forest::ScopedForestSwitches scope(s);
    // With UkladatMZD999 set, a set with no rows answers 999 instead of 0.
    EXPECT_EQ(e->GetPropertyInt("MZDDleHS"), 999);
}

TEST_F(CodeListNames, SoilImprovingRowsAreReadBesideTheTablesOwnCursor)
{
    auto radek = [](long long hs, const char* lt, const char* d1, long long mzd) {
        return std::vector<Value>{Value(hs), Value(lt), Value(d1), Value(mzd)};
    };
    svazTabulku("TB_Mel_Drev",
                {{"Cislo_HS", FieldType::Long, 0}, {"LT", FieldType::Alpha, 40}, {"Mel_dr1", FieldType::Alpha, 3},
                 {"MZD", FieldType::Long, 0}},
                0, {radek(431, "", "BK", 20), radek(432, "", "DB", 15), radek(433, "", "LP", 10)});
    // Another user of the table keeps it on a range of one management set and on a row of it.
    codelists::TTable* t = tabulky.back().get();
    t->Open();
    tables::Cursor& sdileny = t->cursor();
    sdileny.setIndexFieldNames("Cislo_HS");
    // The shared cursor is limited to sets 432–433 and left on the 433 row, so any change made by
    // the look-ups would show in its range, count or position.
    sdileny.setRange({Value(432LL)}, {Value(433LL)});
    sdileny.first();
    sdileny.next();
    ASSERT_EQ(sdileny.recordCount(), 2);

    u.skup1a->LT = "5B3";
    u.etaz1->HS = 431;
    u.zal->SetZAL_DR("bk");
    u.zal->ZAL_DR_P = 40;
    // Set 431 lies outside the shared range, yet it is still found, so the look-up does not depend
    // on that cursor.
    EXPECT_EQ(u.etaz1->GetMZDDleHS(), 20);
    EXPECT_EQ(u.etaz1->GetVsechnyMZDr(), "BK");
    EXPECT_TRUE(u.zal->GetZAL_DRjeMelioracni());
    EXPECT_EQ(u.etaz1->GetMZDzeZales(), 40);

    // After the look-ups, the shared cursor keeps its range, its count and its row.
    EXPECT_TRUE(sdileny.hasRange());
    EXPECT_EQ(sdileny.recordCount(), 2);
    EXPECT_FALSE(sdileny.eof());
    EXPECT_EQ(sdileny.fieldByName("Cislo_HS").asInteger(), 433);
}

TEST(SoilImprovingBuiltIn, WithoutTheTableTheBuiltInTableDecides)
{
    SmallUnit u = makeSmallUnit();
    // Without TB_Mel_Drev the built-in table decides; storey 2 has no species and set 0, so both
    // answers are empty.
    EXPECT_EQ(u.etaz2->GetMZDDleHS(), 0);  // no species, management set 0
    EXPECT_EQ(u.etaz2->GetVsechnyMZDr(), "");
}

TEST(UnitExportCode, ConvertedThroughTheProgramsTablesOrKeptWithAMessage)
{
    TempDir dir;
    // The code table is looked up under the program folder's CISELNIK, so the folder is pointed at
    // the temporary one and reset at the end.
    paths::setProgramDir(dir.path());
    codelists::CodeListContext context;
    codelists::ScopedCodeListContext use(context);
    RecorderNotifier notifier;
    std::filesystem::create_directories(dir.path() / "CISELNIK");
    const std::string path = paths::fromNative(dir.path() / "CISELNIK" / "LHC_ZUR.DB");
    tables::createTable(context.session(), path, {{"LHC_KOD", FieldType::Alpha, 10}, {"LHC_KOD_ZUR", FieldType::Alpha, 10}},
                        0);
    {
        tables::Cursor c(context.session());
        c.setTableName(path);
        c.open();
        c.append();
        c.field(0).setValue(Value("123456"));
        c.field(1).setValue(Value("654"));
        c.post();
    }
    const std::string zprava = std::string("V tabulce \"\\ciselnik\\LHC_ZUR.DB\" není uveden LHC_KOD A LHC_KOD_ZUR "
                                           "exportovaného LHC. V XML bude uveden LHC_KOD pro státní správu."_cz);
    const struct {
        bool zur;
        int32_t kod, xml;
        bool zprava;
    } cases[] = {{true, 123456, 654, false},  {true, 123457, 123457, true}, {true, 500, 500, false},
                 {false, 500, 500, true},     {false, 200000, 200000, false}};
    for (const auto& c : cases) {
        notifier.clear();
        TLHCMoje lhc;
        lhc.ExportProZUR = c.zur;
        lhc.LHC_KOD = c.kod;
        EXPECT_EQ(lhc.GetPropertyInt("LHC_KOD_XML"), c.xml) << c.zur << " " << c.kod;
        EXPECT_EQ(notifier.messages(), c.zprava ? std::vector<std::string>{zprava} : std::vector<std::string>{})
            << c.zur << " " << c.kod;
    }
    TLHCMoje lhc;
    // Writing LHC_KOD_XML stores the value directly in LHC_KOD.
    lhc.SetPropertyInt("LHC_KOD_XML", 777);
    EXPECT_EQ(lhc.LHC_KOD, 777);
    // EXPECT failures do not return early, so the program folder is always reset here.
    paths::resetSettings();
}

// The stand's owner names the stand and every plot of it: from the unit's owner list when it has owners, else from
// the program's owner table.
TEST_F(CodeListNames, OwnerNamesOfTheStandAndItsPlots)
{
    svaz("tb_Majetky", {"MAJ_KOD", "MAJ_NAZ", "OLH"}, {{"00123", "Obec z tabulky", "77"}});
    // No container, an empty container, or a container holding owner 00123.
    enum Sada { Zadna, Prazdna, SMajitelem };
    const struct {
        Sada sada;
        const char* kod;
        const char* jmeno;
    } cases[] = {
        {Zadna, "00123", "Obec z tabulky"},
        {Zadna, "00999", "*zz2*00999"},
        {Prazdna, "00123", "Obec z tabulky"},  // an empty owner list leaves the table in charge
        {SMajitelem, "00123", "Obec z dat"},
        {SMajitelem, "00999", "*"},  // the unit's list answers alone once it has owners
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sada " << c.sada << " kod " << c.kod);
        SmallUnit v = makeSmallUnit();
        // Each case builds its own unit, so the fixture's tb_Majetky table is bound to that unit's
        // manager too.
        codelists::EnsureManager(*v.unit).SetTable(codelists::tableSlot("tb_Majetky"), tabulky.back().get());
        if (c.sada != Zadna) {
            auto* nebix = new codelists::TCiselNebix();
            nebix->SetName("CiselNebix");
            v.unit->NextElement(nebix);
            if (c.sada == SMajitelem) {
                auto* m = new codelists::Tmajetky();
                m->MAJ_KOD_C = "00123";
                m->MAJ_NAZ_C = "Obec z dat";
                nebix->MajetkyMN()->NextElement(m);
            }
        }
        v.por->MAJ_KOD = c.kod;
        // The stand and every kind of plot must give the same name.
        EXPECT_EQ(v.por->GetPropertyValue("MAJ_NAZ"), c.jmeno);
        EXPECT_EQ(v.por->GetPropertyValue("MAJ_NAZ_xml"), c.jmeno);
        EXPECT_EQ(v.bzl->GetPropertyValue("MAJ_NAZ"), c.jmeno);
        EXPECT_EQ(v.jp->GetPropertyValue("MAJ_NAZ_JP"), c.jmeno);
        EXPECT_EQ(v.ost->GetPropertyValue("MAJ_NAZ_OST"), c.jmeno);
    }
    EXPECT_TRUE(notifier.messages().empty());
}

TEST(OwnerNamesWithout, WithoutCodeListsTheStandSaysSoAndThePlotsAnswerTheMarker)
{
    SmallUnit u = makeSmallUnit();
    RecorderNotifier notifier;
    u.por->MAJ_KOD = "00123";
    // A plot answers the marker silently; only the stand's own look-up adds the message, which is
    // why the plot is read first.
    EXPECT_EQ(u.jp->GetPropertyValue("MAJ_NAZ_JP"), "*zz1*00123");
    EXPECT_TRUE(notifier.messages().empty());
    EXPECT_EQ(u.por->GetPropertyValue("MAJ_NAZ"), "*zz1*00123");
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0], "Jak muze byt tady nil???");

    // Writing a name needs the unit's owner list: without it nothing changes.
    u.por->SetPropertyValue("MAJ_NAZ_xml", "Obec");
    EXPECT_EQ(u.por->MAJ_KOD, "00123");
}

TEST(OwnerNamesImported, AnImportedNameJoinsTheUnitsOwnerListOnce)
{
    SmallUnit u = makeSmallUnit();
    RecorderNotifier notifier;
    auto* nebix = new codelists::TCiselNebix();
    nebix->SetName("CiselNebix");
    u.unit->NextElement(nebix);
    codelists::TmajetkyMN* majetky = nebix->MajetkyMN();
    ASSERT_NE(majetky, nullptr);

    u.por->MAJ_KOD = "00123";
    u.por->MAJ_DRUH = 4;
    // With a container, writing the XML name adds the owner under the stand's code and kind, with
    // the kind stored as text "4".
    u.por->SetPropertyValue("MAJ_NAZ_xml", "Obec Lhota");
    ASSERT_EQ(majetky->PocetPrvku(), 1);
    auto* m = as<codelists::Tmajetky>(majetky->Prvky()[0]);
    EXPECT_EQ(m->MAJ_KOD_C, "00123");
    EXPECT_EQ(m->MAJ_DRUH_C, "4");
    EXPECT_EQ(m->MAJ_NAZ_C, "Obec Lhota");
    EXPECT_EQ(u.por->GetPropertyValue("MAJ_NAZ_xml"), "Obec Lhota");
    EXPECT_EQ(u.ost->GetPropertyValue("MAJ_NAZ_OST"), "Obec Lhota");

    // A second stand of the same owner, under another name, keeps the listed one.
    u.por->SetPropertyValue("MAJ_NAZ_xml", "Jiny nazev");
    EXPECT_EQ(majetky->PocetPrvku(), 1);
    EXPECT_EQ(m->MAJ_NAZ_C, "Obec Lhota");

    // A new code adds a second owner, and the plots read the name from it.
    u.por->MAJ_KOD = "00456";
    u.por->MAJ_DRUH = 1;
    u.por->SetPropertyValue("MAJ_NAZ_xml", "Stat");
    EXPECT_EQ(majetky->PocetPrvku(), 2);
    EXPECT_EQ(u.jp->GetPropertyValue("MAJ_NAZ_JP"), "Stat");
    EXPECT_TRUE(notifier.messages().empty());
}

TEST_F(CodeListNames, OriginOfReproductiveMaterialByItsNumber)
{
    svaz("tb_Gen_PUV", {"Kod", "POPIS"}, {{"1", "autochtonni"}, {"12", "nepuvodni"}});
    const struct {
        int32_t puvod;
        const char* nazev;
    } cases[] = {{1, "autochtonni"}, {12, "nepuvodni"}, {0, "*zz2*0"}, {7, "*zz2*7"}};
    for (const auto& c : cases) {
        u.sm->GEN_PUVOD = c.puvod;
        EXPECT_EQ(u.sm->GetPropertyValue("GEN_PUVOD_NAZEV"), c.nazev) << c.puvod;
    }
    TDrevina samotna;
    samotna.GEN_PUVOD = 3;
    // A species outside any unit answers the "*zz1*" marker instead.
    EXPECT_EQ(samotna.GetGEN_PUVOD_NAZEV(), "*zz1*3");
}
