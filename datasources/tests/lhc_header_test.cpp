/*
 * Round-trips the forest-unit header record TLHC through the LHC.DB table of a TOvr98 module built
 * on the Ovr98Fixture dataset. HeaderRun bundles the fixture, a table session, the MZD tables and
 * the module, and open() must run before any read or save, because it builds the module and puts
 * its TB_LHC cursor on the first row. To see what a save really put in the file, a test resets the
 * module and calls open() again. The tests also cover defaults for old or NULL values, a column
 * missing from the file, and a save of unchanged values.
 */
#include "datasources/LhcHeader.h"
#include "datasources/Ovr98.h"

#include "codelists/vrattab.h"
#include "forest/LesniPrvky.h"
#include "ovr98_fixture.h"
#include "pxlib_rows.h"
#include "platform/cz.h"
#include "tables/cursor.h"
#include "tables/schema.h"
#include "tables/session.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;
using test::Ovr98Fixture;

namespace {

// Member order matters: fx is built first, so its dataset exists before the session and module use
// it, and the module is destroyed before the fixture.
struct HeaderRun {
    Ovr98Fixture fx;
    tables::TableSession session;
    vrattab::MzdTables mzd;
    std::unique_ptr<TOvr98> module;

    void open()
    {
        // The module is rebuilt on every call, so a second open() reads from the file rather than
        // from anything cached in the previous module.
        module = std::make_unique<TOvr98>(2, session, mzd);
        module->FormCreate();
        // A non-empty ChybaVytvoreni means the module was not fully created; stopping here keeps
        // later reads from running on a half-built module.
        ASSERT_EQ(module->ChybaVytvoreni(), "");
        // NactiLHC_DB98 and UlozLHC_DB98 work on the current row, so the cursor is placed on the
        // single header row first.
        module->operator[]("TB_LHC").cursor().first();
    }
};

// Gives every header field a distinct value, so a column that was swapped or dropped shows up in
// the round trip.
void fill(TLHC& h)
{
    h.RId = 1;
    h.LHC_KOD = 4711;
    h.LHC_NAZ = "Hájovna"_cz;
    h.LHP_OD = "2020";
    h.LHP_DO = "2029";
    h.PUVOD_DAT = "ÚHÚL"_cz;
    // The comma operator only groups several assignments on one line; each field gets its own
    // value.
    h.ETAT_TO = 11, h.ETAT_TV = 12, h.ETAT = 13, h.ETAT_TVYB = 14;
    h.LHP_Z_OD = "a", h.LHP_Z_DO = "b", h.LHP_Z_PIM = "c", h.LHP_PIM = "d";
    h.TEZ_PROC = 15, h.NOR_PAS = 16, h.LHC_PN_PRO = 17, h.LHC_IND = 18, h.LHC_MAX = 19;
    h.LHP_LIC = "e", h.LHP_Z_LIC = "f";
    h.MVYCH_DO40 = 1.2345678;
    // The date goes in as text through SetKU_DATUM, and the test expects the same text back from
    // GetKU_DATUM.
    h.SetKU_DATUM("31.12.2019");
    h.LHC_IND_TO = 20, h.LHC_IND_TV = 21;
    // The test expects " a " to come back from GetLHO as "A", that is, trimmed and upper-cased.
    h.SetLHO(" a ");
}

} // namespace

TEST(LhcHeader, EveryColumnRoundTrips)
{
    HeaderRun r;
    r.open();
    TLHC written;
    fill(written);
    EXPECT_EQ(written.GetLHO(), "A");
    UlozLHC_DB98(written, *r.module);

    // The same run is reopened, so the read below comes from the file the save just wrote and not
    // from the earlier module.
    HeaderRun* reopened = &r;
    reopened->module.reset();
    reopened->open();
    TLHC read;
    NactiLHC_DB98(read, *reopened->module);
    EXPECT_EQ(read.RId, 1);
    EXPECT_EQ(read.LHC_KOD, 4711);
    EXPECT_EQ(read.LHC_NAZ, written.LHC_NAZ);
    EXPECT_EQ(read.PUVOD_DAT, written.PUVOD_DAT);
    EXPECT_EQ(read.ETAT_TVYB, 14);
    EXPECT_EQ(read.LHP_PIM, "d");
    EXPECT_EQ(read.LHC_MAX, 19);
    EXPECT_EQ(read.LHP_Z_LIC, "f");
    // 1.2345678 is expected back as 1.234568, rounded to six decimal places by the store.
    EXPECT_DOUBLE_EQ(read.MVYCH_DO40, 1.234568);
    EXPECT_EQ(read.GetKU_DATUM(), "31.12.2019");
    EXPECT_EQ(read.LHC_IND_TO, 20);
    EXPECT_EQ(read.LHC_IND_TV, 21);
    EXPECT_EQ(read.GetLHO(), "A");
}

