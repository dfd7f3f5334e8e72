// The older layout's code-list binding, header and compartment reader.
#include "datasources/DtbLes.h"

#include "Dtbles98Cteni.h"
#include "codelists/mat1.h"
#include "codelists_model/Ciselnik.h"
#include "datasources/DatasetHelpers.h"
#include "datasources/HlaseniNacteni.h"
#include "datasources/Ovr.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "tables/cursor.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace lhp::datasources {

// Gives the manager, for each property name in the pairs below, the address of the module's table
// under the paired component name, so code-list lookups through the manager read the module's
// tables.
void NastavCiselnikyZOvr(codelists::tciselnik& manager, TOvr& module)
{
    // Manager property, module component. Both emission and both forest-area properties share one table here.
    static constexpr std::pair<std::string_view, std::string_view> kBinding[] = {
        {"Tb_HS", "TB_HS"},           {"Tb_LT", "Tb_LT"},           {"Tb_SLT", "Tb_SLT"},
        {"Tb_Ktg", "Tb_kategorie"},   {"Tb_PorKtg1", "TB_porKTG1"}, {"tb_nal", "Tb_Nal"},
        {"tb_tvar", "Tb_tvar"},       {"tb_HZ", "TB_HZ"},           {"tb_ZJZ", "TB_ZJZ"},
        {"tb_ZVL_Stat", "Tb_Zvl_Stat"}, {"tb_Druh_vla", "Tb_DRUH_VLA"}, {"Tb_PaOh", "Tb_paoh"},
        {"tb_LeOb98", "Tb_leob98"},   {"tb_LeOb99", "Tb_leob98"},   {"tb_sdr_por", "Tb_sdr_por"},
        {"tb_Druh_poz", "Tb_druh_poz"}, {"tb_Pot_vla", "Tb_pot_vla"}, {"tb_TeTy1", "Tb_tety1"},
        {"tb_LDU", "TB_LDU"},         {"tb_Kval_P", "Tb_kval_p"},   {"tb_Duv_tezb", "Tb_duv_tezb"},
        {"tb_Druh_Zal", "Tb_druh_zal"}, {"tb_Dan", "Tb_dan"},       {"tb_Majetky", "TB_Majetky"},
        {"tb_Katastry", "TB_KATAStry"}, {"tb_OLH", "TB_OLH"},       {"tb_genKl", "TB_GenKL"},
        {"tb_imise98", "tb_imise98"}, {"tb_imise99", "tb_imise98"}, {"Tb_puvod", "Tb_Puvod"},
        {"tb_posk", "TB_POSK"},       {"tb_DrevCis", "Tb_DrevCis"}, {"Tb_OrgUr1", "TB_OrgUr1"},
        {"Tb_OrgUr2", "TB_OrgUr2"},   {"TB_Mel_Drev", "TB_MEL_DREV"}, {"TB_Cis_Jine", "TB_Cis_Jine"},
        {"TB_Cis_Bezl", "Tb_CIS_BEZL"}, {"TB_Zp_TEZBY", "Tb_ZP_TEZBY"},
    };
    for (const auto& [property, component] : kBinding) {
        manager.SetTable(codelists::tableSlot(property), &module[component]);
    }
}

// Reads the unit header from whatever row the TB_LHC cursor is on; the cursor is not moved, so the
// caller chooses the row.
void NactiHlavickuLHC_db(TLHC& lhc, TOvr& module)
{
    tables::Cursor& c = module["TB_LHC"].cursor();
    lhc.LHC_KOD = c.fieldByName("LHC_KOD").asInteger();
    lhc.LHC_NAZ = c.fieldByName("LHC_NAZ").asString();
    lhc.LHP_OD = c.fieldByName("LHP_OD").asString();
    lhc.LHP_DO = c.fieldByName("LHP_DO").asString();
    // This is the default source label; it stays unless Puv_Dat holds text other than empty or
    // "0".
    lhc.PUVOD_DAT = "PIM 97";
    // ETAT_TO and ETAT_TV are read together: a framework error from either sets both to -1, so a
    // table holding only one of them never gives a half-read pair.
    try {
        lhc.ETAT_TO = c.fieldByName("ETAT_TO").asInteger();
        lhc.ETAT_TV = c.fieldByName("ETAT_TV").asInteger();
    } catch (const EFrameworkError&) {
        lhc.ETAT_TO = -1;
        lhc.ETAT_TV = -1;
    }
    const std::string puvod = c.fieldByName("Puv_Dat").asString();
    if (!puvod.empty() && puvod != "0") {
        lhc.PUVOD_DAT = puvod;
    }
}

