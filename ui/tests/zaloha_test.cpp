// The data set's backup into PimData.zip: what the archive holds, what the user is asked and told, and that a
// failed backup never spoils the archive made before.
#include <gtest/gtest.h>

#include "platform/cz.h"
#include "platform/paths.h"
#include "tables/file_batch.h"
#include "tables/folder_lock.h"
#include "testsupport/recorder_notifier.h"
#include "ui/Zaloha.h"
#include "unit_fixture.h"

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace lhp;
using namespace lhp::literals;
namespace fs = std::filesystem;

namespace {

// One archive entry as read back: its name, whether it was stored without compression, and its
// contents; the defaulted == lets a whole entry list be compared at once.
struct ZalohaEntry {
    std::string name;
    bool stored = false;
    std::string bytes;
    bool operator==(const ZalohaEntry&) const = default;
};

// The archive's entries in their order, read back through libzip.
std::vector<ZalohaEntry> zalohaEntries(const fs::path& archive)
{
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    if (zip == nullptr) {
        ADD_FAILURE() << "cannot open " << archive << ": " << error;
        return {};
    }
    std::vector<ZalohaEntry> out;
    // Entries are read in index order, so tests compare against the order in which the backup
    // wrote them.
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st);
        ZalohaEntry e;
        e.name = zip_get_name(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        e.stored = st.comp_method == ZIP_CM_STORE;
        // Sized to the uncompressed size so zip_fread can fill the buffer exactly, which its
        // returned count must match.
        e.bytes.resize(st.size);
        zip_file_t* f = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        if (f != nullptr) {
            EXPECT_EQ(zip_fread(f, e.bytes.data(), st.size), static_cast<zip_int64_t>(st.size));
            zip_fclose(f);
        }
        out.push_back(std::move(e));
    }
    // The archive was opened read-only, so it is closed with zip_discard and nothing is written
    // back.
    zip_discard(zip);
    return out;
}

std::vector<std::string> zalohaNames(const fs::path& archive)
{
    std::vector<std::string> names;
    for (const ZalohaEntry& e : zalohaEntries(archive)) names.push_back(e.name);
    return names;
}

// The general-purpose flags of each central directory entry by its raw name (bit 11: the name is UTF-8).
std::map<std::string, unsigned> zalohaNameFlags(const fs::path& archive)
{
    const std::string bytes = test::TempDir::readFile(archive);
    // Reads a little-endian 16-bit field: the bytes 0x00 then 0x08 give 0x800.
    auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    std::map<std::string, unsigned> flags;
    // Each central directory header starts with the "PK\x01\x02" signature; the flags sit at
    // offset 8, the name length at 28, and the name follows the 46-byte fixed part. The bound
    // stops at a header whose fixed part would run past the end.
    for (std::size_t at = bytes.find("PK\x01\x02"); at != std::string::npos && at + 46 <= bytes.size();
         at = bytes.find("PK\x01\x02", at + 4))
        flags[bytes.substr(at + 46, u16(at + 28))] = u16(at + 8);
    return flags;
}

// Runs a shell command and returns what it printed; a non-zero status from pclose is appended as
// "[exit N]" so a failure shows up in the string comparison, and a failed popen gives an empty
// string.
std::string zalohaCommand(const std::string& command)
{
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    const int status = ::pclose(pipe);
    if (status != 0) out += "\n[exit " + std::to_string(status) + "]";
    return out;
}

