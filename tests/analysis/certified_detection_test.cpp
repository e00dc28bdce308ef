// The certified detection on spectra built by hand, each at the edge of one of
// its decisions: with a bound the decision is left open and the frame goes to
// the exact path; with no bound at all (the magnitudes taken as exact) the
// reading is the exact detection's, as it is wherever the bound decides.

#include "analysis/certified_detection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "analysis/spectrum_buffers.h"

namespace analysis {
namespace {

constexpr std::int32_t kFrame = 2048;
constexpr MagnitudeBound kNoBound{};
constexpr MagnitudeBound kSmallBound{1e-15, 1e-9};

struct Bin {
    std::int32_t bin;
    double magnitude;
};

struct EdgeCase {
    const char* name;
    std::vector<Bin> magnitudes;  // all other bins 0
    std::vector<Bin> floor;
    double threshold;
    bool decidedWithTheBound;
};

void PrintTo(const EdgeCase& edge, std::ostream* os) {
    *os << edge.name;
}

class CertifiedDetectionEdge : public ::testing::TestWithParam<EdgeCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(AllocateSpectrumBuffers(buffers, kFrame));
        for (const Bin& bin : GetParam().magnitudes) {
            buffers.fftAmp[static_cast<std::size_t>(bin.bin)] = bin.magnitude;
        }
        for (const Bin& bin : GetParam().floor) {
            buffers.fftAmpFil[static_cast<std::size_t>(bin.bin)] = bin.magnitude;
        }
        settings.threshold = GetParam().threshold;
    }

    std::span<const double> Magnitudes() const {
        return {buffers.fftAmp.data(), static_cast<std::size_t>(kFrame / 2)};
    }

    std::optional<DetectOutcome> Certified(const MagnitudeBound& bound) {
        return DetectPitchCertified(Magnitudes(), bound, buffers.fftAmpFil, settings, pitch,
                                    levels);
    }

    SpectrumBuffers buffers;
    DetectionSettings settings{10.0, 58, 5, 2000.0, kFrame, 22050, 22050, true};
    std::int32_t pitch = 0;
    common::PerHarmonic<std::int32_t> levels{};
};

TEST_P(CertifiedDetectionEdge, IsDecidedOnlyWhereTheBoundAllowsAndThenReadsExactly) {
    PeakTable table;
    std::int32_t exactPitch = 0;
    common::PerHarmonic<std::int32_t> exactLevels{};
    const DetectOutcome exact = DetectPitch(buffers, settings, table, exactPitch, exactLevels);

    const std::optional<DetectOutcome> bounded = Certified(kSmallBound);
    EXPECT_EQ(bounded.has_value(), GetParam().decidedWithTheBound);
    if (bounded) {
        EXPECT_EQ(*bounded, exact);
        EXPECT_EQ(pitch, exactPitch);
        EXPECT_EQ(levels, exactLevels);
    }

    const bool refused = std::isnan(settings.threshold) || settings.threshold < 0.0;
    pitch = 0;
    levels.Fill(0);
    const std::optional<DetectOutcome> unbounded = Certified(kNoBound);
    ASSERT_EQ(unbounded.has_value(), !refused);
    if (unbounded) {
        EXPECT_EQ(*unbounded, exact);
        EXPECT_EQ(pitch, exactPitch);
        EXPECT_EQ(levels, exactLevels);
    }
}

// A peak of 1000 at bin 20 whose neighbours are not equal (equal ones would
// leave the side of its top to a tie).
std::vector<Bin> PeakAt20(std::vector<Bin> more = {}) {
    std::vector<Bin> bins{{19, 500.0}, {20, 1000.0}, {21, 400.0}};
    bins.insert(bins.end(), more.begin(), more.end());
    return bins;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CertifiedDetectionEdge,
    ::testing::Values(
        EdgeCase{"AllZeroFrame", {}, {}, 10.0, true},
        EdgeCase{"ClearPeakAndHarmonic",
                 PeakAt20({{39, 200.0}, {40, 400.0}, {41, 150.0}}),
                 {},
                 10.0,
                 true},
        // Two neighbours of equal height: neither is a peak, exactly.
        EdgeCase{"ExactTieOfNeighbours", {{30, 800.0}, {31, 800.0}}, {}, 10.0, false},
        // A height exactly at the threshold is no peak.
        EdgeCase{"HeightAtTheThreshold", PeakAt20({{60, 10.0}}), {}, 10.0, false},
        // 100 * 125 / 1000 = 12.5 rounds to the even 12.
        EdgeCase{"LevelHalfway", PeakAt20({{39, 60.0}, {40, 125.0}, {41, 60.0}}), {}, 10.0, false},
        // 10 / 1000 is the weak-peak limit itself.
        EdgeCase{"WeakRatioAtItsLimit", PeakAt20({{40, 10.000000001}}), {}, 1.0, false},
        // A leading peak of 1000 / 58 stands exactly at the leading limit.
        EdgeCase{"LeadingRatioAtItsLimit", PeakAt20({{10, 1000.0 / 58}}), {}, 10.0, false},
        // A floor makes bin 20 the peak although its raw left neighbour is as
        // high: the position is 19.5 to within the bound, and the pitch
        // 19.5 * 22050 / 2048 = 209.9 is far from a half.
        EdgeCase{"PeakBesideAnEqualRawNeighbour",
                 {{19, 500.0}, {20, 500.0}, {21, 100.0}},
                 {{19, 1.0}},
                 10.0,
                 true},
        // Two peaks of one harmonic exactly as tall: the earlier one stands.
        EdgeCase{
            "EqualPeaksOfOneHarmonic",
            PeakAt20(
                {{38, 200.0}, {39, 400.0}, {40, 200.0}, {41, 200.0}, {42, 400.0}, {43, 200.0}}),
            {},
            10.0,
            false},
        EdgeCase{"NanThreshold", PeakAt20(), {}, std::numeric_limits<double>::quiet_NaN(), false},
        EdgeCase{"NegativeThreshold", PeakAt20(), {}, -1.0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A pitch exactly halfway between two whole hertz: the position 19.5 (a
// neighbour as high as the peak) at a rate equal to the frame size.
TEST(CertifiedDetection, APitchHalfwayIsLeftOpenByABound) {
    SpectrumBuffers buffers;
    ASSERT_TRUE(AllocateSpectrumBuffers(buffers, kFrame));
    buffers.fftAmp[19] = 1000.0;
    buffers.fftAmp[20] = 1000.0;
    buffers.fftAmp[21] = 200.0;
    buffers.fftAmpFil[19] = 1.0;
    const DetectionSettings settings{10.0, 58, 5, 2000.0, kFrame, 22050, kFrame, false};
    const std::span<const double> magnitudes{buffers.fftAmp.data(), kFrame / 2};
    std::int32_t pitch = 0;
    common::PerHarmonic<std::int32_t> levels{};
    EXPECT_FALSE(
        DetectPitchCertified(magnitudes, kSmallBound, buffers.fftAmpFil, settings, pitch, levels));
    ASSERT_EQ(
        DetectPitchCertified(magnitudes, kNoBound, buffers.fftAmpFil, settings, pitch, levels),
        DetectOutcome::PitchOnly);
    EXPECT_EQ(pitch, 20);  // 19.5 to even
}

}  // namespace
}  // namespace analysis
