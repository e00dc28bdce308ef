#include "analysis/hamming_window.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/transform_size.h"

namespace analysis {

namespace {

using WindowTables = std::array<std::vector<WindowValue>, kMaxTransformBits + 1>;

WindowTables BuildWindowTables() {
    WindowTables tables;
    for (int bits = 1; bits <= kMaxTransformBits; ++bits) {
        const std::int32_t n = std::int32_t{1} << bits;
        tables[bits].resize(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) {
            const long double value = HammingValue(i, n);
            const auto high = static_cast<double>(value);
            tables[bits][static_cast<std::size_t>(i)] = {high, static_cast<double>(value - high)};
        }
    }
    return tables;
}

}  // namespace

long double HammingValue(std::int32_t i, std::int32_t n) {
    const long double argument = static_cast<long double>(2 * static_cast<std::int64_t>(i)) *
                                 std::numbers::pi_v<long double> /
                                 (static_cast<long double>(n) - 1.0L);
    return 0.54L - 0.46L * std::cos(argument);
}

std::span<const WindowValue> HammingTable(std::int32_t n) {
    static const WindowTables tables = BuildWindowTables();
    const int bits = TransformBits(n);
    if (bits == 0) {
        return {};
    }
    return tables[static_cast<std::size_t>(bits)];
}

}  // namespace analysis
