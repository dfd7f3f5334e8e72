// The loaded unit's kinds 5 and 9 through the installed provider: nothing before the first load, the unit chosen
// in the list (or by its key), its header, first compartment and list, later compartments, and no writes.
#include <gtest/gtest.h>

#include "../unit/unit_fixture.h"
#include "datasources_oracle/DtbLes.h"
#include "datasources_oracle/DtbVyb.h"
#include "datasources_oracle/ServeroveDatabaze.h"
#include "forest/LesniPrvky.h"
#include "plan_db_fixture.h"
#include "testsupport/recorder_notifier.h"

#include <deque>

using namespace lhp;
using namespace lhp::literals;
using test::put;

namespace {

// Answers the provider's dialogs without showing a window: login gets fixed credentials, the list
// dialog opens the unit list and moves to unit 123/7 as if the user chose it, and the key dialog
// takes queued keys in order.
struct UnitDialogs : oracle::OracleDialogy {
    int lists = 0;
    // Answers for the key dialog, taken front first; an empty queue makes the dialog report ok =
    // false, which is how the second test cancels a load.
    std::deque<oracle::KlicLHC> keys;
    void prihlaseni(oracle::Prihlaseni& data) override { data = {"LHP", "LHP", "ruv", true}; }
    void seznamLHC(oracle::TFU_DTB_LES& form) override
    {
        // Counted so the first test can check that one load asks for the list exactly once.
        ++lists;
        form.OtevriSeznamLHC();
        // Code 123 and id 7 are the LHC_KOD and LHC_KOD_ID that planUnits plants, so the load
        // finds the planted row.
        form.NastavNaLHC(123, 7);
    }
    void klicLHC(oracle::KlicLHC& data) override
    {
        if (keys.empty()) {
            data.ok = false;
            return;
        }
        data = keys.front();
        keys.pop_front();
        oracle::PotvrdKlicLHC(data);
    }
    // False answers the end-of-transaction question with "no".
    bool ukonceniTransakce() override { return false; }
    void vyberOddId(oracle::VyberOddId&) override {}
};

// Keeps every recorded statement whose text begins with an insert, update or delete verb in one of
// the listed casings; the first test fails if any is kept.
struct Writes : sql::Recorder {
    std::vector<std::string> dml;
    void record(const std::string&, const std::string& text) override
    {
        for (const char* verb : {"insert", "update", "delete", "INSERT", "UPDATE", "DELETE", "Update", "Delete"}) {
            // rfind with position 0 only matches at the very start, so it is a prefix test:
            // "select ... update" is not kept. The casings differ within their first two letters,
            // so a statement matches at most one verb and is pushed once.
            if (text.rfind(verb, 0) == 0) {
                dml.push_back(text);
            }
        }
    }
};

// Installs the server databases as the provider for the test's lifetime and clears it to nullptr
// on exit, so later tests do not see it. Declared after the dialog scope, so it is destroyed
// before that scope.
struct ProviderScope {
    ProviderScope() { datasources::setServeroveZdroje(&oracle::serveroveDatabaze()); }
    ~ProviderScope() { datasources::setServeroveZdroje(nullptr); }
};

// One unit, 123/7, named "Les", with ETAT_TO 5 and ETAT_TC 9, plus three stands in compartments
// 12, 3 and 40, inserted out of order. ODD_ID is ten times the compartment, so compartment 40 has
// 400.
void planUnits(sql::Connection& c)
{
    put(c, "LHC", {{"LHC_KOD", std::int64_t{123}}, {"LHC_KOD_ID", std::int64_t{7}}, {"LHC_NAZ", std::string("Les")},
                   {"ETAT_TO", std::int64_t{5}}, {"ETAT_TC", std::int64_t{9}}});
    for (std::int64_t odd : {12, 3, 40}) {
        put(c, "POROST", {{"LHC_KOD", std::int64_t{123}}, {"LHC_KOD_ID", std::int64_t{7}}, {"ODD", odd},
                          {"ODD_ID", odd * 10}, {"DIL", std::string("A")}, {"POR", std::string("1")}});
    }
}

} // namespace

