#include "analysis/certified_detection.h"

#include <algorithm>
#include <limits>

#include "analysis/detection_steps.h"

namespace analysis {

namespace {

// Every exact magnitude the bound allows around each fast one. The bound is
// widened beforehand for the rounding of m -+ r (docs/fast_path.md), and no
// magnitude is below 0. A bin that was not computed could hold any magnitude,
// so nothing that reads it is decided. The transform values are not kept: only
// the phases read them, and they read the exact table.
struct BoundedMagnitudes {
    using Value = Bounded<double>;

    Bounded<double> operator()(std::int32_t k) const {
        const auto bin = static_cast<std::size_t>(k);
        if (bin >= fast.size()) {
            return {0.0, std::numeric_limits<double>::infinity()};
        }
        const double magnitude = fast[bin];
        const double radius = bound.relative * magnitude + bound.absolute;
        return {std::max(0.0, magnitude - radius), magnitude + radius};
    }
    static Complex Transform(std::int32_t /*k*/) { return {}; }

    std::span<const double> fast;
    MagnitudeBound bound;
};

}  // namespace

std::optional<DetectOutcome> DetectPitchCertified(std::span<const double> magnitudes,
                                                  const MagnitudeBound& bound,
                                                  std::span<const double> floor,
                                                  const DetectionSettings& settings,
                                                  std::int32_t& pitch,
                                                  common::PerHarmonic<std::int32_t>& harmAmp) {
    if (!(settings.threshold >= 0.0)) {
        return std::nullopt;
    }
    const auto end = static_cast<std::int32_t>(
        std::min({magnitudes.size(), floor.size(),
                  static_cast<std::size_t>(std::max(settings.frameSize / 2, 0))}));
    const detection::FrameSpectrum spectrum(BoundedMagnitudes{magnitudes, bound}, floor.data(),
                                            end);
    BasicPeakTable<Bounded<double>> table;
    try {
        return detection::Detect(spectrum, settings, table, pitch, harmAmp);
    } catch (const Undecided&) {
        return std::nullopt;
    }
}

}  // namespace analysis
