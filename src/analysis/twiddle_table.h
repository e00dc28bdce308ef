#pragma once

#include <cstdint>
#include <span>

namespace analysis {

// cos(k * theta) and sin(k * theta), each rounded to double.
struct Twiddle {
    double c = 0.0, s = 0.0;
};

// theta = 2 pi / n, formed in extended precision and stored as a double.
double AngleStep(std::int32_t n);

// The twiddles of k = 0 ... 2^bits - 1 for the transform of 2^bits points,
// computed the first time the size is used: entry k holds exactly what cos and sine of the integer
// k times AngleStep(2^bits), evaluated in extended precision, round to. Every output of the
// transform reads the entry of its own index instead of evaluating the two functions itself, which
// gives the same bits at a fraction of the cost. bits runs from 1 to kMaxTransformBits.
std::span<const Twiddle> TwiddleTable(int bits);

// Entry j holds the reversal of the bits-bit index j, computed once per size, so
// the passes need not reverse an index for every output.
std::span<const std::int32_t> ReversalTable(int bits);

}  // namespace analysis
