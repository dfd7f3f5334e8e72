/*
 * Answers lookups in code-list tables, each through a separate read-only cursor from OwnCursor
 * opened on the index it needs. A null table, one that cannot open or one that throws while being
 * read yields the empty or zero default, not an exception. The stand lookups share forStandRows,
 * which falls back from the stand to broader rows, and the forest-type lookups share
 * bestByLtAndRegion, which ranks matching rows.
 */
#include "codelists_model/Lookups.h"

#include "codelists/bonita.h"
#include "codelists/lescisel.h"
#include "codelists/mat1.h"
#include "platform/text.h"

#include <cmath>
#include <functional>
#include <memory>

namespace lhp::Lescisel {

namespace {

using tables::Cursor;
using tables::Value;
using tables::Values;

// A missing field gives empty text or 0 instead of an error.
std::string text(Cursor& c, std::string_view field)
{
    tables::Field* f = c.findField(field);
    return f ? f->asString() : std::string();
}

int32_t integer(Cursor& c, std::string_view field)
{
    tables::Field* f = c.findField(field);
    return f ? f->asInteger() : 0;
}

// Rounds to nearest, ties to even under the default mode: 250 over 100 years gives 2.
int32_t perYear(int32_t total, int years)
{
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(total) / years));
}

// Floors toward minus infinity: 37 with step 10 gives 30, and -3 gives -10.
int floorTo(int value, int step)
{
    return static_cast<int>(std::floor(static_cast<double>(value) / step)) * step;
}

// Among rows whose LT lies between lt and lt + "z", keeps the column of the best-ranked row. Rank
// 6 is an exact LT with PLO equal to the subregion, 5 an exact LT with the region, 4 and 3 the
// same with the stored LT only containing lt, and 2 and 1 have PLO merely containing the region. A
// later row wins only at a higher rank, or at rank 6: for lt "1A", region "3" and subregion "3a",
// a row 1A/3 ranks 5 and a later 1A/3a replaces it.
std::string bestByLtAndRegion(std::string_view forestType, std::string_view region, std::string_view subregion,
    std::string_view column, TTable* table)
{
    const std::string lt = lhp::text::toUpper(mat1::RemoveBlanks(forestType));
    const std::string plo = mat1::RemoveBlanks(region);
    const std::string sub = lhp::text::toLower(mat1::RemoveBlanks(subregion));
    if (lt.empty() || plo.empty()) return {};
    auto c = OwnCursor(table, "LT;PLO");
    if (!c) return {};
    std::string answer;
    try {
        c->setRange({Value(lt), Value("")}, {Value(lt + "z"), Value("999")});
        int level = 0;
        for (c->first(); !c->eof(); c->next()) {
            const std::string storedLt = text(*c, "LT");
            const std::string recordLt = mat1::RemoveBlanks(storedLt);
            const std::string recordPlo = mat1::RemoveBlanks(text(*c, "PLO"));
            const bool ltEqual = recordLt == lt;
            const bool ltContains = storedLt.find(lt) != std::string::npos;
            auto take = [&](int newLevel) {
                answer = text(*c, column);
                level = newLevel;
            };
            if (ltEqual && recordPlo == sub) take(6);
            if (ltEqual && recordPlo == plo && level < 6) take(5);
            if (ltContains && recordPlo == sub && level < 5) take(4);
            if (ltContains && recordPlo == plo && level < 4) take(3);
            if (ltEqual && recordPlo.find(plo) != std::string::npos && level < 3) take(2);
            if (ltContains && recordPlo.find(plo) != std::string::npos && level < 2) take(1);
        }
    } catch (const std::exception&) {
        return {}; // a table without the forest-type columns
    }
    return answer;
}

// Restricts the cursor to the stand's rows, else its sub-compartment's, its compartment's, else the defaults;
// false when even the defaults are empty.
bool standRows(Cursor& c, std::string_view odd, std::string_view dil, std::string_view por)
{
    // Ranges the cursor to one odd, dil and por over every ID; a range that holds rows stays set.
    auto holds = [&](std::string_view o, std::string_view d, std::string_view p) {
        c.setRange({Value(o), Value(d), Value(p), Value(-1ll)}, {Value(o), Value(d), Value(p), Value(99999ll)});
        c.first();
        return !c.isEmpty();
    };
    // The compartment needs some row before the narrower tries. They run stand, then dil with
    // empty por, then odd alone, and the first with rows stays set; otherwise the rows of "0" with
    // empty dil and por are used.
    c.setRange({Value(odd), Value(""), Value(""), Value(-1ll)}, {Value(odd), Value("Z"), Value("z"), Value(99999ll)});
    c.first();
    if (!c.isEmpty() && (holds(odd, dil, por) || holds(odd, dil, "") || holds(odd, "", ""))) return true;
    return holds("0", "", "");
}

// Runs `collect` over the chosen rows of the stand; false when the table gives none (nil, unopenable, no rows).
bool forStandRows(TTable* table, std::string_view odd, std::string_view dil, std::string_view por,
    const std::function<void(Cursor&)>& collect)
{
    auto c = OwnCursor(table, "ODD;DIL;POR;ID");
    if (!c) return false;
    try {
        if (!standRows(*c, odd, dil, por)) return false;
        for (c->first(); !c->eof(); c->next()) collect(*c);
        return true;
    } catch (const std::exception&) {
        return false; // a table without the stand's key fields
    }
}

} // namespace

