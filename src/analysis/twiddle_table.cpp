#include "analysis/twiddle_table.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/transform_size.h"

namespace analysis {

namespace {

using TwiddleTables = std::array<std::vector<Twiddle>, kMaxTransformBits + 1>;

TwiddleTables BuildTwiddleTables() {
    TwiddleTables tables;
    for (int bits = 1; bits <= kMaxTransformBits; ++bits) {
        const std::int32_t n = std::int32_t{1} << bits;
        const long double theta = AngleStep(n);
        tables[bits].resize(static_cast<std::size_t>(n));
        for (std::int32_t k = 0; k < n; ++k) {
            const long double angle = static_cast<long double>(k) * theta;
            tables[bits][static_cast<std::size_t>(k)] = {static_cast<double>(std::cos(angle)),
                                                         static_cast<double>(std::sin(angle))};
        }
    }
    return tables;
}

}  // namespace

double AngleStep(std::int32_t n) {
    return static_cast<double>(2.0L * std::numbers::pi_v<long double> /
                               static_cast<long double>(n));
}

std::span<const Twiddle> TwiddleTable(int bits) {
    static const TwiddleTables tables = BuildTwiddleTables();
    return tables[static_cast<std::size_t>(bits)];
}

}  // namespace analysis