// A program folder, a RUR folder with its RUR.INI and a data folder with a subfolder, a picture, an archive and
// the lock file.
class Zaloha : public ::testing::Test {
public:
    void SetUp() override
    {
        // The RUR folder must exist with its RUR.INI, since the chosen backup folder is remembered
        // there.
        fx.dir.writeFile("lhp/rur/RUR.INI", "[ObecneParametry]\r\nprobirky_Z_Tabulky=NE\r\n");
        fillData();
        // Counts calls to PresunOkno so tests can check whether the backup got that far.
        volby.PresunOkno = [this] { ++moved; };
        // A short wait, so the lock test gives up quickly.
        volby.CekaniNaZamek = std::chrono::milliseconds(50);
    }
    void fillData() const
    {
        // Long and repetitive so it is worth compressing; the test expects a.DB deflated, while
        // pic.PNG and old.zip are stored as they are.
        fx.dir.writeFile("lhp/data/a.DB", std::string(3000, 'a') + "DB");
        fx.dir.writeFile("lhp/data/a.PX", "index");
        fx.dir.writeFile("lhp/data/sub/b.txt", "text in a subfolder");
        fx.dir.writeFile("lhp/data/pic.PNG", "\x89PNG not really");
        fx.dir.writeFile("lhp/data/old.zip", "PK an older archive");
        // The lock file is never among the archive's entries, as the expected lists show.
        fx.dir.writeFile(std::string("lhp/data/") + tables::kFolderLockName, "");
    }
    std::string rur() const { return paths::fromNative(fx.root / "rur"); }
    std::string data() const { return paths::fromNative(fx.root / "data"); }
    std::string program() const { return paths::programDir(); }
    // Gives std::nullopt when the folder choice is cancelled, 0 on success and an error code on
    // failure.
    std::optional<int> backup() { return Zalohuj(rur(), data(), program(), volby); }
    std::string rurIni() const { return test::TempDir::readFile(fx.root / "rur" / "RUR.INI"); }
    // Picks a folder (or file) by typing it into the edit line.
    void pick(const fs::path& target)
    {
        const std::string text = paths::fromNative(target);
        // Queues an answer for the next folder request. A backup with no queued pick ends as a
        // cancelled choice, as ACancelledChoiceWritesNothing shows.
        fx.chooser.then([text](datasources::TS_VyhlSoub1Model& m) { m.Vybrat(text); });
    }
    std::vector<std::string> files(const fs::path& folder) const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        // Sorted, so a comparison does not depend on the directory's listing order.
        std::sort(names.begin(), names.end());
        return names;
    }

    test::UnitFixture fx{false};
    test::RecorderNotifier notes;
    ZalohaVolby volby;
    int moved = 0;
};

TEST_F(Zaloha, WritesEveryFileOfTheDataFolderIntoANewFolder)
{
    const fs::path target = fx.root / "zalohy" / "nova";
    pick(target);
    EXPECT_EQ(backup(), 0);

    const fs::path archive = target / "PimData.zip";
    const fs::path d = fx.root / "data";
    auto bytes = [&](const char* name) { return test::TempDir::readFile(d / name); };
    // The entries come in name order with "/" as the separator and no lock file. Only the kinds
    // UlozitBezKomprese accepts are stored; the rest are compressed.
    EXPECT_EQ(zalohaEntries(archive), (std::vector<ZalohaEntry>{{"a.DB", false, bytes("a.DB")},
                                                               {"a.PX", false, bytes("a.PX")},
                                                               {"old.zip", true, bytes("old.zip")},
                                                               {"pic.PNG", true, bytes("pic.PNG")},
                                                               {"sub/b.txt", false, bytes("sub/b.txt")}}));
    // An external unzip checks the archive's integrity independently of libzip's reader.
    EXPECT_EQ(zalohaCommand("unzip -tq '" + archive.string() + "' 2>&1"),
              "No errors detected in compressed data of " + archive.string() + ".\n");
    // Only the archive is left in the target, with no temporary file beside it.
    EXPECT_EQ(files(target), std::vector<std::string>{"PimData.zip"});

    ASSERT_EQ(fx.chooser.requests.size(), 1u);
    const datasources::PozadavekVyhledani& asked = fx.chooser.requests[0];
    // With no folder remembered yet, the picker starts in the program folder.
    EXPECT_EQ(asked.Start, program());
    EXPECT_EQ(asked.Titulek, "Najdi adresář do kterého se bude zálohovat."_cz);
    EXPECT_EQ(asked.Maska, "*.zip");
    EXPECT_EQ(asked.Rezim, 1);
    // The chosen folder is remembered in RUR.INI under DATABASE, AdresarProZalohovani.
    EXPECT_EQ(IniFile(rur() + "\\RUR.INI").readString("DATABASE", "AdresarProZalohovani", ""),
              paths::fromNative(target));
    // The user is first shown the chosen folder, then told the backup is done.
    EXPECT_EQ(notes.messages(),
              (std::vector<std::string>{paths::fromNative(target), std::string("Zálohování provedeno."_cz)}));
    EXPECT_EQ(moved, 1);
}

// The second backup proposes the folder of the first and replaces its archive: a file deleted in between is gone
// from it, so that a restore cannot bring it back.
TEST_F(Zaloha, ASecondBackupReplacesTheArchiveOfTheRememberedFolder)
{
    const fs::path target = fx.root / "zalohy";
    pick(target);
    ASSERT_EQ(backup(), 0);
    fs::remove(fx.root / "data" / "a.DB");
    fx.dir.writeFile("lhp/data/sub/c.txt", "new");
    // Accepts whatever folder the picker proposes, which must be the one remembered by the first
    // backup.
    fx.chooser.then([](datasources::TS_VyhlSoub1Model& m) { m.Vybrat(m.Pozadavek().Start); });
    ASSERT_EQ(backup(), 0);
    EXPECT_EQ(fx.chooser.requests.at(1).Start, paths::fromNative(target));
    // a.DB is missing and sub/c.txt is present, so the archive was rebuilt rather than updated.
    EXPECT_EQ(zalohaNames(target / "PimData.zip"),
              (std::vector<std::string>{"a.PX", "old.zip", "pic.PNG", "sub/b.txt", "sub/c.txt"}));
}

