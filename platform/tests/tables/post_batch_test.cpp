// Posts, deletes and write batches over real files: when the files change, what a failure leaves, and how two
// programs share one data set.
#include "tables/cursor.h"
#include "tables/write_batch.h"

#include "pxlib_crosscheck.h"
#include "tables_test_util.h"
#include "write_test_util.h"

#include "platform/cz.h"
#include "testsupport/two_processes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <unistd.h>

namespace lhp::tables::test {

using namespace lhp::literals;

namespace {

using Snapshot = std::map<std::string, std::string>;


std::string pathName(const fs::path& p)
{
    return p.string();
}

struct DataSet {
    TempDir dir;
    fs::path zdroj = dir.makeDir("ZDROJ");
    fs::path rur = dir.makeDir("RUR");
    TableSession session;
    std::vector<std::string> errors;
    std::vector<std::string> notices;

    DataSet()
    {
        const std::vector<Col> keyed{{"VAZBA", FieldType::Long}, {"ID", FieldType::Long}, {"TXT", FieldType::Alpha, 10}};
        for (const char* name : {"PS.DB", "ETAZ.DB", "DREVINA.DB", "NAVRH.DB"}) {
            writeParadox(zdroj, name, keyed, 2, {{1, 1, "a"}, {1, 2, "b"}, {2, 3, "c"}});
        }
        writeParadox(zdroj, "ID.DB", {{"Tabulka", FieldType::Alpha, 8}, {"ID", FieldType::Number}}, 1,
                     {{"PS", 3.0}});
        writeParadox(rur, "TAB_HS.DB", {{"CISLO_HS", FieldType::Short}, {"NAZEV_HS", FieldType::Alpha, 30}}, 1,
                     {{1, "jedna"}, {2, "dva"}});
        writeParadox(rur, "MAJETKY.DB", {{"MAJ_KOD", FieldType::Alpha, 12}, {"MAJ_NAZ", FieldType::Alpha, 60}}, 1,
                     {{"A", "x"}});
        session.setErrorSink([this](const std::string& m) { errors.push_back(m); });
        session.setNoticeSink([this](const std::string& m) { notices.push_back(m); });
    }

