// Two programs on one data folder: a commit of one is seen by the other whatever the file times do, a read never
// takes a table half patched, and a temporary file an open cannot remove stops nothing.
#include "tables/cursor.h"
#include "tables/file_batch.h"
#include "tables/folder_lock.h"
#include "tables/query.h"
#include "tables/write_batch.h"

#include "testsupport/still_times_file_ops.h"

#include "platform/cz.h"
#include "platform/text.h"

#include "tables_test_util.h"
#include "write_test_util.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace lhp::tables::test::twoprograms {
namespace {

using namespace lhp::literals;

const std::vector<Col> kCols{{"VAZBA", FieldType::Long}, {"ID", FieldType::Long}, {"TXT", FieldType::Alpha, 40}};

// A keyed table of several 2 KB blocks (400 rows, 42 to a block).
fs::path writeTable(const fs::path& folder)
{
    std::vector<Values> rows;
    for (int i = 0; i < 400; ++i) {
        rows.push_back({Value(i / 10), Value(i), Value("radek " + std::to_string(i))});
    }
    return writeParadox(folder, "ETAZ.DB", kCols, 2, rows);
}

std::string textAt(Cursor& c, int row)
{
    c.first();
    c.moveBy(row);
    return c.field(2).asString();
}

void setText(Cursor& c, int row, const std::string& text)
{
    c.first();
    c.moveBy(row);
    c.edit();
    c.field(2).setString(text);
    c.post();
}

std::string freshText(const fs::path& db, int row)
{
    TableSession s;
    Cursor c(s);
    c.setTableName(db.string());
    c.open();
    return textAt(c, row);
}

bool sameFile(const FileStamp& a, const FileStamp& b)
{
    return a.inode == b.inode && a.size == b.size && a.mtimeNs == b.mtimeNs;
}

// Two programs with the table open, on a file system whose times do not move; the second one's notices are kept.
struct TwoPrograms {
    lhp::test::StillTimesFileOps still;
    TableSession first, second;
    std::vector<std::string> notices;
    Cursor a{first}, b{second};