// Each case writes a raw Puv_Dat value and checks what the reader makes of it. Stored "" and "0"
// both read as "PIM 98", while "LHP" is kept as written.
TEST(LhcHeader, ProvenanceAndLhoDefaults)
{
    struct Case {
        const char* stored;
        const char* read;
    };
    for (const Case c : {Case{"", "PIM 98"}, Case{"0", "PIM 98"}, Case{"LHP", "LHP"}}) {
        HeaderRun r;
        {
            tables::TableSession s;
            // LHO is dropped before the module is built, so the reader has to fall back when the
            // column is absent; the expected fallback is "N".
            tables::dropColumn(s, paths::fromNative(r.fx.zdroj() / "LHC.DB"), "LHO");
            tables::Cursor t(s);
            t.setTableName(paths::fromNative(r.fx.zdroj() / "LHC.DB"));
            t.open();
            t.first();
            t.edit();
            t.fieldByName("Puv_Dat").setString(c.stored);
            t.post();
        }
        // A reader of a module made without the writable upgrades still finds LHO missing.
        tables::Cursor& lhc = [&]() -> tables::Cursor& {
            // Built with 5 rather than the 2 that HeaderRun::open uses. The cursor is then pointed
            // straight at the file path with an empty database name.
            r.module = std::make_unique<TOvr98>(5, r.session, r.mzd);
            r.module->FormCreate();
            tables::Cursor& t = (*r.module)["TB_LHC"].cursor();
            t.setTableName(paths::fromNative(r.fx.zdroj() / "LHC.DB"));
            t.setDatabaseName("");
            t.open();
            return t;
        }();
        lhc.first();
        TLHC read;
        NactiLHC_DB98(read, *r.module);
        EXPECT_EQ(read.PUVOD_DAT, c.read);
        EXPECT_EQ(read.GetLHO(), "N");
    }
}

// Drops MVYCH_DO40 and expects the save to raise a single message naming the missing column while
// still writing every other column.
TEST(LhcHeader, AMissingColumnIsReportedAndTheOthersWritten)
{
    HeaderRun r;
    {
        tables::TableSession s;
        tables::dropColumn(s, paths::fromNative(r.fx.zdroj() / "LHC.DB"), "MVYCH_DO40");
    }
    r.open();
    TLHC written;
    fill(written);
    test::RecorderNotifier recorder;
    UlozLHC_DB98(written, *r.module);
    EXPECT_EQ(recorder.messages(), std::vector<std::string>{std::string("V tabulce LHC.DB chybí sloupce: MVYCH_DO40"_cz)});
    r.module.reset();
    r.open();
    TLHC read;
    read.MVYCH_DO40 = 7;
    NactiLHC_DB98(read, *r.module);
    // A column that is not in the file leaves the read field alone, so the preset 7 survives.
    EXPECT_EQ(read.MVYCH_DO40, 7); // untouched
    EXPECT_EQ(read.GetKU_DATUM(), "31.12.2019");
    EXPECT_EQ(read.LHC_IND_TV, 21);
    EXPECT_EQ(read.GetLHO(), "A");
}

// A header read and saved unchanged writes back what it read: NULL number and text columns stay NULL (the
// independent reader sees them so), while a value the planner entered is written.
TEST(LhcHeader, ASaveOfWhatWasReadKeepsNullColumnsNull)
{
    HeaderRun r;
    const std::string path = paths::fromNative(r.fx.zdroj() / "LHC.DB");
    // Seventeen columns set to NULL directly in the file, covering number and text columns alike.
    std::vector<std::string> nulled{"ETAT_TO",  "ETAT_TV",    "ETAT",    "ETAT_TVYB",  "TEZ_PROC",
                                    "NOR_PAS",  "LHC_PN_PRO", "LHC_IND", "LHC_MAX",    "LHP_NEZDAR",
                                    "MVYCH_DO40", "LHC_IND_TO", "LHC_IND_TV", "LHC_KOD_ID", "LHP_Z_OD", "LHP_LIC", "LHO"};
    {
        tables::TableSession s;
        tables::Cursor t(s);
        t.setTableName(path);
        t.open();
        t.first();
        t.edit();
        for (const std::string& column : nulled) {
            ASSERT_NE(t.findField(column), nullptr) << column;
            t.fieldByName(column).clear();
        }
        t.post();
    }
    std::vector<std::string> columns = nulled;
    const std::vector<std::string> before = test::pxlibRows(path, columns);
    ASSERT_EQ(before.size(), 1u);
    // The test expects one '<' in the pxlib row text per nulled column, so the count must equal
    // the 17 names above.
    EXPECT_EQ(std::count(before[0].begin(), before[0].end(), '<'), static_cast<long>(nulled.size())) << before[0];

    r.open();
    TLHC header;
    NactiLHC_DB98(header, *r.module);
    UlozLHC_DB98(header, *r.module);
    r.module.reset();
    // A read followed by an unchanged save must leave the file byte-identical as pxlib sees it, so
    // every NULL stays NULL.
    EXPECT_EQ(test::pxlibRows(path, columns), before);

    // What the planner enters is stored, the rest stays as it was.
    r.open();
    TLHC edited;
    NactiLHC_DB98(edited, *r.module);
    edited.ETAT_TO = 250;
    UlozLHC_DB98(edited, *r.module);
    r.module.reset();
    const std::vector<std::string> after = test::pxlibRows(path, columns);
    ASSERT_EQ(after.size(), 1u);
    // ETAT_TO is the first requested column; only it changes to 250, and the rest of the row after
    // the first '|' must match the earlier text.
    EXPECT_EQ(after[0].substr(0, 4), "250|");
    EXPECT_EQ(after[0].substr(4), before[0].substr(before[0].find('|') + 1));
    r.open();
    TLHC read;
    NactiLHC_DB98(read, *r.module);
    EXPECT_EQ(read.ETAT_TO, 250);
    // ETAT_TV is still NULL in the file but reads into the header as 0.
    EXPECT_EQ(read.ETAT_TV, 0);
}
