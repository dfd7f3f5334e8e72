// Appending one table's rows to another whose columns differ.
#include "codelists_model/Table.h"
#include "codelists_model/editors/Unahraj.h"
#include "platform/cz.h"
#include "tables/cursor.h"
#include "tables/errors.h"
#include "tables/schema.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

#include <gtest/gtest.h>

namespace lhp::codelists {
namespace {

using namespace lhp::literals;
using tables::ColumnSpec;
using tables::FieldType;
using tables::Value;

// Offers the same helpers as EditorTables, except that paths are built with path::string().
class editors_merge : public ::testing::Test {  // NOLINT
protected:
    std::string create(const char* file, const std::vector<ColumnSpec>& columns, int keys,
                       const std::vector<std::vector<Value>>& rows)
    {
        const std::string path = (dir.path() / file).string();
        tables::createTable(session, path, columns, keys);
        tables::Cursor c(session);
        c.setTableName(path);
        c.open();
        for (const auto& row : rows) {
            c.append();
            for (size_t i = 0; i < row.size(); ++i) c.field(static_cast<int>(i)).setValue(row[i]);
            c.post();
        }
        return path;
    }
    std::unique_ptr<TTable> table(const std::string& path, const char* name)
    {
        auto t = std::make_unique<TTable>(session);
        t->SetName(name);
        t->SetTableName(path);
        t->Open();
        return t;
    }
    // Every row of the file as a fresh session reads it, the fields joined by "|".
    std::vector<std::string> reload(const std::string& path)
    {
        tables::TableSession fresh;
        tables::Cursor c(fresh);
        c.setTableName(path);
        c.open();
        std::vector<std::string> rows;
        for (c.first(); !c.eof(); c.next()) {
            std::string r;
            for (int i = 0; i < c.fieldCount(); ++i) r += (i ? "|" : "") + c.field(i).asString();
            rows.push_back(r);
        }
        return rows;
    }