    explicit TwoPrograms(const fs::path& db, std::optional<bool> firstPatchesInPlace = std::nullopt)
    {
        first.writeState().settings.fileOps = &still;
        if (firstPatchesInPlace) {
            first.writeState().settings.patchInPlace = *firstPatchesInPlace;
        }
        second.writeState().settings.fileOps = &still;
        second.setNoticeSink([this](const std::string& m) { notices.push_back(m); });
        a.setTableName(db.string());
        b.setTableName(db.string());
        a.open();
        b.open();
    }
};

// Two programs hold the table; one commits on a file system whose times do not move. The other's next post of the
// row it holds finds the table changed, reads it again and refuses the post instead of writing over the commit;
// it then shows the first program's value and its next post is written. Whatever the commit kept of the file.
TEST(TwoPrograms, ACommitIsSeenWhateverTheFileTimesDo)
{
    struct Case {
        const char* what;
        std::function<void(Cursor&)> commit; // the first program's change
        bool keepsFile;                      // the change patches the file: identity, size and time stay
        std::function<void(const fs::path&)> after = {};
    };
    const std::vector<Case> cases{
        {"one value patched in place", [](Cursor& c) { setText(c, 5, "prvni program"); }, true},
        {"a row added in the last block: the same size, written whole where it differs",
         [](Cursor& c) {
             c.append();
             c.field(0).setInteger(99);
             c.field(1).setInteger(999);
             c.field(2).setString("novy");
             c.post();
             setText(c, 5, "prvni program");
         },
         true},
        {"one value, the table replaced by a new file", [](Cursor& c) { setText(c, 5, "prvni program"); }, false},
        {"one value patched, then the lock file's record cut as by a crash",
         [](Cursor& c) { setText(c, 5, "prvni program"); }, true,
         [](const fs::path& folder) {
             const fs::path lock = folder / kFolderLockName;
             const std::string text = TempDir::readFile(lock);
             std::ofstream(lock, std::ios::binary | std::ios::trunc) << text.substr(0, text.size() / 2);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TempDir dir;
        const fs::path db = writeTable(dir.path());
        TwoPrograms two(db, k.keepsFile);
        Cursor &a = two.a, &b = two.b;
        const std::vector<std::string>& notices = two.notices;
        const FileStamp before = fileStampOf(db);
        k.commit(a);
        if (k.after) {
            k.after(dir.path());
        }
        EXPECT_EQ(sameFile(fileStampOf(db), before), k.keepsFile);
        b.first();
        b.moveBy(5);
        b.edit();
        b.field(2).setString("druhy program");
        try {
            b.post();
            ADD_FAILURE() << "the second program wrote over the first one's commit";
        } catch (const TableError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::BatchFailed);
            b.cancel();
        }
        EXPECT_NE(std::find(notices.begin(), notices.end(),
                            std::string("ETAZ.DB: tabulku změnil jiný program, byla znovu načtena"_cz)),
                  notices.end());
        EXPECT_EQ(freshText(db, 5), "prvni program");
        EXPECT_EQ(textAt(b, 5), "prvni program");
        setText(b, 5, "druhy program");
        EXPECT_EQ(freshText(db, 5), "druhy program");
        // And the first program sees that in turn.
        a.first();
        a.moveBy(5);
        a.edit();
        a.field(2).setString("prvni znovu");
        EXPECT_THROW(a.post(), TableError);
        a.cancel();
        EXPECT_EQ(textAt(a, 5), "druhy program");
    }
}

// A program holds the table open and uses its image again (a second cursor opens the table, a query reads it, a
// cursor is refreshed) after another program's commit patched it where file times do not move: it reads the table
// again and shows the commit, and its next post is written, not refused. A commit to another table of the folder
// leaves the held image as it is, without a re-read.
TEST(TwoPrograms, AHeldTableUsedAgainShowsAnotherProgramsCommit)
{
    struct Case {
        const char* what;
        std::function<std::string(TableSession&, Cursor& held, const fs::path& db)> use; // the text of row 5
    };
    const std::vector<Case> cases{
        {"another cursor opens the table",
         [](TableSession& s, Cursor&, const fs::path& db) {
             Cursor again(s);
             again.setTableName(db.string());
             again.open();
             return textAt(again, 5);
         }},
        {"a query reads the table",
         [](TableSession& s, Cursor&, const fs::path& db) {
             auto r = selectWhere(s, TableRef{"", db.string()}, {Condition::equals("ID", Value(5))});
             r->first();
             return r->field(2).asString();
         }},
        {"the cursor is refreshed",
         [](TableSession&, Cursor& held, const fs::path&) {
             held.refresh();
             return textAt(held, 5);
         }},
    };
    const std::string reread("ETAZ.DB: tabulku změnil jiný program, byla znovu načtena"_cz);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TempDir dir;
        const fs::path db = writeTable(dir.path());
        const fs::path other = writeParadox(dir.path(), "JINA.DB", kCols, 2, {{Value(1), Value(1), Value("jina")}});
        TwoPrograms two(db);
        TableSession &first = two.first, &second = two.second;
        Cursor &a = two.a, &b = two.b;
        const std::vector<std::string>& notices = two.notices;
        const FileStamp before = fileStampOf(db);

        // A commit to another table: the held image stays, nothing is read again.
        Cursor o(first);
        o.setTableName(other.string());
        o.open();
        setText(o, 0, "jina znovu");
        EXPECT_EQ(k.use(second, b, db), "radek 5");
        EXPECT_TRUE(notices.empty()) << ::testing::PrintToString(notices);

        setText(a, 5, "prvni program");
        ASSERT_TRUE(sameFile(fileStampOf(db), before)) << "the commit did not patch the table in place";
        EXPECT_EQ(k.use(second, b, db), "prvni program");
        EXPECT_EQ(std::count(notices.begin(), notices.end(), reread), 1) << ::testing::PrintToString(notices);
        // Used once more, the image is current: no second re-read.
        EXPECT_EQ(k.use(second, b, db), "prvni program");
        EXPECT_EQ(std::count(notices.begin(), notices.end(), reread), 1) << ::testing::PrintToString(notices);
        EXPECT_EQ(textAt(b, 5), "prvni program");

        // The second program's post now goes over the commit it has seen, not refused.
        ASSERT_NO_THROW(setText(b, 5, "druhy program"));
        EXPECT_EQ(freshText(db, 5), "druhy program");
        EXPECT_EQ(freshText(db, 6), "radek 6");
        EXPECT_EQ(k.use(first, a, db), "druhy program");
    }
}

// An edit begun before the table was read again (another cursor of the program opened it after another program's
// commit) is refused at its post, with the message, instead of writing its row, read before the commit, over it.
// The next edit, begun on the rows read again, is written.
TEST(TwoPrograms, AnEditBegunBeforeTheTableWasReadAgainIsRefused)
{
    TempDir dir;
    const fs::path db = writeTable(dir.path());
    TwoPrograms two(db);
    Cursor &a = two.a, &b = two.b;
    Cursor look(two.second);
    look.setTableName(db.string());
    b.first();
    b.moveBy(5);
    b.edit();
    b.field(2).setString("druhy program");
    setText(a, 5, "prvni program");
    look.open();
    EXPECT_EQ(textAt(look, 5), "prvni program");
    try {
        b.post();
        ADD_FAILURE() << "the edit was written over the other program's commit";
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::BatchFailed);
        EXPECT_NE(std::string(e.what()).find("změna nebyla zapsána"_cz), std::string::npos) << e.what();
    }
    EXPECT_EQ(b.field(2).asString(), "druhy program"); // the buffer stays
    b.cancel();
    EXPECT_EQ(freshText(db, 5), "prvni program");
    setText(b, 5, "druhy program");
    EXPECT_EQ(freshText(db, 5), "druhy program");
    EXPECT_EQ(freshText(db, 4), "radek 4");
}

