// What a table image answers without a walk: a field by its name, whatever the case, and a stamp of its rows'
// state that callers keep beside a value computed from the rows, so it must move at every change and never
// repeat, not even in an image made anew in another's place.
#include "tables_test_util.h"

#include "tables/write_batch.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace lhp::tables::test {
namespace {

// The column names of a wide data table, with look-alikes that differ in one place.
std::vector<FieldDef> wideFields()
{
    std::vector<FieldDef> out;
    for (const char* n : {"VAZBA", "ID", "DR_ZKR", "ZAST", "TLOUSTKA", "VYSKA", "BON_A", "ZAS_TAB_HA", "POCET_KMENU",
                          "VYCETNI_ZAKLADNA", "GEN_KLAS", "VYB_STR", "PUVOD_DR", "IMISE", "PROC_SOUS", "DR_KVAL",
                          "BON_R", "Vi", "DR_CBP", "PLOCHA_DREVINY", "ZPZADZAS", "GEN_PUVOD", "GEN_PUVOD_OBLAST",
                          "RS_KLON", "TL8_16", "TL16_24", "TL24_36", "TL36_52", "TL52_72", "TL72_plus", "DR_ZAS_HA",
                          "DR_ZAS_CELK", "HMOT", "POC_JEHL", "STAV_ZPRAC", "N_Plocha", "N_Plocha_br"})
        out.push_back(FieldDef{n, FieldType::Long, 0, 0});
    for (const char* n : {"DR_ZKR_br", "ZAST_br", "TLOUSTKA_br", "VYSKA_br", "BON_A_br", "Vi_br", "HMOT_br"})
        out.push_back(FieldDef{n, FieldType::Short, 0, 0});
    return out;
}

std::string flipCase(std::string s, bool upper)
{
    for (char& ch : s) {
        if (upper && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (!upper && ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    return s;
}

TEST(ImageLookup, EveryFieldIsFoundByItsNameInAnyCaseAndNoOtherNameFindsOne)
{
    const std::vector<FieldDef> fields = wideFields();
    TableImage image(TableKind::Paradox, "", "DREVINA.DB", fields, 2, Collation::Binary, RowStore(fields.size()));
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& name = fields[i].name;
        SCOPED_TRACE(name);
        EXPECT_EQ(image.fieldIndex(name), static_cast<int>(i));
        EXPECT_EQ(image.fieldIndex(flipCase(name, true)), static_cast<int>(i));
        EXPECT_EQ(image.fieldIndex(flipCase(name, false)), static_cast<int>(i));
    }
    // Near misses: a prefix, a longer name, one letter changed, a blank, a letter that folds only outside ASCII.
    for (const char* miss : {"", "V", "VAZB", "VAZBAA", "VAZBA ", " ID", "IE", "DR_ZKR_BR2", "TL8_17", "N_Plocha_b",
                             "\xC8" "ID", "ZAST_\xE8"}) {
        SCOPED_TRACE(miss);
        EXPECT_EQ(image.fieldIndex(miss), -1);
    }
    // A table of one field and one of none.
    TableImage one(TableKind::Paradox, "", "A.DB", {FieldDef{"Kod", FieldType::Alpha, 4, 0}}, 0, Collation::Binary,
                   RowStore(1));
    EXPECT_EQ(one.fieldIndex("KOD"), 0);
    EXPECT_EQ(one.fieldIndex("KO"), -1);
    TableImage none(TableKind::Result, "", "Q", {}, 0, Collation::Binary, RowStore(0));
    EXPECT_EQ(none.fieldIndex("KOD"), -1);
}

// The stamp moves at every change of rows (a post, an append, a delete, a rolled-back batch, a re-read after
// another session wrote the file), stays while only reads happen, and is never one another image had.
TEST(ImageLookup, TheChangeStampMovesWithEveryChangeOfRowsAndNeverRepeats)
{
    TempDir dir;
    const std::vector<Col> cols{{"ID", FieldType::Long}, {"T", FieldType::Alpha, 10}};
    writeParadox(dir.path(), "T.DB", cols, 1, {{Value(1), Value("a")}, {Value(2), Value("b")}, {Value(3), Value("c")}});
    const std::string file = (dir.path() / "T.DB").string();
    TableSession session;
    Cursor c(session);
    c.setTableName(file);
    c.open();
    std::set<uint64_t> seen;
    auto stamp = [&] { return c.image()->changeStamp(); };
    seen.insert(stamp());

    struct Step {
        const char* what;
        std::function<void()> act;
        bool changes;
    };
    const std::vector<Step> steps{
        {"rows read and sought", [&] {
             for (c.first(); !c.eof(); c.next()) (void)c.fieldByName("T").asString();
             (void)c.image()->fieldIndex("t");
         }, false},
        {"a row posted", [&] {
             c.first();
             c.edit();
             c.fieldByName("T").setString("x");
             c.post();
         }, true},
        {"a row appended", [&] {
             c.append();
             c.fieldByName("ID").setInteger(9);
             c.post();
         }, true},
        {"a row deleted", [&] {
             c.last();
             c.remove();
         }, true},
        {"a batch rolled back", [&] {
             WriteBatch batch(session, std::vector<std::string>{dir.path().string()}, "test");
             c.first();
             c.edit();
             c.fieldByName("T").setString("y");
             c.post();
             seen.insert(stamp());
             batch.rollback();
         }, true},
        {"the file rewritten by another session and read again", [&] {
             {
                 TableSession other;
                 Cursor o(other);
                 o.setTableName(file);
                 o.open();
                 o.last();
                 o.edit();
                 o.fieldByName("T").setString("z");
                 o.post();
             }
             c.close();
             c.open();
         }, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const uint64_t before = stamp();
        s.act();
        if (s.changes) {
            EXPECT_TRUE(seen.insert(stamp()).second) << "stamp " << stamp() << " given before";
        } else {
            EXPECT_EQ(stamp(), before);
        }
    }
    // An image made in the place of a closed one, with the same rows and version, still has a stamp of its own.
    TableSession fresh;
    Cursor f(fresh);
    f.setTableName(file);
    f.open();
    EXPECT_TRUE(seen.insert(f.image()->changeStamp()).second);
}

} // namespace
} // namespace lhp::tables::test
