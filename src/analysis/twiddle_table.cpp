#include "analysis/twiddle_table.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/transform_frame.h"
#include "analysis/transform_size.h"

namespace analysis {

namespace {

struct SizeTables {
    std::vector<Twiddle> twiddles;
    std::vector<std::int32_t> reversal;
};

using AllSizeTables = std::array<SizeTables, kMaxTransformBits + 1>;

AllSizeTables BuildTables() {
    AllSizeTables tables;
    for (int bits = 1; bits <= kMaxTransformBits; ++bits) {
        const std::int32_t n = std::int32_t{1} << bits;
        const long double theta = AngleStep(n);
        SizeTables& size = tables[static_cast<std::size_t>(bits)];
        size.twiddles.resize(static_cast<std::size_t>(n));
        size.reversal.resize(static_cast<std::size_t>(n));
        for (std::int32_t k = 0; k < n; ++k) {
            const long double angle = static_cast<long double>(k) * theta;
            size.twiddles[static_cast<std::size_t>(k)] = {static_cast<double>(std::cos(angle)),
                                                          static_cast<double>(std::sin(angle))};
            size.reversal[static_cast<std::size_t>(k)] = BitReverse(bits, bits, k);
        }
    }
    return tables;
}

const SizeTables& TablesOf(int bits) {
    static const AllSizeTables tables = BuildTables();
    return tables[static_cast<std::size_t>(bits)];
}

}  // namespace

double AngleStep(std::int32_t n) {
    return static_cast<double>(2.0L * std::numbers::pi_v<long double> /
                               static_cast<long double>(n));
}

std::span<const Twiddle> TwiddleTable(int bits) {
    return TablesOf(bits).twiddles;
}

std::span<const std::int32_t> ReversalTable(int bits) {
    return TablesOf(bits).reversal;
}

}  // namespace analysis
