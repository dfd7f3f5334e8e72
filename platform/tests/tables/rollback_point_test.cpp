// A batch that rolls back returns every image to its rows before the batch, whatever mix of edits, key moves,
// deletes and appends it made, in every order a cursor uses, with the cursors still on their rows.
#include "tables/cursor.h"
#include "tables/write_batch.h"

#include "tables_test_util.h"
#include "write_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace lhp::tables::test::rollbackpoint {
namespace {

const std::vector<Col> kRollbackCols{{"VAZBA", FieldType::Long}, {"ID", FieldType::Long}, {"TXT", FieldType::Alpha, 20}};

// 300 rows, keyed by VAZBA and ID; the texts sort in another order than the key.
void writeRollbackTable(const fs::path& folder)
{
    std::vector<Values> rows;
    for (int i = 0; i < 300; ++i) {
        rows.push_back({Value(i / 10), Value(i), Value("t" + std::to_string((i * 7919) % 300))});
    }
    writeParadox(folder, "ETAZ.DB", kRollbackCols, 2, rows);
}

struct RollbackCase {
    const char* what;
    std::function<void(Cursor&)> change; // on the cursor in key order
};

TEST(RollbackPoint, ABatchGivenUpLeavesEveryOrderAndRowAsBefore)
{
    auto setRow = [](Cursor& c, int vazba, int id, const std::string& txt) {
        c.field(0).setInteger(vazba);
        c.field(1).setInteger(id);
        c.field(2).setString(txt);
        c.post();
    };
    const std::vector<RollbackCase> cases{
        {"one text edited twice",
         [](Cursor& c) {
             c.moveBy(151);
             for (const char* t : {"a", "zzz"}) {
                 c.edit();
                 c.field(2).setString(t);
                 c.post();
             }
         }},
        {"a key moved from the second row to the end",
         [](Cursor& c) {
             c.next();
             c.edit();
             c.field(0).setInteger(99);
             c.post();
         }},
        {"rows deleted at both ends and in the middle",
         [](Cursor& c) {
             c.remove();
             c.moveBy(100);
             c.remove();
             c.last();
             c.remove();
         }},
        {"rows appended, one of them edited, then an old row deleted",
         [&](Cursor& c) {
             for (int i = 0; i < 40; ++i) {
                 c.append();
                 setRow(c, 5, 1000 + i, "novy " + std::to_string(i));
             }
             c.edit();
             c.field(2).setString("zmeneny novy");
             c.post();
             c.first();
             c.moveBy(3);
             c.remove();
         }},
        {"a row deleted and its key taken by a new one",
         [&](Cursor& c) {
             c.moveBy(20);
             c.remove();
             c.append();
             setRow(c, 2, 20, "nahrada");
         }},
    };
    for (const RollbackCase& tc : cases) {
        SCOPED_TRACE(tc.what);
        TempDir dir;
        writeRollbackTable(dir.path());
        const std::map<std::string, std::string> before = snapshotFolder(dir.path());
        TableSession s;
        Cursor byKey(s);
        byKey.setTableName((dir.path() / "ETAZ.DB").string());
        byKey.open();
        Cursor byText(s);
        byText.setTableName((dir.path() / "ETAZ.DB").string());
        byText.setIndexFieldNames("TXT");
        byText.open();
        const std::vector<std::string> keyRows = rows(byKey, {"VAZBA", "ID", "TXT"});
        const std::vector<std::string> textRows = rows(byText, {"TXT", "ID"});
        byText.first();
        byText.moveBy(77);
        const std::string textRowBefore = rowText(byText, {"ID", "TXT"});
        byKey.first();
        {
            WriteBatch batch(s, dir.path(), "save");
            tc.change(byKey);
            batch.rollback();
        }
        EXPECT_EQ(rowText(byText, {"ID", "TXT"}), textRowBefore);
        EXPECT_EQ(rows(byKey, {"VAZBA", "ID", "TXT"}), keyRows);
        EXPECT_EQ(rows(byText, {"TXT", "ID"}), textRows);
        EXPECT_EQ(snapshotFolder(dir.path()), before);

        // The images work on: the same change committed reads back from the file as the images show it.
        byKey.first();
        {
            WriteBatch batch(s, dir.path(), "save");
            tc.change(byKey);
            batch.commit();
        }
        const std::vector<std::string> saved = rows(byKey, {"VAZBA", "ID", "TXT"});
        TableSession fresh;
        Cursor again(fresh);
        again.setTableName((dir.path() / "ETAZ.DB").string());
        again.open();
        EXPECT_EQ(rows(again, {"VAZBA", "ID", "TXT"}), saved);
        EXPECT_NE(saved, keyRows);
    }
}

} // namespace
} // namespace lhp::tables::test::rollbackpoint