namespace {

using namespace lhp::literals;
using tables::Cursor;
using tables::Field;
using mapy::Cteni;

void hlaseni(const std::string& text) { hlasPriNacteni(text); }

// Gives the list's current element as E; callers take null right after NovyPrvek to mean the key
// was refused.
template <class E> E* aktualni(TLesniMnozina* list) { return as<E>(list->AktualniPrvek()); }

// Holds one column-to-property pair of a kopiruj call; jak picks the write route and is
// Cteni::Pole unless a row names another.
struct Sl {
    std::string_view column, property;
    Cteni jak = Cteni::Pole;
};

// The columns into their properties; a column the table lacks reads the property's empty value (an older
// table on read-only media keeps its missing Vyuziti and Kategorie).
void kopiruj(TObecnyLesniPrvek& e, Cursor& c, std::initializer_list<Sl> rows)
{
    for (const Sl& r : rows) {
        // Uses findField rather than fieldByName, so an absent column is cleared instead of being
        // treated as an error.
        if (Field* f = c.findField(r.column))
            cteni::nastavZPole(e, r.property, *f, r.jak, mapy::Prevod::Zadny);
        else
            cteni::vynuluj(e, r.property, r.jak);
    }
}

// Sets the row identity used by most readers: ID into RId and VAZBA into Vazba, both by exact
// column names; the damage reader sets RId to 0 instead.
void radek(TObecnyLesniPrvek& e, Cursor& c)
{
    e.RId = c.fieldByName("ID").asInteger();
    e.Vazba = c.fieldByName("VAZBA").asInteger();
}

// Visits the table's rows from the first to eof and leaves the cursor at eof, so code that needs a
// row again must reposition it, as NactiOddeleni_db does after its walk.
template <class F> void kazdyRadek(TOvr& module, std::string_view table, F&& f)
{
    Cursor& c = module[table].cursor();
    for (c.first(); !c.eof(); c.next()) f(c);
}

// A null target drops the status text.
void stav(mat1::StatusTarget* status, const std::string& text)
{
    if (status) mat1::ShowStatusText(text, status);
}

std::string cele(TObecnyLesniPrvek& e) { return cteni::celeOznaceni(e); }

} // namespace

// Reads the current TB_ODD row; the element is named with the decimal text of the stored ODD, so 7
// names it "7".
void NactiPolozkyOddeleni_db(TOddeleni& odd, TOvr& module)
{
    Cursor& c = module["TB_ODD"].cursor();
    radek(odd, c);
    odd.SetODD(c.fieldByName("ODD").asInteger());
    odd.SetName(std::to_string(odd.ODD));
}

void NactiPolozkyDilce_db(TDilec& dil, TOvr& module)
{
    Cursor& c = module["TB_DL"].cursor();
    radek(dil, c);
    dil.SetDIL(c.fieldByName("DIL").asString());
}

void NactiPolozkyPorostu_db(TPorost& p, TOvr& module)
{
    Cursor& c = module["TB_Porost"].cursor();
    radek(p, c);
    p.SetPOR(c.fieldByName("POR").asString());
    // Missing columns clear their properties; the OLH column is written to OLH_98n.
    kopiruj(p, c,
            {{"PAS_OHR", "PAS_OHR"}, {"LES_OBL", "LES_OBL"}, {"KAT_SPEC", "KAT_SPEC"}, {"MAJ_KOD", "MAJ_KOD"},
             {"MAJ_DRUH", "MAJ_DRUH"}, {"SDR_POR", "SDR_POR"}, {"DRUH_POZ", "DRUH_POZ"}, {"OLH", "OLH_98n"}});
    // ZVL_STATUS goes through the setter into ZVL_STATUT and is read with fieldByName, so the
    // column is required.
    cteni::nastavZPole(p, "ZVL_STATUT", c.fieldByName("ZVL_STATUS"), Cteni::Setter, mapy::Prevod::Zadny);
    const int32_t u1 = c.fieldByName("ORG_UROVEN1").asInteger();
    const int32_t u2 = c.fieldByName("ORG_UROVEN2").asInteger();
    // A level list always creates, so equal levels give two.
    auto uroven = [&](int32_t code) {
        TOrg_UrovenMN* list = p.Org_UrovenMN();
        list->NovyPrvek(std::to_string(code));
        // The level number is set only when the list produced a current level, keyed by the
        // level's decimal text.
        if (auto* u = aktualni<TOrg_Uroven>(list)) u->ORG_UROVEN = code;
    };
    // The first level is added when either level is positive: u1 0 with u2 5 gives levels 0 and 5,
    // u1 3 with u2 0 gives only 3, and both 0 give none.
    if (u1 > 0 || u2 > 0) uroven(u1);
    if (u2 > 0) uroven(u2);
}

