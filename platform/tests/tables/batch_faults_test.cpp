// A commit under faults: a process that ends at any file operation, a second fault during the rollback of a
// first, cut journals and markers, leftovers of earlier batches, and the recovery a session runs before it reads.
#include "tables/cursor.h"
#include "tables/file_batch.h"
#include "tables/write_batch.h"

#include "tables_test_util.h"
#include "write_test_util.h"

#include "platform/cz.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace lhp::tables::test::faults {
namespace {

using namespace lhp::literals;
using Snapshot = std::map<std::string, std::string>;


// What the program would have seen had it ended there: no clean-up runs after it.
struct ProcessEnded : std::runtime_error {
    ProcessEnded() : std::runtime_error("process ended") {}
};

// The real file system (without flushes), every operation counted. The commitFault-th operation fails (a full
// disk), ends the process, or writes half its bytes and ends it; after the first failure the rollbackFault-th
// further operation fails as well. With `refuseLinks` every link fails as on FAT, which has no second names.
class FaultOps : public FileOps {
public:
    enum class Mode { Error, Crash, TornWrite };
    Mode mode = Mode::Error;
    bool refuseLinks = false;
    int commitFault = 0;
    int rollbackFault = 0;
    int steps = 0;
    int afterFailure = -1; // operations since the first failure; -1 before it
    std::vector<std::string> log;

    void writeFile(const fs::path& p, std::span<const uint8_t> b) override
    {
        if (step("write", p) && mode == Mode::TornWrite) {
            lhp::test::FastFileOps().writeFile(p, b.first(b.size() / 2));
            throw ProcessEnded();
        }
        lhp::test::FastFileOps().writeFile(p, b);
    }
    void syncFolder(const fs::path& p) override { step("sync", p); }
    void link(const fs::path& a, const fs::path& b) override
    {
        step("link", b);
        if (refuseLinks) {
            throw FileOpError("cannot link " + b.string() + ": Operation not permitted", EPERM);
        }
        systemFileOps().link(a, b);
    }
    // A torn copy writes half the file and ends the process.
    void copyFile(const fs::path& a, const fs::path& b) override
    {
        if (step("copy", b) && mode == Mode::TornWrite) {
            const std::string bytes = lhp::test::TempDir::readFile(a);
            lhp::test::FastFileOps().writeFile(
                b, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size() / 2));
            throw ProcessEnded();
        }
        FileOps::copyFile(a, b);
    }
    void rename(const fs::path& a, const fs::path& b) override
    {
        step("rename", a);
        systemFileOps().rename(a, b);
    }
    void remove(const fs::path& p) override
    {
        step("remove", p);
        systemFileOps().remove(p);
    }
    void copyPermissions(const fs::path& a, const fs::path& b) override
    {
        step("chmod", b);
        FileOps::copyPermissions(a, b);
    }
    // A torn patch writes its first range only, and of that the first half.
    void patchFile(const fs::path& p, std::span<const FilePatch> patches) override
    {
        if (step("patch", p) && mode == Mode::TornWrite) {
            const FilePatch half{patches[0].offset, patches[0].bytes.first(patches[0].bytes.size() / 2)};
            FileOps::patchFile(p, std::span<const FilePatch>(&half, 1));
            throw ProcessEnded();
        }
        FileOps::patchFile(p, patches);
    }

private:
    // True when this operation is the faulty one and the mode lets it happen in part.
    bool step(const char* what, const fs::path& p)
    {
        log.push_back(std::string(what) + " " + p.filename().string());
        if (afterFailure >= 0) {
            if (++afterFailure == rollbackFault) {
                throw FileOpError(std::string("cannot ") + what + " " + p.string() + ": Input/output error", EIO);
            }
            return false;
        }
        if (++steps != commitFault) {
            return false;
        }
        afterFailure = 0;
        if (mode == Mode::TornWrite && (std::string_view(what) == "write" || std::string_view(what) == "patch" ||
                                        std::string_view(what) == "copy")) {
            return true;
        }
        if (mode != Mode::Error) {
            throw ProcessEnded();
        }
        throw FileOpError(std::string("cannot ") + what + " " + p.string() + ": No space left on device", ENOSPC);
    }
};

const Snapshot kBefore{{"RUR/TAB_HS.DB", "hs-old"},
                       {"ZDROJ/GONE.DB", "gone"},
                       {"ZDROJ/PS.DB", "ps-old"},
                       {"ZDROJ/PS.PX", "ps-px-old"}};
