// The two MZD tables: the forest-type rule of the upper table, copies of a management set, and the lower table
// built from the built-in rows, swapped in, and deleted.
#include "codelists/reference_tables.h"
#include "codelists_model/editors/SP_MzdHs.h"
#include "editors_fixture.h"
#include "platform/cz.h"
#include "tables/errors.h"
#include "tables/write_batch.h"
#include "testsupport/refusing_file_ops.h"

#include <fstream>
#include <iterator>

namespace lhp::codelists {
namespace {

using namespace lhp::literals;
using namespace SP_MzdHs;
using tables::FieldType;
using tables::Value;

// Adds to the shared editor fixture the folder path in portable form, an upper table with fixed
// rows, and a raw byte reader used to compare a file before and after a failed swap.
class editors_mzd : public test::EditorTables {
protected:
    std::string folder() const { return paths::fromNative(dir.path()); }
    std::string makeUpper()
    {
        // There are four rows and two key fields (Cislo_HS, Mel_DR1). Set 5 has three species and
        // set 7 has one, so copying set 5 adds three rows and gives 4 + 3 = 7.
        return create("MEL_DREV.DB",
                      {{"Cislo_HS", FieldType::Number, 0}, {"Mel_DR1", FieldType::Alpha, 3}, {"MZD", FieldType::Short, 0},
                       {"LT", FieldType::Alpha, 80}},
                      2,
                      {{Value(5.0), Value("BK"), Value(20LL), Value("3B X")},
                       {Value(5.0), Value("JD"), Value(10LL), Value("3B X")},
                       {Value(5.0), Value("LP"), Value(5LL), Value("3B X")},
                       {Value(7.0), Value("DB"), Value(5LL), Value("1A X")}});
    }
    static std::string bytes(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        // The default-constructed iterator marks the end of the stream, so the string holds the
        // file's bytes unchanged, which is what a byte-for-byte comparison needs.
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(editors_mzd, ForestTypesAlwaysEndWithX)
{
    // Each pair is the typed text and the stored text. Letters are uppercased, outer spaces are
    // trimmed, and " X" is appended unless the text already ends in " X". In "1ax" the glued X
    // does not count, and a bare "x" or an empty text both end as " X".
    const std::pair<const char*, const char*> cases[] = {
        {"3b1, 3k", "3B1, 3K X"}, {"3B1 X", "3B1 X"}, {"x", " X"}, {"", " X"}, {"  5a  ", "5A X"}, {"1ax", "1AX X"}};
    for (const auto& [typed, stored] : cases) EXPECT_EQ(StoredForestTypes(typed), stored) << typed;

    auto upper = table(makeUpper());
    // The rule runs as a beforePost hook, so the typed value is rewritten only at post. Row 0 of
    // the reload shows that the edit landed on the row the cursor opened on.
    upper->cursor().hooks().beforePost = [](tables::Cursor& c) { ApplyForestTypeRule(c); };
    upper->cursor().edit();
    upper->cursor().fieldByName("LT").setString("3b1, 3k");
    upper->cursor().post();
    EXPECT_EQ(reload(upper->GetTableName())[0], "5|BK|20|3B1, 3K X");
}

TEST_F(editors_mzd, ASetIsCopiedAsSetPlus10000OnceOnly)
{
    auto upper = table(makeUpper());
    // This copies the set the cursor stands on (set 5, three rows) under number 10005. Row 4 is
    // the first copied row, ordered after the four originals.
    CopyManagementSet(*upper);
    EXPECT_EQ(reload(upper->GetTableName()).size(), 7u);
    EXPECT_EQ(reload(upper->GetTableName())[4], "10005|BK|20|3B X");
    // The second copy collides with the first: nothing of it is written, and the caller hears why.
    upper->cursor().first();
    EXPECT_THROW(CopyManagementSet(*upper), tables::TableError);
    EXPECT_EQ(reload(upper->GetTableName()).size(), 7u);
    // The cursor is back in Browse, so a copy that fails leaves no edit or insert pending.
    EXPECT_EQ(upper->cursor().state(), tables::CursorState::Browse);
}

TEST_F(editors_mzd, TheLowerTableHoldsTheBuiltInRows)
{
    // With no table there yet, the lower table is written from the built-in rows and no question
    // form is shown.
    EXPECT_TRUE(CreateLowerTable(session, folder()));
    EXPECT_TRUE(notifier.forms().empty());
    const auto rows = reload(pathOf(kLowerTable));
    ASSERT_EQ(rows.size(), 89u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const MzdBuiltInRow& r = kMzdBuiltIn[i];
        // Each stored row joins the fields with "|" in column order oHS, LT, hDR, p, DR, so row i
        // must equal built-in entry i.
        EXPECT_EQ(rows[i], std::to_string(r.oHS) + "|" + std::string(r.LT) + "|" + std::string(r.hDR) + "|" +
                               std::to_string(r.p) + "|" + std::string(r.DR));
    }
    EXPECT_EQ(tables::tableColumns(pathOf(kLowerTable)),
              (std::vector<tables::ColumnSpec>{{"oHS", FieldType::Long, 0}, {"LT", FieldType::Alpha, 255},
                                               {"hDR", FieldType::Alpha, 3}, {"p", FieldType::Long, 0},
                                               {"DR", FieldType::Alpha, 255}}));
    // The new-name table used for the swap is gone after a successful create.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / kLowerTableNew));
    // Reading the file through pxlibRows gives the same rows as the session's own reload.
    EXPECT_EQ(pxlibRows(dir.path() / kLowerTable), rows);
}

TEST_F(editors_mzd, OverwritingAsksAndAFailingSwapLeavesTheOldTable)
{
    // The old table has a different schema and one row, and its bytes are kept to prove that a
    // failed overwrite does not touch it.
    const std::string old = create(kLowerTable, {{"oHS", FieldType::Long, 0}, {"LT", FieldType::Alpha, 20}}, 0,
                                   {{Value(1LL), Value("stary")}});
    const std::string before = bytes(dir.path() / kLowerTable);

    // Answering No makes the call return false without writing. The form asks about overwriting by
    // table name, and its default focus is not on the Yes button.
    notifier.scriptFormAnswer({false, false});
    EXPECT_FALSE(CreateLowerTable(session, folder()));
    ASSERT_EQ(notifier.forms().size(), 1u);
    EXPECT_EQ(notifier.forms()[0].Caption, std::string("Dotaz na uložení."_cz));
    EXPECT_EQ(notifier.forms()[0].Label1, "Tabulka \"" + old + "\" existuje.");
    EXPECT_EQ(notifier.forms()[0].Label2, std::string("Mám ji přepsat?"_cz));
    EXPECT_FALSE(notifier.forms()[0].FocusAno);

    lhp::test::RefusingFileOps ops;
    // Only file operations on names starting with "MelDRVyhl" are refused, so the final swap fails
    // while the rest of the file work goes through.
    ops.only = [](const std::filesystem::path& p) { return p.filename().string().starts_with("MelDRVyhl"); };
    session.writeState().settings.fileOps = &ops;
    notifier.scriptFormAnswer({true, false});
    // This time the answer is Yes. The refused swap surfaces as TableError, and the session's file
    // operations are restored right after the call.
    EXPECT_THROW(CreateLowerTable(session, folder()), tables::TableError);
    session.writeState().settings.fileOps = nullptr;
    EXPECT_EQ(bytes(dir.path() / kLowerTable), before);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / kLowerTableNew));
}

TEST_F(editors_mzd, DeletingAsksAndTheStatusFollows)
{
    // The first flag says whether the upper table is filled and the second whether the lower table
    // exists, as the three status texts below show.
    EXPECT_EQ(StatusText(false, false),
              std::string("Horní tabulka prázdná, dolní neexistuje. Mzd se určuje podle natvrdo zabudovaných vyhláškových procent."_cz));
    EXPECT_FALSE(DeleteLowerTable(session, folder())) << "nothing to delete";
    ASSERT_TRUE(CreateLowerTable(session, folder()));
    EXPECT_EQ(StatusText(false, true),
              std::string("Horní tabulka prázdná, dolní vyplněna. Mzd se určuje podle dolní tabulky"_cz));
    // Answering No keeps the file and returns false. The next answer, Yes, deletes it and returns
    // true.
    notifier.scriptFormAnswer({false, false});
    EXPECT_FALSE(DeleteLowerTable(session, folder()));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / kLowerTable));
    notifier.scriptFormAnswer({true, false});
    EXPECT_TRUE(DeleteLowerTable(session, folder()));
    EXPECT_EQ(notifier.forms().back().Caption, std::string("Dotaz na smazání."_cz));
    EXPECT_EQ(notifier.forms().back().Label1,
              std::string("Mám opravdu smazat tabulku \""_cz) + pathOf(kLowerTable) + "\" ?");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / kLowerTable));
    EXPECT_EQ(StatusText(true, false), std::string("Horní tabulka vyplněna. Mzd se určuje podle horní tabulky"_cz));
}

} // namespace
} // namespace lhp::codelists
