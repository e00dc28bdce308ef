// The double-precision transform of the certified readings: the transform
// itself (against a direct sum), the same bits on two lanes as on four, and
// the same bits for the bins asked for when fewer are.

#include "analysis/fast_transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "analysis/transform_size.h"
#include "analysis/twiddle_table.h"

namespace analysis {
namespace {

// The real and imaginary parts stay in separate arrays, the layout FastTransform takes, so each
// can be compared as one block of bytes.
struct Transformed {
    std::vector<double> re;
    std::vector<double> im;
};

// Copies the input into bit-reversed order and lets FastTransform work in place on the copy, so
// the same input can be run again with other lanes or outputs. The input must hold exactly 1 <<
// bits values.
Transformed TransformOn(int bits, const std::vector<double>& input, LaneWidth lanes,
                        std::int32_t outputs) {
    const std::size_t n = input.size();
    // The imaginary part starts at 123.0 instead of 0.0. The input is real, so the results can
    // match the direct sum only if the transform takes nothing from this array.
    Transformed out{std::vector<double>(n), std::vector<double>(n, 123.0)};
    const std::span<const std::int32_t> reversal = ReversalTable(bits);
    for (std::size_t j = 0; j < n; ++j) {
        out.re[static_cast<std::size_t>(reversal[j])] = input[j];
    }
    FastTransform(bits, out.re.data(), out.im.data(), outputs, lanes);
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
        const auto all = static_cast<std::int32_t>(n);
        const Transformed two = TransformOn(bits, input, LaneWidth::Two, all);
        // Without four lanes on this machine there is nothing to compare here, and the two-lane
        // result alone is checked below.
        if (WidestLanes() == LaneWidth::Four) {
            const Transformed four = TransformOn(bits, input, LaneWidth::Four, all);
            // A comparison of bytes is stricter than ==, since it also tells 0.0 from -0.0.
            EXPECT_EQ(std::memcmp(two.re.data(), four.re.data(), n * sizeof(double)), 0);
            EXPECT_EQ(std::memcmp(two.im.data(), four.im.data(), n * sizeof(double)), 0);
        }
        // Fewer bins asked for: those are the very bits of the whole transform.
        for (const std::int32_t outputs : {1, 3, 17, all / 8, all / 2}) {
            for (const LaneWidth lanes : {LaneWidth::Two, WidestLanes()}) {
                const Transformed some = TransformOn(bits, input, lanes, outputs);
                // Small sizes ask for more bins than exist, or for none. At n = 4, 17 outputs are
                // compared as 4 bins, and all / 8 is 0, so no bytes are compared.
                const auto bytes =
                    static_cast<std::size_t>(std::clamp(outputs, 0, all)) * sizeof(double);
                EXPECT_EQ(std::memcmp(two.re.data(), some.re.data(), bytes), 0) << outputs;
                EXPECT_EQ(std::memcmp(two.im.data(), some.im.data(), bytes), 0) << outputs;
            }
        }
        // A few bins against the direct sum in extended precision.
        for (const std::size_t k : {std::size_t{0}, std::size_t{1}, n / 2, n - 1}) {
            long double re = 0.0L;
            long double im = 0.0L;
            for (std::size_t j = 0; j < n; ++j) {
                // Taking j * k modulo n keeps the angle within one turn, where it loses less to
                // rounding. For n = 8 and j = k = 7, 49 % 8 gives 1, an eighth of a turn.
                const long double angle = 2.0L * std::numbers::pi_v<long double> *
                                          static_cast<long double>((j * k) % n) / n;
                re += input[j] * std::cos(angle);
                im += input[j] * std::sin(angle);
            }
            // No bin can exceed n samples of 30000, so the tolerance grows with that limit: at n =
            // 1024 it is about 3.1e-6.
            const double scale = 30000.0 * static_cast<double>(n);
            EXPECT_NEAR(two.re[k], static_cast<double>(re), 1e-13 * scale) << "bin " << k;
            EXPECT_NEAR(two.im[k], static_cast<double>(im), 1e-13 * scale) << "bin " << k;
        }
    }
}

}  // namespace
}  // namespace analysis