    std::unique_ptr<Cursor> open(const fs::path& folder, const std::string& table)
    {
        auto c = std::make_unique<Cursor>(session);
        c->setTableName(pathName(folder / table));
        c->open();
        return c;
    }
    Snapshot files() const { return snapshotFolder(dir.path()); }
};

// The rows of a table file as the codec reads it.
std::vector<std::string> diskRows(const fs::path& db)
{
    const auto t = paradox::readTable(db).table;
    std::vector<std::string> out;
    for (size_t r = 0; r < t.rows.rowCount(); ++r) {
        std::string line;
        for (size_t f = 0; f < t.rows.fieldCount(); ++f) {
            line += f ? "/" : "";
            if (t.rows.isNull(r, f)) {
                line += "NULL";
            } else if (paradox::slotKind(t.header.fields[f].type) == paradox::SlotKind::Integer) {
                line += std::to_string(t.rows.integer(r, f));
            } else if (paradox::slotKind(t.header.fields[f].type) == paradox::SlotKind::Real) {
                line += std::to_string(t.rows.real(r, f));
            } else {
                line += std::string(t.rows.bytes(r, f));
            }
        }
        out.push_back(line);
    }
    return out;
}

TEST(Posts, OutsideABatchThePostIsWrittenAtOnceInsideOnlyAtCommit)
{
    DataSet d;
    auto ps = d.open(d.zdroj, "PS.DB");
    ps->insert();
    ps->fieldByName("VAZBA").setInteger(0);
    ps->fieldByName("ID").setInteger(9);
    ps->post();
    EXPECT_EQ(diskRows(d.zdroj / "PS.DB").front(), "0/9/NULL");
    ps->last();
    ps->remove();
    EXPECT_EQ(diskRows(d.zdroj / "PS.DB").size(), 3u);
    EXPECT_TRUE(fs::exists(d.zdroj / "PS.PX"));

    const Snapshot before = d.files();
    {
        WriteBatch outer(d.session, std::vector<fs::path>{d.zdroj, d.rur}, "save");
        {
            WriteBatch inner(d.session, std::vector<fs::path>{d.zdroj}, "part");
            ps->first();
            ps->edit();
            ps->fieldByName("TXT").setString("zmena");
            ps->post();
            flush(d.session);
            inner.commit();
        }
        EXPECT_EQ(d.files(), before); // the inner commit joined the outer batch
        EXPECT_EQ(rows(*ps, {"TXT"}).front(), "zmena");
        outer.commit();
    }
    EXPECT_EQ(diskRows(d.zdroj / "PS.DB").front(), "0/9/zmena");
    EXPECT_TRUE(d.errors.empty());
}

TEST(Posts, ARejectedPostKeepsStateBufferAndFile)
{
    struct Case {
        const char* field;
        Value value;
        ErrorKind kind;
    };
    const std::vector<Case> cases{
        {"ID", Value(2), ErrorKind::KeyViolation},                  // VAZBA 1, ID 2 exists
        {"ID", Value(2147483648LL), ErrorKind::Range},               // beyond a long
        {"ID", Value(-2147483648LL), ErrorKind::Range},              // the long's NULL pattern
    };
    for (const Case& c : cases) {
        DataSet d;
        const Snapshot before = d.files();
        auto ps = d.open(d.zdroj, "PS.DB");
        ps->first();
        ps->edit();
        ps->fieldByName(c.field).setValue(c.value);
        try {
            ps->post();
            ADD_FAILURE() << "posted " << c.field;
        } catch (const TableError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.what();
        }
        EXPECT_EQ(ps->state(), CursorState::Edit);
        EXPECT_EQ(ps->fieldByName(c.field).value(), c.value);
        EXPECT_EQ(d.files(), before);
        ps->cancel();
        EXPECT_EQ(rows(*ps, {"ID"}), (std::vector<std::string>{"1", "2", "3"}));
    }
}

TEST(Posts, ShortRangeNaNAndTheCodePageAreCheckedBeforeAnythingIsWritten)
{
    DataSet d;
    writeParadox(d.zdroj, "W1252.DB",
                 {{"K", FieldType::Short}, {"N", FieldType::Number}, {"T", FieldType::Alpha, 10}}, 1, {{1, 1.0, "x"}},
                 0, 1252);
    const Snapshot before = d.files();
    auto t = d.open(d.zdroj, "W1252.DB");
    const std::vector<std::pair<std::pair<const char*, Value>, ErrorKind>> cases{
        {{"K", Value(32768)}, ErrorKind::Range},
        {{"K", Value(-32768)}, ErrorKind::Range},
        {{"T", Value(std::string("\xF8"))}, ErrorKind::CodePage}, // ř
    };
    for (const auto& [assign, kind] : cases) {
        t->first();
        t->edit();
        t->fieldByName(assign.first).setValue(assign.second);
        try {
            t->post();
            ADD_FAILURE() << assign.first;
        } catch (const TableError& e) {
            EXPECT_EQ(e.kind(), kind) << e.what();
            EXPECT_EQ(e.field(), assign.first);
        }
        t->cancel();
    }
    // NaN and infinity never reach a post: the assignment refuses them.
    t->first();
    t->edit();
    EXPECT_THROW(t->fieldByName("N").setFloat(std::nan("")), EConvertError);
    EXPECT_THROW(t->fieldByName("N").setFloat(HUGE_VAL), EConvertError);
    t->cancel();
    EXPECT_EQ(d.files(), before);
    // Cut to the width, as the desktop engine does; short extremes are fine.
    t->first();
    t->edit();
    t->fieldByName("K").setInteger(-32767);
    t->fieldByName("T").setString("ZVL_STATUTX");
    t->post();
    EXPECT_EQ(diskRows(d.zdroj / "W1252.DB").front(), "-32767/1.000000/ZVL_STATUT");
}

TEST(Posts, DatesAndTimesTheFileCannotHoldFailThePostInsideABatchAndOutside)
{
    // A value the codec would refuse must fail its own post, never the commit of a whole batch.
    DataSet d;
    writeParadox(d.zdroj, "DT.DB", {{"K", FieldType::Short}, {"D", FieldType::Date}, {"TM", FieldType::Time}}, 1,
                 {{1, 45351, 45296000}});
    const Snapshot before = d.files();
    auto t = d.open(d.zdroj, "DT.DB");
    const std::vector<std::pair<const char*, long long>> cases{
        {"D", 3000000000LL}, {"D", -3000000000LL}, {"TM", 3000000000LL}, {"TM", -3000000000LL}};
    for (bool inBatch : {false, true}) {
        std::optional<WriteBatch> batch;
        if (inBatch) {
            batch.emplace(d.session, std::vector<fs::path>{d.zdroj}, "save");
        }
        for (const auto& [name, value] : cases) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(value) + (inBatch ? " in a batch" : ""));
            t->first();
            t->edit();
            t->fieldByName(name).setInteger(value);
            try {
                t->post();
                ADD_FAILURE() << "posted";
            } catch (const TableError& e) {
                EXPECT_EQ(e.kind(), ErrorKind::Range) << e.what();
                EXPECT_EQ(e.field(), name);
            }
            EXPECT_EQ(t->state(), CursorState::Edit);
            t->cancel();
        }
        if (batch) {
            EXPECT_NO_THROW(batch->commit());
        }
        EXPECT_EQ(d.files(), before);
    }
    EXPECT_EQ(t->fieldByName("D").asInteger(), 45351);
}

