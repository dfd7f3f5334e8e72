/*
 * Tests VymazSmazane and VyprazdniSmazane. VymazSmazane removes from the Ovr98 tables the rows of
 * the non-forest plots that a compartment's stands hold as deleted. VyprazdniSmazane empties those
 * deleted lists only once the caller decides to. PassRun builds a module holding rows for the
 * small unit's compartment, sub-compartment and stand, plus a plot row under a chosen designation.
 * The cases cover a matching row, a row already gone, a row whose ID carries another designation,
 * and a compartment never stored.
 */
#include "datasources/Ovr98.h"
#include "datasources/Ovr98Deletes.h"

#include "../../forest/tests/stand_fixture.h"
#include "codelists/vrattab.h"
#include "ovr98_fixture.h"
#include "tables/cursor.h"
#include "tables/session.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

using namespace lhp;
using namespace lhp::datasources;

namespace {

// Appends a row, sets only the named fields, then posts it; fields not named keep whatever the
// appended row starts with.
void putRow(tables::Cursor& c, std::initializer_list<std::pair<const char*, tables::Value>> values)
{
    c.append();
    for (const auto& [name, value] : values) {
        c.fieldByName(name).setValue(value);
    }
    c.post();
}

struct PassRun {
    test::Ovr98Fixture fx;
    tables::TableSession session;
    vrattab::MzdTables mzd;
    std::unique_ptr<TOvr98> module;
    test::SmallUnit u = test::makeSmallUnit();

    // The rows of the small unit's compartment, sub-compartment and stand, and of its non-forest plot unless
    // told otherwise (or under another designation).
    explicit PassRun(int plotDesignation)
    {
        // The module is made for kind 2 over this test's own session and tables, then FormCreate
        // is run before any table is used.
        module = std::make_unique<TOvr98>(2, session, mzd);
        module->FormCreate();
        TOvr98& m = *module;
        // Compartment 7 with ID 70, sub-compartment A with ID 71 and stand a with ID 72: the rows
        // VymazSmazane locates the compartment through.
        putRow(m["TB_ODD"].cursor(), {{"VAZBA", 0}, {"ODD", 7}, {"ID", 70}});
        putRow(m["TB_DL"].cursor(), {{"DIL", "A"}, {"ID", 71}});
        putRow(m["TB_Porost"].cursor(), {{"POR", "a"}, {"ID", 72}});
        // With a designation of 0 or less, no plot row is written, which is the "row already gone"
        // case.
        if (plotDesignation > 0) {
            putRow(m["Tb_BZL"].cursor(), {{"BZL", plotDesignation}, {"ID", 81}});
        }
    }
    int plotRows()
    {
        tables::Cursor& c = (*module)["Tb_BZL"].cursor();
        // Cancels any range the pass left on the cursor, so the count covers the whole table.
        c.cancelRange();
        return c.recordCount();
    }
};

} // namespace

TEST(VymazSmazane, RemovedPlotsAsRowCountsResultsAndLists)
{
    struct Case {
        const char* what;
        int storedDesignation; // 0: no row
        bool ok;
        int rowsLeft;
        size_t gone;
    };
    // With designation 101 the stored row matches the deleted plot and is removed. With no row,
    // the pass still succeeds and reports the plot once, both in uzBylySmazany and as a message.
    // Under designation 102 the pass fails and leaves the row.
    for (const Case c : {Case{"row deleted", 101, true, 0, 0}, Case{"row already gone", 0, true, 0, 1},
                         Case{"row of its ID under another designation", 102, false, 1, 0}}) {
        SCOPED_TRACE(c.what);
        PassRun r(c.storedDesignation);
        ASSERT_EQ(r.module->ChybaVytvoreni(), "");
        test::RecorderNotifier recorder;
        // Marks the small unit's plot as deleted, which puts it in the stand's deleted list.
        r.u.por->SmazBezlesi(r.u.bzl);
        ASSERT_EQ(r.u.por->SmazanyBezlesiMN()->Count(), 1);
        const VysledekMazani result = VymazSmazane(*r.module, *r.u.odd);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.uzBylySmazany.size(), c.gone);
        EXPECT_EQ(recorder.messages().size(), c.gone);
        EXPECT_EQ(r.plotRows(), c.rowsLeft);
        // Nothing emptied until the caller's save has committed.
        EXPECT_EQ(r.u.por->SmazanyBezlesiMN()->Count(), 1);
        VyprazdniSmazane(result);
        EXPECT_EQ(r.u.por->SmazanyBezlesiMN()->Count(), 0);
    }
}

TEST(VymazSmazane, ACompartmentNeverStoredLocatesNothing)
{
    PassRun r(101);
    // RId -1 marks the compartment as never stored, so no row is looked up and the plot row stays.
    r.u.odd->RId = -1;
    r.u.por->SmazBezlesi(r.u.bzl);
    const VysledekMazani result = VymazSmazane(*r.module, *r.u.odd);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.seznamy.empty());
    EXPECT_EQ(r.plotRows(), 1);
}
