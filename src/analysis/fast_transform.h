#pragma once

#include <cstdint>

namespace analysis {

// The transform of 2^bits points (bits = 1 ... kMaxTransformBits) in double
// precision, for the certified readings: a radix-2 decimation in time on split
// real and imaginary parts, two or four butterflies at once in vector
// registers. re[k], im[k] become sum over j of x[j] e^(+2 pi i jk / n), the sign
// of the exact transform, without its division by n; the input x[j] must be
// given at re[BitReverse(bits, bits, j)]. Its imaginary parts are 0 and are not
// read: the first stage writes them. Only bins 0 ... outputs - 1 are wanted:
// the butterflies none of them depends on are left out, and the other bins are
// then undefined. Every bin computed is the one the whole transform gives.
//
// Each butterfly is a + w b and a - w b with w b formed by the usual four
// products and two sums, w the exact transform's own twiddle doubles, each
// operation rounded once to double: the model under which docs/fast_path.md
// bounds the result.
//
// The butterflies of a stage run two at a time (SSE2, every x86-64 processor)
// or four (AVX2, where the processor has it); both give the same bits.
enum class LaneWidth { Two, Four };

LaneWidth WidestLanes();

void FastTransform(int bits, double* re, double* im, std::int32_t outputs,
                   LaneWidth lanes = WidestLanes());

}  // namespace analysis