void NactiPolozkySkupiny_db(TPorostniSkupina& s, TOvr& module)
{
    Cursor& c = module["TB_SK"].cursor();
    radek(s, c);
    s.SetPSK(c.fieldByName("PSK").asString());
    kopiruj(s, c,
            {{"LES_URAD", "LES_URAD"}, {"KU_KOD", "KU_KOD"}, {"LT", "LT", Cteni::Setter}, {"SLT", "SLT"},
             {"PRIB_VZD", "PRIB_VZD"}, {"HOSP_TVAR", "HOSP_TVAR"}, {"TER_TYP", "TER_TYP"},
             {"Terenni_skupina", "Terenni_skupina"}, {"Uzivatel", "Uzivatel"}, {"HOSP_ZP", "HOSP_ZP"},
             {"PSK_P", "PSK_P"}, {"PSK_P0", "PSK_P0"}, {"PSK_V", "PSK_V"}, {"KVAL_P", "KVAL_P"},
             {"POT_VLAST", "POT_VLAST"}, {"SKUPPARC", "SKUPPARC"}, {"DAN", "DAN"}});
    // Only the first visible note row is taken; with no rows, PSK_TEXT is set empty rather than
    // left as it was.
    Cursor& pozn = module["TB_PS_POZN"].cursor();
    pozn.first();
    s.PSK_TEXT = pozn.eof() ? std::string() : pozn.fieldByName("Poznamka").asString();
}

namespace {

// Fills a storey's three proposal properties from the first row of one proposal view, with
// tretiSloupec naming the view column for the third; an empty view clears all three through the
// field route.
void navrhEtaze(TEtaz& e, Cursor& view, std::string_view p, std::string_view nal, std::string_view treti,
                std::string_view tretiSloupec)
{
    if (IsEmptyDataSet(view)) {
        cteni::vynuluj(e, p, Cteni::Pole);
        cteni::vynuluj(e, nal, Cteni::Pole);
        cteni::vynuluj(e, treti, Cteni::Pole);
        return;
    }
    view.first();
    kopiruj(e, view, {{"N_Plocha", p}, {"N_Nalehavost", nal}, {tretiSloupec, treti}});
}

} // namespace

void NactiPolozkyEtaze_db(TEtaz& e, TOvr& module)
{
    Cursor& c = module["TB_ETAZ"].cursor();
    radek(e, c);
    e.SetETAZ(c.fieldByName("ETAZ").asString());
    kopiruj(e, c,
            {{"HS", "HS"}, {"ETAZ_PP", "ETAZ_PP"}, {"ETAZ_PS", "ETAZ_PS"}, {"OBMYTI", "OBMYTI"},
             {"OBN_DOBA", "OBN_DOBA"}, {"POC_OBNOVY", "POC_OBNOVY"}, {"VEK", "VEK"}, {"ZAKM", "ZAKM"},
             {"Metoda_zjisteni_zasoby", "M_Z_ZASOBY"}, {"Rok_zjisteni_zasoby", "Rok_zjisteni_zasoby"},
             {"MZD", "MZDs"}, {"HOSP_TV", "HOSP_TV"}});
    // All three views follow one pattern: the third value is Pocet_Zasahu for TB_Pror and
    // TB_NAVRH, and Duvod for TB_TEZOB.
    navrhEtaze(e, module["TB_Pror"].cursor(), "PRO_P", "PRO_NAL", "PRO_POC", "Pocet_Zasahu");
    navrhEtaze(e, module["TB_NAVRH"].cursor(), "TV_P", "TV_NAL", "TV_POC", "Pocet_Zasahu");
    navrhEtaze(e, module["TB_TEZOB"].cursor(), "TO_P", "TO_NAL", "TO_DUVOD", "Duvod");
}