// Opens the table itself if it is inactive, then a separate cursor on the same session, database
// and table; any exception gives null.
std::unique_ptr<Cursor> OwnCursor(TTable* table, std::string indexFields)
{
    if (!table) return nullptr;
    try {
        if (!table->Active()) table->Open();
        auto cursor = std::make_unique<Cursor>(table->cursor().session());
        cursor->setDatabaseName(table->GetDatabaseName());
        cursor->setTableName(table->GetTableName());
        cursor->setReadOnly(true);
        cursor->setIndexFieldNames(std::move(indexFields));
        cursor->open();
        return cursor;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Age is floored to tens and capped at 120, and rotation floored to fives and capped at 130. Age
// 67 and rotation 112 look up (group, bonA, 60, 65) for BEZNPRIR and (group, bonA, 60, 110) for
// Z_HR_H and CELKPROD, both divided by 110; the second key's age is at least 40. Any miss leaves
// that output at 0.
void GrowthTableValues(TTable* table, std::string_view code, int age, int bonA, int rotation, bool withoutBark,
    int32_t& currentIncrement, int32_t& stockIncrement, int32_t& totalProduction)
{
    currentIncrement = stockIncrement = totalProduction = 0;
    std::string key;
    bonita::GroupAbbreviation(bonita::GroupOfGrowthModelClass(bonita::GrowthModelClassOfCode(code)), key);
    key = mat1::RemoveBlanks(key);
    const int a = std::min(floorTo(age, 10), 120);
    const int r = std::min(floorTo(rotation, 5), 130);
    auto c = OwnCursor(table);
    if (!c) return;
    try {
        const long long bon = bonA;
        if (c->findKey({Value(key), Value(bon), Value(static_cast<long long>(a)), Value(a + 5ll)}))
            currentIncrement = integer(*c, "BEZNPRIR");
        // A rotation below 5 floors to 0 and skips the second lookup, so perYear never divides by
        // zero.
        if (r > 0 &&
            c->findKey({Value(key), Value(bon), Value(static_cast<long long>(std::max(a, 40))), Value(r + 0ll)})) {
            stockIncrement = perYear(integer(*c, "Z_HR_H"), r);
            totalProduction = perYear(integer(*c, "CELKPROD"), r);
        }
    } catch (const std::exception&) {
        currentIncrement = stockIncrement = totalProduction = 0; // a table of another layout
        return;
    }
    if (withoutBark) {
        currentIncrement = WithoutBarkInt(currentIncrement, code);
        stockIncrement = WithoutBarkInt(stockIncrement, code);
        totalProduction = WithoutBarkInt(totalProduction, code);
    }
}

void PltByLtAndRegion(std::string_view forestType, std::string_view region, std::string_view subregion,
    std::string& plt, TTable* table)
{
    plt = bestByLtAndRegion(forestType, region, subregion, "PLT", table);
}

int32_t CihoByLtAndRegion(std::string_view forestType, std::string_view region, std::string_view subregion,
    TTable* table)
{
    return mat1::DigitsToInt(bestByLtAndRegion(forestType, region, subregion, "CIHO", table));
}

void StandCategories(std::string_view compartment, std::string_view subCompartment, std::string_view stand,
    std::string& categories, TTable* table)
{
    std::string collected;
    forStandRows(table, compartment, subCompartment, stand, [&](Cursor& c) {
        if (!collected.empty()) collected += "/";
        const std::string category = mat1::RemoveBlanks(text(c, "Kategorie"));
        if (!category.empty() && category != "0") collected += category;
    });
    // A row with a blank or "0" category still adds a "/" before DistinctParts runs; when nothing
    // remains, the answer is "10".
    categories = mat1::DistinctParts('/', collected);
    if (categories.empty()) categories = "10";
}

void StandCategoryNotes(std::string_view compartment, std::string_view subCompartment, std::string_view stand,
    std::string& notes, TTable* table)
{
    notes.clear();
    forStandRows(table, compartment, subCompartment, stand, [&](Cursor& c) {
        // Notes "a" and "b;" give "a;b;", and a blank note adds a lone ";".
        if (!c.findField("Poznamka")) return;
        notes += text(c, "Poznamka");
        if (notes.empty() || notes.back() != ';') notes += ";";
    });
}

void StandSpecialStatutes(std::string_view compartment, std::string_view subCompartment, std::string_view stand,
    std::string& statutes, TTable* table)
{
    std::string collected;
    forStandRows(table, compartment, subCompartment, stand, [&](Cursor& c) {
        const std::string statute = mat1::RemoveBlanks(text(c, "Org_Uroven2"));
        // Blank and "0" statutes are skipped together with their separator.
        if (statute.empty() || statute == "0") return;
        if (!collected.empty()) collected += "/";
        collected += statute;
    });
    statutes = mat1::DistinctParts('/', collected);
}

// Takes the cadastral area's KODOB, then that municipality's CISORP, and adds 200000, so CISORP
// 1234 gives 201234; any failed step gives 0.
int32_t OrpViaMunicipality(int32_t cadastralArea, TTable* areas, TTable* municipalities)
{
    auto area = OwnCursor(areas);
    auto municipality = OwnCursor(municipalities);
    if (!area || !municipality) return 0;
    try {
        if (!area->findKey({Value(static_cast<long long>(cadastralArea))})) return 0;
        const Value kodob = area->fieldByName("KODOB").value();
        if (!municipality->findKey({kodob})) return 0;
        return municipality->fieldByName("CISORP").asInteger() + 200000;
    } catch (const std::exception&) {
        return 0; // a table of another layout, or a municipality number the key cannot hold
    }
}

} // namespace lhp::Lescisel