TEST(ServerUnit, PlanDatabaseKindLoadsTheUnitChosenInTheListAndWritesNothing)
{
    test::UnitFixture fx(false);
    test::PlanDb db;
    db.create(planUnits);
    test::RecorderNotifier notices;
    UnitDialogs dialogs;
    oracle::ScopedOracleDialogy scope(dialogs);
    ProviderScope provider;
    Writes writes;
    auto unit = fx.unit();
    unit->NastavDruhZdroje(static_cast<TDruhZdroje>(5));
    EXPECT_NO_THROW(unit->OverDruhZdroje());
    // before the first load: an empty list and no compartment
    EXPECT_TRUE(unit->SeznamOddeleni().Lines.empty());
    // Nothing is loaded yet, so asking for compartment 12 gives nullptr rather than a compartment.
    EXPECT_EQ(unit->NactiOddeleni(12), nullptr);

    // Installed only after the fixture's inserts and before the load, so only the unit's own
    // statements are checked.
    sql::installRecorder(&writes);
    unit->NactiCelek();
    EXPECT_EQ(dialogs.lists, 1);
    EXPECT_EQ(unit->GetLHC()->LHC_NAZ, "Les");
    // ETAT_TV is not among the planted columns; the expected 4 is a value the load itself
    // produces.
    EXPECT_EQ(unit->GetLHC()->ETAT_TV, 4);
    ASSERT_TRUE(unit->GetLHC()->Oddeleni());
    EXPECT_NE(unit->GetLHC()->Oddeleni()->ODD, 0);
    // Sorted by number and right-aligned to three characters: inserted as 12, 3, 40, listed as "
    // 3", " 12", " 40".
    EXPECT_EQ(unit->SeznamOddeleni().Lines, (std::vector<std::string>{"  3", " 12", " 40"}));
    TOddeleni* forty = unit->PrepniOddeleni(40);
    ASSERT_TRUE(forty);
    // RId carries ODD_ID: 40 * 10 = 400.
    EXPECT_EQ(forty->RId, 400);
    EXPECT_FALSE(unit->UlozOddeleni(*forty));
    unit->NactiHlavickuLHC();  // nothing for the server kinds
    EXPECT_EQ(unit->GetLHC()->LHC_NAZ, "Les");
    sql::installRecorder(nullptr);
    // gtest evaluates the streamed message only when the check fails, that is, when dml is not
    // empty, so front() has an element to read.
    EXPECT_TRUE(writes.dml.empty()) << writes.dml.front();
}

TEST(ServerUnit, EnterpriseKindAsksForTheUnitKeyAndCancelledLoadsNothing)
{
    test::UnitFixture fx(false);
    test::TempDir dir;
    // The alias file maps ZUR to a SQLite file in the temporary directory, and the "ALIASES"
    // section is named when it is installed below.
    const std::string file = (dir.path() / "zur.sqlite").string();
    const std::string ini =
        dir.writeFile("kel.ini", "[ALIASES]\r\nZUR=QSQLITE,DATABASE=" + file + "\r\n").string();
    sql::setAliasSettings(ini, "ALIASES");
    {
        // The block closes this setup connection before any unit opens its own.
        sql::Connection c("ZUR_MAKE", "ZUR");
        c.connect();
        c.execute(sql::Statement::ofLines({"create table T_LHC (LHC_KOD integer, LHC_ID integer, LHC_NAZ varchar(20))"}));
        c.execute(sql::Statement::ofLines({"create table T_ODD (LHC_ID integer, ODD integer)"}));
        c.execute(sql::Statement::ofLines({"create table T_DIL (LHC_ID integer, ODD integer, DIL varchar(1))"}));
        put(c, "T_LHC", {{"LHC_KOD", std::int64_t{3}}, {"LHC_ID", std::int64_t{77}}, {"LHC_NAZ", std::string("Podnik")}});
        // Compartment 0 sits beside 8, but only 8 becomes the first compartment and the only list
        // entry.
        put(c, "T_ODD", {{"LHC_ID", std::int64_t{77}}, {"ODD", std::int64_t{0}}});
        put(c, "T_ODD", {{"LHC_ID", std::int64_t{77}}, {"ODD", std::int64_t{8}}});
    }
    test::RecorderNotifier notices;
    UnitDialogs dialogs;
    oracle::ScopedOracleDialogy scope(dialogs);
    ProviderScope provider;
    {
        // The key queue is still empty here, so the key dialog answers as cancelled.
        auto cancelled = fx.unit();
        cancelled->NastavDruhZdroje(static_cast<TDruhZdroje>(9));
        cancelled->NactiCelek();  // "Storno"
        // After the cancel the id stays 0 and no enterprise reader is attached.
        EXPECT_EQ(cancelled->GetLHC()->LHC_KOD_ID, 0);
        EXPECT_FALSE(cancelled->MaFOraZUR());
    }
    // "3" and "77" match the planted T_LHC row's LHC_KOD and LHC_ID.
    dialogs.keys.push_back({"3", "77", false});
    auto unit = fx.unit();
    unit->NastavDruhZdroje(static_cast<TDruhZdroje>(9));
    unit->NactiCelek();
    EXPECT_EQ(unit->GetLHC()->LHC_NAZ, "Podnik");
    EXPECT_EQ(unit->GetLHC()->Oddeleni()->ODD, 8);
    EXPECT_EQ(unit->SeznamOddeleni().Lines, std::vector<std::string>{"  8"});
    // Clears the alias settings so later tests do not resolve ZUR to this temporary file.
    sql::setAliasSettings("", "");
}