void NactiPolozkyZalesneni_db(TZalesneni& z, TOvr& module)
{
    // Any failure is reported with the element's designation; properties set before the throw keep
    // their values.
    try {
        Cursor& c = module["TB_ZAL"].cursor();
        z.RId = c.fieldByName("ID").asInteger();
        z.Vazba = c.fieldByName("Vazba").asInteger();
        z.SetZAL_DR(c.fieldByName("N_Zkratka_dreviny").asString());
        z.ZAL_DRUH = c.fieldByName("N_Druh_vykonu").asString();
        kopiruj(z, c, {{"N_Plocha", "ZAL_P"}});
    } catch (const std::exception&) {
        hlaseni(std::string("Chyba při načítání zalesnění : "_cz) + cele(z));
    }
}

void NactiPolozkyDreviny_db(TDrevina& d, TOvr& module)
{
    Cursor& c = module["TB_DR"].cursor();
    // The code is read outside the try so the proposal lookups below still have it when copying
    // the row fails.
    const std::string code = c.fieldByName("DR_ZKR").asString();
    try {
        radek(d, c);
        const std::string name = d.GetName();
        // The key setter renames the element, which is why the name is taken before it and put
        // back after it.
        d.SetDR_ZKR(code);
        d.SetName(name); // the species rule's name stays
        kopiruj(d, c,
                {{"ZAST", "ZAST"}, {"TLOUSTKA", "TLOUSTKA"}, {"VYSKA", "VYSKA"}, {"BON_A", "BON_A", Cteni::Setter},
                 {"ZAS_TAB_HA", "ZAS_TAB_HA", Cteni::Setter}, {"DR_ZAS_HA", "DR_ZAS_HA", Cteni::Setter},
                 {"DR_ZAS_CELK", "DR_ZAS_CEL", Cteni::Setter}, {"POCET_KMENU", "POCET_KMENU"},
                 {"VYCETNI_ZAKLADNA", "VYCETNI_ZAKLADNA"}, {"GEN_KLAS", "GEN_KLAS"}, {"VYB_STR", "VYB_STR"},
                 {"PUVOD_DR", "DR_PUVOD"}, {"IMISE", "IMISE", Cteni::Setter}, {"PROC_SOUS", "PROC_SOUS"},
                 {"DR_KVAL", "DR_KVAL"}, {"BON_R", "BON_R"}, {"Vi", "Vi"},
                 {"METODA_ZJISTENI_PRIRUSTU", "METODA_ZJISTENI_PRIRUSTU"}, {"DR_CBP", "DR_CBP"},
                 {"PLOCHA_DREVINY", "PLOCHA_DREVINY"}, {"ZPZADZAS", "ZPZADZAS"}});
    } catch (const std::exception&) {
        hlaseni(std::string("Chyba při načítání dřeviny : "_cz) + cele(d));
    }
    // The views are searched with the code as stored: the element's key is padded and would never match.
    try {
        Cursor& tv = module["TB_NAVRH"].cursor();
        // Values come from TB_NAVRH only when the view has rows and the search reports the code;
        // otherwise all four are cleared, three by setter and ZpZadTV by field.
        if (!IsEmptyDataSet(tv) && module.HledaniNavrhDreviny.Find(code, true)) {
            kopiruj(d, tv,
                    {{"N_Objem", "DR_TV", Cteni::Setter}, {"N_Procento", "N_ProcentoTV", Cteni::Setter},
                     {"N_ObjemHa", "N_ObjemHaTV", Cteni::Setter}, {"ZpZadTV", "ZpZadTV"}});
        } else {
            cteni::vynuluj(d, "DR_TV", Cteni::Setter);
            cteni::vynuluj(d, "N_ProcentoTV", Cteni::Setter);
            cteni::vynuluj(d, "N_ObjemHaTV", Cteni::Setter);
            cteni::vynuluj(d, "ZpZadTV", Cteni::Pole);
        }
    } catch (const std::exception&) {
        hlaseni(std::string("Chyba při načítání těžby výchovné : "_cz) + cele(d));
    }
    try {
        Cursor& to = module["TB_TEZOB"].cursor();
        bool nalezen = false;
        // An empty TB_TEZOB clears silently; a non-empty one that lacks the species is reported
        // before clearing.
        if (!IsEmptyDataSet(to)) {
            nalezen = module.HledaniTezbyDreviny.Find(code, true);
            if (!nalezen) hlaseni(cele(d) + std::string("chybí v TO dřevina . Zruš TO a navrhni jej znovu."_cz));
        }
        if (nalezen) {
            // Here the view's ZpZadTV column feeds ZpZadTO.
            kopiruj(d, to, {{"N_Objem", "DR_TO", Cteni::Setter}, {"ZpZadTV", "ZpZadTO"}});
        } else {
            cteni::vynuluj(d, "DR_TO", Cteni::Setter);
            cteni::vynuluj(d, "ZpZadTO", Cteni::Pole);
        }
        // DR_TVYB is zeroed whether or not the species was found.
        d.DR_TVYB = 0;
    } catch (const std::exception&) {
        hlaseni(std::string("Chyba při načítání těžby obnovní : "_cz) + cele(d));
    }
}

