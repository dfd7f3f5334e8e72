// The plan database's unit list, login, header and compartment reader.
#include "datasources_oracle/DtbLes.h"

#include "Radky.h"

#include "codelists/mat1.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "forest_base/ELesObec.h"
#include "framework/U_props.h"
#include "framework/reflect.h"
#include "platform/cz.h"
#include "platform/notifier.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace lhp::oracle {

using namespace lhp::literals;

namespace {

// A function-local static holds the installed dialogs; oracleDialogy, setOracleDialogy and
// ScopedOracleDialogy all read and write this one pointer, which stays null until something
// installs dialogs.
OracleDialogy*& dialogySlot()
{
    static OracleDialogy* dialogs = nullptr;
    return dialogs;
}

} // namespace

OracleDialogy& oracleDialogy()
{
    // With nothing installed, every server-database dialog call raises here instead of
    // dereferencing null.
    if (!dialogySlot()) {
        throw std::logic_error("no server-database dialogs installed");
    }
    return *dialogySlot();
}

void setOracleDialogy(OracleDialogy* dialogs)
{
    dialogySlot() = dialogs;
}

// The guard remembers whatever was installed before it and restores that in its destructor, so
// nested guards unwind in reverse order and a test's script leaves with its scope.
ScopedOracleDialogy::ScopedOracleDialogy(OracleDialogy& dialogs) : previous_(dialogySlot())
{
    dialogySlot() = &dialogs;
}

ScopedOracleDialogy::~ScopedOracleDialogy()
{
    dialogySlot() = previous_;
}

// A key that parses completely as a 64-bit integer is bound as a number and anything else is bound
// as the text itself. For example, "42" gives 42 and "-7" gives -7, while "42a", " 42", an
// out-of-range value and the empty text stay text.
sql::Value detail::cisloNeboText(const std::string& text)
{
    std::int64_t n = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    const auto r = std::from_chars(b, e, n);
    // Requiring r.ptr == e rejects a numeric prefix followed by other characters. The empty check
    // keeps "" as text.
    if (r.ec == std::errc() && r.ptr == e && !text.empty()) {
        return n;
    }
    return text;
}

// ---------------------------------------------------------------------------------------------------------------
// The form

namespace {

// These are the stored parameters of the list's connection; PrihlasDoDatabaze replaces them with
// the login dialog's user and password before it connects.
const std::vector<std::string> kUlozeneParametry = {"SQLPASSTHRU MODE=SHARED NOAUTOCOMMIT", "USER NAME=LHP",
                                                   "PASSWORD=ruv"};

} // namespace

// Every query of the form runs on LHP_DATABASE. NOVA_DATABASE gets none here, so any work on it
// needs its own query objects.
TFU_DTB_LES::TFU_DTB_LES()
    : LHP_DATABASE("LHP_ORAC", "LHP", kUlozeneParametry),
      NOVA_DATABASE("LHP_NOVA", ""),
      QuLHC(LHP_DATABASE),
      QuNact(LHP_DATABASE),
      QuPorost(LHP_DATABASE),
      QuPorost_Skup(LHP_DATABASE),
      QuPrekryv(LHP_DATABASE),
      QuBezlesi(LHP_DATABASE),
      QuJine_Poz(LHP_DATABASE),
      QuEtaz(LHP_DATABASE),
      QuDrevina(LHP_DATABASE),
      QuSkody(LHP_DATABASE),
      QuDrev_Zales(LHP_DATABASE),
      Query1(LHP_DATABASE),
      Query2(LHP_DATABASE)
{
    // The list is ordered by code, then by ID. NastavNaLHC's forward walk depends on this order to
    // stop at the right row.
    QuLHC.setStatement(sql::Statement::ofLines({"select * from LHC", "order by LHC_KOD , LHC_KOD_ID"}));
}