TEST(Posts, ANullAutoIncrementFieldTakesTheNextCounterValueNeverAUsedOne)
{
    DataSet d;
    writeParadox(d.zdroj, "AUTO.DB", {{"N", FieldType::AutoInc}, {"T", FieldType::Alpha, 5}}, 1, {{5, "a"}});
    auto t = d.open(d.zdroj, "AUTO.DB");
    for (const char* s : {"b", "c"}) {
        t->append();
        t->fieldByName("T").setString(s);
        t->post();
    }
    t->last();
    t->remove();
    t->append();
    t->fieldByName("T").setString("d");
    t->post();
    EXPECT_EQ(rows(*t, {"N", "T"}), (std::vector<std::string>{"5/a", "6/b", "8/d"}));
    EXPECT_EQ(paradox::readTable(d.zdroj / "AUTO.DB").table.header.autoIncrement, 8);
}

TEST(Batches, LeavingTheScopeWithoutCommitRollsBackImagesAndReports)
{
    DataSet d;
    const Snapshot before = d.files();
    auto ps = d.open(d.zdroj, "PS.DB");
    auto hs = d.open(d.rur, "TAB_HS.DB");
    {
        WriteBatch batch(d.session, std::vector<fs::path>{d.zdroj, d.rur}, "upgrade");
        ps->first();
        ps->remove();
        hs->append();
        hs->fieldByName("CISLO_HS").setInteger(7);
        hs->post();
        EXPECT_EQ(hs->recordCount(), 3);
    }
    EXPECT_EQ(d.files(), before);
    EXPECT_EQ(rows(*ps, {"ID"}), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(rows(*hs, {"CISLO_HS"}), (std::vector<std::string>{"1", "2"}));
    ASSERT_EQ(d.errors.size(), 1u);
    EXPECT_NE(d.errors[0].find("upgrade"), std::string::npos);
}

// Rolling back on purpose: the outermost batch gives its changes up at once and without a report; a joined batch
// that rolls back makes the outermost commit fail.
TEST(Batches, ARollbackGivesTheChangesUpWithoutAReportAndAJoinedOneDoomsTheBatch)
{
    DataSet d;
    const Snapshot before = d.files();
    auto ps = d.open(d.zdroj, "PS.DB");
    {
        WriteBatch batch(d.session, std::vector<fs::path>{d.zdroj, d.rur}, "save");
        ps->first();
        ps->remove();
        batch.rollback();
        EXPECT_EQ(rows(*ps, {"ID"}), (std::vector<std::string>{"1", "2", "3"}));
        batch.commit(); // a decided batch stays decided
    }
    EXPECT_EQ(d.files(), before);
    EXPECT_TRUE(d.errors.empty());
    {
        WriteBatch outer(d.session, std::vector<fs::path>{d.zdroj}, "save");
        ps->first();
        ps->remove();
        {
            WriteBatch inner(d.session, std::vector<fs::path>{d.zdroj}, "part");
            inner.rollback();
        }
        EXPECT_THROW(outer.commit(), TableError);
    }
    EXPECT_EQ(d.files(), before);
    EXPECT_EQ(rows(*ps, {"ID"}), (std::vector<std::string>{"1", "2", "3"}));
    // The session writes again afterwards.
    WriteBatch next(d.session, std::vector<fs::path>{d.zdroj}, "next");
    ps->first();
    ps->remove();
    next.commit();
    EXPECT_EQ(rows(*ps, {"ID"}), (std::vector<std::string>{"2", "3"}));
}

// The six tables of a compartment save, with every commit step failing in turn and with a hook throwing in the
// middle: the files stay byte-identical, no helper file is left, the images equal the disk and the cursors work.
TEST(Batches, ASixTableSaveIsAllOrNothingWhateverFails)
{
    auto save = [](DataSet& d, std::vector<std::unique_ptr<Cursor>>& cs, bool throwInHook) {
        WriteBatch batch(d.session, std::vector<fs::path>{d.zdroj, d.rur}, "save");
        for (size_t i = 0; i < cs.size(); ++i) {
            Cursor& c = *cs[i];
            c.first();
            c.edit();
            c.field(c.fieldCount() - 1).setString("Z");
            if (i == 3 && throwInHook) {
                c.hooks().beforePost = [](Cursor&) { throw std::runtime_error("hook failed"); };
            }
            c.post();
        }
        batch.commit();
    };
    for (int k = 0;; ++k) {
        DataSet d;
        FailingFileOps ops;
        ops.failAt = k;
        d.session.writeState().settings.fileOps = &ops;
        std::vector<std::unique_ptr<Cursor>> cs;
        for (const char* t : {"PS.DB", "ETAZ.DB", "DREVINA.DB", "NAVRH.DB"}) {
            cs.push_back(d.open(d.zdroj, t));
        }
        cs.push_back(d.open(d.rur, "TAB_HS.DB"));
        cs.push_back(d.open(d.rur, "MAJETKY.DB"));
        const Snapshot before = d.files();
        const bool hook = k == 0;
        try {
            save(d, cs, hook);
            if (hook) {
                ADD_FAILURE() << "the hook's exception was lost";
            }
        } catch (const std::exception& e) {
            if (!hook) {
                const auto* te = dynamic_cast<const TableError*>(&e);
                ASSERT_NE(te, nullptr) << e.what();
                EXPECT_EQ(te->kind(), ErrorKind::BatchFailed);
                EXPECT_NE(std::string(e.what()).find("No space left"), std::string::npos);
            }
            EXPECT_EQ(d.files(), before) << "failing step " << k;
            for (auto& c : cs) {
                c->hooks() = {};
                c->cancel(); // the row whose hook failed is still being edited
                EXPECT_EQ(rows(*c, {c->field(0).name()}).size(), c->image()->rowCount());
                c->first();
                EXPECT_NE(c->field(c->fieldCount() - 1).asString(), "Z") << c->tableName();
                c->edit(); // still usable
                c->cancel();
            }
            continue;
        }
        EXPECT_EQ(diskRows(d.rur / "TAB_HS.DB").front(), "1/Z");
        EXPECT_EQ(diskRows(d.zdroj / "PS.DB").front(), "1/1/Z");
        if (!ops.failed) {
            break; // past the commit mark only the clean-up can fail, and it leaves the new files
        }
    }
}

TEST(Batches, AnInterruptedCommitIsRolledBackWhenTheFolderIsLockedNext)
{
    DataSet d;
    const Snapshot before = d.files();
    FailingFileOps ops;
    ops.failAt = 9; // inside the renames
    d.session.writeState().settings.fileOps = &ops;
    d.session.writeState().settings.patchInPlace = false; // tables replaced by renames
    d.session.writeState().settings.rollbackOnFailure = false;
    {
        auto ps = d.open(d.zdroj, "PS.DB");
        auto hs = d.open(d.rur, "TAB_HS.DB");
        WriteBatch batch(d.session, std::vector<fs::path>{d.zdroj, d.rur}, "save");
        ps->first();
        ps->remove();
        hs->first();
        hs->remove();
        EXPECT_THROW(batch.commit(), TableError);
    }
    EXPECT_NE(d.files(), before);
    TableSession other;
    std::vector<std::string> notices;
    other.setNoticeSink([&](const std::string& m) { notices.push_back(m); });
    {
        WriteBatch batch(other, std::vector<fs::path>{d.rur, d.zdroj}, "next");
        batch.commit();
    }
    EXPECT_EQ(d.files(), before);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("přerušený zápis byl vrácen zpět"_cz), std::string::npos);
}

