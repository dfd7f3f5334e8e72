// The enterprise database's reader: T_ tables by unit, compartment, sub-compartment, stand with its owner, group,
// storey and species, each child read with its parent's key bound.
#include "datasources_oracle/OraZUR.h"

#include "Radky.h"
#include "codelists/mat1.h"
#include "datasources_oracle/DtbLes.h"
#include "forest/Prepinace.h"

#include <stdexcept>

#include <memory>

namespace lhp::oracle {

using namespace radky;

namespace {

// Stored connection parameters, handed to ZUR_Database in the constructor.
const std::vector<std::string> kUlozeneParametry = {"SQLPASSTHRU MODE=SHARED NOAUTOCOMMIT", "USER NAME=LHP",
                                                   "PASSWORD=ruv"};

// The key of a stand's children: texts as the elements hold them, the owner code as the stand row gave it.
struct Klic {
    // Each key field is filled by the level that reads it. Klic goes by value into each reader, so
    // a child's fields never leak to its siblings.
    std::string lhcId;
    std::string odd;
    std::string dil, por, majKod, psk, etaz, drZkr, procSous;

    // The methods build on each other: compartment, subCompartment, stand, group, storey, species.
    // species ends up with LHC_ID, ODD, DIL, POR, MAJ_KOD, PSK, ETAZ, DR_ZKR and PROC_SOUS.
    void compartment(sql::Statement& s) const
    {
        s.add("where (LHC_ID=")
            .value(detail::cisloNeboText(lhcId), lhcId)
            .add(")and(ODD=")
            .value(detail::cisloNeboText(odd), odd)
            .add(")");
    }
    void subCompartment(sql::Statement& s) const
    {
        compartment(s);
        s.add("and(DIL=").value(dil).add(")");
    }
    void stand(sql::Statement& s) const
    {
        subCompartment(s);
        // MAJ_KOD is part of the stand key, so the same DIL and POR under another owner give other
        // child rows.
        s.add("and(POR=").value(por).add(")and(MAJ_KOD=").value(detail::cisloNeboText(majKod), majKod).add(")");
    }
    void group(sql::Statement& s) const
    {
        stand(s);
        s.add("and(PSK=").value(psk).add(")");
    }
    void storey(sql::Statement& s) const
    {
        group(s);
        s.add("and(ETAZ=").value(etaz).add(")");
    }
    void species(sql::Statement& s) const
    {
        storey(s);
        s.add("and(DR_ZKR=")
            .value(drZkr)
            .add(")and(PROC_SOUS=")
            .value(detail::cisloNeboText(procSous), procSous)
            .add(")");
    }
};

// Connects if needed, builds first followed by the key's where clause, and passes it with f to
// radky::kazdyRadek. Each level uses its own query, so nested reads never reuse the query whose
// row is being read.
template <class F>
void kazdyRadek(TFOraZUR& m, sql::Query& q, std::string_view first, const Klic& k,
                void (Klic::*cond)(sql::Statement&) const, F&& f)
{
    m.pripoj();
    sql::Statement s = sql::Statement::ofLines({first});
    s.newLine();
    (k.*cond)(s);
    radky::kazdyRadek(q, std::move(s), std::forward<F>(f));
}

// Column names passed to orgUrovne for the stand's organisation levels.
const std::string_view kOrgUrovne[3] = {"ORG_UR1", "ORG_UR2", "ORG_UR3"};

void ctiDrevinu(TFOraZUR& m, TDrevina& d, const sql::Query& q, Klic k)
{
    nastavVse(d, q,
              {{"DR_ZKR", "DR_ZKR", Jak::Text, true}, {"PROC_SOUS", "PROC_SOUS", Jak::Cele}, {"DR_PUVOD", "DR_PUVOD"},
               {"ZAST", "ZAST", Jak::Cele}, {"VYSKA", "VYSKA", Jak::Cele}, {"TLOUSTKA", "TLOUSTKA", Jak::Cele},
               {"BON_R", "BON_R", Jak::Cislice}, {"BON_A", "BON_A", Jak::Cele, true}, {"GEN_KLAS", "GEN_KLAS"},
               {"VYB_STR", "VYB_STR"}, {"DR_ZAS_HA", "DR_ZAS_HA", Jak::Cele, true},
               {"DR_ZAS_CEL", "DR_ZAS_CEL", Jak::Cele, true}, {"IMISE", "IMISE", Jak::Text, true},
               {"DR_KVAL", "DR_KVAL"}, {"DR_TV", "DR_TV", Jak::Cele, true}, {"DR_TO", "DR_TO", Jak::Cele, true},
               {"DR_TVYB", "DR_TVYB", Jak::Cele}, {"DR_ZAS_TAB", "ZAS_TAB_HA", Jak::Cele, true}});
    // The species key is taken from the row's own texts, since T_POSKOZ holds them in the same
    // form.
    k.drZkr = q.asString("DR_ZKR");
    k.procSous = q.asString("PROC_SOUS");
    kazdyRadek(m, m.QuSkody, "select * from T_POSKOZ", k, &Klic::species, [&](const sql::Query& r) {
        TPoskozeniMN* list = d.PoskozeniMN();
        // A damage element's key is POSKOZ_D's integer as text.
        list->NovyNeboAktualniPrvek(std::to_string(r.asInteger("POSKOZ_D")));
        if (auto* x = aktualni<TPoskozeni>(list)) {
            nastavVse(*x, r, {{"POSKOZ_D", "POSKOZ_D", Jak::Cele, true}, {"POSKOZ_R", "POSKOZ_R", Jak::Cele}});
        }
    });
}

void ctiEtaz(TFOraZUR& m, TEtaz& e, const sql::Query& q, Klic k)
{
    // The read text is kept in ETAZ_nactene, and the normalised form becomes the storey's
    // designation.
    const std::string nactene = q.asString("ETAZ");
    e.ETAZ_nactene = nactene;
    e.SetETAZ(mat1::NormalizeEtazNoZero(nactene));
    // MZDs stays as it is: the column the storey's share of soil-improving species would come from is not in
    // the enterprise's tables, and the regeneration period is no such share.
    nastavVse(e, q,
              {{"ETAZ_PS", "ETAZ_PS", Jak::Realne}, {"ETAZ_PP", "ETAZ_PP", Jak::Realne}, {"HS", "HS", Jak::Cele},
               {"OBMYTI", "OBMYTI", Jak::Cele}, {"OBN_DOBA", "OBN_DOBA", Jak::Cele}, {"VEK", "VEK", Jak::Cele},
               {"ZAKM", "ZAKM", Jak::Cele}, {"HOSP_TV", "HOSP_TV"}, {"M_Z_ZASOBY", "M_Z_ZASOBY", Jak::Cele},
               {"PRO_P", "PRO_P", Jak::Realne}, {"PRO_NAL", "PRO_NAL", Jak::Cele},
               {"PRO_POC", "PRO_POC", Jak::Cele}, {"TV_P", "TV_P", Jak::Realne}, {"TV_NAL", "TV_NAL", Jak::Cele},
               {"TV_POC", "TV_POC", Jak::Cele}, {"TO_P", "TO_P", Jak::Realne}, {"TO_NAL", "TO_NAL"},
               {"TO_DUVOD", "TO_DUVOD"}, {"TO_ZPUSOB", "TO_ZPUSOB"}, {"TVYB_P", "TVYB_P", Jak::Realne},
               {"TVYB_NAL", "TVYB_NAL"}, {"M_TEZ_PROC", "M_TEZ_PROC", Jak::Cele}, {"ODVOZ_TEZ", "ODVOZ_TEZ"}});
    // Child tables hold the storey as read, so the raw text goes into the key and not the
    // normalised form.
    k.etaz = nactene;
    // the storey row's own values come after its children: keep them before the children's queries run
    const std::string zalDruh = q.asString("ZAL_DRUH");
    const double zalP = q.asFloat("ZAL_P");
    kazdyRadek(m, m.QuDrevina, "select * from T_DREVIN ", k, &Klic::storey, [&](const sql::Query& r) {
        TDrevinaMN* list = e.DrevinaMN();
        list->NovyNeboAktualniPrvek(r.asString("DR_ZKR"));
        if (auto* d = aktualni<TDrevina>(list)) {
            ctiDrevinu(m, *d, r, k);
        }
    });
    kazdyRadek(m, m.QuDrev_Zales, "select * from T_ZAL_DR", k, &Klic::storey, [&](const sql::Query& r) {
        TZalesneniMN* list = e.ZalesneniMN();
        list->NovyNeboAktualniPrvek(r.asString("ZAL_DR"));
        if (auto* z = aktualni<TZalesneni>(list)) {
            nastavVse(*z, r, {{"ZAL_DR", "ZAL_DR", Jak::Text, true}, {"ZAL_DR_P", "ZAL_DR_P", Jak::Cele}});
        }
    });
    // These are set only after the children are read, from values copied out of the row
    // beforehand.
    e.SetZAL_DRUH(zalDruh);
    e.SetZAL_P(zalP);
}

void ctiSkupinu(TFOraZUR& m, TPorostniSkupina& s, const sql::Query& q, Klic k)
{
    nastavVse(s, q,
              {{"PSK", "PSK_Nactene"}, {"PSK_P0", "Plocha0", Jak::Realne}, {"PSK_V", "Vymera", Jak::Realne},
               {"PSK_P", "PSK_P", Jak::Realne, true}, {"KVAL_P", "KVAL_P", Jak::Cislice},
               {"LES_URAD", "LES_URAD", Jak::Cele, true}, {"SLT", "SLT"}, {"LT", "LT", Jak::Text, true},
               {"TER_TYP", "TER_TYP"}, {"PRIB_VZD", "PRIB_VZD", Jak::Cele}, {"KU_KOD", "KU_KOD", Jak::Cele, true},
               {"PSK_TEXT", "PSK_TEXT"}, {"HOSP_ZP", "HOSP_ZP", Jak::Cislice}});
    // The key uses the table's own PSK text, which the child tables hold.
    k.psk = s.PSK_Nactene;
    kazdyRadek(m, m.QuEtaz, "select * from T_ETAZ ", k, &Klic::group, [&](const sql::Query& r) {
        TEtazMN* list = s.EtazMN();
        list->NovyNeboAktualniPrvek(r.asString("ETAZ"));
        if (auto* e = aktualni<TEtaz>(list)) {
            ctiEtaz(m, *e, r, k);
        }
    });
    // the group's designation is the one its storeys give; the table's text stays in PSK_Nactene
    s.SetPSK(s.GetPSKzEtaziProKont1());
}

void ctiPorost(TFOraZUR& m, TPorost& p, const sql::Query& q, Klic k)
{
    nastavVse(p, q, {{"POR", "POR", Jak::Text, true}, {"MAJ_KOD", "MAJ_KOD"}});
    orgUrovne(p, q, kOrgUrovne, Jak::Cislice);
    nastavVse(p, q,
              {{"PAS_OHR", "PAS_OHR"}, {"LES_OBL", "LES_OBL", Jak::Text, true}, {"SDR_POR", "SDR_POR"},
               {"OLH", "OLH_98n"}, {"HIST_ROZD", "HIST_ROZD"}});
    // POR_TEXT is appended as one more line of the stand's text.
    p.GetPOR_TEXT()->Lines.push_back(q.asString("POR_TEXT"));
    nastavVse(p, q, {{"HIST_LHC", "HIST_LHC", Jak::Cislice}, {"HIST_LHPOD", "HIST_LHPOD"}});
    // POR and MAJ_KOD are taken as the row's texts for the children's key.
    k.por = q.asString("POR");
    k.majKod = q.asString("MAJ_KOD");
    kazdyRadek(m, m.QuPorost_Skup, "select * from T_PSK ", k, &Klic::stand, [&](const sql::Query& r) {
        TPorostniSkupinaMN* list = p.PorostniSkupinaMN();
        list->NovyNeboAktualniPrvek(r.asString("PSK"));
        if (auto* s = aktualni<TPorostniSkupina>(list)) {
            ctiSkupinu(m, *s, r, k);
        }
    });
    // Only the first T_ZVS row sets ZVL_STATUT, and later rows are read without effect.
    bool first = true;
    kazdyRadek(m, m.QuZvl_ST, "select * from T_ZVS ", k, &Klic::stand, [&](const sql::Query& r) {
        if (first) {
            nastav(p, {"ZVL_STATUT", "ZVL_STATUT", Jak::Text, true}, r);
        }
        first = false;
    });
    kazdyRadek(m, m.QuPrekryv, "select * from T_KATEG ", k, &Klic::stand, [&](const sql::Query& r) {
        TKategorie1MN* list = p.Kategorie1MN();
        list->NovyNeboAktualniPrvek(r.asString("KATEGORIE"));
        if (auto* kat = aktualni<TKategorie1>(list)) {
            // The category's RId comes from PORADI.
            kat->RId = r.asInteger("PORADI");
            nastavVse(*kat, r, {{"KATEGORIE", "KATEGORIE"}});
            // KAT_SPEC is set on the stand for each category row, so the last row's value is the
            // one that stays.
            nastav(p, {"KAT_SPEC", "KAT_SPEC", Jak::Cislice}, r);
        }
    });
    kazdyRadek(m, m.QuBezlesi, "select * from T_BZL ", k, &Klic::stand, [&](const sql::Query& r) {
        TBezlesiMN* list = p.BezlesiMN();
        list->NovyNeboAktualniPrvek(std::to_string(r.asInteger("BZL")));
        if (auto* b = aktualni<TBezlesi>(list)) {
            nastavVse(*b, r,
                      {{"BZL", "BZL", Jak::Cele, true}, {"KU_KOD", "KU_KOD", Jak::Cele, true},
                       {"LES_URAD", "LES_URAD", Jak::Cislice, true}, {"BZL_P0", "Plocha0", Jak::Realne},
                       {"BZL_V", "Vymera", Jak::Realne}, {"BZL_P", "BZL_P", Jak::Realne},
                       {"KVAL_P", "KVAL_P", Jak::Cislice}, {"BZL_VYUZ", "BZL_VYUZ"}, {"BZL_DRUH", "BZL_DRUH"}});
        }
    });
    kazdyRadek(m, m.QuJine_Poz, "select * from T_JP", k, &Klic::stand, [&](const sql::Query& r) {
        TJinyPozemekMN* list = p.JinyPozemekMN();
        list->NovyNeboAktualniPrvek(std::to_string(r.asInteger("JP")));
        if (auto* j = aktualni<TJinyPozemek>(list)) {
            nastavVse(*j, r,
                      {{"JP", "JP", Jak::Cele, true}, {"KU_KOD", "KU_KOD", Jak::Cele, true},
                       {"LES_URAD", "LES_URAD", Jak::Cele, true}, {"JP_P0", "Plocha0", Jak::Realne},
                       {"JP_V", "Vymera", Jak::Realne}, {"JP_P", "JP_P", Jak::Realne}, {"KVAL_P", "KVAL_P", Jak::Cele},
                       {"JP_DRUH", "JP_DRUH"}, {"JP_VYUZ", "JP_VYUZ"}});
        }
    });
}

} // namespace

// Every query is bound to ZUR_Database. No connection opens here, because pripoj connects on first
// use.
TFOraZUR::TFOraZUR()
    : ZUR_Database("ZUR_ORAC", "ZUR", kUlozeneParametry),
      QuNact(ZUR_Database),
      Qu_ODD(ZUR_Database),
      Qu_DIL(ZUR_Database),
      QuPorost(ZUR_Database),
      QuPorost_Skup(ZUR_Database),
      QuZvl_ST(ZUR_Database),
      QuPrekryv(ZUR_Database),
      QuBezlesi(ZUR_Database),
      QuJine_Poz(ZUR_Database),
      QuEtaz(ZUR_Database),
      QuDrevina(ZUR_Database),
      QuDrev_Zales(ZUR_Database),
      QuSkody(ZUR_Database)
{
}

TFOraZUR::~TFOraZUR() = default;

// Connects only when not yet connected, so each reader can call it before every query.
void TFOraZUR::pripoj()
{
    if (!ZUR_Database.connected()) {
        ZUR_Database.connect();
    }
}

// Takes the header fields from the query's current row, the first row returned for this unit code
// and ID.
void NactiHlavickuLHC(TLHC& lhc, TFOraZUR& m, const std::string& lhcKod, const std::string& lhcId)
{
    m.pripoj();
    sql::Statement s = sql::Statement::ofLines({"select * from T_LHC "});
    s.newLine()
        .add("where (LHC_KOD=")
        .value(detail::cisloNeboText(lhcKod), lhcKod)
        .add(")and(LHC_ID=")
        .value(detail::cisloNeboText(lhcId), lhcId)
        .add(")");
    m.QuNact.close();
    m.QuNact.setStatement(std::move(s));
    m.QuNact.open();
    lhc.LHC_KOD = m.QuNact.asInteger("LHC_KOD");
    lhc.LHC_KOD_ID = m.QuNact.asInteger("LHC_ID");
    lhc.LHC_NAZ = m.QuNact.asString("LHC_NAZ");
}

// Reads the compartment on Qu_ODD's current row, with its sub-compartments and stands. With no row
// it returns an empty TOddeleni. The caller owns the result, and the unique_ptr frees it if a read
// throws.
TOddeleni* NactiOddeleniZDotazu(TFOraZUR& m, const std::string& lhcId)
{
    forest::BarkSwitchOff bark;
    std::unique_ptr<TOddeleni, ElementDeleter> odd(new TOddeleni());
    if (m.Qu_ODD.eof()) {
        return odd.release();
    }
    odd->SetODD(m.Qu_ODD.asInteger("ODD"));
    Klic k;
    k.lhcId = lhcId;
    // The key's ODD is the stored integer as text.
    k.odd = std::to_string(odd->ODD);
    kazdyRadek(m, m.Qu_DIL, "select * from T_DIL ", k, &Klic::compartment, [&](const sql::Query& r) {
        TDilecMN* dilce = odd->DilecMN();
        dilce->NovyNeboAktualniPrvek(r.asString("DIL"));
        auto* dil = aktualni<TDilec>(dilce);
        if (!dil) {
            return;
        }
        dil->SetDIL(r.asString("DIL"));
        // Each sub-compartment gets its own copy of the key with its DIL.
        Klic kd = k;
        kd.dil = dil->DIL;
        kazdyRadek(m, m.QuPorost, "select * from T_POR ", kd, &Klic::subCompartment, [&](const sql::Query& pr) {
            TPorostMN* porosty = dil->PorostMN();
            porosty->NovyNeboAktualniPrvek(pr.asString("POR"));
            if (auto* p = aktualni<TPorost>(porosty)) {
                ctiPorost(m, *p, pr, kd);
            }
        });
    });
    return odd.release();
}

// Opens Qu_ODD on the compartment with this ODD under lhcId, then reads from its first row.
TOddeleni* NactiOddeleni(const std::string& /*lhcKod*/, const std::string& lhcId, const std::string& odd,
                         TFOraZUR& m)
{
    m.pripoj();
    Klic k;
    k.lhcId = lhcId;
    k.odd = odd;
    sql::Statement s = sql::Statement::ofLines({"select * from T_ODD "});
    s.newLine();
    k.compartment(s);
    m.Qu_ODD.close();
    m.Qu_ODD.setStatement(std::move(s));
    m.Qu_ODD.open();
    return NactiOddeleniZDotazu(m, lhcId);
}

// Compartment 0 is excluded. The compartment read is the first row the query returns for the unit.
TOddeleni* NactiPrvniOddeleni(const std::string& lhcId, TFOraZUR& m)
{
    m.pripoj();
    sql::Statement s = sql::Statement::ofLines({"select * from T_ODD "});
    s.newLine().add("where ((LHC_ID=").value(detail::cisloNeboText(lhcId), lhcId).add(")and(ODD<>0))");
    m.Qu_ODD.close();
    m.Qu_ODD.setStatement(std::move(s));
    m.Qu_ODD.open();
    return NactiOddeleniZDotazu(m, lhcId);
}

} // namespace lhp::oracle
