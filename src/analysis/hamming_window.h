#pragma once

#include <cstdint>
#include <span>

namespace analysis {

// w(i) = 0.54 - 0.46 cos(2i * pi / (n - 1)), the symmetric Hamming window of n
// points, in extended precision: the argument is the integer 2i times pi divided
// by the integer n - 1.
long double HammingValue(std::int32_t i, std::int32_t n);

// An extended-precision window value held as two doubles whose sum it is
// exactly: high is the value rounded to double, low the remainder, which has at
// most 11 significant bits. Adding them back in extended precision is exact, and
// loading two doubles costs far less than loading one 80-bit value.
struct WindowValue {
    double high = 0.0, low = 0.0;

    long double Value() const { return static_cast<long double>(high) + low; }
};

// The n window values, computed the first time n is used, for every n the
// transform accepts; empty for any other n, whose values are then taken from
// HammingValue one by one.
std::span<const WindowValue> HammingTable(std::int32_t n);

}  // namespace analysis
