/*
 * Computes Hamming window values in extended precision and splits each into two doubles, kept in
 * one table per transform size that is built on first request and shared by later calls.
 */
#include "analysis/hamming_window.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/per_size_table.h"
#include "analysis/transform_size.h"

namespace analysis {

namespace {

std::vector<WindowValue> BuildWindow(int bits) {
    const std::int32_t n = std::int32_t{1} << bits;
    std::vector<WindowValue> window(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        const long double value = HammingValue(i, n);
        const auto high = static_cast<double>(value);
        // The subtraction runs in extended precision, so low keeps what the rounding to double
        // dropped.
        window[static_cast<std::size_t>(i)] = {high, static_cast<double>(value - high)};
    }
    return window;
}

}  // namespace

long double HammingValue(std::int32_t i, std::int32_t n) {
    const long double argument = static_cast<long double>(2 * static_cast<std::int64_t>(i)) *
                                 std::numbers::pi_v<long double> /
                                 (static_cast<long double>(n) - 1.0L);
    // Both ends come to about 0.08: the cosine is 1 at i = 0 and again at i = n - 1, where the
    // argument is 2 pi.
    return 0.54L - 0.46L * std::cos(argument);
}

std::span<const WindowValue> HammingTable(std::int32_t n) {
    static PerSizeTable<WindowValue> tables(BuildWindow);
    const int bits = TransformBits(n);
    if (bits == 0) {
        return {};
    }
    return tables.Of(bits);
}

}  // namespace analysis