void NactiPolozkyPoskozeni_db(TPoskozeni& p, TOvr& module)
{
    try {
        Cursor& c = module["Tb_Poskoz"].cursor();
        // Damage rows carry no ID here, so RId is 0 and only the link, kind and degree are read.
        p.RId = 0;
        p.Vazba = c.fieldByName("Vazba").asInteger();
        p.SetPOSKOZ_D(c.fieldByName("Druh_poskozeni").asInteger());
        p.POSKOZ_R = c.fieldByName("Stupen_poskozeni").asInteger();
    } catch (const std::exception&) {
        hlaseni(std::string("Chyba při načítání poškození : "_cz) + cele(p));
    }
}

void NactiPolozkyKategorie_db(TKategorie1& k, TOvr& module)
{
    try {
        Cursor& c = module["TB_PREKRYV1"].cursor();
        radek(k, c);
        k.KATEGORIE = c.fieldByName("Ktg_str").asString();
    } catch (const std::exception&) {
        hlaseni(std::string("Chyba při načítání kategorie : "_cz) + cele(k));
    }
}

void NactiPolozkyBezlesi_db(TBezlesi& b, TOvr& module)
{
    try {
        Cursor& c = module["Tb_BZL"].cursor();
        radek(b, c);
        // Vyuziti goes to BZL_DRUH; like the other mapped columns, it is cleared when the table
        // lacks it.
        kopiruj(b, c,
                {{"KU_KOD", "KU_KOD"}, {"LES_URAD", "LES_URAD"}, {"BZL_P0", "BZL_P0"}, {"BZL_P", "BZL_P"},
                 {"BZL_V", "BZL_V"}, {"KVAL_P", "KVAL_P"}, {"BZL_VYUZ", "BZL_VYUZ"}, {"POT_VLAST", "POT_VLAST"},
                 {"SKUPPARC", "SKUPPARC"}, {"Vyuziti", "BZL_DRUH"}});
    } catch (const std::exception&) {
        hlaseni(std::string("Chyba při načítání bezlesí : "_cz) + cele(b));
    }
}

void NactiPolozkyJinehoPozemku_db(TJinyPozemek& j, TOvr& module)
{
    // The cursor is taken before the try so the category below is read even when the row copy
    // fails.
    Cursor& c = module["Tb_jine"].cursor();
    try {
        radek(j, c);
        kopiruj(j, c,
                {{"JP_PUPFL", "JP_PUPFL"}, {"KU_KOD", "KU_KOD"}, {"LES_URAD", "LES_URAD"}, {"JP_P0", "JP_P0"},
                 {"JP_P", "JP_P"}, {"JP_V", "JP_V"}, {"KVAL_P", "KVAL_P"}, {"DRUH_POZ", "DRUH_POZ"},
                 {"JP_VYUZ", "JP_VYUZ"}, {"POT_VLAST", "POT_VLAST"}, {"SKUPPARC", "SKUPPARC"},
                 {"Vyuziti", "JP_DRUH"}});
    } catch (const std::exception&) {
        hlaseni(std::string("Chyba při načítání jiného pozemku : "_cz) + cele(j));
    }
    Field* kategorie = c.findField("Kategorie");
    // A table without Kategorie gives an empty category string.
    j.Kategorie1MN()->SetNovaKategorieVcetnePrekryvu(kategorie ? kategorie->asString() : std::string());
}

