// The double-precision transform of the certified readings: the transform
// itself (against a direct sum), and the same bits on two lanes as on four.

#include "analysis/fast_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "analysis/transform_size.h"
#include "analysis/twiddle_table.h"

namespace analysis {
namespace {

struct Transformed {
    std::vector<double> re;
    std::vector<double> im;
};

Transformed TransformOn(int bits, const std::vector<double>& input, LaneWidth lanes) {
    const std::size_t n = input.size();
    Transformed out{std::vector<double>(n), std::vector<double>(n, 123.0)};
    const std::span<const std::int32_t> reversal = ReversalTable(bits);
    for (std::size_t j = 0; j < n; ++j) {
        out.re[static_cast<std::size_t>(reversal[j])] = input[j];
    }
    FastTransform(bits, out.re.data(), out.im.data(), lanes);
    return out;
}

TEST(FastTransform, IsTheSumWithThePositiveExponentOnTwoAndOnFourLanesAlike) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-30000.0, 30000.0);
    for (int bits = 1; bits <= kMaxTransformBits; ++bits) {
        SCOPED_TRACE("bits " + std::to_string(bits));
        const std::size_t n = std::size_t{1} << bits;
        std::vector<double> input(n);
        for (double& x : input) {
            x = value(random);
        }
        const Transformed two = TransformOn(bits, input, LaneWidth::Two);
        if (WidestLanes() == LaneWidth::Four) {
            const Transformed four = TransformOn(bits, input, LaneWidth::Four);
            EXPECT_EQ(std::memcmp(two.re.data(), four.re.data(), n * sizeof(double)), 0);
            EXPECT_EQ(std::memcmp(two.im.data(), four.im.data(), n * sizeof(double)), 0);
        }
        // A few bins against the direct sum in extended precision.
        for (const std::size_t k : {std::size_t{0}, std::size_t{1}, n / 2, n - 1}) {
            long double re = 0.0L;
            long double im = 0.0L;
            for (std::size_t j = 0; j < n; ++j) {
                const long double angle = 2.0L * std::numbers::pi_v<long double> *
                                          static_cast<long double>((j * k) % n) / n;
                re += input[j] * std::cos(angle);
                im += input[j] * std::sin(angle);
            }
            const double scale = 30000.0 * static_cast<double>(n);
            EXPECT_NEAR(two.re[k], static_cast<double>(re), 1e-13 * scale) << "bin " << k;
            EXPECT_NEAR(two.im[k], static_cast<double>(im), 1e-13 * scale) << "bin " << k;
        }
    }
}

}  // namespace
}  // namespace analysis
