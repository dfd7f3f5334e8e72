#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "codelists_model/Ciselnik.h"
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/Context.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "stand_fixture.h"
#include "tables/cursor.h"
#include "tables/schema.h"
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
    TempDir dir;
    codelists::CodeListContext context;
    codelists::ScopedCodeListContext useContext{context};
    SmallUnit u = makeSmallUnit();
    std::vector<std::unique_ptr<codelists::TTable>> tabulky;

    codelists::tciselnik& manager() { return codelists::EnsureManager(*u.unit); }

    // A table of text columns; the first one is the key.
    void svaz(const char* vlastnost, const std::vector<std::string>& sloupce,
              const std::vector<std::vector<std::string>>& radky)
    {
        std::vector<ColumnSpec> spec;
        for (const std::string& s : sloupce) spec.push_back({s, FieldType::Alpha, 40});
        const std::string path = paths::fromNative(dir.path() / (std::string(vlastnost) + ".DB"));
        tables::createTable(context.session(), path, spec, 0);
        tables::Cursor c(context.session());
        c.setTableName(path);
        c.open();
        for (const auto& radek : radky) {
            c.append();
            for (size_t i = 0; i < radek.size(); ++i) c.field(static_cast<int>(i)).setValue(Value(radek[i]));
            c.post();
        }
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
    e->PRO_NAL = " 3 ";
    e->TV_NAL = "7";
    e->SetTO_NAL(" 1");
    EXPECT_EQ(e->GetPropertyValue("PRO_NAL_nazev"), beznaCz);
    EXPECT_EQ(e->GetPropertyValue("TV_NAL_nazev"), "*zz2*7");
    EXPECT_EQ(e->GetPropertyValue("TO_NAL_nazev"), "neodkladna");
    EXPECT_EQ(e->GetPropertyValue("M_Z_ZASOBY_nazev"), "*zz1*0");  // a table the manager cannot open
    e->SetTO_ZPUSOB("4");
    EXPECT_EQ(e->GetPropertyValue("TO_ZPUSOB_nazev"), "4-holosec");
    EXPECT_EQ(e->GetPropertyValue("TO_ZPUSOB_JenomNazev"), "holosec");

    EXPECT_EQ(u.posk->GetPropertyValue("POSKOZ_D_nazev"), "zver");
    u.posk->POSKOZ_R = 30;
    EXPECT_EQ(u.posk->GetPropertyValue("POSKOZ_Slovne"), "zver -30%");
    EXPECT_EQ(u.posk->GetPropertyValue("POSKOZ_ciselne"), "3-30%");
    auto* druhe = new TPoskozeni();
    u.sm->PoskozeniMN()->NextElement(druhe);
    druhe->SetPOSKOZ_D(5);
    druhe->POSKOZ_R = 10;
    EXPECT_EQ(u.sm->GetPropertyValue("Poskozeni_Ciselne_sMezerou"), "3-30% 5-10%");
    EXPECT_EQ(u.sm->GetPropertyValue("Poskozeni_Ciselne_Prelamane"), "3-30%@$&5-10%");
    EXPECT_EQ(u.sm->GetPropertyValue("Poskozeni_Slovne_Prelamane"), "zver -30%@$&*zz2*5 -10%");

    u.bzl->BZL_DRUH = " A ";
    EXPECT_EQ(u.bzl->GetPropertyValue("BZL_DRUH_nazev"), "cesta");
    EXPECT_TRUE(u.bzl->GetPropertyBool("BZL_DRUHVPoradku"));
    u.bzl->BZL_DRUH = "Q";
    EXPECT_FALSE(u.bzl->GetPropertyBool("BZL_DRUHVPoradku"));

    // Outside a unit with code lists every table look-up answers its "no table" marker.
    TEtaz samotna;
    samotna.PRO_NAL = "3";
    EXPECT_EQ(samotna.GetPRO_NAL_nazev(), "*zz1*3");
}

TEST_F(CodeListNames, SpeciesNamesAndNumbers)
{
    svaz("tb_DrevCis", {"CKOD", "POPIS_CS", "KOD_NEM", "POP_NEMEC", "Cislo_SLHP"},
         {{"SM ", "smrk", "Fi", "Fichte", "1"}, {"BK ", "buk", "", "Buche", "x"}});
    EXPECT_EQ(u.sm->GetPropertyValue("DR_NAZ"), "smrk");
    EXPECT_EQ(u.sm->GetPropertyValue("DR_ZKR_nazev"), "smrk");
    EXPECT_EQ(u.sm->GetPropertyValue("Nazev_nemecky"), "Fichte");
    EXPECT_EQ(u.sm->GetPropertyValue("Zkratka_nebo_Nazev_nemecky"), "Fi");
    EXPECT_EQ(u.bk->GetPropertyValue("Zkratka_nebo_Nazev_nemecky"), "Buche");
    EXPECT_EQ(u.sm->GetPropertyInt("Cislo_SLHP"), 1);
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
    EXPECT_EQ(bezCiselniku.GetDR_NAZ(), "SM ");  // without code lists the code itself
    u.zal->SetZAL_DR("bk");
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
    EXPECT_EQ(u.por->GetPropertyValue("OLH_XML"), "77");
    u.por->Org_UrovenMN()->VymazVse();
    u.por->SetORG_UROVEN1("12");
    EXPECT_EQ(u.por->GetPropertyValue("ORG_UROVEN1_nazev"), "polesi");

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
    EXPECT_EQ(e->GetPropertyInt("PrumernaVyskaProPlanPece"), 28);  // 27.75
    u.zal->ZAL_DR_P = 70;
    auto* sm = new TZalesneni();
    e->ZalesneniMN()->NextElement(sm);
    sm->SetZAL_DR("sm");
    sm->ZAL_DR_P = 30;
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
    e.SetPropertyValue("ZAL_DRUH_xml", "  ");
    EXPECT_EQ(e.FZAL_DRUH, "-");
    e.SetPropertyValue("ZAL_DRUH_xml", "2");
    EXPECT_EQ(e.FZAL_DRUH, "2");
    EXPECT_EQ(e.GetPropertyValue("ZAL_P_xml"), "");
    auto* r = new TZalesneni();
    e.ZalesneniMN()->NextElement(r);
    r->ZAL_DR_P = 100;
    r->ZAL_P = 2.5;
    EXPECT_EQ(e.GetPropertyValue("ZAL_P_xml"), "2.50");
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
        SmallUnit u = makeSmallUnit();
        u.etaz1->VEK = c.vek;
        u.sm->SetDR_ZKR(c.dr);
        u.sm->SetPropertyValue("GEN_KLAS", c.stored);
        EXPECT_EQ(u.sm->FGEN_KLAS, c.stored);
        EXPECT_EQ(u.sm->GetPropertyValue("GEN_KLAS"), c.klas) << c.dr << " " << c.vek << " '" << c.stored << "'";
    }
    TDrevina samotna;
    EXPECT_EQ(samotna.GetGEN_KLAS(), "");
}