TEST_F(Zaloha, ACancelledChoiceWritesNothing)
{
    const std::string before = rurIni();
    const auto snapshot = fx.snapshot();
    EXPECT_EQ(backup(), std::nullopt);
    EXPECT_EQ(notes.messages(), std::vector<std::string>{std::string("Zálohování nebude provedeno."_cz)});
    EXPECT_EQ(rurIni(), before);
    // Not a single file under the root changed.
    EXPECT_EQ(fx.snapshot(), snapshot);
    EXPECT_EQ(moved, 0);
}

// The answer of the picker: the archive the mask offers stands for its folder; a backup folder inside the data
// folder never puts the archive (nor libzip's leftovers of it) into itself.
TEST_F(Zaloha, ThePickedArchiveMeansItsFolderAndTheArchiveNeverHoldsItself)
{
    const fs::path inside = fx.root / "data" / "zaloha";
    pick(inside);
    ASSERT_EQ(backup(), 0);
    // A leftover named like libzip's temporary files next to the archive.
    fx.dir.writeFile("lhp/data/zaloha/PimData.zip.Xy12ab", "a leftover of libzip");
    fx.dir.writeFile("lhp/data/zaloha/poznamka.txt", "kept");
    // Picking the archive itself means picking its folder, as the remembered folder below shows.
    pick(inside / "PimData.zip");
    ASSERT_EQ(backup(), 0);
    EXPECT_EQ(IniFile(rur() + "\\RUR.INI").readString("DATABASE", "AdresarProZalohovani", ""),
              paths::fromNative(inside));
    // The backup folder's own files are archived under "zaloha/", but neither PimData.zip nor the
    // leftover is.
    EXPECT_EQ(zalohaNames(inside / "PimData.zip"),
              (std::vector<std::string>{"a.DB", "a.PX", "old.zip", "pic.PNG", "sub/b.txt", "zaloha/poznamka.txt"}));
}

TEST_F(Zaloha, ACzechNameIsStoredInUtf8WithItsFlag)
{
    fx.dir.writeFile("lhp/data/smrková.DB", "smrk");
    pick(fx.root / "z");
    ASSERT_EQ(backup(), 0);
    const fs::path archive = fx.root / "z" / "PimData.zip";
    const std::map<std::string, unsigned> flags = zalohaNameFlags(archive);
    ASSERT_EQ(flags.count("smrková.DB"), 1u);
    // Bit 11 of the flags must be set for the name with a Czech letter.
    EXPECT_NE(flags.at("smrková.DB") & 0x800u, 0u);
    // unzip under a UTF-8 locale must list the name exactly as written.
    EXPECT_NE(zalohaCommand("LC_ALL=C.UTF-8 unzip -l '" + archive.string() + "'").find(" smrková.DB\n"),
              std::string::npos);
}

