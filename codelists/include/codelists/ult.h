#pragma once
// The volume tables (ULT): tab-separated text files of the program's ObjULT folder, one per species table, giving
// the volume of a tree by diameter and height, and the form heights for trees thicker than a table reaches.
// Loaded once at start; a volume is interpolated bilinearly between the grid points.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lhp::UObjemULT {

// One row (diameter class) of a volume table. Values: cell / 100 for a filled cell, -1 for an empty cell
// before the first filled one, -2 after it.
struct TTloustka {
    double Diameter = 0;
    int FirstIndex = 0;
    int LastIndex = 0;
    double FirstHeight = 0;
    double LastHeight = 0;
    double HeightStep = 0;
    std::vector<double> Values;
};

struct TDrevinaULT {
    std::string Name;
    std::string FileName;
    double MinDiameter = 0;
    double MaxDiameter = 0;
    double DiameterStep = 0;
    double FirstHeight = 0;
    double LastHeight = 0;
    double HeightStep = 0;
    std::vector<TTloustka> Rows;
    int FormFirstIndex = 0;
    int FormLastIndex = -1;
    double FormFirstHeight = 0;
    double FormLastHeight = 0;
    double FormHeightStep = 0;
    std::vector<double> FormHeights;
};

class UltTables {
public:
    // Reads ULT_Dreviny.txt, HT_VV.txt and every HT_<name>.txt of `folder` (through the path resolver),
    // replacing an earlier load. A file that cannot be opened raises EFOpenError naming it; nothing is kept then.
    void LoadTables(std::string_view folder);

    // The first table of that exact name; -1 when none.
    int FindTable(std::string_view name) const;
    // The volume (m3) of a tree of diameter d (cm) and height h (m) of the species `code`; fir ("JD") and pine
    // ("BO") pick their table by age. 0 with status -1 without a table, for d or h not above 0 or not finite,
    // and when the result leaves the finite range; else status 0.
    double UltVolume(std::string_view code, int age, int& status, double d, double h) const;

    const std::vector<TDrevinaULT>& tables() const { return tables_; }
    bool empty() const { return tables_.empty(); }

private:
    double gridValue(const TDrevinaULT& table, double x, double y) const;

    std::vector<TDrevinaULT> tables_;
    std::vector<std::pair<std::string, std::string>> species_; // code=name lines
};

} // namespace lhp::UObjemULT
