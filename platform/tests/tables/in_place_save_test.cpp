// A save that changes a few values writes a few blocks into the tables in place, and leaves files byte for byte
// what a whole rewrite would have left: another reader (pxlib) reads them, the engine reads them back.
#include "pxlib_crosscheck.h"

#include "tables/cursor.h"
#include "tables/write_batch.h"

#include "tables_test_util.h"
#include "write_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>
#include <sys/stat.h>

namespace lhp::tables::test::inplace {
namespace {

// The real file system, counting what a commit puts on the disk: bytes written (whole files and patches) and
// flushes (each written file, patch and folder flush is one).
class CountingDiskOps : public FileOps {
public:
    uint64_t bytes = 0;
    int flushes = 0;
    int wholeWrites = 0;
    int patches = 0;
    void writeFile(const fs::path& p, std::span<const uint8_t> b) override
    {
        bytes += b.size();
        ++flushes;
        ++wholeWrites;
        systemFileOps().writeFile(p, b);
    }
    void syncFolder(const fs::path& p) override
    {
        ++flushes;
        systemFileOps().syncFolder(p);
    }
    void link(const fs::path& a, const fs::path& b) override { systemFileOps().link(a, b); }
    void rename(const fs::path& a, const fs::path& b) override { systemFileOps().rename(a, b); }
    void remove(const fs::path& p) override { systemFileOps().remove(p); }
    void patchFile(const fs::path& p, std::span<const FilePatch> ranges) override
    {
        for (const FilePatch& r : ranges) {
            bytes += r.bytes.size();
        }
        ++flushes;
        ++patches;
        FileOps::patchFile(p, ranges);
    }
};

const std::vector<Col> kInPlaceCols{{"VAZBA", FieldType::Long}, {"ID", FieldType::Long}, {"TXT", FieldType::Alpha, 40}};

// A keyed table of a few blocks (400 rows of 48 bytes: 42 to a 2 KB block) with its primary index.
void writeInPlaceTable(const fs::path& folder)
{
    std::vector<Values> rows;
    for (int i = 0; i < 400; ++i) {
        rows.push_back({Value(i / 10), Value(i), Value("radek " + std::to_string(i))});
    }
    writeParadox(folder, "ETAZ.DB", kInPlaceCols, 2, rows);
}

uint64_t inodeOf(const fs::path& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_ino) : 0;
}

std::vector<uint8_t> bytesIn(const fs::path& p)
{
    const std::string s = TempDir::readFile(p);
    return std::vector<uint8_t>(s.begin(), s.end());
}

struct InPlaceCase {
    const char* what;
    std::function<void(Cursor&)> change;
    bool inPlace;      // the table is patched, not replaced
    uint64_t maxBytes; // written by the patching side, journal and undo records included
    int flushes;       // of the patching side: the journal, its folder, each patched file, the folder again
};

// The same change saved once with patches and once by whole rewrite: the same bytes in every file, the patched
// table still the same file, far fewer bytes written; pxlib and a fresh session read the rows.
TEST(InPlaceSave, APatchedSaveLeavesTheBytesOfAWholeRewrite)
{
    const std::vector<InPlaceCase> cases{
        {"one text in the middle",
         [](Cursor& c) {
             c.moveBy(200);
             c.edit();
             c.field(2).setString("zmeneno");
             c.post();
         },
         true, 8 * 1024, 4},
        {"two values in the first and last block",
         [](Cursor& c) {
             c.edit();
             c.field(2).setString("prvni");
             c.post();
             c.last();
             c.edit();
             c.field(2).setString("posledni");
             c.post();
         },
         true, 12 * 1024, 4},
        {"a row deleted in the last block: that block and the index change",
         [](Cursor& c) {
             c.moveBy(390);
             c.remove();
         },
         true, 16 * 1024, 5},
        {"a row deleted in the first block: every block moves, the table is written whole",
         [](Cursor& c) {
             c.moveBy(3);
             c.remove();
         },
         false, 0, 0},
        {"rows appended past the last block",
         [](Cursor& c) {
             for (int i = 0; i < 60; ++i) {
                 c.append();
                 c.field(0).setInteger(100);
                 c.field(1).setInteger(1000 + i);
                 c.field(2).setString("novy");
                 c.post();
             }
         },
         false, 0, 0},
    };
    for (const InPlaceCase& tc : cases) {
        SCOPED_TRACE(tc.what);
        TempDir dir;
        const fs::path patched = dir.makeDir("PATCH");
        const fs::path whole = dir.makeDir("WHOLE");
        writeInPlaceTable(patched);
        writeInPlaceTable(whole);
        const uint64_t inodeBefore = inodeOf(patched / "ETAZ.DB");
        CountingDiskOps patchOps, wholeOps;
        for (const auto& [folder, ops, inPlace] :
             {std::tuple{patched, &patchOps, true}, std::tuple{whole, &wholeOps, false}}) {
            TableSession s;
            s.writeState().settings.fileOps = ops;
            s.writeState().settings.patchInPlace = inPlace;
            Cursor c(s);
            c.setTableName((folder / "ETAZ.DB").string());
            c.open();
            c.first();
            WriteBatch batch(s, folder, "save");
            tc.change(c);
            batch.commit();
        }
        for (const char* name : {"ETAZ.DB", "ETAZ.PX"}) {
            EXPECT_EQ(bytesIn(patched / name), bytesIn(whole / name)) << name;
        }
        EXPECT_EQ(inodeOf(patched / "ETAZ.DB") == inodeBefore, tc.inPlace);
        if (tc.inPlace) {
            EXPECT_LE(patchOps.bytes, tc.maxBytes);
            EXPECT_LT(patchOps.bytes * 4, wholeOps.bytes);
            EXPECT_EQ(patchOps.flushes, tc.flushes);
        }
        for (const auto& entry : fs::directory_iterator(patched)) {
            const std::string n = entry.path().filename().string();
            EXPECT_TRUE(n == "ETAZ.DB" || n == "ETAZ.PX" || n == ".lhp-zapis.lock") << n;
        }

        const auto db = bytesIn(patched / "ETAZ.DB");
        const paradox::ParadoxTable byPxlib = paradox::crosscheck::readWithPxlib(db);
        std::vector<paradox::crosscheck::PxlibIndexEntry> entries;
        EXPECT_EQ(paradox::crosscheck::loadIndexWithPxlib(db, bytesIn(patched / "ETAZ.PX"), entries), 0);
        TableSession fresh;
        Cursor c(fresh);
        c.setTableName((patched / "ETAZ.DB").string());
        c.open();
        ASSERT_EQ(static_cast<size_t>(c.recordCount()), byPxlib.rows.rowCount());
        c.first();
        for (size_t r = 0; r < byPxlib.rows.rowCount(); ++r, c.next()) {
            EXPECT_EQ(c.field(1).asInteger(), byPxlib.rows.integer(r, 1)) << r;
            EXPECT_EQ(c.field(2).asString(), std::string(byPxlib.rows.bytes(r, 2))) << r;
        }
    }
}

// Once a session has written a table, a later save of rows changed where they stand encodes and writes only
// the header and the blocks holding them; a change that moves rows or a block's first key encodes the table
// whole. Either way the files are byte for byte those of a session that replaces tables whole, and read back.
TEST(InPlaceSave, ALaterSaveOfRowsInPlaceWritesTheBytesOfAWholeRewrite)
{
    auto setText = [](int row, const char* text) {
        return [=](Cursor& c) {
            c.first();
            c.moveBy(row);
            c.edit();
            c.field(2).setString(text);
            c.post();
        };
    };
    struct LaterCase {
        const char* what;
        std::function<void(Cursor&)> change;
        uint64_t maxBytes; // written by the patching side's later save
    };
    const std::vector<LaterCase> cases{
        {"one text in the middle", setText(200, "pozdeji"), 8 * 1024},
        {"texts in the first and the last block",
         [&](Cursor& c) {
             setText(0, "prvni")(c);
             setText(399, "posledni")(c);
         },
         12 * 1024},
        {"a key moved within its place, not first in its block",
         [](Cursor& c) {
             c.first();
             c.moveBy(209); // (20, 209) before (21, 210): still between its neighbours as (21, 209)
             c.edit();
             c.field(0).setInteger(21);
             c.post();
         },
         8 * 1024},
        {"the first key of a block changed where it stands: the index changes too",
         [](Cursor& c) {
             c.first();
             c.moveBy(170); // 85 rows to a 4 KB block: (17, 170) opens the third, and stays as (16, 170)
             c.edit();
             c.field(0).setInteger(16);
             c.post();
         },
         16 * 1024},
        {"a row deleted: every block after it moves", [](Cursor& c) {
             c.first();
             c.moveBy(390);
             c.remove();
         },
         16 * 1024},
    };
    for (const LaterCase& tc : cases) {
        SCOPED_TRACE(tc.what);
        TempDir dir;
        const fs::path patched = dir.makeDir("PATCH");
        const fs::path whole = dir.makeDir("WHOLE");
        writeInPlaceTable(patched);
        writeInPlaceTable(whole);
        CountingDiskOps patchOps, wholeOps;
        for (const auto& [folder, ops, inPlace] :
             {std::tuple{patched, &patchOps, true}, std::tuple{whole, &wholeOps, false}}) {
            TableSession s;
            s.writeState().settings.fileOps = ops;
            s.writeState().settings.patchInPlace = inPlace;
            Cursor c(s);
            c.setTableName((folder / "ETAZ.DB").string());
            c.open();
            {
                WriteBatch first(s, folder, "save");
                setText(100, "prvni ulozeni")(c);
                first.commit();
            }
            ops->bytes = 0;
            ops->flushes = 0;
            WriteBatch later(s, folder, "save");
            tc.change(c);
            later.commit();
        }
        for (const char* name : {"ETAZ.DB", "ETAZ.PX"}) {
            EXPECT_EQ(bytesIn(patched / name), bytesIn(whole / name)) << name;
        }
        EXPECT_LE(patchOps.bytes, tc.maxBytes);
        const auto db = bytesIn(patched / "ETAZ.DB");
        std::vector<paradox::crosscheck::PxlibIndexEntry> entries;
        EXPECT_EQ(paradox::crosscheck::loadIndexWithPxlib(db, bytesIn(patched / "ETAZ.PX"), entries), 0);
        const paradox::ParadoxTable byPxlib = paradox::crosscheck::readWithPxlib(db);
        TableSession fresh;
        Cursor c(fresh);
        c.setTableName((patched / "ETAZ.DB").string());
        c.open();
        ASSERT_EQ(static_cast<size_t>(c.recordCount()), byPxlib.rows.rowCount());
        for (size_t r = 0; r < byPxlib.rows.rowCount(); ++r, c.next()) {
            EXPECT_EQ(c.field(0).asInteger(), byPxlib.rows.integer(r, 0)) << r;
            EXPECT_EQ(c.field(2).asString(), std::string(byPxlib.rows.bytes(r, 2))) << r;
        }
    }
}

// A batch holding the data folder and the code-list folder flushes and marks only the folders whose files change:
// a save that patches one table of the data folder leaves the other folder alone, one that patches a table in
// each puts a marker in the second and flushes both; the journal's folder is flushed again once its removal
// has committed the save.
TEST(InPlaceSave, OnlyFoldersWhoseFilesChangeTakePart)
{
    class FolderFlushOps : public CountingDiskOps {
    public:
        std::vector<std::string> synced;
        std::vector<std::string> written;
        void syncFolder(const fs::path& p) override
        {
            synced.push_back(p.filename().string());
            CountingDiskOps::syncFolder(p);
        }
        void writeFile(const fs::path& p, std::span<const uint8_t> b) override
        {
            written.push_back(p.parent_path().filename().string() + "/" + p.filename().string());
            CountingDiskOps::writeFile(p, b);
        }
    };
    for (const bool both : {false, true}) {
        SCOPED_TRACE(both ? "a table in each folder" : "a table in the data folder");
        TempDir dir;
        const fs::path zdroj = dir.makeDir("ZDROJ");
        const fs::path rur = dir.makeDir("RUR");
        writeInPlaceTable(zdroj);
        writeInPlaceTable(rur);
        FolderFlushOps ops;
        TableSession s;
        s.writeState().settings.fileOps = &ops;
        Cursor data(s);
        data.setTableName((zdroj / "ETAZ.DB").string());
        data.open();
        Cursor codes(s);
        codes.setTableName((rur / "ETAZ.DB").string());
        codes.open();
        {
            WriteBatch batch(s, std::vector<fs::path>{zdroj, rur}, "save");
            for (Cursor* c : both ? std::vector<Cursor*>{&data, &codes} : std::vector<Cursor*>{&data}) {
                c->moveBy(7);
                c->edit();
                c->field(2).setString("jinak");
                c->post();
            }
            batch.commit();
        }
        const std::vector<std::string> synced = both ? std::vector<std::string>{"ZDROJ", "RUR", "ZDROJ"}
                                                     : std::vector<std::string>{"ZDROJ", "ZDROJ"};
        EXPECT_EQ(ops.synced, synced);
        const std::vector<std::string> written =
            both ? std::vector<std::string>{"ZDROJ/.lhp-davka.journal.tmp", "RUR/.lhp-davka.marker.tmp"}
                 : std::vector<std::string>{"ZDROJ/.lhp-davka.journal.tmp"};
        EXPECT_EQ(ops.written, written);
        EXPECT_EQ(ops.patches, both ? 2 : 1);
        for (const fs::path& folder : {zdroj, rur}) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                const std::string n = entry.path().filename().string();
                EXPECT_TRUE(n == "ETAZ.DB" || n == "ETAZ.PX" || n == ".lhp-zapis.lock") << n;
            }
        }
        TableSession fresh;
        Cursor again(fresh);
        again.setTableName((rur / "ETAZ.DB").string());
        again.open();
        again.moveBy(7);
        EXPECT_EQ(again.field(2).asString(), both ? "jinak" : "radek 7");
    }
}

