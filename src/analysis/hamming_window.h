#pragma once

#include <cstdint>
#include <span>

namespace analysis {

// w(i) = 0.54 - 0.46 cos(2i * pi / (n - 1)), the symmetric Hamming window of n
// points, in extended precision: the argument is the integer 2i times pi divided
// by the integer n - 1.
long double HammingValue(std::int32_t i, std::int32_t n);

// The n window values, computed once, for every n the transform accepts; empty
// for any other n, whose values are then taken from HammingValue one by one.
std::span<const long double> HammingTable(std::int32_t n);

}  // namespace analysis
