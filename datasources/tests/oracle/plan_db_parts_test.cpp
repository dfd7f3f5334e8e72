// The parts form over a SQLite plan database: selection lists and levels, copies into another unit with the
// compartment ID choice, deletes, the one transaction the user ends, each command undone whole on a failure, and
// the control form reading inside the source's transaction.
#include <gtest/gtest.h>

#include "datasources_oracle/DtbLes.h"
#include "datasources_oracle/DtbVyb.h"
#include "plan_db_fixture.h"
#include "platform/cz.h"
#include "testsupport/recorder_notifier.h"

#include <deque>
#include <utility>

using namespace lhp;
using namespace lhp::literals;

namespace {

using test::Cols;
using test::put;

// DIL and POR are added only when dil is non-empty, so por is ignored otherwise. Example: key(123,
// 7, 12) gives four columns, and key(123, 7, 12, 500, "A", "1") gives six.
Cols key(std::int64_t kod, std::int64_t id, std::int64_t odd, std::int64_t oddId, const std::string& dil = "",
         const std::string& por = "")
{
    Cols k = {{"LHC_KOD", kod}, {"LHC_KOD_ID", id}, {"ODD", odd}, {"ODD_ID", oddId}};
    if (!dil.empty()) {
        k.push_back({"DIL", dil});
        k.push_back({"POR", por});
    }
    return k;
}

// k is taken by value, so appending more leaves the caller's key untouched.
Cols with(Cols k, const Cols& more)
{
    k.insert(k.end(), more.begin(), more.end());
    return k;
}

// Two units: 123/7 is the source, with compartment 12 under ID 500, and 200/0 is the target, which
// holds the same compartment under ID 900.
void fill(sql::Connection& c)
{
    put(c, "LHC", {{"LHC_KOD", std::int64_t{123}}, {"LHC_KOD_ID", std::int64_t{7}}, {"LHC_NAZ", std::string("Zdroj")}});
    put(c, "LHC", {{"LHC_KOD", std::int64_t{200}}, {"LHC_KOD_ID", std::int64_t{0}}, {"LHC_NAZ", std::string("Cíl"_cz)}});
    // source: compartment 12 (ID 500) with stands A1 (group, storey, species, a non-forest plot) and A2
    put(c, "POROST", key(123, 7, 12, 500, "A", "1"));
    put(c, "POROST", key(123, 7, 12, 500, "A", "2"));
    put(c, "POROST_SKUP", with(key(123, 7, 12, 500, "A", "1"), {{"PSK", std::string("1a")}}));
    put(c, "POROST_SKUP", with(key(123, 7, 12, 500, "A", "2"), {{"PSK", std::string("2a")}}));
    // The storey is written with its spaces, " 1 ", the same way in ETAZ and DREVINA.
    put(c, "ETAZ", with(key(123, 7, 12, 500, "A", "1"), {{"PSK", std::string("1a")}, {"ETAZ", std::string(" 1 ")}}));
    put(c, "DREVINA", with(key(123, 7, 12, 500, "A", "1"),
                           {{"PSK", std::string("1a")}, {"ETAZ", std::string(" 1 ")}, {"DR_ZKR", std::string("SM")}}));
    put(c, "BEZLESI", with(key(123, 7, 12, 500, "A", "1"), {{"BZL", std::int64_t{4}}, {"BZL_ID", std::int64_t{1}}}));
    // B1 is in both units
    put(c, "POROST", key(123, 7, 12, 500, "B", "1"));
    // target: compartment 12 under ID 900 with stand B1
    put(c, "POROST", key(200, 0, 12, 900, "B", "1"));
}

// On a form's connection, the count includes that form's uncommitted changes; committed() counts
// through its own connection instead.
std::int64_t count(sql::Connection& c, const std::string& where)
{
    sql::Query q(c);
    q.setStatement(sql::Statement::ofLines({"select count(*) as N from " + where}));
    q.open();
    return q.asInt64("N");
}

// Reads the file through a connection of its own: only what was committed.
std::int64_t committed(const std::string& where)
{
    sql::Connection c("CHECK_COMMITTED", "LHP");
    c.connect();
    return count(c, where);
}


// Moves the selection list to the row whose columns hold the values.
void select(oracle::TFDtbVyb& f, const std::vector<std::pair<std::string, std::string>>& values)
{
    // Walks from the first row and stops at the first whose named columns all match as strings.
    // FAIL() returns only from this helper, leaving the list at its end and the test running.
    sql::Query& q = f.QuVyber();
    q.first();
    while (!q.eof()) {
        bool all = true;
        for (const auto& [col, v] : values) {
            all = all && q.asString(col) == v;
        }
        if (all) {
            return;
        }
        q.next();
    }
    FAIL() << "no such row in the selection list";
}

class PlanDbParts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUp opens the list on 123/7 and a parts form on it. It also queues key 200/0, which
        // the first copy takes as its target.
        db.create(fill);
        list.OtevriSeznamLHC();
        list.NastavNaLHC(123, 7);
        form = list.ButLHCVyberyClick();
        ASSERT_TRUE(form);
        dialogs.keys.push_back({"200", "0", false});
    }
    test::PlanDb db;
    test::RecorderNotifier notices;
    // This default login answers every prompt, including the one for the control form.
    test::ScriptedOracleDialogs dialogs{oracle::Prihlaseni{"LHP", "LHP", "ruv", true}};
    oracle::ScopedOracleDialogy scope{dialogs};
    oracle::TFU_DTB_LES list;
    std::unique_ptr<oracle::TFDtbVyb> form;
};

} // namespace

