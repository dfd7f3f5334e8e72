// The enterprise database's reader over SQLite T_ tables: header, a compartment down to damages, owners in the
// stand's key, storeys read by their text as stored, the group's designation from its storeys.
#include <gtest/gtest.h>

#include "codelists/mat1.h"
#include "datasources_oracle/OraZUR.h"
#include "forest/LesniPrvky.h"
#include "framework/U_props.h"
#include "plan_db_fixture.h"
#include "platform/cz.h"

#include <memory>

using namespace lhp;
using namespace lhp::literals;
using test::Cols;
using test::put;

namespace {

// Every child table repeats the stand key LHC_ID, ODD, DIL, POR and MAJ_KOD; the group, storey and
// species tables add PSK and ETAZ, which lets the reader find each level's children by key.
const char* const kZurSchema[] = {
    "create table T_LHC (LHC_KOD integer, LHC_ID integer, LHC_NAZ varchar(40))",
    "create table T_ODD (LHC_ID integer, ODD integer)",
    "create table T_DIL (LHC_ID integer, ODD integer, DIL varchar(1))",
    "create table T_POR (LHC_ID integer, ODD integer, DIL varchar(1), POR varchar(1), MAJ_KOD integer, "
    "ORG_UR1 varchar(8), ORG_UR2 varchar(8), ORG_UR3 varchar(8), PAS_OHR varchar(2), LES_OBL varchar(3), "
    "SDR_POR varchar(3), OLH varchar(8), HIST_ROZD varchar(10), POR_TEXT varchar(60), HIST_LHC varchar(8), "
    "HIST_LHPOD varchar(8))",
    "create table T_PSK (LHC_ID integer, ODD integer, DIL varchar(1), POR varchar(1), MAJ_KOD integer, "
    "PSK varchar(8), PSK_P0 float, PSK_V float, PSK_P float, KVAL_P varchar(3), LES_URAD integer, SLT varchar(4), "
    "LT varchar(4), TER_TYP varchar(3), PRIB_VZD integer, KU_KOD integer, PSK_TEXT varchar(60), HOSP_ZP varchar(3))",
    "create table T_ZVS (LHC_ID integer, ODD integer, DIL varchar(1), POR varchar(1), MAJ_KOD integer, "
    "ZVL_STATUT varchar(4))",
    "create table T_KATEG (LHC_ID integer, ODD integer, DIL varchar(1), POR varchar(1), MAJ_KOD integer, "
    "PORADI integer, KATEGORIE varchar(4), KAT_SPEC varchar(4))",
    "create table T_BZL (LHC_ID integer, ODD integer, DIL varchar(1), POR varchar(1), MAJ_KOD integer, BZL integer, "
    "KU_KOD integer, LES_URAD varchar(4), BZL_P0 float, BZL_V float, BZL_P float, KVAL_P varchar(3), "
    "BZL_VYUZ varchar(3), BZL_DRUH varchar(3))",
    "create table T_JP (LHC_ID integer, ODD integer, DIL varchar(1), POR varchar(1), MAJ_KOD integer, JP integer, "
    "KU_KOD integer, LES_URAD integer, JP_P0 float, JP_V float, JP_P float, KVAL_P integer, JP_DRUH varchar(3), "
    "JP_VYUZ varchar(3))",
    "create table T_ETAZ (LHC_ID integer, ODD integer, DIL varchar(1), POR varchar(1), MAJ_KOD integer, "
    "PSK varchar(8), ETAZ varchar(3), ETAZ_PS float, ETAZ_PP float, HS integer, OBMYTI integer, OBN_DOBA integer, "
    "VEK integer, ZAKM integer, HOSP_TV varchar(2), M_Z_ZASOBY integer, PRO_P float, PRO_NAL integer, "
    "PRO_POC integer, TV_P float, TV_NAL integer, TV_POC integer, TO_P float, TO_NAL varchar(3), "
    "TO_DUVOD varchar(3), TO_ZPUSOB varchar(3), TVYB_P float, TVYB_NAL varchar(3), M_TEZ_PROC integer, "
    "ODVOZ_TEZ varchar(3), ZAL_DRUH varchar(2), ZAL_P float)",
    "create table T_DREVIN (LHC_ID integer, ODD integer, DIL varchar(1), POR varchar(1), MAJ_KOD integer, "
    "PSK varchar(8), ETAZ varchar(3), DR_ZKR varchar(4), PROC_SOUS integer, DR_PUVOD varchar(2), ZAST integer, "
    "VYSKA integer, TLOUSTKA integer, BON_R varchar(3), BON_A integer, GEN_KLAS varchar(2), VYB_STR varchar(2), "
    "DR_ZAS_HA integer, DR_ZAS_CEL integer, IMISE varchar(2), DR_KVAL varchar(2), DR_TV integer, DR_TO integer, "
    "DR_TVYB integer, DR_ZAS_TAB integer)",
    "create table T_ZAL_DR (LHC_ID integer, ODD integer, DIL varchar(1), POR varchar(1), MAJ_KOD integer, "
    "PSK varchar(8), ETAZ varchar(3), ZAL_DR varchar(4), ZAL_DR_P integer)",
    "create table T_POSKOZ (LHC_ID integer, ODD integer, DIL varchar(1), POR varchar(1), MAJ_KOD integer, "
    "PSK varchar(8), ETAZ varchar(3), DR_ZKR varchar(4), PROC_SOUS integer, POSKOZ_D integer, POSKOZ_R integer)",
};

// Key columns of stand A, POR "1" by default, in compartment 5 of unit 77, for owner maj.
Cols stand(std::int64_t maj, const std::string& por = "1")
{
    return {{"LHC_ID", std::int64_t{77}}, {"ODD", std::int64_t{5}}, {"DIL", std::string("A")}, {"POR", por},
            {"MAJ_KOD", maj}};
}

// Takes c by value and appends to the copy, so one base such as stand(11) or storey serves many
// rows.
Cols plus(Cols c, const Cols& more)
{
    c.insert(c.end(), more.begin(), more.end());
    return c;
}

void fillZur(sql::Connection& c)
{
    put(c, "T_LHC", {{"LHC_KOD", std::int64_t{3}}, {"LHC_ID", std::int64_t{77}}, {"LHC_NAZ", std::string("Podnik")}});
    put(c, "T_ODD", {{"LHC_ID", std::int64_t{77}}, {"ODD", std::int64_t{0}}});
    put(c, "T_ODD", {{"LHC_ID", std::int64_t{77}}, {"ODD", std::int64_t{5}}});
    put(c, "T_DIL", {{"LHC_ID", std::int64_t{77}}, {"ODD", std::int64_t{5}}, {"DIL", std::string("A")}});
    // stand A1 twice, with two owners: one stand whose children are read for each owner
    for (std::int64_t maj : {11, 12}) {
        // The two T_POR rows differ only in MAJ_KOD, each with three organisational levels.
        put(c, "T_POR", plus(stand(maj), {{"ORG_UR1", std::string("1")}, {"ORG_UR2", std::string("2")},
                                          {"ORG_UR3", std::string("3")}, {"POR_TEXT", std::string("text")},
                                          {"HIST_LHC", std::string("x12")}}));
    }
    // Group "stary" belongs to owner 11 only; owner 12 gets "druhy" below, so the stand ends up
    // with two groups.
    put(c, "T_PSK", plus(stand(11), {{"PSK", std::string("stary")}, {"PSK_P", 1.5}}));
    // The storey text is stored as "1"; the reader keeps that text in ETAZ_nactene and normalises
    // ETAZ to " 1 ", yet must find the species and damages by "1".
    put(c, "T_ETAZ", plus(stand(11), {{"PSK", std::string("stary")}, {"ETAZ", std::string("1")},
                                      {"OBN_DOBA", std::int64_t{20}}, {"VEK", std::int64_t{90}},
                                      {"ZAL_DRUH", std::string("U")}, {"ZAL_P", 0.5}}));
    const Cols storey = plus(stand(11), {{"PSK", std::string("stary")}, {"ETAZ", std::string("1")}});
    put(c, "T_DREVIN", plus(storey, {{"DR_ZKR", std::string("SM")}, {"PROC_SOUS", std::int64_t{0}},
                                     {"ZAST", std::int64_t{70}}, {"BON_R", std::string("b28")}}));
    // The damage row below uses the same "O'K" code, so the one damage counted for this species
    // shows that the child query matched the code with its apostrophe.
    put(c, "T_DREVIN", plus(storey, {{"DR_ZKR", std::string("O'K")}, {"PROC_SOUS", std::int64_t{0}},
                                     {"ZAST", std::int64_t{30}}}));
    put(c, "T_POSKOZ", plus(storey, {{"DR_ZKR", std::string("O'K")}, {"PROC_SOUS", std::int64_t{0}},
                                     {"POSKOZ_D", std::int64_t{4}}, {"POSKOZ_R", std::int64_t{2}}}));
    put(c, "T_ZAL_DR", plus(storey, {{"ZAL_DR", std::string("BK")}, {"ZAL_DR_P", std::int64_t{100}}}));
    // the second owner's group and the statutes: only the first statute row counts
    put(c, "T_PSK", plus(stand(12), {{"PSK", std::string("druhy")}}));
    // Two statute rows for one owner: the reader is expected to keep "2", the first, and not "3".
    put(c, "T_ZVS", plus(stand(11), {{"ZVL_STATUT", std::string("2")}}));
    put(c, "T_ZVS", plus(stand(11), {{"ZVL_STATUT", std::string("3")}}));
    // KAT_SPEC is stored as "k7" and the test expects "7" back from the reader.
    put(c, "T_KATEG", plus(stand(11), {{"PORADI", std::int64_t{4}}, {"KATEGORIE", std::string("32a")},
                                       {"KAT_SPEC", std::string("k7")}}));
    // The bare land belongs to owner 12 and the other land to owner 11; each is counted once on
    // the one stand, so children of both owners reach it.
    put(c, "T_BZL", plus(stand(12), {{"BZL", std::int64_t{2}}, {"BZL_P", 0.4}}));
    put(c, "T_JP", plus(stand(11), {{"JP", std::int64_t{1}}, {"JP_P", 0.2}}));
}

// Members initialise in declaration order: the directory first, then the file path inside it, then
// the alias file that names that path. The constructor installs the aliases, creates every table
// and fills it; the destructor clears the aliases again.
struct ZurDb {
    test::TempDir dir;
    std::string file = (dir.path() / "zur.sqlite").string();
    std::string ini = dir.writeFile("kel.ini", "[ALIASES]\r\nZUR=QSQLITE,DATABASE=" + file + "\r\n").string();
    ZurDb()
    {
        sql::setAliasSettings(ini, "ALIASES");
        sql::Connection c("ZUR_FIXTURE", "ZUR");
        c.connect();
        for (const char* t : kZurSchema) {
            c.execute(sql::Statement::ofLines({t}));
        }
        fillZur(c);
    }
    ~ZurDb() { sql::setAliasSettings("", ""); }
};

using ZurOdd = std::unique_ptr<TOddeleni, void (*)(TElement*)>;
// The deleter calls destroy instead of delete; the lambda captures nothing, so it converts to the
// function pointer that ZurOdd's deleter type needs.
ZurOdd own(TOddeleni* o)
{
    return ZurOdd(o, [](TElement* e) { destroy(e); });
}

// Casts the list's current element with as<E>, so callers check the result where the type matters.
template <class E> E* zurCur(TLesniMnozina* list)
{
    return as<E>(list->AktualniPrvek());
}

} // namespace

