/*
 * Checks the Lescisel lookups and the code-list manager against small tables created per test in
 * the program folder. The areas covered are growth values by age and rotation, PLT and CIHO by
 * forest type and region, stand categories with notes and statutes, and the ORP of a cadastral
 * area. The lookups work on tables the caller shares, so the tests place the cursor or a range
 * first and check afterwards that neither moved. Passing no table gives zero or empty results.
 */
#include "codelists_model/Ciselnik.h"
#include "codelists/mat1.h"
#include "codelists_model/Lookups.h"
#include "fixture.h"
#include "platform/cz.h"

#include <gtest/gtest.h>

namespace lhp::codelists::test {
namespace {

using namespace lhp::literals;

using tables::ColumnSpec;
using tables::FieldType;
using tables::Value;
using Row = std::vector<Value>;

// Wraps an integer as a Value so the row literals stay short.
Value I(long long v)
{
    return Value(v);
}

class ForestryLookups : public ProgramFolder {
protected:
    // Each call creates the table in the code-list folder and returns it opened.
    std::unique_ptr<TTable> table(std::string_view file, const std::vector<ColumnSpec>& columns, int key,
        const std::vector<Row>& rows)
    {
        createCodeList(file, columns, key, rows);
        return openTable(file);
    }
};

TEST_F(ForestryLookups, GrowthTableIncrementsByClampedAgeAndRotation)
{
    const std::vector<ColumnSpec> columns{{"DRUH", FieldType::Alpha, 3}, {"BON_A", FieldType::Long, 0},
        {"VEK1", FieldType::Long, 0}, {"VEK2", FieldType::Long, 0}, {"BEZNPRIR", FieldType::Long, 0},
        {"Z_HR_H", FieldType::Long, 0}, {"CELKPROD", FieldType::Long, 0}};
    // The key is the first four fields: DRUH, BON_A, VEK1, VEK2.
    auto rust = table("RUST.DB", columns, 4,
        {{Value("BK"), I(24), I(40), I(45), I(7), I(0), I(0)}, {Value("SM"), I(24), I(120), I(125), I(11), I(0), I(0)},
            {Value("SM"), I(24), I(120), I(130), I(0), I(1365), I(2730)},
            {Value("XXX"), I(24), I(40), I(45), I(5), I(0), I(0)},
            {Value("XXX"), I(24), I(40), I(100), I(3), I(450), I(1050)}});
    struct Case {
        const char* code;
        int age, bonA, rotation;
        bool bark;
        int current, stock, total;
    };
    // Bark lowers all three SM values (10, 9, 19 instead of 11, 10, 21). For XYZ, 450 / 100 = 4.5
    // gives 4 and 1050 / 100 = 10.5 gives 10, while the current 5 comes from the XXX row ending at
    // 45.
    const Case cases[] = {
        {"SM", 137, 24, 134, false, 11, 10, 21}, // age 120, rotation 130: 1365 / 130 = 10.5 to even
        {"SM", 137, 24, 134, true, 10, 9, 19},
        {"XYZ", 45, 24, 100, false, 5, 4, 10},   // class 4 reads "XXX"; 4.5 and 10.5 to even
        {"BK", 41, 24, 100, false, 7, 0, 0},     // no record for the rotation key
        {"SM", 137, 26, 134, false, 0, 0, 0},    // no record at all, whatever the cursor stands on
        {"SM", 137, 24, 4, false, 11, 0, 0},     // rotation below 5
    };
    for (const Case& c : cases) {
        rust->cursor().last();
        // The outputs start at -1, so each case proves that all three were written, zeros
        // included.
        int32_t current = -1, stock = -1, total = -1;
        Lescisel::GrowthTableValues(rust.get(), c.code, c.age, c.bonA, c.rotation, c.bark, current, stock, total);
        EXPECT_EQ(current, c.current) << c.code << c.age;
        EXPECT_EQ(stock, c.stock) << c.code << c.age;
        EXPECT_EQ(total, c.total) << c.code << c.age;
        EXPECT_EQ(rust->cursor().fieldByName("DRUH").asString(), "XXX") << "the shared table did not move";
    }
    int32_t current = -1, stock = -1, total = -1;
    // With no table all three outputs come back 0.
    Lescisel::GrowthTableValues(nullptr, "SM", 137, 24, 134, false, current, stock, total);
    EXPECT_EQ(current + stock + total, 0);
}

TEST_F(ForestryLookups, PltAndCihoComeFromTheBestLevelAndTheLastRecordOfIt)
{
    const std::vector<ColumnSpec> columns{{"LT", FieldType::Alpha, 5}, {"PLO", FieldType::Alpha, 4},
        {"PLT", FieldType::Alpha, 5}, {"CIHO", FieldType::Alpha, 5}};
    // The CIHO column repeats the PLT text with a "c" prefix, so both lookups can be checked
    // against one expected value.
    auto row = [](const char* lt, const char* plo, const char* plt) {
        return Row{Value(lt), Value(plo), Value(plt), Value(std::string("c") + plt)};
    };
    struct Case {
        std::vector<Row> rows;
        const char* region;
        const char* subregion;
        const char* plt;
    };
    // In the first case the 3K row for subregion 35a (P6) wins over region row 35 (P5). In the
    // fifth, neither 35b nor 35c equals the region or the subregion, and the later row, P7, is
    // taken. With an empty region, or region 36, nothing is found and the answer is emptied.
    const Case cases[] = {
        {{row("3K", "35", "P5"), row("3K", "35a", "P6"), row("3K1", "35a", "P4")}, "35", "35a", "P6"},
        {{row("3K", "35", "P5"), row("3K1", "35a", "P4")}, "35", " 35 A ", "P5"},
        {{row("3K1", "35a", "P4"), row("3K", "35b", "P2")}, "35", "35a", "P4"},
        {{row("3K", "35b", "P2"), row("3K1", "35", "P3")}, "35", "35a", "P3"},
        {{row("3K", "35b", "P2"), row("3K", "35c", "P7")}, "35", "35a", "P7"},
        {{row("3K", "", "P0"), row("3K", "35", "P5")}, "35", "", "P0"},
        {{row("3K", "35", "P5")}, "", "35a", ""},
        {{row("3K", "35", "P5")}, "36", "36a", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        auto plt = table("PLT" + std::to_string(n++) + ".DB", columns, 2, c.rows);
        // A 3K1 range is set before the call. The checks after it show that the lookups leave that
        // range in place.
        plt->cursor().setRange({Value("3K1")}, {Value("3K1")});
        std::string answer = "old";
        Lescisel::PltByLtAndRegion(" 3k ", c.region, c.subregion, answer, plt.get());
        EXPECT_EQ(answer, c.plt) << n;
        // The expected CIHO is DigitsToInt of the expected PLT.
        EXPECT_EQ(Lescisel::CihoByLtAndRegion("3K", c.region, c.subregion, plt.get()),
            lhp::mat1::DigitsToInt(c.plt)) << n;
        EXPECT_TRUE(plt->cursor().hasRange()) << "the shared table keeps its range";
        EXPECT_EQ(plt->cursor().recordCount(), plt->cursor().fieldByName("LT").asString() == "3K1" ? 1 : 0);
    }
    std::string answer = "old";
    // With no table the answer is overwritten with empty text, and CIHO is 0.
    Lescisel::PltByLtAndRegion("3K", "35", "35a", answer, nullptr);
    EXPECT_EQ(answer, "");
    EXPECT_EQ(Lescisel::CihoByLtAndRegion("", "35", "35a", nullptr), 0);
}

TEST_F(ForestryLookups, StandCategoriesCascadeToTheDefaults)
{
    const std::vector<ColumnSpec> columns{{"ODD", FieldType::Alpha, 4}, {"DIL", FieldType::Alpha, 1},
        {"POR", FieldType::Alpha, 1}, {"ID", FieldType::Long, 0}, {"KATEGORIE", FieldType::Alpha, 4},
        {"Org_Uroven2", FieldType::Alpha, 20}, {"Poznamka", FieldType::Alpha, 100}};
    // Rows with ODD "0" act as defaults. The three 1/A/1 rows hold a duplicate category with a
    // leading space, a category "0", a spaced statute and a note already ending in ";".
    auto ktg = table("KATEGPOR.DB", columns, 4,
        {{Value("0"), Value(""), Value(""), I(1), Value("10"), Value(""), Value(std::string("výchozí"_cz))},
            {Value("0"), Value(""), Value(""), I(2), Value("21c"), Value("0"), Value("")},
            {Value("1"), Value(""), Value(""), I(3), Value("22"), Value("S9"), Value(std::string("oddělení"_cz))},
            {Value("1"), Value("A"), Value(""), I(4), Value("21b"), Value(""), Value("")},
            {Value("1"), Value("A"), Value("1"), I(5), Value("32a"), Value("S1"), Value(std::string("první"_cz))},
            {Value("1"), Value("A"), Value("1"), I(6), Value(" 32a"), Value("S 1"), Value(std::string("druhá;"_cz))},
            {Value("1"), Value("A"), Value("1"), I(7), Value("0"), Value("S2"), Value("")},
            {Value("2"), Value("B"), Value(""), I(8), Value("31"), Value(""), Value("")}});
    struct Case {
        const char* odd;
        const char* dil;
        const char* por;
        const char* categories;
        std::string notes;
        const char* statutes;
    };
    // For 1/A/1, 32a appears once and 0 is dropped. The notes are joined with ";" and not doubled,
    // and S 1 is not listed apart from S1. 1/A/2 has no POR row and falls to the DIL row, 21b.
    // 1/B/1 falls to the ODD row, 22. 3/A/1 falls to the defaults, joined as 10/21c, with statute
    // 0 not listed.
    const Case cases[] = {
        {"1", "A", "1", "32a", std::string("první;druhá;"_cz), "S1/S2"},
        {"1", "A", "2", "21b", ";", ""},
        {"1", "B", "1", "22", std::string("oddělení;"_cz), "S9"},
        {"2", "B", "1", "31", ";", ""},
        {"3", "A", "1", "10/21c", std::string("výchozí;"_cz), ""},
    };
    for (const Case& c : cases) {
        std::string categories, notes, statutes;
        Lescisel::StandCategories(c.odd, c.dil, c.por, categories, ktg.get());
        Lescisel::StandCategoryNotes(c.odd, c.dil, c.por, notes, ktg.get());
        Lescisel::StandSpecialStatutes(c.odd, c.dil, c.por, statutes, ktg.get());
        EXPECT_EQ(categories, c.categories) << c.odd << c.dil << c.por;
        EXPECT_EQ(notes, c.notes) << c.odd << c.dil << c.por;
        EXPECT_EQ(statutes, c.statutes) << c.odd << c.dil << c.por;
    }
    // An empty table still gives category 10 and clears the notes and statutes, which were preset
    // to "x".
    auto empty = table("EMPTY.DB", columns, 4, {});
    std::string categories, notes = "x", statutes = "x";
    Lescisel::StandCategories("1", "A", "1", categories, empty.get());
    Lescisel::StandCategoryNotes("1", "A", "1", notes, empty.get());
    Lescisel::StandSpecialStatutes("1", "A", "1", statutes, empty.get());
    EXPECT_EQ(categories, "10");
    EXPECT_EQ(notes, "");
    EXPECT_EQ(statutes, "");
    // categories already holds 10 from the previous call, so this shows only that no table leaves
    // it at 10.
    Lescisel::StandCategories("1", "A", "1", categories, nullptr);
    EXPECT_EQ(categories, "10");
}

TEST_F(ForestryLookups, OrpOfACadastralAreaDirectlyOrThroughItsMunicipality)
{
    auto kuOrp = table("KUORP.DB", {{"KU_KOD", FieldType::Long, 0}, {"ORP", FieldType::Long, 0}}, 1,
        {{I(600001), I(1234)}});
    auto ku = table("KU.DB", {{"KODKU6", FieldType::Long, 0}, {"KODOB", FieldType::Long, 0}}, 1,
        {{I(600001), I(500009)}, {I(600002), I(500001)}, {I(600004), I(500077)}});
    auto obce = table("OBCE.DB", {{"KODOB", FieldType::Long, 0}, {"CISORP", FieldType::Long, 0}}, 1,
        {{I(500001), I(4321)}, {I(500009), I(9999)}});
    // The manager is made through its class info and owned here. The tables it is given are owned
    // by this test.
    auto manager = std::unique_ptr<tciselnik>(static_cast<tciselnik*>(tciselnik::staticClassInfo().create()));
    manager->SetTable(tableSlot("tb_KU6b"), ku.get());
    manager->SetTable(tableSlot("tbObce6"), obce.get());
    // Without the area-ORP table (no code-list folder here): the municipality chain.
    EXPECT_EQ(manager->OrpOfKu(600001), 209999);
    manager->SetTable(tableSlot("tb_KuOrpKraj"), kuOrp.get());
    struct Case {
        int32_t area, orp;
    };
    // 600001 is in the area table, so 1234 gives 201234 and is preferred over the chain's 9999.
    // 600002 takes the chain to 4321. 600003 is not in KU, and 600004's municipality 500077 is not
    // in OBCE, so both give 0.
    for (const Case& c : {Case{600001, 201234}, Case{600002, 204321}, Case{600003, 0}, Case{600004, 0}})
        EXPECT_EQ(manager->OrpOfKu(c.area), c.orp) << c.area;
    // If either chain table is missing, the chain gives 0.
    EXPECT_EQ(Lescisel::OrpViaMunicipality(600002, ku.get(), nullptr), 0);
    EXPECT_EQ(Lescisel::OrpViaMunicipality(600002, nullptr, obce.get()), 0);
}

} // namespace
} // namespace lhp::codelists::test