// Patches a table's file in place, but stops after all its ranges but the last until let go: a commit caught
// between two patched blocks of one table.
class HoldingOps : public lhp::test::FastFileOps {
public:
    void patchFile(const fs::path& p, std::span<const FilePatch> patches) override
    {
        if (patches.size() < 2) {
            FileOps::patchFile(p, patches);
            return;
        }
        FileOps::patchFile(p, patches.first(patches.size() - 1));
        {
            std::unique_lock<std::mutex> lock(mutex_);
            held_ = true;
            changed_.notify_all();
            changed_.wait_for(lock, std::chrono::seconds(30), [this] { return released_; });
        }
        FileOps::patchFile(p, patches.last(1));
    }
    bool waitUntilHeld(std::chrono::milliseconds wait)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, wait, [this] { return held_; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool released_ = false;
};

const std::string kOld = "radek 0 / radek 399";
const std::string kNew = "prvni blok / posledni blok";

// One program's commit changes the first and the last block of a table and is held between them; another program
// reads the table. A read under way keeps the commit off until it is done; a read that begins during the commit
// waits for it and sees all of it, or, waiting longer than its lock wait, ends with the lock message. Where the
// locks do not reach the other program (a share that keeps them to one machine), a read the commit overlapped is
// made again once the commit is over. Never the first block new and the last one old.
TEST(TwoPrograms, AReadDuringACommitWaitsForItOrEndsWithTheLockMessage)
{
    struct Case {
        const char* what;
        bool readFirst; // the read is under way when the commit begins; else the commit is held when it begins
        bool lockReads;
        std::chrono::milliseconds lockWait;
        std::string seen; // kOld, kNew, or a part of the error
    };
    const std::chrono::milliseconds kLong(10000);
    const std::vector<Case> cases{
        {"a read under way keeps the commit off", true, true, kLong, kOld},
        {"a read beginning during the commit waits for it", false, true, kLong, kNew},
        {"a read waiting longer than its lock wait", false, true, std::chrono::milliseconds(150),
         std::string("datovou sadu právě zapisuje jiný program"_cz)},
        {"locks that do not reach it: a read the commit overlapped is made again", true, false, kLong, kNew},
        {"locks that do not reach it: a read beginning during the commit waits for it", false, false, kLong, kNew},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TempDir dir;
        const fs::path db = writeTable(dir.path());
        {
            // A data folder saved before has its lock file (a read never creates it).
            FolderLock made(dir.path(), std::chrono::seconds(1));
        }
        HoldingOps holding;
        TableSession writer;
        writer.writeState().settings.fileOps = &holding;
        Cursor w(writer);
        w.setTableName(db.string());
        w.open();
        std::thread commit;
        std::atomic<bool> started{false};
        auto startCommit = [&] {
            commit = std::thread([&] {
                WriteBatch batch(writer, dir.path(), "save");
                setText(w, 0, "prvni blok");
                setText(w, 399, "posledni blok");
                batch.commit();
            });
            started = true;
        };
        bool heldDuringRead = false;
        if (!k.readFirst) {
            startCommit();
            ASSERT_TRUE(holding.waitUntilHeld(std::chrono::seconds(30)));
        }
        auto read = std::async(std::launch::async, [&]() -> std::string {
            TableSession reader;
            reader.writeState().settings.lockWait = k.lockWait;
            reader.writeState().settings.lockReads = k.lockReads;
            if (k.readFirst) {
                reader.writeState().settings.whileReading = [&] {
                    if (!started) {
                        startCommit();
                        heldDuringRead = holding.waitUntilHeld(std::chrono::milliseconds(300));
                    }
                };
            }
            Cursor r(reader);
            r.setTableName(db.string());
            try {
                r.open();
            } catch (const TableError& e) {
                return std::string("chyba: ") + e.what();
            }
            return textAt(r, 0) + " / " + textAt(r, 399);
        });
        if (k.readFirst) {
            // The commit runs (and is held) only where the read lets it in.
            for (int i = 0; i < 300 && !started; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            holding.waitUntilHeld(std::chrono::seconds(30));
        }
        if (k.seen == kNew) {
            // A read that waits for the commit is still waiting.
            EXPECT_EQ(read.wait_for(std::chrono::milliseconds(400)), std::future_status::timeout)
                << "the read did not wait: " << read.get();
        } else {
            read.wait();
        }
        holding.release();
        commit.join();
        const std::string seen = read.get();
        if (k.seen == kOld || k.seen == kNew) {
            EXPECT_EQ(seen, k.seen);
        } else {
            EXPECT_NE(seen.find(k.seen), std::string::npos) << seen;
        }
        EXPECT_EQ(heldDuringRead, k.readFirst && !k.lockReads);
        EXPECT_EQ(freshText(db, 0) + " / " + freshText(db, 399), kNew);
    }
}

// The real file system (no flushes), except that a temporary file cannot be removed (a share that refuses it).
class KeepsTempsOps : public lhp::test::FastFileOps {
public:
    void remove(const fs::path& p) override
    {
        if (p.filename().string().ends_with(".tmp") && std::filesystem::exists(p)) {
            throw FileOpError(std::string("nelze smazat "_cz) + p.string() + ": Permission denied", EACCES);
        }
        systemFileOps().remove(p);
    }
};

// A temporary file an open wants to tidy but cannot remove (the text of a journal never put in place, the new
// content of a table an interrupted commit never renamed in) gives one notice and the open goes on with the tables
// as they were; the next write batch removes it.
TEST(TwoPrograms, ALeftoverTemporaryFileThatCannotBeRemovedStopsNoOpen)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder, const fs::path& db)> leave;
        std::string stuck; // the name in the notice
    };
    const std::vector<Case> cases{
        {"a journal's temporary text",
         [](const fs::path& folder, const fs::path&) {
             std::ofstream(folder / ".lhp-davka.journal.tmp") << "LHP-DAVKA 2 open 0123456789abcdef\nR ";
         },
         ".lhp-davka.journal.tmp"},
        {"a table's new content under an uncommitted journal",
         [](const fs::path& folder, const fs::path& db) {
             FailingFileOps failing;
             failing.failAt = 5; // journal text, its rename, the temp, the backup: the folder flush fails
             FileBatch batch(failing, {folder});
             batch.write(db, bytesOf("nova tabulka"), false);
             EXPECT_THROW(batch.commit(false), FileOpError);
         },
         "ETAZ.DB."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TempDir dir;
        const fs::path db = writeTable(dir.path());
        const std::string before = TempDir::readFile(db);
        k.leave(dir.path(), db);
        KeepsTempsOps keeps;
        TableSession s;
        s.writeState().settings.fileOps = &keeps;
        std::vector<std::string> notices;
        s.setNoticeSink([&](const std::string& m) { notices.push_back(m); });
        Cursor c(s), again(s);
        c.setTableName(db.string());
        ASSERT_NO_THROW(c.open());
        EXPECT_EQ(textAt(c, 7), "radek 7");
        c.close();
        again.setTableName(db.string());
        ASSERT_NO_THROW(again.open());
        size_t tempNotices = 0;
        for (const std::string& n : notices) {
            if (n.find(std::string("dočasný soubor zápisu "_cz) + k.stuck) != std::string::npos &&
                n.find("nelze smazat; smaže ho příští zápis"_cz) != std::string::npos) {
                ++tempNotices;
            }
            EXPECT_EQ(n.find("mohou obsahovat"_cz), std::string::npos) << n;
        }
        EXPECT_EQ(tempNotices, 1u) << ::testing::PrintToString(notices);
        EXPECT_EQ(TempDir::readFile(db), before);
        EXPECT_FALSE(hasBatchJournal(dir.path()));
        // The next write batch, where removing works again, tidies it away.
        s.writeState().settings.fileOps = nullptr;
        setText(again, 7, "zapsano");
        EXPECT_EQ(freshText(db, 7), "zapsano");
        for (const auto& e : fs::directory_iterator(dir.path())) {
            EXPECT_FALSE(e.path().filename().string().ends_with(".tmp")) << e.path();
        }
    }
}