TFU_DTB_LES::~TFU_DTB_LES()
{
    try {
        // The open transaction is committed before disconnecting, so the form's work on the list's
        // database is kept when the form goes.
        if (LHP_DATABASE.inTransaction()) {
            status("Zavíráni tabulky commit"_cz.data());
            LHP_DATABASE.commit();
        }
        LHP_DATABASE.disconnect();
        status("Tabulky zavřeny"_cz.data());
    } catch (const std::exception& e) {
        // a destructor reports instead of throwing: the unit frees the form on every path
        notifier().showMessage(MessageKind::Error, e.what());
    }
}

// Progress texts follow whatever Status points at when they are written, either the form's own
// edit or the unit's target.
void TFU_DTB_LES::status(const std::string& text)
{
    mat1::ShowStatusText(text, Status);
}

bool TFU_DTB_LES::PrihlasDoDatabaze(sql::Connection& database, const std::string& userName,
                                    const std::string& alias)
{
    // A live connection answers true without showing the login dialog.
    if (database.connected()) {
        return true;
    }
    Prihlaseni data;
    data.userName = userName;
    data.alias = alias;
    for (;;) {
        // The flag is reset on each pass, so a dialog that closes without setting it counts as
        // "Storno" and ends the loop.
        data.ok = false;
        oracleDialogy().prihlaseni(data);
        if (!data.ok) {
            break;
        }
        // The dialog's alias and login replace the connection's, and `data` keeps them, so after a
        // failed attempt the dialog opens again with what the user last entered.
        database.setAlias(data.alias);
        database.setParams({"SQLPASSTHRU MODE=SHARED NOAUTOCOMMIT", "USER NAME=" + data.userName,
                            "PASSWORD=" + data.password});
        try {
            // Only sql::Error is turned into a message and another try; any other exception leaves
            // the method.
            database.connect();
        } catch (const sql::Error& e) {
            notifier().showMessage(MessageKind::Error, e.what());
        }
        if (database.connected()) {
            break;
        }
        notifier().showMessage(MessageKind::Information, "Databázi nelze připojit. Zkuste to znovu."_cz);
    }
    // The answer is the connection's state, not the last dialog result, so "Storno" after failed
    // attempts gives false.
    return database.connected();
}

void TFU_DTB_LES::OtevriSeznamLHC()
{
    // The login dialog starts with user and alias "LHP". Refusing it leaves the list closed after
    // the message.
    if (!PrihlasDoDatabaze(LHP_DATABASE, "LHP", "LHP")) {
        notifier().showMessage(MessageKind::Information, "Databáze LHC nebude otevřena."_cz);
        return;
    }
    status("Přihašení do databáze"_cz.data());
    // The transaction starts before the list opens, so later edits from this form fall inside it
    // until the user ends it or the destructor commits.
    LHP_DATABASE.startTransaction();
    status("Otvírám tabulku QuLHC"_cz.data());
    QuLHC.open();
    // Grid size is derived only for a shown window. For example, Width 800, Height 600 and GridTop
    // 50 give GridWidth 760 and GridHeight 470.
    if (Visible) {
        GridWidth = Width - 40;
        GridHeight = Height - GridTop - 80;
        status("Tabulka LHC nastavena."_cz.data());
    }
}

void TFU_DTB_LES::NastavNaLHC(int32_t lhcKod, int32_t lhcKodId)
{
    // The grid is hidden while the list is reopened and walked, and shown again at the end.
    GridVisible = false;
    // Reopening puts the walk on the first row, whatever row the list was on before.
    QuLHC.close();
    QuLHC.open();
    int moved = 0;
    // The first loop skips rows with a smaller code. The inner loop only runs when a row of
    // exactly that code exists.
    while (!QuLHC.eof() && QuLHC.asInteger("LHC_KOD") < lhcKod) {
        QuLHC.next();
        ++moved;
    }
    if (!QuLHC.eof() && QuLHC.asInteger("LHC_KOD") == lhcKod) {
        while (!QuLHC.eof() && QuLHC.asInteger("LHC_KOD_ID") < lhcKodId) {
            QuLHC.next();
            ++moved;
        }
    }
    // Walking past the end reopens the list and steps one row fewer. For example, in
    // (1,1),(1,2),(3,1) the key (5,1) moves 3 to the end, then steps 2 to land on (3,1).
    if (QuLHC.eof() && moved > 0) {
        // Moving past the last row leaves the list on that row, as a list that reached its end shows it.
        QuLHC.open();
        for (int i = 1; i < moved; ++i) {
            QuLHC.next();
        }
    }
    GridVisible = true;
}