const Snapshot kAfter{{"RUR/TAB_HS.DB", "hs-new"},
                      {"ZDROJ/NEW.DB", "new"},
                      {"ZDROJ/PS.DB", "ps-new"},
                      {"ZDROJ/PS.PX", "ps-px-new"}};

std::string shown(const Snapshot& s)
{
    std::string out;
    for (const auto& [name, bytes] : s) out += name + "=" + bytes + " ";
    return out;
}

int commitSteps(bool refuseLinks)
{
    TwoFolders f;
    FaultOps ops;
    ops.refuseLinks = refuseLinks;
    FileBatch batch(ops, {f.a, f.b});
    f.stage(batch);
    batch.commit();
    return ops.steps;
}

// Where the file system has links, and where it refuses them (the backups are copies, a deleted file is renamed
// aside).
const bool kLinksRefused[] = {false, true};

const char* linksShown(bool refused)
{
    return refused ? "links refused" : "links";
}

// A process that ends at any operation of a commit, in the middle of a write too, leaves what the next recovery
// (from either folder) turns into the files of before or of after, with nothing else left and no journal or
// marker ever found cut.
TEST(BatchFaults, AProcessEndingAtAnyOperationIsRecoveredToBeforeOrAfter)
{
    for (const bool refused : kLinksRefused) {
        SCOPED_TRACE(linksShown(refused));
        const int steps = commitSteps(refused);
        ASSERT_GT(steps, 20);
        for (FaultOps::Mode mode : {FaultOps::Mode::Crash, FaultOps::Mode::TornWrite}) {
            int before = 0, after = 0;
            for (int k = 1; k <= steps; ++k) {
                TwoFolders f;
                FaultOps ops;
                ops.mode = mode;
                ops.refuseLinks = refused;
                ops.commitFault = k;
                FileBatch batch(ops, {f.a, f.b});
                f.stage(batch);
                try {
                    batch.commit(false);
                } catch (const ProcessEnded&) {
                }
                std::vector<fs::path> ignored;
                recoverFolder(k % 2 ? f.b : f.a, systemFileOps(), &ignored);
                recoverFolder(k % 2 ? f.a : f.b, systemFileOps(), &ignored);
                const Snapshot now = f.files();
                EXPECT_TRUE(now == kBefore || now == kAfter) << "ended at " << ops.log.back() << ": " << shown(now);
                EXPECT_TRUE(ignored.empty()) << "ended at " << ops.log.back() << ": cut " << ignored.front();
                before += now == kBefore;
                after += now == kAfter;
            }
            EXPECT_GT(before, 10);
            EXPECT_GT(after, 0);
        }
    }
}

// Two faults: the commit fails at operation i and its rollback at its j-th operation, for every pair. Whatever the
// commit then answered, the backups of originals not yet back are still there: one recovery without faults gives
// the files of before (after, when the failure came past the commit mark) and nothing else. A rollback that could
// not put an original back says so and keeps the journal.
TEST(BatchFaults, ARollbackFailingAtAnyStepNeverLosesABackup)
{
    for (const bool refused : kLinksRefused) {
        SCOPED_TRACE(linksShown(refused));
        const int steps = commitSteps(refused);
        int incomplete = 0;
        for (int i = 1; i <= steps; ++i) {
            for (int j = 1;; ++j) {
                TwoFolders f;
                FaultOps ops;
                ops.refuseLinks = refused;
                ops.commitFault = i;
                ops.rollbackFault = j;
                FileBatch batch(ops, {f.a, f.b});
                f.stage(batch);
                bool failed = false;
                bool undoIncomplete = false;
                try {
                    batch.commit();
                } catch (const UndoIncomplete&) {
                    failed = undoIncomplete = true;
                } catch (const FileOpError&) {
                    failed = true;
                }
                const bool secondFaultHappened = ops.afterFailure >= j;
                if (undoIncomplete) {
                    ++incomplete;
                    EXPECT_TRUE(fs::exists(f.a / kJournalName)) << i << "/" << j;
                }
                std::vector<fs::path> ignored;
                const Recovery r1 = recoverFolder(f.a, systemFileOps(), &ignored);
                const Recovery r2 = recoverFolder(f.b, systemFileOps(), &ignored);
                EXPECT_NE(r1, Recovery::Unfinished);
                EXPECT_NE(r2, Recovery::Unfinished);
                EXPECT_TRUE(ignored.empty());
                EXPECT_EQ(f.files(), failed ? kBefore : kAfter)
                    << "commit fault " << i << " (" << ops.log[static_cast<size_t>(i - 1)] << "), rollback fault " << j;
                if (!secondFaultHappened) {
                    break; // j went past the rollback's last operation
                }
            }
        }
        EXPECT_GT(incomplete, 0);
    }
}

