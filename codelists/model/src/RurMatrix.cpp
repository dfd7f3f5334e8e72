/*
 * Models the RUR matrices. TLesTypRur rows hold forest types per column, and THospSoubRur overview
 * rows, numbered by CisRad1, hold a text cell for each of kRurColumns columns. ColumnOfLT maps a
 * forest type to a column, and NearestFilledColumn reads a row's cell for that column, falling
 * back leftwards. The URur helpers edit the overview in place, and describeCells exposes every
 * cell to reflection as a numbered property built at compile time.
 */
#include "codelists_model/RurMatrix.h"

#include "codelists/mat1.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/text.h"

#include <stdexcept>
#include <utility>

namespace lhp::codelists {

using namespace lhp::literals;

namespace {

// A fold over the index pack registers one property per cell, named prefix plus index (SlLesTyp0,
// SlLesTyp1 and on to kRurColumns - 1), each bound to the getter and setter instantiated for that
// index.
template <class C, class G, class S, std::size_t... I>
void describeCells(PropBuilder<C>& p, std::string_view prefix, G getters, S setters, std::index_sequence<I...>)
{
    (p.prop(std::string(prefix) + std::to_string(I), getters.template operator()<static_cast<int>(I)>(),
         setters.template operator()<static_cast<int>(I)>()),
        ...);
}

template <class Row> std::vector<Row*> rowsOf(const TLesniMnozina& set)
{
    std::vector<Row*> rows;
    for (TElement* e : set.Prvky())
        if (auto* r = as<Row>(e)) rows.push_back(r);
    return rows;
}

// Removes spaces and then upper-cases, so an input of "2 k" is compared as "2K".
std::string withoutBlanksUpper(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return text::toUpper(out);
}

int32_t lastColumnOf(const std::vector<TLesTypRur*>& rows, const std::string& type)
{
    // Scans rows in order and columns left to right, keeping the last match; the result is -1 when
    // no cell equals type.
    int32_t answer = -1;
    for (const TLesTypRur* row : rows)
        for (int j = 0; j < kRurColumns; ++j)
            if (row->SlLesTyp[static_cast<size_t>(j)] == type) answer = j;
    return answer;
}

} // namespace

TLesTypRurMN::TLesTypRurMN()
{
    TridaPrvku = &TLesTypRur::staticClassInfo();
    PredponaName = "LesTypRur";
}

int32_t TLesTypRurMN::ColumnOfLT(std::string_view forestType) const
{
    const std::string type = withoutBlanksUpper(forestType);
    // An empty type would match every empty cell and hand a stand without a forest type a column.
    if (type.empty()) return -1;
    const auto rows = rowsOf<TLesTypRur>(*this);
    const int32_t column = lastColumnOf(rows, type);
    // Without an exact match, only the first two characters are tried, e.g. 2K1 falls back to 2K;
    // a type of one or two characters just repeats the same search.
    return column >= 0 ? column : lastColumnOf(rows, type.substr(0, 2));
}

std::string THospSoubRur::NearestFilledColumn(int column) const
{
    if (column < 0 || column >= kRurColumns)
        throw std::out_of_range("THospSoubRur.NearestFilledColumn: column " + std::to_string(column));
    // Walks left from column down to 1 and returns the first filled cell; if none is filled,
    // column 0 is returned even when empty. E.g. column 5 with cells 5 and 4 empty and cell 3
    // filled returns cell 3.
    for (int j = column; j > 0; --j)
        if (!SlHospSoub[static_cast<size_t>(j)].empty()) return SlHospSoub[static_cast<size_t>(j)];
    return SlHospSoub[0];
}

THospSoubRurMN::THospSoubRurMN()
{
    TridaPrvku = &THospSoubRur::staticClassInfo();
    PredponaName = "HospSoubRur";
}

int32_t THospSoubRurMN::IndexOfCisRad(int32_t rowNumber) const
{
    const auto rows = rowsOf<THospSoubRur>(*this);
    int32_t answer = -1;
    // The index counts only THospSoubRur rows. The last matching row wins, and -1 means no row has
    // that CisRad1.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->CisRad1 == rowNumber) answer = static_cast<int32_t>(i);
    return answer;
}

namespace URur {

void RemoveHsFromOverview(int32_t number, THospSoubRurMN& overview)
{
    // All 36 columns: a number left in a column beyond the printed ones would still reach stands.
    for (THospSoubRur* row : rowsOf<THospSoubRur>(overview))
        for (std::string& cell : row->SlHospSoub)
            if (mat1::DigitsToInt(cell) == number) cell.clear();
}

void FillFirstOverviewColumn(THospSoubRurMN& overview)
{
    int n = 0;
    for (THospSoubRur* row : rowsOf<THospSoubRur>(overview)) {
        ++n;
        // Rows with column 0 filled are left alone. Otherwise the first filled cell among columns
        // 1 to 20 is copied into column 0. n counts rows from 1 for the message shown when all of
        // those cells are empty.
        if (!row->SlHospSoub[0].empty()) continue;
        bool filled = false;
        for (int j = 1; j <= 20 && !filled; ++j)
            if (!row->SlHospSoub[static_cast<size_t>(j)].empty()) {
                row->SlHospSoub[0] = row->SlHospSoub[static_cast<size_t>(j)];
                filled = true;
            }
        if (!filled)
            notifier().showMessage(MessageKind::Information, std::string("V tabulce HS na řádku "_cz)
                    + std::to_string(n) + std::string(" není  vyplněn žádný HS."_cz));
    }
}

} // namespace URur

NBX_PROPERTIES(TLesTypRur, p)
{
    describeCells(
        p, "SlLesTyp", []<int I>() { return &TLesTypRur::GetSlLesTyp<I>; },
        []<int I>() { return &TLesTypRur::SetSlLesTyp<I>; }, std::make_index_sequence<kRurColumns>{});
}

NBX_PROPERTIES(TLesTypRurMN, p) {}

NBX_PROPERTIES(THospSoubRur, p)
{
    p.field("CisRad1", &THospSoubRur::CisRad1);
    describeCells(
        p, "SlHospSoub", []<int I>() { return &THospSoubRur::GetSlHospSoub<I>; },
        []<int I>() { return &THospSoubRur::SetSlHospSoub<I>; }, std::make_index_sequence<kRurColumns>{});
}

NBX_PROPERTIES(THospSoubRurMN, p) {}

} // namespace lhp::codelists