// A program that ended after its commit mark leaves backups and the journal; the next lock removes them, keeps the
// committed rows and says the write was completed, not rolled back.
TEST(Batches, LeftoversOfACommittedWriteAreRemovedAndTheWriteStands)
{
    // Every removal fails once the journal is marked committed, as if the program had ended there.
    struct RemovesFailAfterTheMark : FastFileOps {
        bool failing = false;
        void rename(const std::filesystem::path& a, const std::filesystem::path& b) override
        {
            FastFileOps::rename(a, b);
            failing = failing || b.filename() == kJournalName;
        }
        void remove(const std::filesystem::path& p) override
        {
            if (failing) throw FileOpError("cannot remove " + p.string(), EIO);
            FastFileOps::remove(p);
        }
    };
    DataSet d;
    RemovesFailAfterTheMark ops;
    d.session.writeState().settings.fileOps = &ops;
    {
        auto ps = d.open(d.zdroj, "PS.DB");
        WriteBatch batch(d.session, std::vector<fs::path>{d.zdroj, d.rur}, "save");
        ps->first();
        ps->remove();
        batch.commit();
    }
    const Snapshot committed = d.files();
    EXPECT_TRUE(fs::exists(d.zdroj / kJournalName));
    ops.failing = false;
    TableSession other;
    std::vector<std::string> notices;
    other.setNoticeSink([&](const std::string& m) { notices.push_back(m); });
    {
        WriteBatch batch(other, std::vector<fs::path>{d.zdroj, d.rur}, "next");
        batch.commit();
    }
    EXPECT_FALSE(fs::exists(d.zdroj / kJournalName));
    const Snapshot now = d.files();
    EXPECT_EQ(now.at("ZDROJ/PS.DB"), committed.at("ZDROJ/PS.DB"));
    for (const auto& [name, bytes] : now) {
        EXPECT_EQ(name.find(".bak"), std::string::npos) << name;
    }
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("zbytky dokončeného zápisu byly odstraněny"_cz), std::string::npos) << notices[0];
}