// Leftovers of earlier batches under backup names (an older program's "<name>.bak", a batch of this program
// that was never cleaned) are never put over a table by a later batch's rollback, and stay untouched.
TEST(BatchFaults, AnOrphanBackupOfAnEarlierBatchIsNeverRestored)
{
    for (const bool refused : kLinksRefused) {
        SCOPED_TRACE(linksShown(refused));
        for (int k = 1, steps = commitSteps(refused); k <= steps; ++k) {
            TwoFolders f;
            f.dir.writeFile("ZDROJ/PS.DB.bak", "stale-1");
            f.dir.writeFile("ZDROJ/PS.DB.00000000deadbeef.bak", "stale-2");
            Snapshot before = kBefore;
            before["ZDROJ/PS.DB.bak"] = "stale-1";
            before["ZDROJ/PS.DB.00000000deadbeef.bak"] = "stale-2";
            FaultOps ops;
            ops.refuseLinks = refused;
            ops.commitFault = k;
            FileBatch batch(ops, {f.a, f.b});
            f.stage(batch);
            try {
                batch.commit();
            } catch (const FileOpError&) {
                EXPECT_EQ(f.files(), before) << "fault at " << ops.log.back();
                continue;
            }
            EXPECT_EQ(f.files().at("ZDROJ/PS.DB"), "ps-new");
            EXPECT_EQ(f.files().at("ZDROJ/PS.DB.bak"), "stale-1");
        }
    }
}

// A journal or marker cut short (by an older program, or a disk that lost its end) is treated as absent: recovery
// reports it, removes it, and never follows a cut path (no lock file appears where it points).
TEST(BatchFaults, ACutJournalOrMarkerIsIgnoredAndReported)
{
    struct Case {
        const char* name;
        const char* file;
        std::string text;
    };
    TempDir elsewhere;
    const fs::path target = elsewhere.makeDir("cil");
    const std::vector<Case> cases{
        {"cut marker", kMarkerName, "LHP-DAVKA-ZNACKA 2 0123456789abcdef\n" + (target / "x").string()},
        {"marker without its end", kMarkerName, "LHP-DAVKA-ZNACKA 2 0123456789abcdef\n" + target.string() + "\n"},
        {"empty marker", kMarkerName, ""},
        {"cut journal", kJournalName, "LHP-DAVKA 2 open 0123456789abcdef\nF /tmp\nR /tmp/PS.D"},
        {"journal of an older program", kJournalName, "LHP-DAVKA open\nR /tmp/PS.DB\n"},
        {"foreign journal", kJournalName, "nonsense\nKONEC\n"},
    };
    for (const Case& c : cases) {
        TwoFolders f;
        f.dir.writeFile(std::string("ZDROJ/") + c.file, c.text);
        EXPECT_TRUE(journalOfMarker(f.a).empty()) << c.name;
        std::vector<std::string> notices;
        TableSession session;
        session.setNoticeSink([&](const std::string& m) { notices.push_back(m); });
        {
            WriteBatch batch(session, std::vector<fs::path>{f.a}, "next");
            batch.commit();
        }
        EXPECT_EQ(f.files(), kBefore) << c.name;
        EXPECT_FALSE(fs::exists(target / kFolderLockName)) << c.name;
        EXPECT_FALSE(fs::exists(target.parent_path() / kFolderLockName)) << c.name;
        ASSERT_EQ(notices.size(), 1u) << c.name;
        EXPECT_NE(notices[0].find("neúplný záznam zápisu"_cz), std::string::npos) << notices[0];
    }
}