// Every failure says so with a non-zero code, leaves the earlier archive as it was and no temporary file beside
// it.
TEST_F(Zaloha, AFailedBackupKeepsTheEarlierArchive)
{
    struct Case {
        const char* what;
        std::function<void(Zaloha&)> arrange;
        int code;  // 0: any non-zero
    };
    const Case cases[] = {
        {"a file removed before the archive is written",
         [](Zaloha& t) {
             // PredZapisem runs after the files are listed but before the archive is written, so a
             // listed file is gone by the time it is read.
             t.volby.PredZapisem = [&t] { fs::remove(t.fx.root / "data" / "sub" / "b.txt"); };
         },
         0},
        {"an empty data folder",
         [](Zaloha& t) {
             fs::remove_all(t.fx.root / "data");
             // A data folder holding only an empty subfolder gives ZIP_ER_NOENT.
             fs::create_directories(t.fx.root / "data" / "prazdna");
         },
         ZIP_ER_NOENT},
        {"a data folder that vanished", [](Zaloha& t) { fs::remove_all(t.fx.root / "data"); }, ZIP_ER_READ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rebuilds the data folder and clears the hook, since the previous case may have
        // changed both.
        fs::remove_all(fx.root / "data");
        fillData();
        volby.PredZapisem = nullptr;
        const fs::path target = fx.root / "zalohy";
        pick(target);
        // First a good backup, so there is an earlier archive that the failure must leave
        // untouched.
        ASSERT_EQ(backup(), 0);
        const std::string earlier = test::TempDir::readFile(target / "PimData.zip");
        notes.clear();
        c.arrange(*this);
        pick(target);
        const std::optional<int> code = backup();
        ASSERT_TRUE(code.has_value());
        if (c.code != 0) {
            EXPECT_EQ(*code, c.code);
        } else {
            EXPECT_NE(*code, 0);
        }
        // The failure message ends with the code that backup() returned.
        EXPECT_EQ(notes.messages().back(), "Zálohování neproběhlo v pořádku. Chyba č."_cz.data() + std::to_string(*code));
        EXPECT_EQ(test::TempDir::readFile(target / "PimData.zip"), earlier);
        // A failure leaves no temporary file next to the earlier archive.
        EXPECT_EQ(files(target), std::vector<std::string>{"PimData.zip"});
        // The target is removed so that the next case starts without an earlier archive.
        fs::remove_all(target);
    }
}

TEST_F(Zaloha, ADirectoryInPlaceOfTheArchiveIsReported)
{
    const fs::path target = fx.root / "zalohy";
    // A non-empty directory where the archive would go.
    fs::create_directories(target / "PimData.zip" / "uvnitr");
    pick(target);
    const auto snapshot = fx.snapshot();
    const std::optional<int> code = backup();
    ASSERT_TRUE(code.has_value());
    EXPECT_NE(*code, 0);
    EXPECT_EQ(notes.messages().back(), "Zálohování neproběhlo v pořádku. Chyba č."_cz.data() + std::to_string(*code));
    EXPECT_TRUE(fs::is_directory(target / "PimData.zip" / "uvnitr"));
    auto after = fx.snapshot();
    // RUR.INI is left out of the comparison, so the test holds whether or not the chosen folder
    // was written to it; every other file must be as before.
    after.erase((fx.root / "rur" / "RUR.INI").string());
    auto expected = snapshot;
    expected.erase((fx.root / "rur" / "RUR.INI").string());
    EXPECT_EQ(after, expected);
}

// Settings that make no sense and folders that are not there: the proposal falls back, the user is told, and the
// backup runs when it can.
TEST_F(Zaloha, BadSettingsAndFoldersAreToldOrFallenBackFrom)
{
    {
        SCOPED_TRACE("a stored folder of garbage is proposed as the picker's fallback");
        IniFile(rur() + "\\RUR.INI").writeString("DATABASE", "AdresarProZalohovani", "::?*|nesmysl");
        pick(fx.root / "zalohy");
        EXPECT_EQ(backup(), 0);
        // An unusable remembered folder is still offered, with "C:\\" as the picker's fallback
        // start.
        EXPECT_EQ(fx.chooser.requests.back().Start, "C:\\");
    }
    {
        SCOPED_TRACE("a folder that cannot be made: a file stands in its way");
        notes.clear();
        fx.dir.writeFile("lhp/soubor", "not a folder");
        const fs::path target = fx.root / "soubor" / "zaloha";
        pick(target);
        // A folder below a regular file cannot be created, so the archive's temporary file cannot
        // be opened; its message shows the same code, 12.
        EXPECT_EQ(backup(), ZIP_ER_TMPOPEN);
        EXPECT_EQ(notes.messages().back(), "Zálohování neproběhlo v pořádku. Chyba č.12"_cz);
        // The file in the way is left as it was.
        EXPECT_EQ(test::TempDir::readFile(fx.root / "soubor"), "not a folder");
        // The folder stays remembered, as chosen.
        EXPECT_EQ(IniFile(rur() + "\\RUR.INI").readString("DATABASE", "AdresarProZalohovani", ""),
                  paths::fromNative(target));
    }
    {
        SCOPED_TRACE("a RUR folder that is gone: the folder is not remembered, the backup is made");
        notes.clear();
        fs::remove_all(fx.root / "rur");
        pick(fx.root / "zalohy2");
        EXPECT_EQ(backup(), 0);
        // Without RUR.INI nothing is remembered, so the picker starts in the program folder.
        EXPECT_EQ(fx.chooser.requests.back().Start, program());
        // Three notices, the second of them a warning, and the last reports the backup as done.
        ASSERT_EQ(notes.calls().size(), 3u);
        EXPECT_EQ(notes.calls()[1].kind, MessageKind::Warning);
        EXPECT_EQ(notes.messages().back(), "Zálohování provedeno."_cz);
        // The missing RUR folder is not created again.
        EXPECT_FALSE(fs::exists(fx.root / "rur"));
        EXPECT_EQ(zalohaNames(fx.root / "zalohy2" / "PimData.zip").size(), 5u);
    }
}

// Another instance's save holds the data folder: the backup waits, then gives up with "resource in use".
TEST_F(Zaloha, ADataFolderHeldByAnotherSaveIsNotArchived)
{
    // Holds the data folder's lock for the whole test; the backup's own 50 ms wait for it then
    // runs out.
    const tables::FolderLock held(fx.root / "data", std::chrono::milliseconds(0));
    pick(fx.root / "zalohy");
    // A held lock ends in ZIP_ER_INUSE, shown to the user as code 29.
    EXPECT_EQ(backup(), ZIP_ER_INUSE);
    EXPECT_EQ(notes.messages().back(), "Zálohování neproběhlo v pořádku. Chyba č.29"_cz);
    // No archive is started while the lock is held.
    EXPECT_FALSE(fs::exists(fx.root / "zalohy" / "PimData.zip"));
}

// Fails the second rename of a commit: one table is new, the other old, and the journal stays.
class ZalohaSecondRenameFails : public tables::FileOps {
public:
    // Every operation except rename passes straight to the system's file operations.
    void writeFile(const fs::path& p, std::span<const uint8_t> b) override { tables::systemFileOps().writeFile(p, b); }
    void syncFolder(const fs::path& f) override { tables::systemFileOps().syncFolder(f); }
    void link(const fs::path& e, const fs::path& n) override { tables::systemFileOps().link(e, n); }
    void rename(const fs::path& from, const fs::path& to) override
    {
        // The first rename succeeds and the second throws, so a commit of two files is left half
        // done.
        if (++renames_ == 2) throw tables::FileOpError("rename refused", 5);
        tables::systemFileOps().rename(from, to);
    }
    void remove(const fs::path& p) override { tables::systemFileOps().remove(p); }

private:
    int renames_ = 0;
};

// A save that stopped half way is undone before the walk: the archive holds the data set as it was, and none of
// the save's journal, temporary or backup files.
TEST_F(Zaloha, AnInterruptedSaveIsFinishedBeforeTheWalk)
{
    const fs::path d = fx.root / "data";
    const std::string oldA = test::TempDir::readFile(d / "a.DB");
    const std::string oldPx = test::TempDir::readFile(d / "a.PX");
    ZalohaSecondRenameFails ops;
    // A batch over the data folder, writing both tables of one save.
    tables::FileBatch batch(ops, {d});
    batch.write(d / "a.DB", std::vector<uint8_t>{'n', 'e', 'w'});
    batch.write(d / "a.PX", std::vector<uint8_t>{'n', 'e', 'w'});
    // The commit throws at the second rename, leaving one table new, the other old, and the
    // batch's leftovers in the folder.
    EXPECT_ANY_THROW(batch.commit(false));
    ASSERT_TRUE(tables::hasBatchLeftovers(d));

    pick(fx.root / "zalohy");
    ASSERT_EQ(backup(), 0);
    const std::vector<ZalohaEntry> entries = zalohaEntries(fx.root / "zalohy" / "PimData.zip");
    ASSERT_EQ(entries.size(), 5u);
    // Both tables hold their contents from before the save, so the half-done commit was undone,
    // not completed, before the files were archived.
    EXPECT_EQ(entries[0], (ZalohaEntry{"a.DB", false, oldA}));
    EXPECT_EQ(entries[1], (ZalohaEntry{"a.PX", false, oldPx}));
    // The backup also removes the batch's leftovers from the data folder.
    EXPECT_FALSE(tables::hasBatchLeftovers(d));
}

TEST(zaloha_suffixes, AlreadyCompressedKindsAreStored)
{
    // Matching ignores case and looks only at the last suffix of the name; a dot in a folder name
    // does not count.
    for (const char* name : {"a.gif", "b.PNG", "c.Z", "d.zip", "sub.dir/e.GZip", "f.jar", "g.tgz", "h.cab"})
        EXPECT_TRUE(UlozitBezKomprese(name)) << name;
    // A name with no dot, a suffix followed by another suffix, a dot only in the folder, a longer
    // suffix or an empty suffix gives false.
    for (const char* name : {"a.DB", "png", "b.png.txt", "gz.dir/c", "d.gzz", "e."})
        EXPECT_FALSE(UlozitBezKomprese(name)) << name;
}

} // namespace