// Two programs hand out IDs from one counter table: every read-increment-write runs under the folder lock, and
// a batch re-reads the table the other program changed. The folder lock is polled, so a program that writes
// without pause can keep the other waiting for most of its run; on a loaded machine that run outlasts any
// lock wait short enough for a user. The wait is therefore unbounded here: the test is about never handing
// out an ID twice, and a hang is left to the test runner's timeout.
TEST(Batches, TwoProcessesAllocatingIdsNeverHandOutOneTwice)
{
    DataSet d;
    constexpr int kEach = 500;
    auto allocate = [&]() {
        TableSession s;
        FastFileOps fast;
        s.writeState().settings.fileOps = &fast;
        s.writeState().settings.lockWait = std::chrono::hours(1);
        Cursor id(s);
        id.setTableName(pathName(d.zdroj / "ID.DB"));
        id.open();
        std::vector<std::string> got;
        for (int i = 0; i < kEach; ++i) {
            WriteBatch batch(s, std::vector<fs::path>{d.zdroj}, "id");
            id.first();
            const double next = id.fieldByName("ID").asFloat() + 1;
            id.edit();
            id.fieldByName("ID").setFloat(next);
            id.post();
            batch.commit();
            got.push_back(std::to_string(static_cast<long>(next)));
        }
        return got;
    };
    const auto run = lhp::test::runInTwoProcesses(d.dir.path(), allocate);
    ASSERT_TRUE(run.childOk) << run.childError;
    std::set<std::string> ids(run.parentLines.begin(), run.parentLines.end());
    ids.insert(run.childLines.begin(), run.childLines.end());
    EXPECT_EQ(ids.size(), 2u * kEach);
}