TEST_F(PlanDbParts, ListsLevelsAndASecondFormForOneUnitIsRefused)
{
    EXPECT_EQ(form->Caption, "Výběry 123-7 Zdroj"_cz);
    // The expected level numbers are 1 at opening, 3 after ButPSK, 4 after Button1, 5 after
    // Button2 (which is empty for this data) and 2 after ButPOR.
    EXPECT_EQ(form->UrovenVyberu(), 1);
    form->ButPSKClick();
    EXPECT_EQ(form->UrovenVyberu(), 3);
    form->Button1Click();
    EXPECT_EQ(form->UrovenVyberu(), 4);
    form->Button2Click();
    EXPECT_EQ(form->UrovenVyberu(), 5);
    EXPECT_TRUE(form->QuVyber().eof());
    form->ButPORClick();
    EXPECT_EQ(form->UrovenVyberu(), 2);

    // While this parts form is open on 123/7, a second one for the same unit is expected to be
    // refused with the message below.
    EXPECT_FALSE(list.ButLHCVyberyClick());
    EXPECT_EQ(notices.messages().back(),
              std::string("Nelze připojit databázi. Pravděpodobně se snažíš otevří podruhé stejný LHC."_cz));
}

TEST_F(PlanDbParts, ACompartmentTheTargetHasAsksForTheIdAndMergesUnderIt)
{
    form->ButCopyClick();
    ASSERT_EQ(dialogs.idChoices.size(), 1u);
    // The target already has compartment 12, under 900, so the ID dialog offers exactly that one
    // ID and the form takes it.
    EXPECT_EQ(dialogs.idChoices[0].ids, std::vector<std::string>{"900"});
    EXPECT_EQ(form->LODD_ID, "900");
    sql::Connection& c = form->database();
    // The expected 4 are the target's own B1 plus the source's A1, A2 and B1.
    EXPECT_EQ(count(c, "POROST where LHC_KOD=200 and ODD_ID=900"), 4)
        << "A1, A2 and B1 joined B1: a whole compartment is copied without a check";
    EXPECT_EQ(count(c, "DREVINA where LHC_KOD=200 and ODD_ID=900"), 1);
    // A fresh connection still sees only the target's original B1; the copy becomes visible only
    // after the queued true ending.
    EXPECT_EQ(committed("POROST where LHC_KOD=200"), 1) << "nothing is committed before the user ends it";
    dialogs.endings.push_back(true);
    form->ButTransClick();
    EXPECT_EQ(committed("POROST where LHC_KOD=200"), 4);
    EXPECT_TRUE(form->LLHC_KODcopy.empty());
}

TEST_F(PlanDbParts, AGroupWithoutItsStandInTheTargetTakesTheStandRowFirstAndNeUndoesAll)
{
    {
        sql::Connection c("PREP", "LHP");
        c.connect();
        // The target's stands are removed and committed first, so A1 is not in the target when
        // group 1a is copied.
        c.execute(sql::Statement::ofLines({"delete from POROST where LHC_KOD=200"}));
    }
    form->ButPSKClick();
    select(*form, {{"DIL", "A"}, {"POR", "1"}, {"PSK", "1a"}});
    form->ButCopyClick();
    sql::Connection& c = form->database();
    EXPECT_EQ(count(c, "POROST where LHC_KOD=200 and DIL='A' and POR='1'"), 1);
    EXPECT_EQ(count(c, "POROST_SKUP where LHC_KOD=200 and PSK='1a'"), 1);
    EXPECT_EQ(count(c, "ETAZ where LHC_KOD=200"), 1);
    // the same group again is refused
    form->ButCopyClick();
    EXPECT_EQ(notices.messages().back(), std::string("Nelze kopírovat, PSK už existuje."_cz));
    // a delete in the same transaction, then "NE" takes back every change
    form->ButPORClick();
    select(*form, {{"DIL", "A"}, {"POR", "2"}});
    form->ButDeleteClick();
    EXPECT_TRUE(form->LMazano);
    EXPECT_EQ(count(c, "POROST where LHC_KOD=123"), 2);
    // Ending with false rolls back the copy and the delete together: the target drops to 0 rows,
    // and the source returns to its 3 stands (A1, A2 and B1).
    dialogs.endings.push_back(false);
    form->ButTransClick();
    EXPECT_EQ(count(c, "POROST where LHC_KOD=200"), 0);
    EXPECT_EQ(count(c, "POROST where LHC_KOD=123"), 3);
    EXPECT_FALSE(form->LMazano);
}