TEST(ZurReader, HeaderAndACompartmentDownToDamages)
{
    ZurDb db;
    oracle::TFOraZUR m;
    // Made with new and released with destroy, the same release own uses.
    TLHC* lhc = new TLHC();
    oracle::NactiHlavickuLHC(*lhc, m, "3", "77");
    EXPECT_EQ(lhc->LHC_KOD_ID, 77);
    EXPECT_EQ(lhc->LHC_NAZ, "Podnik");
    destroy(lhc);

    // T_ODD holds compartments 0 and 5 for unit 77; the reader passes over 0 and returns 5.
    auto odd = own(oracle::NactiPrvniOddeleni("77", m));
    EXPECT_EQ(odd->ODD, 5) << "the first compartment other than 0";
    TDilec* a = zurCur<TDilec>(odd->DilecMN());
    ASSERT_EQ(a->PorostMN()->PocetPrvku(), 1) << "two owners of one stand fill one stand";
    TPorost* p = zurCur<TPorost>(a->PorostMN());
    // Two groups: "stary" from owner 11 and "druhy" from owner 12.
    EXPECT_EQ(p->PorostniSkupinaMN()->PocetPrvku(), 2) << "children read once per owner";
    EXPECT_EQ(p->BezlesiMN()->PocetPrvku(), 1);
    EXPECT_EQ(p->JinyPozemekMN()->PocetPrvku(), 1);
    EXPECT_EQ(U_props::GetPropValueByName(p, "ZVL_STATUT"), "2") << "only the first statute row";
    EXPECT_EQ(U_props::GetPropValueByName(p, "KAT_SPEC"), "7");
    // Each of the two owner rows names three levels, yet the stand has three, not six.
    EXPECT_EQ(p->Org_UrovenMN()->PocetPrvku(), 3);

    // Looked up by PSK_Nactene, the designation as stored, because PSK itself is rebuilt from the
    // storeys.
    TPorostniSkupina* s = as<TPorostniSkupina>(p->PorostniSkupinaMN()->PrvekPodleHodnotyProperty("PSK_Nactene", "stary"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->PSK, mat1::NormalizePSK(s->GetPSKzEtaziProKont1())) << "the designation comes from the storeys";
    EXPECT_EQ(s->PSK_Nactene, "stary");
    TEtaz* e = zurCur<TEtaz>(s->EtazMN());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->ETAZ_nactene, "1");
    EXPECT_EQ(e->ETAZ, " 1 ") << "stored normalised";
    EXPECT_EQ(e->DrevinaMN()->PocetPrvku(), 2) << "children found by the storey text as stored";
    auto* ok = as<TDrevina>(e->DrevinaMN()->PrvekPodleHodnotyProperty("DR_ZKR", "O'K"));
    ASSERT_TRUE(ok) << "an apostrophe in a species code reads";
    EXPECT_EQ(ok->PoskozeniMN()->PocetPrvku(), 1);
    EXPECT_EQ(e->ZalesneniMN()->PocetPrvku(), 1);
    EXPECT_EQ(U_props::GetPropValueByName(e, "ZAL_DRUH"), "U");
    EXPECT_EQ(U_props::GetPropValueByName(e, "OBN_DOBA"), "20");
    // OBN_DOBA holds 20; the check makes sure that value does not also turn up in MZDs.
    EXPECT_NE(U_props::GetPropValueByName(e, "MZDs"), "20") << "the regeneration period is no share of species";

    // Compartment 9 is not in T_ODD; the reader still returns a compartment, with ODD 0, which is
    // dereferenced here.
    auto none = own(oracle::NactiOddeleni("3", "77", "9", m));
    EXPECT_EQ(none->ODD, 0);
}
