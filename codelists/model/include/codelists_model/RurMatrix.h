#pragma once
// The regional plan's management-set matrix: which forest types form each of the 36 columns, and per numbered
// row of the species-and-category table the management set of each column. Rows keep their cells as arrays; the
// named cell properties are generated over them.
#include "forest_base/LesniMnozina.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lhp::codelists {

inline constexpr int kRurColumns = 36;

class TLesTypRur : public TObecnyLesniPrvek {
    NBX_CLASS(TLesTypRur, TObecnyLesniPrvek, "LesCisOr")
public:
    std::array<std::string, kRurColumns> SlLesTyp;

    template <int I> std::string GetSlLesTyp() const { return SlLesTyp[I]; }
    template <int I> void SetSlLesTyp(const std::string& text) { SlLesTyp[I] = text; }
};

class TLesTypRurMN : public TLesniMnozina {
    NBX_CLASS(TLesTypRurMN, TLesniMnozina, "LesCisOr")
public:
    TLesTypRurMN();
    // The column (0..35) of a forest type over all rows, the last equal cell winning; failing that, the column of
    // its first two characters; -1 when neither is found or the type is empty.
    int32_t ColumnOfLT(std::string_view forestType) const;
};

class THospSoubRur : public TObecnyLesniPrvek {
    NBX_CLASS(THospSoubRur, TObecnyLesniPrvek, "LesCisOr")
public:
    int32_t CisRad1 = 0;
    std::array<std::string, kRurColumns> SlHospSoub;

    template <int I> std::string GetSlHospSoub() const { return SlHospSoub[I]; }
    template <int I> void SetSlHospSoub(const std::string& text) { SlHospSoub[I] = text; }

    // The cell of the column, or the nearest non-empty one to its left; column 0 even when empty. A column
    // outside 0..35 throws std::out_of_range.
    std::string NearestFilledColumn(int column) const;
};

class THospSoubRurMN : public TLesniMnozina {
    NBX_CLASS(THospSoubRurMN, TLesniMnozina, "LesCisOr")
public:
    THospSoubRurMN();
    // The index of the last row whose CisRad1 is the number; -1 when none.
    int32_t IndexOfCisRad(int32_t rowNumber) const;
};

namespace URur {
// Empties every cell of every row whose digits give the number.
void RemoveHsFromOverview(int32_t number, THospSoubRurMN& overview);
// Gives every row with an empty first cell the first non-empty of its cells 1..20; a row without any shows
// "V tabulce HS na řádku <n> není  vyplněn žádný HS." and stays as it was.
void FillFirstOverviewColumn(THospSoubRurMN& overview);
} // namespace URur

} // namespace lhp::codelists