// ---------------------------------------------------------------------------------------------------------------
// Header and compartment

void NactiHlavickuLHC(TLHC& lhc, sql::Query& query, const std::string& lhcKod, const std::string& lhcKodId)
{
    // The query is closed before its statement is replaced. Each key is bound as cisloNeboText
    // reads it, and its text is kept for the composed statement.
    query.close();
    sql::Statement s = sql::Statement::ofLines({"select * from LHC "});
    s.newLine()
        .add("where (LHC_KOD=")
        .value(detail::cisloNeboText(lhcKod), lhcKod)
        .add(")and(LHC_KOD_ID=")
        .value(detail::cisloNeboText(lhcKodId), lhcKodId)
        .add(")");
    query.setStatement(std::move(s));
    query.open();
    // Values come from the query's current row after opening, which is the first row the server
    // returns.
    lhc.LHC_KOD = query.asInteger("LHC_KOD");
    lhc.LHC_KOD_ID = query.asInteger("LHC_KOD_ID");
    lhc.LHP_OD = query.asString("LHP_OD");
    lhc.LHP_DO = query.asString("LHP_DO");
    lhc.LHC_NAZ = query.asString("LHC_NAZ");
    lhc.ETAT_TO = query.asInteger("ETAT_TO");
    // ETAT_TV is derived as ETAT_TC minus ETAT_TO, so TC 1200 and TO 800 give 400.
    lhc.ETAT_TV = query.asInteger("ETAT_TC") - query.asInteger("ETAT_TO");
}

namespace {

using namespace radky;

// The condition lines of the child tables: numbers and texts as the elements hold them, every value bound.
struct Podminka {
    // The unit key is kept as the caller's texts; ODD and ODD_ID as numbers; part, stand, group,
    // storey and species codes as the elements' texts.
    std::string lhcKod, lhcKodId;
    int32_t odd = 0;
    int32_t oddId = 0;
    std::string dil, por, psk, etaz, drZkr;

