/*
 * Sets up SQLite databases laid out like the plan database, plus scripted dialogs, for the plan
 * database tests. PlanDb writes a kel.ini into a temporary folder that names the aliases LHP and
 * NOVA. Its constructor installs that file as sql's alias settings, and its destructor clears
 * them. create() then builds kPlanDbSchema on one alias and runs a fill callback inside a single
 * transaction. insertRow and put compose inserts with every value bound: insertRow by column
 * order, put by named columns. ScriptedOracleDialogs answers login, key, transaction-end and
 * compartment-ID dialogs from queues that the tests fill before they act.
 */
#pragma once
// A plan database of the server's layout in SQLite, for the reader's tests and benchmark: the tables the readers
// use with the columns they read, and rows added by small helpers.
#include "datasources_oracle/DtbLes.h"
#include "datasources_oracle/DtbVyb.h"
#include "platform/cz.h"
#include "sql/Sql.h"
#include "testsupport/temp_dir.h"

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace lhp::test {

// Each table starts with LHC_KOD and LHC_KOD_ID. insertRow names no columns, so its values must
// match a table's column count and order, for example seven for LHC and twenty for POROST.
inline const char* const kPlanDbSchema[] = {
    "create table LHC (LHC_KOD integer, LHC_KOD_ID integer, LHP_OD varchar(10), LHP_DO varchar(10), "
    "LHC_NAZ varchar(40), ETAT_TO integer, ETAT_TC integer)",
    "create table POROST (LHC_KOD integer, LHC_KOD_ID integer, ODD integer, ODD_ID integer, DIL varchar(1), "
    "POR varchar(1), MAJ_KOD varchar(10), LES_OBL varchar(3), PAS_OHR varchar(2), OLH varchar(10), "
    "OR_UR1_KOD varchar(10), OR_UR2_KOD varchar(10), OR_UR3_KOD varchar(10), HIST_ROZD varchar(20), "
    "POR_TEXT varchar(80), HIST_LHC integer, HIST_LHPOD varchar(10), KATEG_ST varchar(5), DRUH_UZIV_ST integer, "
    "TER_SK_POR_ST varchar(5))",
    "create table POROST_SKUP (LHC_KOD integer, LHC_KOD_ID integer, ODD integer, ODD_ID integer, DIL varchar(1), "
    "POR varchar(1), PSK varchar(6), KVAL_P integer, LES_URAD integer, SLT varchar(4), TER_TYP varchar(3), "
    "PSK_P0 float, PSK_V float, PSK_P float, LT varchar(4), PRIB_VZD integer, PSK_TEXT varchar(80))",
    "create table PREKRYV (LHC_KOD integer, LHC_KOD_ID integer, ODD integer, ODD_ID integer, DIL varchar(1), "
    "POR varchar(1), KATEGORIE varchar(4))",
    "create table BEZLESI (LHC_KOD integer, LHC_KOD_ID integer, ODD integer, ODD_ID integer, DIL varchar(1), "
    "POR varchar(1), BZL integer, KVAL_P integer, KU_KOD integer, BZL_P0 float, BZL_V float, BZL_P float, "
    "BZL_DRUH varchar(3), BZL_VYUZ varchar(3), BZL_ID integer)",
    "create table JINE_POZ (LHC_KOD integer, LHC_KOD_ID integer, ODD integer, ODD_ID integer, DIL varchar(1), "
    "POR varchar(1), JP integer, KU_KOD integer, KVAL_P integer, DRUH_POZ varchar(3), LES_URAD integer, "
    "JP_P0 float, JP_V float, JP_P float, JP_DRUH varchar(3), JP_VYUZ varchar(3), JP_ID integer)",
    "create table ETAZ (LHC_KOD integer, LHC_KOD_ID integer, ODD integer, ODD_ID integer, DIL varchar(1), "
    "POR varchar(1), PSK varchar(6), ETAZ varchar(2), HOSP_TV varchar(2), ETAZ_PS float, ETAZ_PP float, "
    "VEK integer, ZAKM integer, HS integer, OBMYTI integer, OBN_DOBA integer, PRO_P float, PRO_NAL integer, "
    "PRO_POC integer, TV_P float, TV_NAL integer, TV_POC integer, TO_P float, TO_DUVOD varchar(3), "
    "TO_NAL varchar(3), TVYB_P float, TVYB_NAL varchar(3), ZP_TEZ_ST integer, TER_TYP_ST integer, NALEH_ST integer)",
    "create table DREVINA (LHC_KOD integer, LHC_KOD_ID integer, ODD integer, ODD_ID integer, DIL varchar(1), "
    "POR varchar(1), PSK varchar(6), ETAZ varchar(2), DR_ZKR varchar(4), DR_PUVOD varchar(2), IMISE varchar(2), "
    "GEN_KLAS varchar(2), VYB_STR varchar(2), ZAST integer, VYSKA integer, TLOUSTKA integer, BON_R integer, "
    "BON_A integer, DR_ZAS_HA integer, DR_ZAS_CEL integer, DR_KVAL varchar(2), DR_TV integer, DR_TO integer, "
    "OBJ_SOUSI integer)",
    "create table DREV_ZALES (LHC_KOD integer, LHC_KOD_ID integer, ODD integer, ODD_ID integer, DIL varchar(1), "
    "POR varchar(1), PSK varchar(6), ETAZ varchar(2), ZAL_DR varchar(4), ZAL_DRUH varchar(2), ZAL_DR_P integer, "
    "ZAL_P float)",
    "create table MAJETEK (LHC_KOD integer, LHC_KOD_ID integer, MAJ_KOD varchar(10), MAJ_NAZ varchar(40))",
    "create table PS_V_KU (LHC_KOD integer, LHC_KOD_ID integer, ODD integer, ODD_ID integer, DIL varchar(1), "
    "POR varchar(1), PSK varchar(6), KU_KOD integer, PLOCHA float)",
    "create table SKODY (LHC_KOD integer, LHC_KOD_ID integer, ODD integer, ODD_ID integer, DIL varchar(1), "
    "POR varchar(1), PSK varchar(6), ETAZ varchar(2), DR_ZKR varchar(4), POSKOZ_D integer, POSKOZ_R integer, "
    "POSKOZ_ST integer)",
};

// A value list for an insert, each value bound.
struct Row {
    std::vector<sql::Value> values;
    // Returns *this so that values can be chained, as in Row() << a << b.
    Row& operator<<(sql::Value v)
    {
        values.push_back(std::move(v));
        return *this;
    }
};

// Every value is bound rather than spliced into the text, so strings with apostrophes need no
// quoting. A count different from the table's columns fails in execute.
inline void insertRow(sql::Connection& c, const std::string& table, const Row& row)
{
    sql::Statement s;
    s.add("insert into " + table + " values (");
    for (size_t i = 0; i < row.values.size(); ++i) {
        if (i) {
            s.add(",");
        }
        s.value(row.values[i]);
    }
    s.add(")");
    c.execute(s);
}

// Columns and their values of one row.
using Cols = std::vector<std::pair<std::string, sql::Value>>;

// An insert naming its columns, every value bound.
inline void put(sql::Connection& c, const std::string& table, const Cols& cols)
{
    sql::Statement s;
    s.add("insert into " + table + " (");
    for (size_t i = 0; i < cols.size(); ++i) {
        // The first name gets no comma; each later one is preceded by a comma.
        s.add((i ? "," : "") + cols[i].first);
    }
    s.add(") values (");
    for (size_t i = 0; i < cols.size(); ++i) {
        if (i) {
            s.add(",");
        }
        s.value(cols[i].second);
    }
    s.add(")");
    c.execute(s);
}

// The server databases' windows answered from queues: each login, key and end of a transaction in turn. A login
// without a queued answer takes `defaultLogin` when there is one, else "Storno"; a key without one is "Storno";
// a transaction without one ends with "NE".
struct ScriptedOracleDialogs : oracle::OracleDialogy {
    // With no default given, an unanswered login is cancelled, as in the commands tests; the parts
    // tests pass an LHP login so that every prompt connects.
    explicit ScriptedOracleDialogs(std::optional<oracle::Prihlaseni> login = std::nullopt) : defaultLogin(login) {}

    std::optional<oracle::Prihlaseni> defaultLogin;
    std::deque<oracle::Prihlaseni> logins;
    std::deque<oracle::KlicLHC> keys;
    std::deque<bool> endings;
    std::vector<oracle::VyberOddId> idChoices;
    // Counts every key dialog shown, including those that come back cancelled.
    int keyDialogs = 0;

    void prihlaseni(oracle::Prihlaseni& data) override
    {
        if (!logins.empty()) {
            data = logins.front();
            logins.pop_front();
        } else if (defaultLogin) {
            data = *defaultLogin;
        } else {
            // Only ok is cleared; the other fields keep what the caller put in.
            data.ok = false;
        }
    }
    void seznamLHC(oracle::TFU_DTB_LES&) override {}
    void klicLHC(oracle::KlicLHC& data) override
    {
        ++keyDialogs;
        if (keys.empty()) {
            data.ok = false;
            return;
        }
        data = keys.front();
        keys.pop_front();
        // A queued key goes through PotvrdKlicLHC, so it is trimmed and checked the same way as a
        // typed key, and a bad one comes back with ok false.
        oracle::PotvrdKlicLHC(data);
    }
    bool ukonceniTransakce() override
    {
        // An empty queue answers false, the same as a queued false.
        const bool yes = !endings.empty() && endings.front();
        if (!endings.empty()) {
            endings.pop_front();
        }
        return yes;
    }
    // Only records the offer and leaves data unchanged; the parts tests read idChoices[0].ids.
    void vyberOddId(oracle::VyberOddId& data) override { idChoices.push_back(data); }
};

// The kel.ini of a test: the aliases "LHP" and "NOVA" on two SQLite files in the folder.
struct PlanDb {
    TempDir dir;
    // Members initialise in declaration order: dir must exist before the two file paths and the
    // kel.ini written into it.
    std::string file = (dir.path() / "lhp.sqlite").string();
    std::string novaFile = (dir.path() / "lhp_nova.sqlite").string();
    std::string ini = dir.writeFile("kel.ini", "[ALIASES]\r\nLHP=QSQLITE,DATABASE=" + file +
                                                   ",OPTIONS=QSQLITE_BUSY_TIMEOUT=2000\r\nNOVA=QSQLITE,DATABASE=" +
                                                   novaFile + ",OPTIONS=QSQLITE_BUSY_TIMEOUT=2000\r\n")
                          .string();

    // The aliases hold from construction until destruction. The fixtures declare PlanDb first, so
    // it is destroyed last, after the forms have released their connections.
    PlanDb() { sql::setAliasSettings(ini, "ALIASES"); }
    ~PlanDb() { sql::setAliasSettings("", ""); }

    // Creates the tables through a connection of its own, closed again.
    void create(const std::function<void(sql::Connection&)>& fill, const std::string& alias = "LHP")
    {
        sql::Connection c("PLAN_FIXTURE", alias);
        c.connect();
        // as a server lets a reader and a writer work side by side
        c.execute(sql::Statement::ofLines({"PRAGMA journal_mode=WAL"}));
        // The tables are created without "if not exists", so a second create() on the same alias
        // fails on the first table.
        for (const char* t : kPlanDbSchema) {
            c.execute(sql::Statement::ofLines({t}));
        }
        // The fill commits as one unit, and the connection is closed so that the forms open the
        // file afresh.
        c.startTransaction();
        fill(c);
        c.commit();
        c.disconnect();
    }
};

} // namespace lhp::test