// The real file system (no flushes), except that the names `refused` takes cannot be removed while it is set.
class RefusesRemovingOps : public lhp::test::FastFileOps {
public:
    std::function<bool(const fs::path&)> refused;
    void remove(const fs::path& p) override
    {
        if (refused && refused(p) && std::filesystem::exists(p)) {
            throw FileOpError(std::string("nelze smazat "_cz) + p.string() + ": Permission denied", EACCES);
        }
        systemFileOps().remove(p);
    }
};

// The recovery at an open undoes an interrupted save, or finishes a committed one, and then cannot remove the
// journal: the open goes on at once, without waiting for a save nobody makes, with one notice; the journal then
// tells every reader that it describes no save in progress, a second open says nothing more, and the next write
// batch removes it.
TEST(TwoPrograms, AJournalTheRecoveryCannotRemoveStopsNoOpen)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder, const fs::path& db)> leave;
        std::string recovered; // the recovery's own notice
        std::string row7;      // as the open reads it
    };
    const std::vector<Case> cases{
        {"an interrupted save, undone",
         [](const fs::path& folder, const fs::path& db) {
             FailingFileOps failing;
             // journal text, its rename, the temp, the backup, the flush, the temp renamed over the table: the
             // flush before the commit mark fails
             failing.failAt = 7;
             FileBatch batch(failing, {folder});
             batch.write(db, bytesOf("nova tabulka"), false);
             EXPECT_THROW(batch.commit(false), FileOpError);
             EXPECT_EQ(TempDir::readFile(db), "nova tabulka");
             EXPECT_TRUE(batchInProgress(folder)); // as any reader can tell
         },
         std::string("přerušený zápis byl vrácen zpět"_cz), "radek 7"},
        {"a committed save whose backup stayed",
         [](const fs::path&, const fs::path& db) {
             RefusesRemovingOps keeps;
             keeps.refused = [](const fs::path& p) { return p.extension() == ".bak"; };
             TableSession s;
             s.writeState().settings.fileOps = &keeps;
             s.writeState().settings.patchInPlace = false;
             Cursor c(s);
             c.setTableName(db.string());
             c.open();
             setText(c, 7, "ulozeno");
         },
         std::string("zbytky dokončeného zápisu byly odstraněny"_cz), "ulozeno"},
    };
    const std::string stuck("dočasný soubor zápisu .lhp-davka.journal nelze smazat; smaže ho příští zápis"_cz);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TempDir dir;
        const fs::path db = writeTable(dir.path());
        k.leave(dir.path(), db);
        ASSERT_TRUE(hasBatchJournal(dir.path()));
        RefusesRemovingOps keeps;
        keeps.refused = [](const fs::path& p) { return p.filename() == kJournalName; };
        TableSession s;
        s.writeState().settings.fileOps = &keeps;
        // A read that took the journal for a save in progress would give up at once.
        s.writeState().settings.lockWait = std::chrono::milliseconds(0);
        std::vector<std::string> notices;
        s.setNoticeSink([&](const std::string& m) { notices.push_back(m); });
        Cursor c(s), again(s);
        c.setTableName(db.string());
        ASSERT_NO_THROW(c.open());
        EXPECT_EQ(textAt(c, 7), k.row7);
        c.close();
        EXPECT_TRUE(hasBatchJournal(dir.path()));
        EXPECT_FALSE(batchInProgress(dir.path()));
        again.setTableName(db.string());
        ASSERT_NO_THROW(again.open());
        auto told = [&](const std::string& what) {
            return std::count_if(notices.begin(), notices.end(),
                                 [&](const std::string& n) { return n.find(what) != std::string::npos; });
        };
        EXPECT_EQ(told(k.recovered), 1) << ::testing::PrintToString(notices);
        EXPECT_EQ(told(stuck), 1) << ::testing::PrintToString(notices);
        EXPECT_EQ(notices.size(), 2u) << ::testing::PrintToString(notices);
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name == kJournalName || !(name.ends_with(".bak") || name.ends_with(".tmp"))) << name;
        }
        // The next write batch, where removing works again, removes it.
        keeps.refused = {};
        setText(again, 8, "zapsano");
        EXPECT_FALSE(hasBatchJournal(dir.path()));
        EXPECT_EQ(freshText(db, 7), k.row7);
        EXPECT_EQ(freshText(db, 8), "zapsano");
        EXPECT_EQ(notices.size(), 2u) << ::testing::PrintToString(notices);
    }
}

} // namespace
} // namespace lhp::tables::test::twoprograms