    // The condition reaches down to one stand. Each deeper level below calls the one above it and
    // appends its own column, so a species condition holds all nine columns.
    void stand(sql::Statement& s) const
    {
        s.add("where (LHC_KOD=")
            .value(detail::cisloNeboText(lhcKod), lhcKod)
            .add(")and(LHC_KOD_ID=")
            .value(detail::cisloNeboText(lhcKodId), lhcKodId)
            .add(")and(ODD=")
            .value(std::int64_t{odd})
            .add(")and(ODD_ID=")
            .value(std::int64_t{oddId})
            .add(")and(DIL=")
            .value(dil)
            .add(")and(POR=")
            .value(por)
            .add(")");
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
        s.add("and(DR_ZKR=").value(drZkr).add(")");
    }
};

// A text value's literal form carries its apostrophes, so the composed text reads as the program writes it while
// the statement that runs has a bare "?" in its place.
sql::Statement radky(std::string_view firstLine, const Podminka& p, void (Podminka::*cond)(sql::Statement&) const)
{
    // The first line is the table's select, and the condition starts on a new line under it.
    sql::Statement s = sql::Statement::ofLines({firstLine});
    s.newLine();
    (p.*cond)(s);
    return s;
}

// These are the three organisation-level columns, which orgUrovne reads as whole numbers.
const std::string_view kOrgUrovne[3] = {"OR_UR1_KOD", "OR_UR2_KOD", "OR_UR3_KOD"};

void ctiPorost(TDilec& dil, TPorost& p, const sql::Query& q)
{
    // The part's DIL is set from each stand row, so the part takes the value of the row read last.
    dil.SetDIL(q.asString("DIL"));
    p.SetPOR(q.asString("POR"));
    nastavVse(p, q,
              {{"MAJ_KOD", "MAJ_KOD"}, {"LES_OBL", "LES_OBL", Jak::Text, true}, {"PAS_OHR", "PAS_OHR"},
               {"OLH", "OLH_98n"}});
    orgUrovne(p, q, kOrgUrovne, Jak::Cele);
    nastavVse(p, q, {{"HIST_ROZD", "HIST_ROZD"}});
    // POR_TEXT is appended as one more line to the stand's text list, not written over it.
    p.GetPOR_TEXT()->Lines.push_back(q.asString("POR_TEXT"));
    nastavVse(p, q,
              {{"HIST_LHC", "HIST_LHC", Jak::Cele}, {"HIST_LHPOD", "HIST_LHPOD"}, {"KATEG_ST", "KATEG_ST"},
               {"DRUH_UZIV_ST", "DRUH_UZIV_ST", Jak::Cele}, {"TER_SK_POR_ST", "TER_SK_POR_ST"}});
}

void ctiSkupinu(TPorostniSkupina& s, const sql::Query& q)
{
    // Each pair maps a column to an element property, sometimes under another name, such as PSK_P0
    // to Plocha0 and PSK_V to Vymera.
    nastavVse(s, q,
              {{"PSK", "PSK", Jak::Text, true}, {"KVAL_P", "KVAL_P", Jak::Cele},
               {"LES_URAD", "LES_URAD", Jak::Cele, true}, {"SLT", "SLT"}, {"TER_TYP", "TER_TYP"},
               {"PSK_P0", "Plocha0", Jak::Realne}, {"PSK_V", "Vymera", Jak::Realne},
               {"PSK_P", "PSK_P", Jak::Realne, true}, {"LT", "LT", Jak::Text, true},
               {"PRIB_VZD", "PRIB_VZD", Jak::Cele}, {"PSK_TEXT", "PSK_TEXT"}});
}

void ctiEtaz(TEtaz& e, const sql::Query& q)
{
    nastavVse(e, q,
              {{"ETAZ", "ETAZ", Jak::Text, true}, {"HOSP_TV", "HOSP_TV"}, {"ETAZ_PS", "ETAZ_PS", Jak::Realne},
               {"ETAZ_PP", "ETAZ_PP", Jak::Realne}, {"VEK", "VEK", Jak::Cele}, {"ZAKM", "ZAKM", Jak::Cele},
               {"HS", "HS", Jak::Cele}, {"OBMYTI", "OBMYTI", Jak::Cele}, {"OBN_DOBA", "OBN_DOBA", Jak::Cele},
               {"PRO_P", "PRO_P", Jak::Realne}, {"PRO_NAL", "PRO_NAL", Jak::Cele},
               {"PRO_POC", "PRO_POC", Jak::Cele}, {"TV_P", "TV_P", Jak::Realne}, {"TV_NAL", "TV_NAL", Jak::Cele},
               {"TV_POC", "TV_POC", Jak::Cele}, {"TO_P", "TO_P", Jak::Realne}, {"TO_DUVOD", "TO_DUVOD"},
               {"TO_NAL", "TO_NAL"}, {"TVYB_P", "TVYB_P", Jak::Realne}, {"TVYB_NAL", "TVYB_NAL"},
               {"ZP_TEZ_ST", "ZP_TEZ_ST", Jak::Cele}, {"TER_TYP_ST", "TER_TYP_ST", Jak::Cele},
               {"NALEH_ST", "NALEH_ST", Jak::Cele}});
}

void ctiDrevinu(TDrevina& d, const sql::Query& q)
{
    // OBJ_SOUSI is read into PROC_SOUS.
    nastavVse(d, q,
              {{"DR_ZKR", "DR_ZKR", Jak::Text, true}, {"DR_PUVOD", "DR_PUVOD"}, {"IMISE", "IMISE", Jak::Text, true},
               {"GEN_KLAS", "GEN_KLAS"}, {"VYB_STR", "VYB_STR"}, {"ZAST", "ZAST", Jak::Cele},
               {"VYSKA", "VYSKA", Jak::Cele}, {"TLOUSTKA", "TLOUSTKA", Jak::Cele}, {"BON_R", "BON_R", Jak::Cele},
               {"BON_A", "BON_A", Jak::Cele, true}, {"DR_ZAS_HA", "DR_ZAS_HA", Jak::Cele, true},
               {"DR_ZAS_CEL", "DR_ZAS_CEL", Jak::Cele, true}, {"DR_KVAL", "DR_KVAL"},
               {"DR_TV", "DR_TV", Jak::Cele, true}, {"DR_TO", "DR_TO", Jak::Cele, true},
               {"OBJ_SOUSI", "PROC_SOUS", Jak::Cele}});
}

void ctiStromEtaze(TFU_DTB_LES& f, TEtaz& e, Podminka p)
{
    // `p` is taken by value, so adding the storey code leaves the caller's group condition as it
    // was.
    p.etaz = e.ETAZ;
    kazdyRadek(f.QuDrevina, radky("select * from DREVINA ", p, &Podminka::storey), [&](const sql::Query& q) {
        TDrevinaMN* list = e.DrevinaMN();
        // The species row finds or creates its element by DR_ZKR. A row whose element can't be
        // made current is skipped, together with its damages.
        list->NovyNeboAktualniPrvek(q.asString("DR_ZKR"));
        auto* d = aktualni<TDrevina>(list);
        if (!d) {
            return;
        }
        ctiDrevinu(*d, q);
        // The damage rows carry the species row's own code: the element's code reads otherwise once the species
        // is wholly dry (PROC_SOUS 100 answers "SOJ"/"SOL").
        Podminka pd = p;
        pd.drZkr = q.asString("DR_ZKR");
        // the species' damages need their own query object: the species query is still being read
        sql::Statement s = radky("select * from SKODY ", pd, &Podminka::species);
        kazdyRadek(f.QuSkody, std::move(s), [&](const sql::Query& k) {
            TPoskozeniMN* pl = d->PoskozeniMN();
            // Damages are keyed by the POSKOZ_D number written as text.
            pl->NovyNeboAktualniPrvek(std::to_string(k.asInteger("POSKOZ_D")));
            if (auto* x = aktualni<TPoskozeni>(pl)) {
                nastavVse(*x, k,
                          {{"POSKOZ_D", "POSKOZ_D", Jak::Cele, true}, {"POSKOZ_R", "POSKOZ_R", Jak::Cele},
                           {"POSKOZ_ST", "POSKOZ_ST", Jak::Cele}});
            }
        });
    });
    // Afforestation rows are read after all species rows, on their own query, with the same storey
    // condition.
    kazdyRadek(f.QuDrev_Zales, radky("select * from DREV_ZALES", p, &Podminka::storey), [&](const sql::Query& q) {
        TZalesneniMN* list = e.ZalesneniMN();
        list->NovyNeboAktualniPrvek(q.asString("ZAL_DR"));
        if (auto* z = aktualni<TZalesneni>(list)) {
            nastavVse(*z, q,
                      {{"ZAL_DR", "ZAL_DR", Jak::Text, true}, {"ZAL_DRUH", "ZAL_DRUH"},
                       {"ZAL_DR_P", "ZAL_DR_P", Jak::Cele}, {"ZAL_P", "ZAL_P", Jak::Realne, true}});
        }
    });
}

void ctiStromPorostu(TFU_DTB_LES& f, TPorost& p, const Podminka& pp, mat1::StatusTarget* status)
{
    // The stand's tree is read level by level: groups, with their storeys and species nested
    // inside, then overlap categories, non-forest land and other land, each with the stand's
    // condition. Each nested level uses its own query object because the level above is still
    // being read.
    kazdyRadek(f.QuPorost_Skup, radky("select * from POROST_SKUP ", pp, &Podminka::stand), [&](const sql::Query& q) {
        mat1::ShowStatusText("Před načtením porostní skupiny "_cz, status);
        TPorostniSkupinaMN* list = p.PorostniSkupinaMN();
        list->NovyNeboAktualniPrvek(q.asString("PSK"));
        auto* s = aktualni<TPorostniSkupina>(list);
        if (!s) {
            return;
        }
        ctiSkupinu(*s, q);
        // A copy of the condition gains the group code, and the storeys inside this group are
        // selected with it.
        Podminka pg = pp;
        pg.psk = s->PSK;
        kazdyRadek(f.QuEtaz, radky("select * from ETAZ ", pg, &Podminka::group), [&](const sql::Query& e) {
            mat1::ShowStatusText("pred načtením etáže "_cz, status);
            TEtazMN* etaze = s->EtazMN();
            etaze->NovyNeboAktualniPrvek(e.asString("ETAZ"));
            auto* et = aktualni<TEtaz>(etaze);
            if (!et) {
                return;
            }
            ctiEtaz(*et, e);
            ctiStromEtaze(f, *et, pg);
            // The status text is built through a callback, so the element's text is only composed
            // when stav uses it.
            stav(status, [&] { return std::string("načtena etáž "_cz) + cele(*et); });
        });
        stav(status, [&] { return std::string("načtena porostní skupina "_cz) + cele(*s); });
    });
    kazdyRadek(f.QuPrekryv, radky("select * from PREKRYV ", pp, &Podminka::stand), [&](const sql::Query& q) {
        mat1::ShowStatusText("Před načtením kategorie "_cz, status);
        TKategorie1MN* list = p.Kategorie1MN();
        list->NovyNeboAktualniPrvek(q.asString("KATEGORIE"));
        if (auto* k = aktualni<TKategorie1>(list)) {
            nastavVse(*k, q, {{"KATEGORIE", "KATEGORIE"}});
            stav(status, [&] { return std::string("načtena kategorie "_cz) + cele(*k); });
        }
    });
    kazdyRadek(f.QuBezlesi, radky("select * from BEZLESI ", pp, &Podminka::stand), [&](const sql::Query& q) {
        mat1::ShowStatusText("Před načtením bezlesi "_cz, status);
        TBezlesiMN* list = p.BezlesiMN();
        list->NovyNeboAktualniPrvek(std::to_string(q.asInteger("BZL")));
        if (auto* b = aktualni<TBezlesi>(list)) {
            nastavVse(*b, q,
                      {{"BZL", "BZL", Jak::Cele, true}, {"KVAL_P", "KVAL_P", Jak::Cele},
                       {"KU_KOD", "KU_KOD", Jak::Cele, true}, {"BZL_P0", "Plocha0", Jak::Realne},
                       {"BZL_V", "Vymera", Jak::Realne}, {"BZL_P", "BZL_P", Jak::Realne}, {"BZL_DRUH", "BZL_DRUH"},
                       {"BZL_VYUZ", "BZL_VYUZ"}});
            stav(status, [&] { return std::string("načteno bezlesí "_cz) + cele(*b); });
        }
    });
    kazdyRadek(f.QuJine_Poz, radky("select * from JINE_POZ ", pp, &Podminka::stand), [&](const sql::Query& q) {
        mat1::ShowStatusText("Před načtením jiných pozemků "_cz, status);
        TJinyPozemekMN* list = p.JinyPozemekMN();
        list->NovyNeboAktualniPrvek(std::to_string(q.asInteger("JP")));
        if (auto* j = aktualni<TJinyPozemek>(list)) {
            nastavVse(*j, q,
                      {{"JP", "JP", Jak::Cele, true}, {"KU_KOD", "KU_KOD", Jak::Cele, true},
                       {"KVAL_P", "KVAL_P", Jak::Cele}, {"DRUH_POZ", "DRUH_POZ"},
                       {"LES_URAD", "LES_URAD", Jak::Cele, true}, {"JP_P0", "Plocha0", Jak::Realne},
                       {"JP_V", "Vymera", Jak::Realne}, {"JP_P", "JP_P", Jak::Realne}, {"JP_DRUH", "JP_DRUH"},
                       {"JP_VYUZ", "JP_VYUZ"}});
            stav(status, [&] { return std::string("načten jiný pozemek "_cz) + cele(*j); });
        }
    });
}

} // namespace

