/*
 * Builds the cosine and sine table and the bit-reversal table that the transform indexes, one of
 * each per size, and keeps them in function-local statics so that the passes only look values up.
 */
#include "analysis/twiddle_table.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/per_size_table.h"
#include "analysis/transform_frame.h"
#include "analysis/transform_size.h"

namespace analysis {

namespace {

std::vector<Twiddle> BuildTwiddles(int bits) {
    const std::int32_t n = std::int32_t{1} << bits;
    // The step has already been rounded to double; widening it does not restore the lost digits,
    // and the table's exact bits depend on that rounding.
    const long double theta = AngleStep(n);
    std::vector<Twiddle> twiddles(static_cast<std::size_t>(n));
    for (std::int32_t k = 0; k < n; ++k) {
        // Multiplying by k, instead of adding theta repeatedly, keeps rounding errors from piling
        // up along the table.
        const long double angle = static_cast<long double>(k) * theta;
        twiddles[static_cast<std::size_t>(k)] = {static_cast<double>(std::cos(angle)),
                                                 static_cast<double>(std::sin(angle))};
    }
    return twiddles;
}

std::vector<std::int32_t> BuildReversal(int bits) {
    const std::int32_t n = std::int32_t{1} << bits;
    std::vector<std::int32_t> reversal(static_cast<std::size_t>(n));
    for (std::int32_t k = 0; k < n; ++k) {
        // For 3 bits the entries are 0, 4, 2, 6, 1, 5, 3, 7.
        reversal[static_cast<std::size_t>(k)] = BitReverse(bits, bits, k);
    }
    return reversal;
}

}  // namespace

double AngleStep(std::int32_t n) {
    return static_cast<double>(2.0L * std::numbers::pi_v<long double> /
                               static_cast<long double>(n));
}

std::span<const Twiddle> TwiddleTable(int bits) {
    static PerSizeTable<Twiddle> tables(BuildTwiddles);
    return tables.Of(bits);
}

std::span<const std::int32_t> ReversalTable(int bits) {
    static PerSizeTable<std::int32_t> tables(BuildReversal);
    return tables.Of(bits);
}

}  // namespace analysis
