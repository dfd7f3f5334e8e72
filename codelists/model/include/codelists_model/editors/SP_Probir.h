#pragma once
// The thinning table: its layout and display, the rows of the decree tables and the four generators that
// replace the table's whole contents.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lhp::tables {
class Cursor;
class TableSession;
}
namespace lhp::codelists {
class TTable;
}

namespace lhp::codelists::SP_Probir {

inline constexpr int kAgeColumns = 19; // procTV1 (age 10) ... procTV19 (age 100)

struct ThinningRow {
    std::string DREVINA;
    std::string PODMINKA;
    std::array<int, kAgeColumns> procTV{};
};

// The species lists and the condition texts of the generators (key 'A' ... 'Q'; beech rows spell N apart).
extern const std::string_view kSpruce, kFir, kPine, kOak, kBeech;
std::string Condition(char key, bool beech = false);
// The 22 rows of the decree 13/1978 in their order.
const std::vector<ThinningRow>& DecreeRows();

// The thinning table created at `path` (DREVINA and PODMINKA text of 250, procTV1 ... procTV19 integer).
void VytvorTabulkuProbirek(tables::TableSession& session, const std::string& path);
// The grid's widths (PODMINKA 50, DREVINA 11, every procTV 4) and headings "Vek 10" ... "Vek 100".
void NastavSloupceProbirek(TTable& table);
// procTV<n> of the cursor's current row := the thinning percentage at age 5n + 5.
void InsertComputedPercents(tables::Cursor& table, std::string_view species, int stocking, int share, int siteIndex,
                            char categoryLetter);
ThinningRow ComputedRow(std::string_view species, std::string_view condition, std::string_view code, int stocking,
                        int siteIndex, char categoryLetter);

// The rows each generator writes: 1 the decree rows, 3 the decree at stocking 10 with 84/1996 below, 4 spruce by
// the decree and the rest by 84/1996, 5 the decree with peeled stands by 84/1996.
std::vector<ThinningRow> GeneratorRows(int button);

// Replaces the table's rows by `rows`: they are written into "ProbirNv.DB" beside it, then the table is closed and
// one batch deletes the old file and gives the new one its name; the table is opened again with its display
// settings. A failure leaves the old table (reopened) and reaches the caller; a read-only table is refused.
void ReplaceRows(TTable& table, const std::vector<ThinningRow>& rows);

} // namespace lhp::codelists::SP_Probir