void NactiPolozkyOstatni_db(TOstatni& o, TOvr& module)
{
    try {
        Cursor& c = module["Tb_OST"].cursor();
        radek(o, c);
        // Here Vyuziti goes to OP_DRUH.
        kopiruj(o, c,
                {{"KU_KOD", "KU_KOD"}, {"LES_URAD", "LES_URAD"}, {"OST_P0", "OST_P0"}, {"OST_P", "OST_P"},
                 {"OST_V", "OST_V"}, {"KVAL_P", "KVAL_P"}, {"DRUH_POZ", "DRUH_POZ"}, {"OST_VYUZ", "OST_VYUZ"},
                 {"POT_VLAST", "POT_VLAST"}, {"SKUPPARC", "SKUPPARC"}, {"Vyuziti", "OP_DRUH"}});
    } catch (const std::exception&) {
        hlaseni(std::string("Chyba při načítání ostatní plochy : "_cz) + cele(o));
    }
}

namespace {

// Places one TB_DR row in the storey by its trimmed, normalised code. A refused code makes the
// existing species of that name current. If that species holds the whole stand (PROC_SOUS 100), it
// is renamed "<prefix> <code>s DREV" and the code is offered again. A row holding a 100 share
// itself is offered as the trimmed raw code plus "s". Example: SM at 100 then SM at 40 renames the
// first, and the second takes SM. SM at 40 then SM at 100 gives SM and SMs.
void nactiDrevinu(TEtaz& e, TOvr& module, Cursor& c)
{
    const std::string raw = c.fieldByName("DR_ZKR").asString();
    const std::string key = mat1::DrZkrNormalized(cteni::orizni(raw));
    TDrevinaMN* list = e.DrevinaMN();
    list->NovyPrvek(key);
    if (!aktualni<TDrevina>(list)) {
        list->SetJmenoAktualnihoPrvku(key);
        if (auto* first = aktualni<TDrevina>(list); first && first->PROC_SOUS == 100) {
            first->SetName(list->PredponaName + " " + key + "s DREV");
            list->NovyPrvek(key);
        }
        if (c.fieldByName("PROC_SOUS").asInteger() == 100) list->NovyPrvek(cteni::orizni(raw) + "s");
    }
    TDrevina* d = aktualni<TDrevina>(list);
    // If no element is current after the rules, the row is a duplicate, and its species and damage
    // rows are not read.
    if (!d) {
        hlaseni(cele(e) + std::string(" vyskytuje se duplicitní drevina."_cz));
        return;
    }
    NactiPolozkyDreviny_db(*d, module);
    // Damage rows are keyed by the decimal text of their kind; a repeated kind is reported and not
    // read.
    kazdyRadek(module, "Tb_Poskoz", [&](Cursor& p) {
        const std::string druh = std::to_string(p.fieldByName("Druh_poskozeni").asInteger());
        TPoskozeniMN* poskozeni = d->PoskozeniMN();
        poskozeni->NovyPrvek(druh);
        if (auto* x = aktualni<TPoskozeni>(poskozeni))
            NactiPolozkyPoskozeni_db(*x, module);
        else
            hlaseni(cele(*d) + std::string(" vyskytuje se duplicitní označení poškození."_cz));
    });
}

// Reads the group's storeys; each storey's afforestation rows are read before its species, and all
// of a storey's species before the next storey.
void nactiEtaze(TPorostniSkupina& s, TOvr& module)
{
    kazdyRadek(module, "TB_ETAZ", [&](Cursor& c) {
        // Called for each storey row before NactiPolozkyEtaze_db reads that storey's proposal
        // views.
        module.SetProposalRanges();
        const std::string key = c.fieldByName("ETAZ").asString();
        TEtazMN* list = s.EtazMN();
        list->NovyPrvek(key);
        auto* e = aktualni<TEtaz>(list);
        if (!e) {
            // A repeated storey would be read into no storey: it is reported and left out with its rows.
            hlaseni(cele(s) + key + std::string(" vyskytuje se duplicitní označení etáže."_cz));
            return;
        }
        NactiPolozkyEtaze_db(*e, module);
        kazdyRadek(module, "TB_ZAL", [&](Cursor& z) {
            // Named as the key setter will name it, so that a code written in another case or without its blanks
            // is found as the repeat it is.
            const std::string druh = mat1::DrZkrNormalized(cteni::orizni(z.fieldByName("N_Zkratka_dreviny").asString()));
            TZalesneniMN* zal = e->ZalesneniMN();
            zal->NovyPrvek(druh);
            if (auto* x = aktualni<TZalesneni>(zal))
                NactiPolozkyZalesneni_db(*x, module);
            else
                hlaseni(cele(*e) + std::string(" vyskytuje se duplicitní drevina k zalesnění."_cz));
        });
        kazdyRadek(module, "TB_DR", [&](Cursor& d) { nactiDrevinu(*e, module, d); });
    });
}

void nactiPorost(TPorost& p, TOvr& module)
{
    // Each note row becomes one line of the stand text.
    kazdyRadek(module, "TB_POR_POZN", [&](Cursor& c) {
        p.GetPOR_TEXT()->Lines.push_back(c.fieldByName("POZNAMKA").asString());
    });
    {
        Cursor& c = module["TB_PREKRYV1"].cursor();
        for (c.first(); !c.eof(); c.next()) {
            const std::string key = c.fieldByName("Ktg_str").asString();
            TKategorie1MN* list = p.Kategorie1MN();
            list->NovyPrvek(key);
            auto* k = aktualni<TKategorie1>(list);
            if (!k) {
                hlaseni(cele(p) + " KTG:\"" + key +
                        std::string("\" vyskytuje se duplicitní označení kategorie v překryvu."_cz));
                // A duplicate ends the category read, so rows after it are not taken.
                break;
            }
            NactiPolozkyKategorie_db(*k, module);
        }
    }
    kazdyRadek(module, "Tb_BZL", [&](Cursor& c) {
        // Plot number 0 is reported and skipped.
        const int32_t number = c.fieldByName("BZL").asInteger();
        if (number == 0) {
            hlaseni(cele(p) + std::string(" vyskytuje se chybné označení bezlesi."_cz));
            return;
        }
        TBezlesiMN* list = p.BezlesiMN();
        std::string key = std::to_string(number);
        // Example: a third row numbered 5 finds "5" and "5a" taken and becomes "5b".
        list->NovyPrvek(key);
        // The suffix runs out after the last byte: a plot repeated further is left out.
        for (int suffix = 'a'; !aktualni<TBezlesi>(list) && suffix <= 255; ++suffix) {
            key = std::to_string(number) + static_cast<char>(suffix);
            list->NovyPrvek(key);
        }
        auto* b = aktualni<TBezlesi>(list);
        if (!b) return;
        // The key setter would rename a lettered plot back to its bare number, which another plot holds.
        if (key == std::to_string(number))
            b->SetBZL(number);
        else
            b->BZL = number;
        NactiPolozkyBezlesi_db(*b, module);
    });
    kazdyRadek(module, "TB_SK", [&](Cursor& c) {
        // Each group is read whole, storeys included, before the next group row.
        const std::string key = c.fieldByName("PSK").asString();
        TPorostniSkupinaMN* list = p.PorostniSkupinaMN();
        list->NovyPrvek(key);
        auto* s = aktualni<TPorostniSkupina>(list);
        if (!s) {
            hlaseni(cele(p) + std::string(" vyskytuje se duplicitní označení porostní skupiny."_cz));
            return;
        }
        NactiPolozkySkupiny_db(*s, module);
        nactiEtaze(*s, module);
    });
}

// Frees a half-built compartment through destroy() when a load throws; release() hands a finished
// one to the caller.
struct ElementDeleter {
    void operator()(TElement* e) const { destroy(e); }
};

} // namespace

