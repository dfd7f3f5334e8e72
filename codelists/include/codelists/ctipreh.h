#pragma once
// The thinning species table and the proposed thinning percentage of a species.
#include <cstdint>
#include <string>
#include <string_view>

namespace lhp::ctipreh {

// The code cut to three characters, blanks dropped, a-z raised, one blank appended to exactly two characters.
// A result shorter than three characters first shows "Chybné zadání dřeviny" through the notifier (once per
// call) and is written back all the same.
void NormaliseSpeciesCode(std::string& code);
// The row 1 to 82 of the first equal row of the thinning species table for a normalised copy; 83 when absent.
int SpeciesTableIndex(std::string_view code);
// The group of that row; 14 when absent. JX and KJ are shrubs (13) here, unlike in bonita.
std::uint8_t SpeciesGroupOfCode(std::string_view code);

// The thinning-percentage table by thinning kind (1 spruce, fir and Douglas fir on poorer sites, 2 the same on
// richer sites, 3 pine and larch, 4 beech and other broadleaves, 5 oak and robinia), stocking (tenths) and age
// column (1 to 9 for the ages 20 ... 100).
struct ThinningPercentTable {
    // 0 below stocking 7; a column above 9 reads column 9. Outside the table (a kind other than 1 to 5, a
    // stocking above 10, a column below 1) the answer is 0.
    static int Percent(int kind, int stocking, int column);
};

// The proposed thinning percentage (0 to 100) of a species from the stand's stocking and age, the switch that
// spares valuable admixtures, the second character of the forest type, the species' site index, 100 minus its
// share and its share; a species without a thinning kind (groups 13 and 14) starts from 99 before the admixture
// rules.
int ThinningPercent(std::string_view code, int stocking, int age, bool spareAdmixtures, char categoryLetter,
    int siteIndex, int restShare, int share);

} // namespace lhp::ctipreh