// A second save right after the first, within one tick of the file system's clock, still changes the table's
// stamp: another program holding the table sees the change and reads it again instead of writing over it.
TEST(InPlaceSave, EveryPatchMovesTheStampOtherProgramsCompare)
{
    TempDir dir;
    writeInPlaceTable(dir.path());
    const fs::path db = dir.path() / "ETAZ.DB";
    TableSession s;
    Cursor c(s);
    c.setTableName(db.string());
    c.open();
    FileStamp last = fileStampOf(db);
    for (int i = 0; i < 5; ++i) {
        c.first();
        c.edit();
        c.field(2).setString("beh " + std::to_string(i));
        c.post();
        const FileStamp now = fileStampOf(db);
        EXPECT_EQ(now.inode, last.inode);
        EXPECT_NE(now, last) << i;
        last = now;
    }
}

// A post that leaves every value as stored stages nothing: inside a batch and as a batch of its own, the table's
// file is not touched (its stamp stays) and no journal is written; a post that changes one value still writes.
TEST(InPlaceSave, APostThatChangesNoValueWritesNothing)
{
    struct PostCase {
        const char* what;
        std::function<void(Field&, Field&)> set; // the ID and TXT fields of the row being edited
        bool inBatch;
        bool writes;
    };
    const std::vector<PostCase> cases{
        {"the same text inside a batch", [](Field&, Field& txt) { txt.setString("radek 5"); }, true, false},
        {"the same number on its own", [](Field& id, Field&) { id.setInteger(5); }, false, false},
        {"nothing set at all, on its own", [](Field&, Field&) {}, false, false},
        {"one text changed inside a batch", [](Field&, Field& txt) { txt.setString("radek 5!"); }, true, true},
    };
    for (const PostCase& tc : cases) {
        SCOPED_TRACE(tc.what);
        TempDir dir;
        writeInPlaceTable(dir.path());
        const fs::path db = dir.path() / "ETAZ.DB";
        const FileStamp before = fileStampOf(db);
        const std::vector<uint8_t> bytesBefore = bytesIn(db);
        CountingDiskOps ops;
        TableSession s;
        s.writeState().settings.fileOps = &ops;
        Cursor c(s);
        c.setTableName(db.string());
        c.open();
        c.moveBy(5);
        std::unique_ptr<WriteBatch> batch;
        if (tc.inBatch) {
            batch = std::make_unique<WriteBatch>(s, dir.path(), "save");
        }
        c.edit();
        tc.set(c.field(1), c.field(2));
        c.post();
        if (batch) {
            batch->commit();
        }
        EXPECT_EQ(ops.bytes > 0, tc.writes);
        EXPECT_EQ(fileStampOf(db) != before, tc.writes);
        EXPECT_EQ(bytesIn(db) != bytesBefore, tc.writes);
        TableSession fresh;
        Cursor again(fresh);
        again.setTableName(db.string());
        again.open();
        again.moveBy(5);
        EXPECT_EQ(again.field(2).asString(), tc.writes ? "radek 5!" : "radek 5");
    }
}

} // namespace
} // namespace lhp::tables::test::inplace