TEST(BatchFaults, AReplacedFileKeepsItsPermissionBits)
{
    TwoFolders f;
    fs::permissions(f.a / "PS.DB", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    FileBatch batch(systemFileOps(), {f.a, f.b});
    f.stage(batch);
    batch.commit();
    EXPECT_EQ(f.files(), kAfter);
    EXPECT_EQ(fs::status(f.a / "PS.DB").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// ---- a session reads only after recovery -------------------------------------------------------------------------

// A logged step that changes a table file itself: a temp renamed over it, or its blocks patched in place.
bool touchesTable(const std::string& logged)
{
    return (logged.starts_with("rename ") && logged.find(".DB.") != std::string::npos) ||
           (logged.starts_with("patch ") && logged.ends_with(".DB"));
}

struct PxData {
    TempDir dir;
    fs::path zdroj = dir.makeDir("ZDROJ");
    fs::path rur = dir.makeDir("RUR");
    const std::vector<Col> cols{{"VAZBA", FieldType::Long}, {"ID", FieldType::Long}, {"TXT", FieldType::Alpha, 10}};
    PxData()
    {
        for (const char* name : {"PS.DB", "ETAZ.DB"}) {
            writeParadox(zdroj, name, cols, 2, {{1, 1, "a"}, {1, 2, "b"}});
        }
        writeParadox(rur, "TAB_HS.DB", {{"CISLO_HS", FieldType::Short}, {"NAZEV_HS", FieldType::Alpha, 30}}, 1,
                     {{1, "jedna"}});
    }
    // The first rows' texts of the three tables, read by a cursor of the session.
    std::string read(TableSession& s) const
    {
        std::string out;
        for (const fs::path& p : {zdroj / "PS.DB", zdroj / "ETAZ.DB", rur / "TAB_HS.DB"}) {
            Cursor c(s);
            c.setTableName(p.string());
            c.open();
            c.first();
            out += c.field(c.fieldCount() - 1).asString() + ";";
        }
        return out;
    }
    // One batch changing the first row of each table.
    void save(TableSession& s) const
    {
        std::vector<std::unique_ptr<Cursor>> cursors;
        WriteBatch batch(s, std::vector<fs::path>{zdroj, rur}, "save");
        for (const fs::path& p : {zdroj / "PS.DB", zdroj / "ETAZ.DB", rur / "TAB_HS.DB"}) {
            auto c = std::make_unique<Cursor>(s);
            c->setTableName(p.string());
            c->open();
            c->first();
            c->edit();
            c->field(c->fieldCount() - 1).setString("nove");
            c->post();
            cursors.push_back(std::move(c));
        }
        batch.commit();
    }
};

// A program that ended at any file operation of a save leaves tables a fresh session reads as before or after,
// never a mix: opening a table finishes or undoes the batch first and says so.
TEST(BatchFaults, AFreshSessionRecoversBeforeItReadsAnything)
{
    // Tables replaced whole (a crash after the commit mark leaves a committed journal to clean up), with and
    // without links for their backups, and patched in place (the journal's removal commits: a crash before it is
    // always undone).
    for (const auto& [inPlace, refused] : {std::pair{false, false}, std::pair{false, true}, std::pair{true, false}}) {
        SCOPED_TRACE(inPlace ? "patched" : refused ? "replaced, links refused" : "replaced");
        int steps = 0;
        {
            PxData d;
            TableSession s;
            FaultOps counting;
            counting.refuseLinks = refused;
            s.writeState().settings.fileOps = &counting;
            s.writeState().settings.patchInPlace = inPlace;
            d.save(s);
            steps = counting.steps;
        }
        int rolledBack = 0, completed = 0;
        for (int k = 1; k <= steps; ++k) {
            PxData d;
            {
                TableSession s;
                FaultOps ops;
                ops.mode = FaultOps::Mode::Crash;
                ops.refuseLinks = refused;
                ops.commitFault = k;
                s.writeState().settings.fileOps = &ops;
                s.writeState().settings.rollbackOnFailure = false;
                s.writeState().settings.patchInPlace = inPlace;
                try {
                    d.save(s);
                } catch (const std::exception&) {
                }
            }
            TableSession fresh;
            std::vector<std::string> notices;
            fresh.setNoticeSink([&](const std::string& m) { notices.push_back(m); });
            const std::string seen = d.read(fresh);
            EXPECT_TRUE(seen == "a;a;jedna;" || seen == "nove;nove;nove;") << "step " << k << ": " << seen;
            for (const auto& [name, bytes] : snapshotFolder(d.dir.path())) {
                EXPECT_EQ(name.find(".lhp-davka"), std::string::npos) << "step " << k << ": " << name;
                EXPECT_EQ(name.find(".bak"), std::string::npos) << "step " << k << ": " << name;
                EXPECT_EQ(name.find(".undo"), std::string::npos) << "step " << k << ": " << name;
            }
            for (const std::string& n : notices) {
                rolledBack += n.find("přerušený zápis byl vrácen zpět"_cz) != std::string::npos;
                completed += n.find("zbytky dokončeného zápisu byly odstraněny"_cz) != std::string::npos;
            }
        }
        EXPECT_GT(rolledBack, inPlace ? 3 : 5);
        EXPECT_EQ(completed > 0, !inPlace);
    }
}

// A folder whose lock cannot be made because nothing can be created in it (here the lock's name is taken by a
// folder: root writes everywhere) while a write left its journal there: the tables are read as they are, with one
// notice that the interrupted write could not be undone and the tables may be mixed.
TEST(BatchFaults, AJournalInAFolderThatCannotBeLockedGivesOneNoticeAndTheTablesAsTheyAre)
{
    int secondTableRename = 0;
    {
        PxData d;
        TableSession s;
        FaultOps counting;
        s.writeState().settings.fileOps = &counting;
        d.save(s);
        int renames = 0;
        for (size_t i = 0; i < counting.log.size() && secondTableRename == 0; ++i) {
            if (touchesTable(counting.log[i]) && ++renames == 2) {
                secondTableRename = static_cast<int>(i) + 1;
            }
        }
    }
    ASSERT_GT(secondTableRename, 0);
    PxData d;
    {
        TableSession s;
        FaultOps ops;
        ops.mode = FaultOps::Mode::Crash;
        ops.commitFault = secondTableRename;
        s.writeState().settings.fileOps = &ops;
        s.writeState().settings.rollbackOnFailure = false;
        EXPECT_ANY_THROW(d.save(s));
    }
    ASSERT_TRUE(fs::exists(d.zdroj / kJournalName));
    fs::remove(d.zdroj / kFolderLockName);
    fs::create_directory(d.zdroj / kFolderLockName);
    const Snapshot left = snapshotFolder(d.dir.path());
    TableSession fresh;
    std::vector<std::string> notices;
    fresh.setNoticeSink([&](const std::string& m) { notices.push_back(m); });
    EXPECT_EQ(d.read(fresh), "nove;a;jedna;");
    EXPECT_EQ(d.read(fresh), "nove;a;jedna;");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("přerušený zápis nelze vrátit zpět"_cz), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find("mohou obsahovat zčásti starý a zčásti nový stav"_cz), std::string::npos) << notices[0];
    EXPECT_EQ(snapshotFolder(d.dir.path()), left);
}

// A save whose rollback cannot put a table back says that its undo is incomplete; the files of before come back
// when the data are next opened.
TEST(BatchFaults, ASaveWhoseUndoFailsSaysSoAndTheNextOpenFinishesIt)
{
    int firstTableRename = 0;
    {
        PxData d;
        TableSession s;
        FaultOps counting;
        s.writeState().settings.fileOps = &counting;
        d.save(s);
        for (size_t i = 0; i < counting.log.size() && firstTableRename == 0; ++i) {
            if (touchesTable(counting.log[i])) {
                firstTableRename = static_cast<int>(i) + 1;
            }
        }
    }
    PxData d;
    {
        TableSession s;
        FaultOps ops;
        ops.commitFault = firstTableRename + 1; // the second rename: one table is new already
        ops.rollbackFault = 1;                  // the undo's first step: putting that table's backup back
        s.writeState().settings.fileOps = &ops;
        try {
            d.save(s);
            ADD_FAILURE() << "saved";
        } catch (const TableError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::BatchFailed);
            EXPECT_NE(std::string(e.what()).find("nepodařilo se ho celý vrátit zpět"_cz), std::string::npos) << e.what();
        }
        EXPECT_TRUE(fs::exists(d.zdroj / kJournalName));
    }
    TableSession fresh;
    std::vector<std::string> notices;
    fresh.setNoticeSink([&](const std::string& m) { notices.push_back(m); });
    EXPECT_EQ(d.read(fresh), "a;a;jedna;");
    ASSERT_FALSE(notices.empty());
    EXPECT_NE(notices[0].find("přerušený zápis byl vrácen zpět"_cz), std::string::npos) << notices[0];
    EXPECT_FALSE(fs::exists(d.zdroj / kJournalName));
}

} // namespace
} // namespace lhp::tables::test::faults