TEST(Batches, ATableChangedByAnotherProgramAfterItWasStagedFailsTheBatch)
{
    DataSet d;
    auto ps = d.open(d.zdroj, "PS.DB");
    WriteBatch batch(d.session, std::vector<fs::path>{d.zdroj}, "save");
    ps->first();
    ps->remove();
    writeParadox(d.zdroj, "PS.DB", {{"VAZBA", FieldType::Long}, {"ID", FieldType::Long}, {"TXT", FieldType::Alpha, 10}},
                 2, {{5, 5, "cizi"}});
    const Snapshot other = d.files();
    try {
        batch.commit();
        ADD_FAILURE();
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::BatchFailed);
        EXPECT_NE(std::string(e.what()).find("změnil jiný program"_cz), std::string::npos);
    }
    EXPECT_EQ(d.files(), other);
}

// Another program writes the table while the commit is already writing its temps: the check before the renames
// catches it, and the other program's rows stay.
TEST(Batches, AWriteByAnotherProgramDuringTheCommitFailsItAndIsKept)
{
    struct Intruder : FastFileOps {
        std::function<void()> act;
        void writeFile(const fs::path& p, std::span<const uint8_t> b) override
        {
            FastFileOps::writeFile(p, b);
            if (act && p.extension() == ".tmp") {
                std::exchange(act, nullptr)();
            }
        }
    } ops;
    DataSet d;
    d.session.writeState().settings.fileOps = &ops;
    auto ps = d.open(d.zdroj, "PS.DB");
    const std::vector<Col> cols{{"VAZBA", FieldType::Long}, {"ID", FieldType::Long}, {"TXT", FieldType::Alpha, 10}};
    ops.act = [&] { writeParadox(d.zdroj, "PS.DB", cols, 2, {{0, 7, "cizi-delsi"}, {1, 1, "a"}, {1, 2, "b"}, {2, 3, "c"}}); };
    ps->first();
    try {
        ps->remove();
        ADD_FAILURE();
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::BatchFailed);
        EXPECT_NE(std::string(e.what()).find("změnil jiný program"_cz), std::string::npos) << e.what();
    }
    EXPECT_EQ(diskRows(d.zdroj / "PS.DB"), (std::vector<std::string>{"0/7/cizi-delsi", "1/1/a", "1/2/b", "2/3/c"}));
    for (const auto& [name, bytes] : d.files()) {
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        EXPECT_EQ(name.find(".bak"), std::string::npos) << name;
        EXPECT_EQ(name.find(".lhp-davka"), std::string::npos) << name;
    }
}

TEST(Batches, AnEditOfATableAnotherProgramRewroteIsRefusedAndTheTableReadAgain)
{
    DataSet d;
    auto ps = d.open(d.zdroj, "PS.DB");
    ps->first();
    ps->edit();
    ps->fieldByName("TXT").setString("moje");
    writeParadox(d.zdroj, "PS.DB", {{"VAZBA", FieldType::Long}, {"ID", FieldType::Long}, {"TXT", FieldType::Alpha, 10}},
                 2, {{0, 7, "cizi"}, {1, 1, "a"}});
    const Snapshot other = d.files();
    try {
        ps->post();
        ADD_FAILURE();
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::BatchFailed);
        EXPECT_NE(std::string(e.what()).find("změnil jiný program"_cz), std::string::npos);
    }
    EXPECT_EQ(ps->state(), CursorState::Edit);
    ps->cancel();
    EXPECT_EQ(d.files(), other);
    EXPECT_EQ(rows(*ps, {"ID", "TXT"}), (std::vector<std::string>{"7/cizi", "1/a"}));
    ps->first();
    ps->remove(); // the next write sees the re-read rows
    EXPECT_EQ(diskRows(d.zdroj / "PS.DB"), (std::vector<std::string>{"1/1/a"}));
}

