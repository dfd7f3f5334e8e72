#pragma once
// Volume equations, basal area and regeneration-felling percentage by species group, and the MZD table of
// soil-improving and stabilising species.
#include "codelists/reference_tables.h"

#include <array>
#include <string>
#include <string_view>

namespace lhp::vrattab {

// From the mean diameter d (cm) and height h (m) of a species (short code, see bonita.h): the tree volume V
// (m3), the reference volume V1 of the growth tables, the table growing stock G (m3/ha) and the stand stock
// S = G * V / V1. All four are 0 unless (d >= 6 and h >= 6) or (d >= 10 and h >= 4), for the groups 13 and 14,
// and for inputs so large that an equation leaves the finite range. V and S are never negative.
void TableVolumes(std::string_view code, double d, double h, double& V, double& V1, double& G, double& S);

// G / V1 * pi * d^2 / 40000 with pi = 3.14159; 0 when V <= 0.0001.
double TableBasalAreaHa(std::string_view code, double d, double h);

// The regeneration-felling percentage of a storey from its age, rotation and regeneration period (years).
int RegenFellingPercent(int age, int rotation, int regenerationPeriod);

// One row of the MZD table.
struct strlt_MZD {
    int oHS = 0;         // target management set
    std::string LT;      // forest types (3 characters) and forest-type groups (2), each followed by ","
    std::string hDR;     // main species the row is restricted to; empty for any
    int p = 0;           // minimum share of soil-improving and stabilising species, percent
    std::string DR;      // the species, enclosed and separated by commas
};

inline constexpr std::string_view kMzdEmptyMarker = "PRAZDNY";

// The built-in MZD table and the table loaded from a data set, side by side. Every look-up reads the loaded
// table unless its row 1 LT is "PRAZDNY", which it is from construction until a loader fills it.
class MzdTables {
public:
    MzdTables();

    // Rows are 1 to 89; another row number raises ERangeError.
    void setLoadedRow(int row, strlt_MZD value);
    // Marks the loaded table empty (row 1 LT := "PRAZDNY"); the other loaded rows keep their contents.
    void markLoadedEmpty();
    bool usesBuiltIn() const;

    // Copies row `row` (1 to 89) of the table in use.
    void MzdRow(int row, strlt_MZD& out) const;
    // The DR list and minimum share of the row that fits the forest type and main species best: an exact match
    // (forest type and main species) before a forest-type match (blank hDR) before a group match with the
    // species before a group match, the last row of each kind counting. "" and -1 when no row matches.
    void MzdByLtAndSpecies(std::string_view forestType, std::string_view mainSpecies, std::string& species,
        int& percent) const;
    // Whether ",SPECIES," (blanks removed, upper-cased) occurs in the DR list found for the forest type and
    // main species.
    bool IsMzdSpecies(std::string_view species, std::string_view forestType, std::string_view mainSpecies) const;

private:
    const std::array<strlt_MZD, codelists::kMzdRows>& inUse() const;

    std::array<strlt_MZD, codelists::kMzdRows> builtIn_;
    std::array<strlt_MZD, codelists::kMzdRows> loaded_;
};

} // namespace lhp::vrattab
