/*
 * Shared reader helpers: a test for an empty cursor, and rounding to hundredths under
 * round-to-nearest, with ties going to even.
 */
#include "datasources/DatasetHelpers.h"

#include "tables/cursor.h"

#include <cfenv>
#include <cmath>

namespace lhp::datasources {

bool IsEmptyDataSet(const tables::Cursor& table)
{
    return table.isEmpty();
}

double RoundToCents(double value)
{
    if (!std::isfinite(value)) {
        return value;
    }
    const double scaled = value * 100.0;
    if (!std::isfinite(scaled)) {
        return value; // too large to have cents worth rounding
    }
    // The caller's rounding mode is put back afterwards. Example: 0.125 scales to 12.5, rounds to
    // 12 and returns 0.12.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(scaled);
    std::fesetround(previous);
    return rounded / 100.0;
}

} // namespace lhp::datasources
