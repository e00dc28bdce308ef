#include "overview/precise_contour.h"

#include <algorithm>

#include "pitch/whole_sound.h"
#include "wavfile/mono_samples.h"

namespace overview {

namespace {

// The closest the readings stand, in samples, and how many a column gets at
// most: more would cost time and show nothing.
constexpr std::int64_t kLeastHop = 256;
constexpr std::int64_t kReadingsPerColumn = 4;

}  // namespace

std::vector<pitch::PitchReading> ComputePreciseContour(const OverviewInput& input, int columns) {
    const std::vector<float> samples =
        wavfile::MonoSamples(input.Sound(), input.settings.channels, input.settings.bits);
    const auto count = static_cast<std::int64_t>(samples.size());
    const std::int64_t hop =
        std::max(kLeastHop, count / (kReadingsPerColumn * std::max(columns, 1)));
    const pitch::PitchSettings settings{static_cast<double>(input.sampleRate)};
    if (count == 0 || pitch::CheckSettings(settings) != pitch::SettingsFault::Usable) {
        return {};
    }
    return pitch::ReadWholeSound(samples, settings, pitch::GridOver(count, hop));
}

}  // namespace overview