TOddeleni* NactiOddeleniZDotazu(TFU_DTB_LES& form, mat1::StatusTarget* status, const std::string& lhcKodId,
                                const std::string& lhcKod)
{
    // This guard object is held for the whole read.
    forest::BarkSwitchOff bark;
    // The element deleter frees the half-read compartment if a read throws. On success, release
    // hands it to the caller.
    std::unique_ptr<TOddeleni, radky::ElementDeleter> odd(new TOddeleni());
    sql::Query& q = form.QuPorost;
    while (!q.eof()) {
        // Reading starts at the query's current row and stops at the first row with another ODD or
        // ODD_ID. While the compartment's ODD is still 0, no row stops it, so an empty query gives
        // an empty compartment.
        if (odd->ODD != 0 && (q.asInteger("ODD") != odd->ODD || q.asInteger("ODD_ID") != odd->RId)) {
            break;
        }
        mat1::ShowStatusText("před načtením porostu "_cz, status);
        odd->SetName(q.asString("ODD"));
        odd->SetODD(q.asInteger("ODD"));
        odd->RId = q.asInteger("ODD_ID");
        TDilecMN* dilce = odd->DilecMN();
        dilce->NovyNeboAktualniPrvek(q.asString("DIL"));
        auto* dil = radky::aktualni<TDilec>(dilce);
        // A row whose part or stand can't be made current is passed over. The query still
        // advances, so the loop still ends.
        if (!dil) {
            q.next();
            continue;
        }
        dil->SetDIL(q.asString("DIL"));
        TPorostMN* porosty = dil->PorostMN();
        porosty->NovyNeboAktualniPrvek(q.asString("POR"));
        auto* p = radky::aktualni<TPorost>(porosty);
        if (!p) {
            q.next();
            continue;
        }
        stav(status, [&] { return std::string("načten porost "_cz) + radky::cele(*p); });
        ctiPorost(*dil, *p, q);
        stav(status, [&] { return std::string("načteny polozky porostu "_cz) + radky::cele(*p); });
        // The child tables' key is taken from the elements as read, part and stand codes included,
        // rather than from the stand row's columns.
        Podminka pp;
        pp.lhcKod = lhcKod;
        pp.lhcKodId = lhcKodId;
        pp.odd = odd->ODD;
        pp.oddId = odd->RId;
        pp.dil = dil->DIL;
        pp.por = p->POR;
        ctiStromPorostu(form, *p, pp, status);
        q.next();
    }
    return odd.release();
}

TOddeleni* NactiOddeleniLHP(const std::string& lhcKod, const std::string& lhcKodId, const std::string& odd,
                            mat1::StatusTarget* status, TFU_DTB_LES& form)
{
    // All stand rows of the compartment are selected. The number is bound as a number when it
    // reads as one, and an unknown number selects no rows.
    form.QuPorost.close();
    sql::Statement s = sql::Statement::ofLines({"select * from POROST "});
    s.newLine()
        .add("where (LHC_KOD=")
        .value(detail::cisloNeboText(lhcKod), lhcKod)
        .add(")and(LHC_KOD_ID=")
        .value(detail::cisloNeboText(lhcKodId), lhcKodId)
        .add(")and(ODD=")
        .value(detail::cisloNeboText(odd), odd)
        .add(")");
    form.QuPorost.setStatement(std::move(s));
    form.QuPorost.open();
    // Reading starts at the first row of the freshly opened query.
    return NactiOddeleniZDotazu(form, status, lhcKodId, lhcKod);
}

} // namespace lhp::oracle
