#pragma once
// Small helpers of both Paradox data modules.
namespace lhp::tables {
class Cursor;
}

namespace lhp::datasources {

// An inactive table or one without rows (in its current view).
bool IsEmptyDataSet(const tables::Cursor& table);

// Two decimals: value x 100 rounded to the nearest integer, halves to even, divided by 100. NaN and infinities
// come back unchanged.
double RoundToCents(double value);

} // namespace lhp::datasources
