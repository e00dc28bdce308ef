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

// The samples of the frames of `grid` one after the other, silence outside
// the sound: a long sound is converted only where it is read.
std::vector<float> GatheredFrames(const OverviewInput& input, const pitch::FrameGrid& grid,
                                  std::int64_t length) {
    const std::span<const std::uint8_t> sound = input.Sound();
    const std::int64_t frameBytes = std::max(input.blockAlign, 1);
    const std::int64_t sampleFrames = static_cast<std::int64_t>(sound.size()) / frameBytes;
    std::vector<float> gathered(static_cast<std::size_t>(grid.count * length), 0.0F);
    for (std::int64_t i = 0; i < grid.count; ++i) {
        const std::int64_t start = grid.firstCentre + i * grid.hop - length / 2;
        const std::int64_t first = std::clamp<std::int64_t>(start, 0, sampleFrames);
        const std::int64_t last = std::clamp<std::int64_t>(start + length, 0, sampleFrames);
        if (first >= last) {
            continue;
        }
        const std::vector<float> samples = wavfile::MonoSamples(
            sound.subspan(static_cast<std::size_t>(first * frameBytes),
                          static_cast<std::size_t>((last - first) * frameBytes)),
            input.settings.channels, input.settings.bits);
        std::copy(samples.begin(), samples.end(),
                  gathered.begin() + static_cast<std::ptrdiff_t>(i * length + first - start));
    }
    return gathered;
}

}  // namespace

std::vector<pitch::PitchReading> ComputePreciseContour(const OverviewInput& input, int columns) {
    const pitch::PitchSettings settings{static_cast<double>(input.sampleRate)};
    const std::int64_t count = input.SampleFrames();
    if (count == 0 || pitch::CheckSettings(settings) != pitch::SettingsFault::Usable) {
        return {};
    }
    const std::int64_t hop =
        std::max(kLeastHop, count / (kReadingsPerColumn * std::max(columns, 1)));
    const pitch::FrameGrid grid = pitch::GridOver(count, hop);
    const std::int64_t length = pitch::FrameLength(settings);
    if (hop >= length) {
        return pitch::ReadGatheredFrames(GatheredFrames(input, grid, length), settings, grid);
    }
    const std::vector<float> samples =
        wavfile::MonoSamples(input.Sound(), input.settings.channels, input.settings.bits);
    return pitch::ReadWholeSound(samples, settings, grid);
}

}  // namespace overview
