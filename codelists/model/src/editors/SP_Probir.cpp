/*
 * This file defines the thinning table: species lists, decree percentages per age column, and
 * SQL-like condition text keyed by a letter. DecreeRows turns the decree entries into ThinningRow
 * values once. GeneratorRows picks a row set by button number, mixing decree rows with rows
 * computed by ctipreh::ThinningPercent. ReplaceRows writes a row set into a fresh ProbirNv.DB,
 * swaps it in for the table's file, reopens the table and reapplies the column widths and labels.
 */
#include "codelists_model/editors/SP_Probir.h"

#include "codelists/ctipreh.h"
#include "codelists_model/Table.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "tables/cursor.h"
#include "tables/errors.h"
#include "tables/schema.h"
#include "tables/write_batch.h"

#include <filesystem>

namespace lhp::codelists::SP_Probir {

using namespace lhp::literals;

// Each list is a comma-separated set of species codes and is stored as the DREVINA text of its
// rows.
const std::string_view kSpruce = "SM,SMP,SMC,SMS,SMO,SME,SMX";
const std::string_view kFir = "JD,JDO,JDJ,JDK,JDV,JDX,DG";
const std::string_view kPine = "BO,BOC,BKS,VJ,LMB,BOP,BOX,KOS,BL,MD,MDX";
const std::string_view kOak = "DB,DBS,DBZ,DBC,DBP,DBB,DBX,CER,JL,JLH,JLV,OR,ORC,PL";
const std::string_view kBeech =
    "BK,HB,JV,KL,BB,JVJ,JVX,JS,JSA,JSU,AK,BR,BRP,JR,BRK,MK,TR,STR,HR,JB,LTX,LP,LPV,LPS,OL,OLS,OLZ,OS,TP,TPC,TPX,TPS,"
    "JIV,VR,KS,KJ,PJ,LMX";

namespace {

// The poor site series.
constexpr std::string_view kPoor =
    "(STAN_RADA='J')or(STAN_RADA='X')or(STAN_RADA='Y')or(STAN_RADA='Z')or(STAN_RADA='K')or(STAN_RADA='M')or"
    "(STAN_RADA='I')or(STAN_RADA='C')or(STAN_RADA='W')or(STAN_RADA='N')or(STAN_RADA='A')or(STAN_RADA='F')";

// Each entry holds a species list, the letter passed to Condition, and one percentage per age
// column.
struct DecreeSpec {
    std::string_view species;
    char condition;
    std::array<int, kAgeColumns> p;
};

// GeneratorRows refers to these entries by 1-based position: 1–7 are spruce A–G, 8 is fir H, 12 is
// pine H, 15 is oak H and 19 is beech H.
const std::array<DecreeSpec, 22> kDecree{{
    {kSpruce, 'A', {30, 30, 30, 30, 30, 26, 23, 21, 20, 19, 19, 18, 17, 16, 16, 15, 15, 14, 14}},
    {kSpruce, 'B', {23, 23, 23, 23, 23, 19, 16, 14, 13, 11, 10, 9, 9, 8, 8, 7, 6, 5, 5}},
    {kSpruce, 'C', {18, 18, 18, 18, 18, 14, 10, 8, 6, 4, 3, 1, 1, 0, 0, 0, 0, 0, 0}},
    {kSpruce, 'D', {10, 10, 10, 10, 10, 7, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {kSpruce, 'E', {26, 26, 26, 26, 26, 23, 20, 18, 17, 15, 14, 13, 13, 12, 12, 11, 11, 10, 10}},
    {kSpruce, 'F', {20, 20, 20, 20, 20, 16, 13, 11, 10, 8, 7, 6, 5, 4, 3, 2, 2, 1, 0}},
    {kSpruce, 'G', {13, 13, 13, 13, 13, 10, 7, 5, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {kFir, 'H', {38, 38, 38, 38, 38, 34, 31, 27, 24, 21, 18, 16, 15, 13, 12, 11, 10, 9, 8}},
    {kFir, 'I', {32, 32, 32, 32, 32, 28, 24, 20, 17, 14, 12, 10, 9, 7, 6, 5, 4, 3, 2}},
    {kFir, 'J', {26, 26, 26, 26, 26, 22, 18, 14, 11, 8, 6, 4, 3, 1, 0, 0, 0, 0, 0}},
    {kFir, 'K', {19, 19, 19, 19, 19, 15, 12, 9, 6, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
    {kPine, 'H', {22, 22, 22, 22, 22, 19, 16, 14, 13, 11, 10, 9, 8, 7, 7, 6, 5, 5, 5}},
    {kPine, 'I', {15, 15, 15, 15, 15, 13, 11, 9, 8, 7, 6, 5, 4, 3, 3, 2, 2, 1, 1}},
    {kPine, 'J', {8, 8, 8, 8, 8, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
    {kOak, 'H', {14, 14, 14, 14, 14, 13, 12, 11, 11, 10, 10, 9, 8, 7, 7, 7, 7, 6, 6}},
    {kOak, 'I', {11, 11, 11, 11, 11, 10, 9, 8, 7, 6, 6, 5, 4, 3, 3, 2, 2, 2, 2}},
    {kOak, 'J', {8, 8, 8, 8, 8, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
    {kOak, 'K', {4, 4, 4, 4, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {kBeech, 'H', {32, 32, 32, 32, 32, 29, 27, 25, 23, 21, 19, 18, 17, 15, 14, 13, 12, 11, 11}},
    {kBeech, 'I', {23, 23, 23, 23, 23, 21, 19, 18, 17, 15, 14, 12, 11, 10, 9, 8, 7, 6, 5}},
    {kBeech, 'J', {15, 15, 15, 15, 15, 14, 13, 12, 11, 10, 9, 8, 7, 5, 4, 3, 2, 1, 0}},
    {kBeech, 'K', {9, 9, 9, 9, 9, 7, 6, 5, 5, 4, 4, 3, 3, 1, 1, 0, 0, 0, 0}},
}};

// For example, column 1 is named "procTV1".
std::string columnName(int n) { return "procTV" + std::to_string(n); }

} // namespace

// Letters A–G combine ZAKM with the poor site series or its negation, H–K test ZAKM alone, L–O
// also need POSKOZ_R26>69, and Q is G's test with ZAKM=7. Any other letter gives an empty string.
// The beech flag changes only the spacing of N.
std::string Condition(char key, bool beech)
{
    const std::string poor(kPoor);
    switch (key) {
    case 'A': return "(ZAKM>9)and(" + poor + ")";
    case 'B': return "(ZAKM=9)and(" + poor + ")";
    case 'C': return "(ZAKM=8)and(" + poor + ")";
    case 'D': return "(ZAKM=7)and(" + poor + ")";
    case 'E': return "(ZAKM>9)and(not(" + poor + "))";
    case 'F': return "(ZAKM=9)and(not(" + poor + "))";
    case 'G': return "(ZAKM=8)and(not(" + poor + "))";
    case 'H': return "(ZAKM>9)";
    case 'I': return "(ZAKM=9)";
    case 'J': return "(ZAKM=8)";
    case 'K': return "(ZAKM=7)";
    case 'L': return "((ZAKM>9)and(POSKOZ_R26>69))";
    case 'M': return "((ZAKM=9)and(POSKOZ_R26>69))";
    case 'N': return beech ? "((ZAKM=8) and (POSKOZ_R26>69))" : "((ZAKM=8)and(POSKOZ_R26>69))";
    case 'O': return "((ZAKM=7)and(POSKOZ_R26>69))";
    case 'Q': return "(ZAKM=7)and(not(" + poor + "))";
    default: return {};
    }
}

const std::vector<ThinningRow>& DecreeRows()
{
    // The rows are built once, on the first call, and the same vector is returned after that.
    static const std::vector<ThinningRow> rows = [] {
        std::vector<ThinningRow> r;
        for (const DecreeSpec& d : kDecree) r.push_back({std::string(d.species), Condition(d.condition), d.p});
        return r;
    }();
    return rows;
}

void VytvorTabulkuProbirek(tables::TableSession& session, const std::string& path)
{
    std::vector<tables::ColumnSpec> columns{{"DREVINA", tables::FieldType::Alpha, 250},
                                            {"PODMINKA", tables::FieldType::Alpha, 250}};
    // Every age column is a Long named procTV1 through procTV followed by kAgeColumns.
    for (int n = 1; n <= kAgeColumns; ++n) columns.push_back({columnName(n), tables::FieldType::Long, 0});
    tables::createTable(session, path, columns, 0);
}

void NastavSloupceProbirek(TTable& table)
{
    // Each group stands alone: a table without some of the columns still gets the rest.
    try {
        table.SetDisplayWidth("PODMINKA", 50);
        table.SetDisplayWidth("DREVINA", 11);
        for (int n = 1; n <= kAgeColumns; ++n) table.SetDisplayWidth(columnName(n), 4);
    } catch (const std::exception&) {
    }
    try {
        // Column n is labelled with age 5n+5, so procTV1 shows "Vek 10" and procTV2 shows "Vek
        // 15".
        for (int n = 1; n <= kAgeColumns; ++n) table.SetDisplayLabel(columnName(n), "Vek " + std::to_string(5 * n + 5));
    } catch (const std::exception&) {
    }
}

void InsertComputedPercents(tables::Cursor& table, std::string_view species, int stocking, int share, int siteIndex,
                            char categoryLetter)
{
    // Each age column receives the computed percent for age 5n+5. The last two arguments are 100
    // minus share and share.
    for (int n = 1; n <= kAgeColumns; ++n)
        table.fieldByName(columnName(n))
            .setInteger(ctipreh::ThinningPercent(species, stocking, 5 * n + 5, true, categoryLetter, siteIndex,
                                                 100 - share, share));
}

ThinningRow ComputedRow(std::string_view species, std::string_view condition, std::string_view code, int stocking,
                        int siteIndex, char categoryLetter)
{
    // DREVINA gets the species list, while ThinningPercent receives the single code, with the last
    // two arguments fixed at 0 and 100.
    ThinningRow row{std::string(species), std::string(condition), {}};
    for (int n = 1; n <= kAgeColumns; ++n)
        row.procTV[static_cast<size_t>(n - 1)] =
            ctipreh::ThinningPercent(code, stocking, 5 * n + 5, true, categoryLetter, siteIndex, 0, 100);
    return row;
}

// Button 1 gives the decree rows, and buttons 3, 4 and 5 mix decree and computed rows. Any other
// number gives an empty list.
std::vector<ThinningRow> GeneratorRows(int button)
{
    const std::vector<ThinningRow>& decree = DecreeRows();
    auto row = [&](int n) { return decree[static_cast<size_t>(n - 1)]; };
    std::vector<ThinningRow> rows;
    switch (button) {
    case 1:
        rows = decree;
        break;
    case 3: {
        rows.push_back(row(1));
        int z = 9;
        // The B, C and D rows are computed at stockings 9, 8 and 7 with site index 22 and category
        // 'K'.
        for (char c : {'B', 'C', 'D'}) rows.push_back(ComputedRow(kSpruce, Condition(c), "SM", z--, 22, 'K'));
        rows.push_back(row(5));
        ThinningRow f = ComputedRow(kSpruce, Condition('F'), "SM", 9, 34, 'S');
        // The computed F row keeps its later ages, but its first four age columns are set to 20.
        // The G row's first three are set to 16.
        for (int i = 0; i < 4; ++i) f.procTV[static_cast<size_t>(i)] = 20;
        rows.push_back(f);
        ThinningRow g = ComputedRow(kSpruce, Condition('G'), "SM", 8, 34, 'S');
        for (int i = 0; i < 3; ++i) g.procTV[static_cast<size_t>(i)] = 16;
        rows.push_back(g);
        rows.push_back(ComputedRow(kSpruce, Condition('Q'), "SM", 7, 34, 'S'));
        const struct {
            int decreeRow;
            std::string_view species;
            std::string_view code;
        } groups[] = {{8, kFir, "SM"}, {12, kPine, "BO"}, {15, kOak, "DB"}, {19, kBeech, "BK"}};
        // Each group starts with its decree H row, followed by computed I, J and K rows at
        // stockings 9, 8 and 7.
        for (const auto& g2 : groups) {
            rows.push_back(row(g2.decreeRow));
            int stocking = 9;
            for (char c : {'I', 'J', 'K'})
                rows.push_back(ComputedRow(g2.species, Condition(c), g2.code, stocking--, 34, 'S'));
        }
        break;
    }
    case 4: {
        // The first seven decree rows, spruce A–G, come first. Each other group then gets computed
        // H–K rows at stockings 10 down to 7.
        for (int n = 1; n <= 7; ++n) rows.push_back(row(n));
        const std::pair<std::string_view, std::string_view> groups[] = {
            {kFir, "SM"}, {kPine, "BO"}, {kOak, "DB"}, {kBeech, "BK"}};
        for (const auto& [species, code] : groups) {
            int stocking = 10;
            for (char c : {'H', 'I', 'J', 'K'})
                rows.push_back(ComputedRow(species, Condition(c), code, stocking--, 34, 'S'));
        }
        break;
    }
    case 5: {
        rows = decree;
        const std::pair<std::string_view, std::string_view> groups[] = {
            {kSpruce, "SM"}, {kFir, "SM"}, {kPine, "BO"}, {kOak, "DB"}, {kBeech, "BK"}};
        for (const auto& [species, code] : groups) {
            int stocking = 10;
            // All decree rows are followed by computed L–O rows for every group, spruce included,
            // at stockings 10 down to 7.
            for (char c : {'L', 'M', 'N', 'O'})
                rows.push_back(ComputedRow(species, Condition(c, species == kBeech), code, stocking--, 34, 'S'));
        }
        break;
    }
    default:
        break;
    }
    return rows;
}

void ReplaceRows(TTable& table, const std::vector<ThinningRow>& rows)
{
    tables::Cursor& cursor = table.cursor();
    tables::TableSession& session = cursor.session();
    // A read-only table is refused before any file is created.
    if (cursor.readOnly())
        throw tables::TableError(tables::ErrorKind::ReadOnly, cursor.tableName(), "",
                                 std::string("Tabulka probírek je jen pro čtení."_cz));
    const std::filesystem::path native = session.resolveTablePath({cursor.databaseName(), cursor.tableName()});
    const std::filesystem::path folder = native.parent_path();
    const std::string path = paths::fromNative(native);
    const std::string fresh = paths::fromNative(folder / "ProbirNv.DB");
    const bool wasOpen = cursor.active();
    cursor.checkBrowseMode();
    // A new table left by an earlier failure is no one's data.
    if (paths::resolve(fresh)) tables::deleteTable(session, fresh);
    VytvorTabulkuProbirek(session, fresh);
    try {
        tables::WriteBatch batch(session, folder, "ProbirNv");
        tables::Cursor out(session);
        out.setTableName(fresh);
        out.open();
        for (const ThinningRow& r : rows) {
            out.append();
            out.fieldByName("DREVINA").setString(r.DREVINA);
            out.fieldByName("PODMINKA").setString(r.PODMINKA);
            for (int n = 1; n <= kAgeColumns; ++n)
                out.fieldByName(columnName(n)).setInteger(r.procTV[static_cast<size_t>(n - 1)]);
            out.post();
        }
        out.close();
        batch.commit();
    } catch (...) {
        // If filling fails, the fresh table is removed. The original table is left untouched and
        // still open.
        try {
            tables::deleteTable(session, fresh);
        } catch (const std::exception&) {
        }
        throw;
    }
    // The table is closed before its file is deleted and the fresh one is renamed into its place.
    table.Close();
    try {
        tables::WriteBatch batch(session, folder, "probir");
        tables::deleteTable(session, path);
        tables::renameTable(session, fresh, path);
        batch.commit();
    } catch (...) {
        try {
            tables::deleteTable(session, fresh);
        } catch (const std::exception&) {
        }
        // If the swap fails, the table is reopened only if it was open on entry.
        if (wasOpen) table.Open();
        throw;
    }
    // After a successful swap the table is always reopened and its column widths and labels are
    // applied again.
    table.Open();
    NastavSloupceProbirek(table);
}

} // namespace lhp::codelists::SP_Probir
