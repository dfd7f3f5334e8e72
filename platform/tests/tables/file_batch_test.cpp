#include "tables/errors.h"
#include "tables/file_batch.h"
#include "tables/folder_lock.h"

#include "write_test_util.h"

#include "testsupport/linkless_file_ops.h"

#include "platform/cz.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/wait.h>
#include <unistd.h>

namespace lhp::tables::test {
namespace {

namespace fs = std::filesystem;
using namespace lhp::literals;
using lhp::test::TempDir;

TEST(FileBatch, CommitReplacesCreatesAndDeletesAndLeavesNothingBehind)
{
    TwoFolders f;
    FileBatch batch(systemFileOps(), {f.a, f.b});
    f.stage(batch);
    batch.commit();
    const std::map<std::string, std::string> expected{{"RUR/TAB_HS.DB", "hs-new"},
                                                      {"ZDROJ/NEW.DB", "new"},
                                                      {"ZDROJ/PS.DB", "ps-new"},
                                                      {"ZDROJ/PS.PX", "ps-px-new"}};
    EXPECT_EQ(snapshotFolder(f.dir.path()), expected);
}

// Every step of the commit fails once in turn: the folders are then byte-identical to before, with no temp,
// backup, journal or marker left; the first run that does not fail commits everything.
TEST(FileBatch, AFailureAtAnyStepLeavesEveryFileAsBefore)
{
    int failures = 0;
    for (int k = 1;; ++k) {
        TwoFolders f;
        const auto before = snapshotFolder(f.dir.path());
        FailingFileOps ops;
        ops.failAt = k;
        FileBatch batch(ops, {f.a, f.b});
        f.stage(batch);
        try {
            batch.commit();
        } catch (const FileOpError& e) {
            ++failures;
            EXPECT_EQ(e.error(), ENOSPC);
            EXPECT_EQ(snapshotFolder(f.dir.path()), before) << "failing step " << k;
            continue;
        }
        // Past the commit mark only the clean-up remains, and its failures leave the new files in place.
        EXPECT_EQ(snapshotFolder(f.dir.path()).at("ZDROJ/PS.DB"), "ps-new") << "step " << k;
        if (!ops.failed) {
            break;
        }
    }
    EXPECT_GE(failures, 12); // 4 temps, journal, marker, 3 links, 4 renames, 2 folder flushes, the mark
}

// A process that dies inside the commit leaves its journal; the next recovery restores the bytes of before
// when the journal was not marked committed, and only tidies up when it was.
TEST(FileBatch, RecoveryAfterACrashAtAnyStepGivesBeforeOrAfterAndNothingElse)
{
    const std::map<std::string, std::string> after{{"RUR/TAB_HS.DB", "hs-new"},
                                                   {"ZDROJ/NEW.DB", "new"},
                                                   {"ZDROJ/PS.DB", "ps-new"},
                                                   {"ZDROJ/PS.PX", "ps-px-new"}};
    int restored = 0;
    for (int k = 1; k < 40; ++k) {
        TwoFolders f;
        const auto before = snapshotFolder(f.dir.path());
        FailingFileOps ops;
        ops.failAt = k;
        FileBatch batch(ops, {f.a, f.b});
        f.stage(batch);
        try {
            batch.commit(false);
        } catch (const FileOpError&) {
        }
        if (!ops.failed) {
            break;
        }
        // Recovery may start from either folder.
        const bool didA = (k % 2 == 0) ? recoverFolder(f.b) != Recovery::Nothing : false;
        recoverFolder(f.a);
        recoverFolder(f.b);
        (void)didA;
        const auto now = snapshotFolder(f.dir.path());
        EXPECT_TRUE(now == before || now == after) << "crash at step " << k << ": " << [&] {
            std::string names;
            for (const auto& [n, b] : now) names += n + "=" + b + " ";
            return names;
        }();
        restored += now == before ? 1 : 0;
    }
    EXPECT_GT(restored, 10);
}

// A disk that refuses a second name for a file (FAT, or any of the answers a system gives for that): the backup of
// each replaced file is a whole copy of its original, in place before any original is touched, under the backup's
// own name only; a file to delete stays until it goes; the commit leaves the files of after and nothing else.
TEST(FileBatch, WithoutLinksTheBackupsAreCopiesAndTheCommitGoesThrough)
{
    for (const int refusal : {EPERM, EOPNOTSUPP, ENOSYS, EMLINK, EXDEV}) {
        SCOPED_TRACE(refusal);
        TwoFolders f;
        lhp::test::LinklessFileOps ops;
        ops.linkError = refusal;
        FileBatch batch(ops, {f.a, f.b});
        f.stage(batch);
        std::map<std::string, std::string> backups; // the original's name -> the backup's bytes
        std::vector<std::string> others;
        bool goneThere = false;
        batch.commit(true, [&] {
            for (const auto& [name, bytes] : f.files()) {
                // "<name>.<16 hex digits>.bak"
                if (name.ends_with(".bak") && name.size() > 21) {
                    backups[name.substr(0, name.size() - 21)] = bytes;
                } else if (name.ends_with(".tmp") && name.find(".bak.") != std::string::npos) {
                    others.push_back(name);
                }
            }
            goneThere = fs::exists(f.a / "GONE.DB");
        });
        EXPECT_EQ(backups, (std::map<std::string, std::string>{
                               {"RUR/TAB_HS.DB", "hs-old"}, {"ZDROJ/PS.DB", "ps-old"}, {"ZDROJ/PS.PX", "ps-px-old"}}));
        EXPECT_TRUE(others.empty()) << others.front();
        EXPECT_TRUE(goneThere);
        EXPECT_EQ(ops.linksRefused, 4);
        EXPECT_EQ(f.files(), (std::map<std::string, std::string>{{"RUR/TAB_HS.DB", "hs-new"},
                                                                 {"ZDROJ/NEW.DB", "new"},
                                                                 {"ZDROJ/PS.DB", "ps-new"},
                                                                 {"ZDROJ/PS.PX", "ps-px-new"}}));
    }
}

// A backup that cannot be made fails the commit with a message naming the file, the cause in the planner's words
// and what helps, never a link the file system refused; the files are as before, a half-made copy gone too.
TEST(FileBatch, ABackupThatCannotBeMadeSaysWhyAndWhatHelps)
{
    struct Case {
        const char* what;
        int linkError;
        int copyError; // 0: the link's error is no refusal, and no copy is tried
        std::string said;
    };
    const std::vector<Case> cases{
        {"no links, a full disk", EPERM, ENOSPC,
         std::string("na disku není dost místa; uvolněte místo na disku a uložte znovu"_cz)},
        {"no links, a folder not to be written", EOPNOTSUPP, EACCES,
         std::string("přístup odepřen; zkontrolujte, že disk není chráněn proti zápisu a že do složky smíte "
                     "zapisovat, a uložte znovu"_cz)},
        {"a link failing on a failing disk", EIO, 0,
         std::string("chyba čtení nebo zápisu na disk; zkontrolujte disk a uložte znovu"_cz)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TwoFolders f;
        const auto before = f.files();
        lhp::test::LinklessFileOps ops;
        ops.linkError = k.linkError;
        ops.copyError = k.copyError;
        FileBatch batch(ops, {f.a, f.b});
        f.stage(batch);
        try {
            batch.commit();
            ADD_FAILURE() << "committed";
        } catch (const FileOpError& e) {
            const std::string said = e.what();
            EXPECT_EQ(e.error(), k.copyError != 0 ? k.copyError : k.linkError);
            EXPECT_EQ(said, std::string("před přepsáním souboru "_cz) + (f.a / "PS.DB").string() +
                                std::string(" nelze uložit jeho zálohu: "_cz) + k.said);
        }
        EXPECT_EQ(ops.copied.size(), k.copyError != 0 ? 1u : 0u);
        EXPECT_EQ(f.files(), before);
    }
}

TEST(FileBatch, StagedContentIsVisibleBeforeCommit)
{
    TempDir dir;
    FileBatch batch(systemFileOps(), {dir.path()});
    batch.write(dir.path() / "A.DB", bytesOf("x"));
    batch.remove(dir.path() / "B.DB");
    bool removed = false;
    ASSERT_NE(batch.staged(dir.path() / "A.DB", &removed), nullptr);
    EXPECT_FALSE(removed);
    EXPECT_EQ(batch.staged(dir.path() / "B.DB", &removed), nullptr);
    EXPECT_TRUE(removed);
    EXPECT_FALSE(fs::exists(dir.path() / "A.DB"));
}

// The child judges its own wait: its clock starts before it asks for the lock, so however late the scheduler
// runs either process, a Locked error that came before the whole wait had passed is a fault, and only that.
TEST(FolderLock, ASecondProcessWaitsThenGetsLocked)
{
    constexpr auto kWait = std::chrono::milliseconds(150);
    TempDir dir;
    FolderLock held(dir.path(), std::chrono::milliseconds(0));
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 1;
        const auto start = std::chrono::steady_clock::now();
        try {
            FolderLock second(dir.path(), kWait);
            code = 2; // locked a folder another process holds
        } catch (const TableError& e) {
            if (e.kind() != ErrorKind::Locked ||
                std::string(e.what()).find("datovou sadu právě zapisuje jiný program"_cz) == std::string::npos) {
                code = 3;
            } else {
                code = std::chrono::steady_clock::now() - start >= kWait ? 0 : 4; // 4: gave up early
            }
        }
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 other error, 2 not locked out, 3 wrong error, 4 gave up early";
}

TEST(FolderLock, AFolderWithoutWriteAccessIsReadOnly)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes everywhere";
    }
    TempDir dir;
    const fs::path ro = dir.makeDir("ro");
    fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
    try {
        FolderLock lock(ro, std::chrono::milliseconds(0));
        ADD_FAILURE() << "locked a read-only folder";
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::ReadOnly);
    }
    fs::permissions(ro, fs::perms::owner_all);
}

TEST(FolderLock, ParadoxLockFilesAreFoundInAnyCaseAndNeverTouched)
{
    TempDir dir;
    dir.writeFile("PDOXUSRS.LCK", "x");
    dir.writeFile("paradox.lck", "y");
    dir.writeFile("zámek.Lck", "w"); // named beyond ASCII: told in the program's own code page
    dir.writeFile(".lck", "v");      // no name before the ending
    dir.writeFile("PS.DB", "z");
    {
        FolderLock lock(dir.path(), std::chrono::milliseconds(0));
    }
    EXPECT_EQ(paradoxLockFiles(dir.path()),
              (std::vector<std::string>{"PDOXUSRS.LCK", "paradox.lck", std::string("zámek.Lck"_cz)}));
    EXPECT_TRUE(fs::exists(dir.path() / "PDOXUSRS.LCK"));
}

} // namespace
} // namespace lhp::tables::test