TEST(Batches, ParadoxLockFilesAreReportedOnceAndLeftAlone)
{
    DataSet d;
    d.dir.writeFile("ZDROJ/PDOXUSRS.LCK", "lock");
    auto ps = d.open(d.zdroj, "PS.DB");
    for (int i = 0; i < 2; ++i) {
        ps->first();
        ps->remove();
    }
    EXPECT_EQ(std::count_if(d.notices.begin(), d.notices.end(),
                            [](const std::string& n) { return n.find("PDOXUSRS.LCK") != std::string::npos; }),
              1);
    EXPECT_EQ(TempDir::readFile(d.zdroj / "PDOXUSRS.LCK"), "lock");
    EXPECT_EQ(diskRows(d.zdroj / "PS.DB").size(), 1u);
}

TEST(Batches, ATableBeyond32767DataBlocksIsRefusedBeforeAnythingIsWritten)
{
    DataSet d;
    std::vector<Col> wide;
    for (int i = 0; i < 9; ++i) {
        wide.push_back({"T" + std::to_string(i), FieldType::Alpha, 255}); // one record per 4 KiB block
    }
    writeParadox(d.zdroj, "WIDE.DB", wide, 0, {});
    const Snapshot before = d.files();
    auto t = d.open(d.zdroj, "WIDE.DB");
    WriteBatch batch(d.session, std::vector<fs::path>{d.zdroj}, "fill");
    for (int i = 0; i < 32768; ++i) {
        t->append();
        t->post();
    }
    try {
        batch.commit();
        ADD_FAILURE();
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::BatchFailed);
        EXPECT_NE(std::string(e.what()).find("32 767"), std::string::npos) << e.what();
    }
    EXPECT_EQ(d.files(), before);
    EXPECT_EQ(t->recordCount(), 0);
}

// A rewrite keeps what the codec does not own: an encrypted table in code page 852 stays encrypted under the same
// header value, with no password registered, and pxlib still reads it.
TEST(Rewrite, AnEncryptedTableInCodePage852StaysEncryptedAndReadable)
{
    DataSet d;
    paradox::ParadoxHeader h = paradox::newTableHeader(
        {{"KOD", FieldType::Long, 4}, {"POPIS", FieldType::Alpha, 20}}, 1, 852, paradox::sortorder::international,
        "intl", "TAJNE");
    paradox::RowStore rows(2);
    for (int i = 1; i <= 3; ++i) {
        const size_t r = rows.appendRow();
        rows.setInteger(r, 0, i);
        rows.setBytes(r, 1, "plaintext" + std::to_string(i));
    }
    paradox::crosscheck::PxlibWriteOptions options;
    options.password = "83K1W27";
    const auto files = paradox::crosscheck::writeWithPxlib(h, rows, options);
    writeBytes(d.zdroj / "TAJNE.DB", files.db);
    writeBytes(d.zdroj / "TAJNE.PX", files.px);
    const auto original = paradox::readTable(d.zdroj / "TAJNE.DB").table.header;

    auto t = d.open(d.zdroj, "TAJNE.DB");
    t->last();
    t->edit();
    t->fieldByName("POPIS").setString("\x9Eluou\x9Dk\xFD k\xF9\xF2"); // žluťoučký kůň
    t->post();

    const std::string bytes = TempDir::readFile(d.zdroj / "TAJNE.DB");
    EXPECT_EQ(bytes.find("plaintext"), std::string::npos);
    const auto written = paradox::readTable(d.zdroj / "TAJNE.DB").table;
    EXPECT_EQ(written.header.encryption, original.encryption);
    EXPECT_EQ(written.header.codePage, 852);
    EXPECT_EQ(written.header.sortOrder, original.sortOrder);
    EXPECT_EQ(written.header.version, original.version);
    EXPECT_EQ(written.rows.bytes(2, 1), "\x9Eluou\x9Dk\xFD k\xF9\xF2");
    const std::vector<uint8_t> db(bytes.begin(), bytes.end());
    const auto byPxlib = paradox::crosscheck::readWithPxlib(db);
    ASSERT_EQ(byPxlib.rows.rowCount(), 3u);
    EXPECT_EQ(byPxlib.rows.bytes(2, 1), "\x9Eluou\x9Dk\xFD k\xF9\xF2");
}

} // namespace
} // namespace lhp::tables::test
