// The MZD table of soil-improving and stabilising species: built-in and loaded rows, look-up by forest type
// and main species.
#include "codelists/mat1.h"
#include "codelists/vrattab.h"

#include <platform/errors.h>
#include <platform/text.h>

namespace lhp::vrattab {

namespace {

// Whether the needle occurs in the text. An empty needle never occurs (a plain find("") would answer 0).
bool occurs(std::string_view text, std::string_view needle)
{
    return !needle.empty() && text.find(needle) != std::string_view::npos;
}

std::size_t rowIndex(int row)
{
    if (row < 1 || row > codelists::kMzdRows) {
        throw ERangeError("MZD row " + std::to_string(row) + " outside 1 to " + std::to_string(codelists::kMzdRows));
    }
    return static_cast<std::size_t>(row - 1);
}

} // namespace

MzdTables::MzdTables()
{
    for (std::size_t i = 0; i < builtIn_.size(); ++i) {
        const auto& row = codelists::kMzdBuiltIn[i];
        builtIn_[i] = strlt_MZD {row.oHS, std::string(row.LT), std::string(row.hDR), row.p, std::string(row.DR)};
    }
    markLoadedEmpty();
}

void MzdTables::setLoadedRow(int row, strlt_MZD value) { loaded_[rowIndex(row)] = std::move(value); }

void MzdTables::markLoadedEmpty() { loaded_[0].LT = std::string(kMzdEmptyMarker); }

bool MzdTables::usesBuiltIn() const { return loaded_[0].LT == kMzdEmptyMarker; }

const std::array<strlt_MZD, codelists::kMzdRows>& MzdTables::inUse() const
{
    return usesBuiltIn() ? builtIn_ : loaded_;
}

void MzdTables::MzdRow(int row, strlt_MZD& out) const { out = inUse()[rowIndex(row)]; }

void MzdTables::MzdByLtAndSpecies(std::string_view forestType, std::string_view mainSpecies, std::string& species,
    int& percent) const
{
    const std::string type = mat1::RemoveBlanks(forestType);
    const std::string groupKey = type.size() == 3 ? type.substr(0, 2) + "," : std::string("xx");
    const strlt_MZD* exact = nullptr;
    const strlt_MZD* typeMatch = nullptr;
    const strlt_MZD* groupWithSpecies = nullptr;
    const strlt_MZD* groupMatch = nullptr;
    for (const auto& row : inUse()) {
        const bool speciesFits = occurs(row.hDR, mainSpecies);
        const bool anySpecies = row.hDR.find_first_not_of(' ') == std::string::npos;
        if (occurs(row.LT, type)) {
            if (speciesFits) {
                exact = &row;
            } else if (anySpecies) {
                typeMatch = &row;
            }
        }
        if (occurs(row.LT, groupKey)) {
            if (speciesFits) {
                groupWithSpecies = &row;
            } else if (anySpecies) {
                groupMatch = &row;
            }
        }
    }
    for (const strlt_MZD* found : {exact, typeMatch, groupWithSpecies, groupMatch}) {
        if (found) {
            species = found->DR;
            percent = found->p;
            return;
        }
    }
    species.clear();
    percent = -1;
}

bool MzdTables::IsMzdSpecies(std::string_view species, std::string_view forestType, std::string_view mainSpecies) const
{
    std::string list;
    int percent = 0;
    MzdByLtAndSpecies(forestType, mainSpecies, list, percent);
    return occurs(list, "," + text::toUpperAscii(mat1::RemoveBlanks(species)) + ",");
}

} // namespace lhp::vrattab