TOddeleni* NactiOddeleni_db(TOvr& module, mat1::StatusTarget* status)
{
    // Held for the whole load, including every nested reader below.
    forest::BarkSwitchOff bark;
    Cursor& oddeleni = module["TB_ODD"].cursor();
    // Returns null for an empty TB_ODD or one already at eof; otherwise the current row is the
    // compartment that is read.
    if (oddeleni.isEmpty() || oddeleni.eof()) return nullptr;
    stav(status, "V NactiOddeleni_db ");
    std::unique_ptr<TOddeleni, ElementDeleter> odd(new TOddeleni());
    NactiPolozkyOddeleni_db(*odd, module);
    stav(status, "Za NactiPolozkyOddeleni_db " + std::to_string(odd->ODD));
    kazdyRadek(module, "TB_DL", [&](Cursor& c) {
        TDilecMN* dilce = odd->DilecMN();
        dilce->NovyPrvek(c.fieldByName("DIL").asString());
        auto* dil = aktualni<TDilec>(dilce);
        if (!dil) return; // a repeated letter: left out with everything under it
        NactiPolozkyDilce_db(*dil, module);
        stav(status, "Za NactiPolozkyDilce_db " + cele(*dil));
        // Stands are read per part, and each stand's contents are read in full before the next
        // stand row.
        kazdyRadek(module, "TB_Porost", [&](Cursor& pc) {
            TPorostMN* porosty = dil->PorostMN();
            porosty->NovyPrvek(pc.fieldByName("POR").asString());
            auto* p = aktualni<TPorost>(porosty);
            if (!p) {
                hlaseni(cele(*dil) + std::string(" vyskytuje se duplicitní označení porostu."_cz));
                return;
            }
            NactiPolozkyPorostu_db(*p, module);
            stav(status, "Za NactiPolozkyPorostu_db " + cele(*dil));
            nactiPorost(*p, module);
        });
    });
    // The walk left these cursors at eof; they are put back on their first rows before other land
    // and other areas are read.
    module["TB_DL"].cursor().first();
    module["TB_Porost"].cursor().first();
    odd->NastavAktualniNaPrvni();
    // Other land and other areas go only into the first part's first stand; if there is no stand
    // there, they are not read.
    TPorost* s = nullptr;
    if (TDilec* dil = aktualni<TDilec>(odd->DilecMN())) s = aktualni<TPorost>(dil->PorostMN());
    if (s) {
        kazdyRadek(module, "Tb_jine", [&](Cursor& c) {
            TJinyPozemekMN* list = s->JinyPozemekMN();
            const int32_t jp = c.fieldByName("JP").asInteger();
            // Each row makes a new element named "<prefix> <JP>", so repeated JP numbers are kept
            // side by side; other areas below go through NovyPrvek, which drops a repeat.
            list->NovyPrvekVzdy(list->PredponaName + " " + std::to_string(jp));
            auto* j = aktualni<TJinyPozemek>(list);
            if (!j) return;
            j->SetJP(jp);
            stav(status, "Za jinypozemek " + cele(*j));
            NactiPolozkyJinehoPozemku_db(*j, module);
        });
        kazdyRadek(module, "Tb_OST", [&](Cursor& c) {
            stav(status, "Pred ostatni ");
            TOstatniMN* list = s->OstatniMN();
            const int32_t ost = c.fieldByName("OST").asInteger();
            list->NovyPrvek(std::to_string(ost));
            auto* o = aktualni<TOstatni>(list);
            if (!o) return; // a repeated number is left out without a word
            o->SetOST(ost);
            stav(status, "Za Ostatni " + cele(*o));
            NactiPolozkyOstatni_db(*o, module);
        });
    }
    return odd.release();
}

// Finds the compartment whose ODD reads as number within the unit of TB_LHC's current row, then
// reads it with no status target. Returns null when TB_LHC is empty, no row matches, or the read
// finds nothing.
TOddeleni* NajdiANactiOddeleni_db(std::string_view number, TOvr& module)
{
    Cursor& lhc = module["TB_LHC"].cursor();
    if (lhc.isEmpty()) return nullptr;
    const int64_t unit = lhc.fieldByName("ID").asLargeInt();
    Cursor& c = module["TB_ODD"].cursor();
    // The table is keyed on VAZBA, then ODD: the compartment's row is the unit's row whose number reads as the text.
    for (c.first(); !c.eof(); c.next()) {
        if (c.fieldByName("VAZBA").asLargeInt() != unit) continue;
        // The match is on decimal text: "12" finds ODD 12 but "012" finds nothing. The cursor
        // stays on the matching row, which NactiOddeleni_db then reads.
        if (std::to_string(c.fieldByName("ODD").asInteger()) == number) return NactiOddeleni_db(module);
    }
    return nullptr;
}

} // namespace lhp::datasources
