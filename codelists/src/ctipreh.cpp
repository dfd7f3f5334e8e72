// The thinning species table and the thinning percentage.
#include "codelists/ctipreh.h"

#include "codelists/mat1.h"
#include "codelists/reference_tables.h"
#include "species_index.h"

#include <platform/cz.h>
#include <platform/notifier.h>
#include <platform/numbers.h>
#include <platform/text.h>

#include <algorithm>
#include <cmath>

namespace lhp::ctipreh {

using namespace lhp::literals;

namespace {

constexpr int kAbsentRow = 83;

// The index 0..81 of the thinning species row of a normalised copy of the code; -1 when absent.
int rowOf(std::string_view code)
{
    std::string copy(code.substr(0, 3));
    NormaliseSpeciesCode(copy);
    return codelists::thinningRowOf(codelists::codeKey(copy));
}

int thinningKind(std::uint8_t group, char categoryLetter, int siteIndex)
{
    switch (group) {
    case 1:
    case 2:
        return 3;
    case 4:
    case 11:
        return 5;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
        return 4;
    case 0:
    case 3:
    case 12:
        if (siteIndex != 0) {
            return siteIndex >= 24 ? 2 : 1;
        }
        return std::string_view("BDGHLOPQRSTV").find(categoryLetter) != std::string_view::npos ? 2 : 1;
    default:
        return 0; // shrubs and species outside the table have no kind
    }
}

// The admixture rule by the row of the thinning species table.
bool inRanges(int n, std::initializer_list<std::pair<int, int>> ranges)
{
    return std::any_of(ranges.begin(), ranges.end(), [n](auto r) { return n >= r.first && n <= r.second; });
}

} // namespace

void NormaliseSpeciesCode(std::string& code)
{
    std::string out = text::toUpperAscii(mat1::RemoveBlanks(std::string_view(code).substr(0, 3)));
    if (out.size() == 2) {
        out += ' ';
    }
    if (out.size() < 3) {
        notifier().showMessage(MessageKind::Information, "Chybné zadání dřeviny"_cz);
    }
    code = std::move(out);
}

int SpeciesTableIndex(std::string_view code)
{
    const int row = rowOf(code);
    return row < 0 ? kAbsentRow : row + 1;
}

std::uint8_t SpeciesGroupOfCode(std::string_view code)
{
    const int row = rowOf(code);
    return row < 0 ? codelists::kGroupOutside : codelists::kThinningSpecies[static_cast<std::size_t>(row)].group;
}

int ThinningPercentTable::Percent(int kind, int stocking, int column)
{
    if (stocking < 7 || stocking > 10 || kind < 1 || kind > 5 || column < 1) {
        return 0;
    }
    return codelists::kThinningPercents[kind - 1][stocking - 7][std::min(column, 9) - 1];
}

int ThinningPercent(std::string_view code, int stocking, int age, bool spareAdmixtures, char categoryLetter,
    int siteIndex, int restShare, int share)
{
    const int kind = thinningKind(SpeciesGroupOfCode(code), categoryLetter, siteIndex);
    // A species without a thinning kind proposes 99, which the admixture rules then adjust like any percentage.
    int percent = 99;
    if (kind != 0) {
        stocking = std::min(stocking, 10);
        int j = age / 10 - 1;
        int q = age % 10;
        if (j > 9) {
            j = 9;
            q = 10;
        } else if (j < 1) {
            j = 1;
            q = 0;
        }
        const double interpolated = (ThinningPercentTable::Percent(kind, stocking, j) * (10.0 - q)
                                        + ThinningPercentTable::Percent(kind, stocking, j + 1) * double(q))
            / 10;
        percent = num::roundHalfEven(interpolated);
    }
    if (percent > 0 && share < 25 && restShare > 75) {
        const int n = SpeciesTableIndex(code);
        if (inRanges(n, {{1, 16}, {18, 21}, {23, 25}, {28, 28}, {56, 57}})) {
            if (spareAdmixtures) {
                percent /= 3;
            }
        } else if (inRanges(n, {{29, 49}, {63, 69}, {71, 72}})) {
            if (spareAdmixtures) {
                percent /= 2;
            }
        } else if (inRanges(n, {{50, 55}, {59, 62}, {70, 70}, {75, 76}})) {
            percent *= 2;
        }
    }
    return std::min(percent, 100);
}

} // namespace lhp::ctipreh