    lhp::test::TempDir dir;
    tables::TableSession session;
    lhp::test::RecorderNotifier notifier;
};

// Five columns with 2 as the key count; the cases below use subsets of them as destinations.
const std::vector<ColumnSpec> kFive{{"ODD", FieldType::Alpha, 4}, {"ID", FieldType::Long, 0},
                                    {"A", FieldType::Alpha, 12}, {"POZN", FieldType::Alpha, 10},
                                    {"B", FieldType::Long, 0}};

TEST_F(editors_merge, SameColumnsAppendEveryRowWithoutAQuestion)
{
    const std::string src = create("SRC.DB", kFive, 2, {{Value("1"), Value(1LL), Value("a"), Value("p"), Value(5LL)},
                                                        {Value("2"), Value(1LL), Value("b"), Value(), Value(6LL)}});
    const std::string dst = create("DST.DB", kFive, 2, {{Value("9"), Value(1LL), Value("z"), Value(), Value()}});
    auto s = table(src, "TabSrc");
    auto t = table(dst, "Table1");
    // With identical columns the notifier records no call at all. The post afterwards stores
    // whatever row is still open in the target.
    EXPECT_TRUE(Unahraj::AppendTableRows(*s, *t));
    t->cursor().post();
    EXPECT_TRUE(notifier.calls().empty());
    // Rows come back in key order, so the existing row 9 sorts after the two appended rows.
    EXPECT_EQ(reload(dst), (std::vector<std::string>{"1|1|a|p|5", "2|1|b||6", "9|1|z||"}));
}

TEST_F(editors_merge, MissingColumnsAreReportedAskedOnceAndAddedLastFirst)
{
    const std::string src = create("SRC.DB", kFive, 2, {{Value("1"), Value(1LL), Value("a"), Value("p"), Value(5LL)},
                                                        {Value("2"), Value(1LL), Value("b"), Value(), Value(6LL)}});
    const std::string dst = create("DST.DB", {kFive[0], kFive[1], kFive[3]}, 2, {});
    auto s = table(src, "TabSrc");
    auto t = table(dst, "Table1");
    // A single scripted yes answers the one question asked for all missing columns.
    notifier.scriptFormAnswer({true, false});
    EXPECT_TRUE(Unahraj::AppendTableRows(*s, *t));
    t->cursor().post();

    // Each missing column is reported by its own message, naming the target table and its path.
    const std::vector<std::string> expected{"V tabulce Table1 = " + dst + std::string(" chybí sloupec A"_cz),
                                            "V tabulce Table1 = " + dst + std::string(" chybí sloupec B"_cz)};
    EXPECT_EQ(notifier.messages(), expected);
    ASSERT_EQ(notifier.forms().size(), 1u);
    EXPECT_EQ(notifier.forms()[0].Label1, std::string("Mám doplnit chybějící sloupečky do tabulky "_cz) + dst + "?");
    // B (fifth) was added first, then A (third), each at the end; the text column one byte wider.
    const std::vector<ColumnSpec> columns = tables::tableColumns(dst);
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[3], (ColumnSpec{"B", FieldType::Long, 0}));
    EXPECT_EQ(columns[4], (ColumnSpec{"A", FieldType::Alpha, 13}));
    // Appended rows follow the new column order ODD, ID, POZN, B, A.
    EXPECT_EQ(reload(dst), (std::vector<std::string>{"1|1|p|5|a", "2|1||6|b"}));
}

TEST_F(editors_merge, NoEndsTheMergeDroppingOnlyThePartialRow)
{
    const std::vector<ColumnSpec> withExtra{kFive[0], kFive[1], {"X", FieldType::Alpha, 5}};
    const std::string src =
        create("SRC.DB", withExtra, 2,
               {{Value("1"), Value(1LL), Value()}, {Value("2"), Value(1LL), Value("x")}, {Value("3"), Value(1LL), Value()}});
    const std::string dst = create("DST.DB", {kFive[0], kFive[1]}, 2, {});
    auto s = table(src, "TabSrc");
    auto t = table(dst, "Table1");
    // The first row's missing column is offered and declined: nothing of it stays, and the merge ends.
    notifier.scriptFormAnswer({false, false});
    EXPECT_FALSE(Unahraj::AppendTableRows(*s, *t));
    // After the refusal the target cursor is back in Browse, with no partial row pending.
    EXPECT_EQ(t->cursor().state(), tables::CursorState::Browse);
    EXPECT_TRUE(reload(dst).empty());
    EXPECT_EQ(tables::tableColumns(dst).size(), 2u);
}

TEST_F(editors_merge, AnAutoIncrementColumnIsRefusedWithTheStatementText)
{
    // AutoInc has no SQL name and maps to the "unknown" text.
    EXPECT_EQ(Unahraj::FieldTypeSqlName(FieldType::AutoInc), std::string("Neznámý"_cz));
    const std::string src = create("SRC.DB", {kFive[0], kFive[1], {"N", FieldType::AutoInc, 0}}, 2, {});
    {
        // A plain cursor sets only ODD and ID, leaving N unset.
        tables::Cursor c(session);
        c.setTableName(src);
        c.open();
        c.append();
        c.fieldByName("ODD").setString("1");
        c.fieldByName("ID").setInteger(1);
        c.post();
    }
    const std::string dst = create("DST.DB", {kFive[0], kFive[1]}, 2, {{Value("0"), Value(0LL)}});
    auto s = table(src, "TabSrc");
    auto t = table(dst, "Table1");
    notifier.scriptFormAnswer({true, false});
    try {
        Unahraj::AppendTableRows(*s, *t);
        FAIL() << "no error";
    } catch (const tables::TableError& e) {
        EXPECT_EQ(e.kind(), tables::ErrorKind::Unsupported);
        // The statement names the table by its path up to the first dot.
        const std::string table = dst.substr(0, dst.find('.'));
        EXPECT_NE(std::string(e.what()).find("ALTER TABLE " + table + " ADD N " + std::string("Neznámý"_cz)),
                  std::string::npos)
            << e.what();
    }
    // After the refused column the target stays open and keeps only its original row.
    EXPECT_TRUE(t->Active());
    EXPECT_EQ(reload(dst), (std::vector<std::string>{"0|0"}));
}

TEST_F(editors_merge, ATableMergedIntoItselfGainsEachRowOnce)
{
    const std::string path = create("KATEGPOR.DB", kFive, 2,
                                    {{Value("1"), Value(1LL), Value("a"), Value(), Value()},
                                     {Value("2"), Value(1LL), Value("b"), Value(), Value()}});
    auto t = table(path, "Table1");
    // The same file is opened twice, as a source and as a target.
    auto same = table(path, "TabMerge");
    // Each copy collides with its original: give the target a rule that moves the copy to a free ID.
    t->cursor().hooks().beforePost = [](tables::Cursor& c) {
        c.fieldByName("ID").setInteger(c.fieldByName("ID").asInteger() + 10);
    };
    EXPECT_TRUE(Unahraj::AppendTableRows(*same, *t));
    t->cursor().post();
    // Two originals plus two copies moved to IDs 11 give four rows.
    EXPECT_EQ(reload(path).size(), 4u);
}

TEST_F(editors_merge, SqlTypeNamesByFieldKind)
{
    const std::pair<FieldType, const char*> cases[] = {
        {FieldType::Alpha, "CHAR"},    {FieldType::Short, "INTEGER"},  {FieldType::Long, "Integer"},
        {FieldType::Logical, "Boolean"}, {FieldType::Number, "Float"},  {FieldType::Currency, "Currency"},
        {FieldType::Bcd, "BCD"},       {FieldType::Date, "Date"},      {FieldType::Time, "Time"},
        {FieldType::Timestamp, "DateTime"}, {FieldType::Bytes, "Bytes"}, {FieldType::Blob, "Blob"},
        {FieldType::Memo, "Memo"},     {FieldType::Graphic, "Graphic"},
    };
    for (const auto& [type, name] : cases) EXPECT_EQ(Unahraj::FieldTypeSqlName(type), name);
}

} // namespace
} // namespace lhp::codelists
