#pragma once

#include <cmath>
#include <cstdint>

namespace common {

// Every conversion from a real value to an integer in this program rounds to the
// nearest integer, and a value exactly halfway goes to the even neighbour
// (1102.5 -> 1102, 2.5 -> 2, 3.5 -> 4). std::round would send halves away from
// zero, so it is never used. The default floating-point environment rounds to
// nearest-even, which std::rint honours. std::nearbyint rounds the same way but
// saves and restores the whole floating-point environment on every call to keep
// the inexact flag clear, which nothing here reads; that costs more than the rest
// of the rounding.
//
// Values outside the int64 range (and NaN) have no integer neighbour; they are
// brought to the nearest end of the range so that callers never meet undefined
// behaviour, and each caller keeps its own results in range.
inline std::int64_t RoundEven(long double value) {
    constexpr long double kLow = -9223372036854775808.0L;
    constexpr long double kHigh = 9223372036854775807.0L;
    if (std::isnan(value)) {
        return 0;
    }
    const long double rounded = std::rintl(value);
    if (rounded <= kLow) {
        return INT64_MIN;
    }
    if (rounded >= kHigh) {
        return INT64_MAX;
    }
    return static_cast<std::int64_t>(rounded);
}

inline std::int64_t RoundEven(double value) {
    return RoundEven(static_cast<long double>(value));
}

// The same rounding, for results the program keeps as 32-bit integers; values
// beyond the 32-bit range saturate at its ends.
inline std::int32_t RoundEven32(long double value) {
    const std::int64_t rounded = RoundEven(value);
    if (rounded < INT32_MIN) {
        return INT32_MIN;
    }
    if (rounded > INT32_MAX) {
        return INT32_MAX;
    }
    return static_cast<std::int32_t>(rounded);
}

inline std::int32_t RoundEven32(double value) {
    return RoundEven32(static_cast<long double>(value));
}

}  // namespace common
