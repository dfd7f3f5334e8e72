#pragma once
// Forestry answers read from the code tables: growth-table increments, the PLT and CIHO of a forest type in a
// natural region, the categories, notes and special statutes of a stand, the ORP of a cadastral area. Each
// searches through a cursor of its own on the table, so the table object given keeps its range and position;
// a nil table or one that cannot be opened gives the routine's empty answer.
#include "codelists_model/Table.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace lhp::Lescisel {

using codelists::TTable;

// A read-only cursor of its own on the table's image, in the order of `indexFields` (the primary key when empty),
// opening the table when it is closed; none for a nil table or one that cannot be opened. The table object's own
// cursor keeps its range and position.
std::unique_ptr<tables::Cursor> OwnCursor(TTable* table, std::string indexFields = {});

// The current increment, the stock increment per year and the total production per year of the growth table
// for a species, age, absolute site index and rotation period; without bark when `withoutBark`. A key that no
// record has gives 0 for its values.
void GrowthTableValues(TTable* table, std::string_view code, int age, int bonA, int rotation, bool withoutBark,
    int32_t& currentIncrement, int32_t& stockIncrement, int32_t& totalProduction);

// The PLT (text) and CIHO (number) of the best-matching record for a forest type, natural region and subregion.
void PltByLtAndRegion(std::string_view forestType, std::string_view region, std::string_view subregion,
    std::string& plt, TTable* table);
int32_t CihoByLtAndRegion(std::string_view forestType, std::string_view region, std::string_view subregion,
    TTable* table);

// The stand's rows of the stand-category table, else its sub-compartment's, its compartment's, else the
// defaults (compartment "0"): the categories ("10" when none), the notes, the special statutes.
void StandCategories(std::string_view compartment, std::string_view subCompartment, std::string_view stand,
    std::string& categories, TTable* table);
void StandCategoryNotes(std::string_view compartment, std::string_view subCompartment, std::string_view stand,
    std::string& notes, TTable* table);
void StandSpecialStatutes(std::string_view compartment, std::string_view subCompartment, std::string_view stand,
    std::string& statutes, TTable* table);

// The ORP number + 200000 of a cadastral area through its municipality; 0 when either is missing.
int32_t OrpViaMunicipality(int32_t cadastralArea, TTable* areas, TTable* municipalities);

} // namespace lhp::Lescisel
