#pragma once

#include <cstdint>

#include "analysis/spectrum_buffers.h"

namespace analysis {

// fftOut[k] = (1/n) * sum over i of fftIn[i] * e^(+2 pi i * i*k / n) for
// k = 0 ... n-1: the conjugate of the usual forward transform, divided by n, so
// the harmonic phases derived from it have the sign a sine at the frame start
// needs. Then fftAmp[k] = |fftOut[k]| for k = 0 ... n/2-1; fftAmp beyond that keeps
// what it held. fftWork is left holding the result of the second-last pass.
//
// The rounding is fixed to the last bit: every butterfly is evaluated in extended
// precision in the order (hi.re*c + lo.re) - hi.im*s and (hi.re*s + lo.im) + hi.im*c
// and stored as double, and the final pass stores each part and then divides the
// stored value by n.
//
// Accepts n = 2^m for m = 1 ... 13 that fits the buffers; any other n returns
// false and writes nothing.
[[nodiscard]] bool TransformFrame(SpectrumBuffers& buffers, std::int32_t n);

// The lowest f bits of (j >> (m - f)) in reverse order: the top f bits of the
// m-bit index j, reversed. With f = m the ordinary reversal of an m-bit index
// (m = 3: 1 -> 4, 3 -> 6, 6 -> 3). Requires 0 <= f <= m <= 31 and j >= 0.
std::int32_t BitReverse(std::int32_t m, std::int32_t f, std::int32_t j);

}  // namespace analysis
