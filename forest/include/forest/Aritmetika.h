#pragma once
// The integer arithmetic of the stand computations: sums and products that are 32-bit by definition are formed in
// 64 bits and refused outside the range instead of wrapping, and a division that the data may leave without a
// divisor stops before anything is written.
#include <cstdint>

#include "platform/errors.h"
#include "platform/numbers.h"

namespace lhp::forest {

// A 64-bit intermediate back into 32 bits; EIntOverflow outside the range.
inline int32_t do32(int64_t value)
{
    if (value < INT32_MIN || value > INT32_MAX) throw EIntOverflow("Integer overflow");
    return static_cast<int32_t>(value);
}
inline int32_t soucet32(int64_t a, int64_t b) { return do32(a + b); }
inline int32_t soucin32(int32_t a, int32_t b) { return do32(static_cast<int64_t>(a) * b); }

// a / b; EZeroDivide for a divisor of 0.
inline double podil(double a, double b)
{
    if (b == 0.0) throw EZeroDivide("Floating point division by zero");
    return a / b;
}

} // namespace lhp::forest