TEST_F(PlanDbParts, ForestLandDeleteRefusesPlotsAndMoveDeletesOnlyWhatItCopied)
{
    form->Button1Click();
    ASSERT_FALSE(form->QuVyber().eof());
    // Level 4 lists the non-forest plot; deleting it through this button is refused, and the row
    // stays.
    form->ButDeleteBezBZLClick();
    EXPECT_EQ(notices.messages().back(), std::string("Bezlesí není porostní půda."_cz));
    EXPECT_FALSE(form->LMazano);
    EXPECT_EQ(count(form->database(), "BEZLESI"), 1);

    // the target has stand B1: moving the source's B1 is refused and the source keeps it
    form->ButPORClick();
    select(*form, {{"DIL", "B"}, {"POR", "1"}});
    // The target already holds B1, so moving the source's B1 is refused, and the source keeps it.
    form->ButMoveClick();
    EXPECT_EQ(notices.messages().back(), std::string("Nelze kopírovat, porost už existuje."_cz));
    EXPECT_EQ(count(form->database(), "POROST where LHC_KOD=123 and DIL='B'"), 1);
    // moving A2 copies it and deletes the source
    select(*form, {{"DIL", "A"}, {"POR", "2"}});
    form->ButMoveClick();
    EXPECT_EQ(count(form->database(), "POROST where LHC_KOD=123 and DIL='A' and POR='2'"), 0);
    EXPECT_EQ(count(form->database(), "POROST where LHC_KOD=200 and DIL='A' and POR='2'"), 1);
}

TEST_F(PlanDbParts, AFailingCopyIsUndoneWholeAndAnEarlierOneStaysPending)
{
    {
        sql::Connection c("TRIG", "LHP");
        c.connect();
        // The trigger aborts any JINE_POZ insert for unit 200. Stand A2 gets a JINE_POZ row, so
        // copying A2 reaches that table and fails there.
        c.execute(sql::Statement::ofLines({"create trigger NO_JP before insert on JINE_POZ when NEW.LHC_KOD=200 "
                                           "begin select raise(abort, 'zakazano'); end"}));
        put(c, "JINE_POZ", with(key(123, 7, 12, 500, "A", "2"), {{"JP", std::int64_t{3}}, {"JP_ID", std::int64_t{1}}}));
    }
    form->ButPSKClick();
    select(*form, {{"DIL", "A"}, {"POR", "1"}, {"PSK", "1a"}});
    // This group copy succeeds and stays uncommitted in the form's transaction.
    form->ButCopyClick();  // pending
    sql::Connection& c = form->database();
    EXPECT_EQ(count(c, "POROST_SKUP where LHC_KOD=200"), 1);
    // the stand A2 copy fails on its third table (JINE_POZ) and leaves nothing of A2
    form->ButPORClick();
    select(*form, {{"DIL", "A"}, {"POR", "2"}});
    form->ButCopyClick();
    EXPECT_EQ(count(c, "POROST where LHC_KOD=200 and POR='2'"), 0);
    EXPECT_EQ(count(c, "BEZLESI where LHC_KOD=200"), 0);
    // Only the failing command is undone; the earlier group copy must survive in the still-open
    // transaction.
    EXPECT_EQ(count(c, "POROST_SKUP where LHC_KOD=200"), 1) << "the earlier copy stays pending";
    bool logged = false;
    for (const std::string& l : form->RichEdit1) {
        logged |= l.rfind(std::string("Nelze provést 'INSERT into JINE_POZ"_cz), 0) == 0;
    }
    EXPECT_TRUE(logged);
    EXPECT_NE(notices.messages().back().find("vráceno zpět"_cz), std::string::npos);
}

TEST_F(PlanDbParts, TheControlFormSeesTheUncommittedCopy)
{
    form->ButPORClick();
    select(*form, {{"DIL", "A"}, {"POR", "2"}});
    form->ButCopyClick();
    // The control form opens on the target unit and is expected to read inside the source form's
    // transaction, so it sees rows that are not yet committed.
    form->ButDestinLHCClick();
    oracle::TFDtbVyb* control = form->kontrolniFormular();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->Caption, "Kontrola 200-0 Cíl"_cz);
    EXPECT_TRUE(control->ButtonsHidden);
    control->ButPORClick();
    int rows = 0;
    for (sql::Query& q = control->QuVyber(); !q.eof(); q.next()) {
        ++rows;
    }
    EXPECT_EQ(rows, 2) << "B1 and the copied A2, not committed yet";
    dialogs.endings.push_back(false);
    form->ButTransClick();
    // Ending the transaction closes the control form as well.
    EXPECT_FALSE(form->kontrolniFormular());
}
