#include "pitch/whole_sound.h"

#include <cstddef>

#include "pitch/frame_detector.h"
#include "pitch/path_search.h"

namespace pitch {

std::vector<PitchReading> ReadWholeSound(std::span<const float> samples,
                                         const PitchSettings& settings, const FrameGrid& grid) {
    const auto count = static_cast<std::size_t>(grid.count);
    FrameDetector detector(LayoutFor(settings));
    PathSearch search(ModelFor(static_cast<double>(grid.hop) / settings.sampleRate));
    std::vector<std::vector<Candidate>> candidates(count);
    std::vector<std::vector<int>> from(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::int64_t centre = grid.firstCentre + static_cast<std::int64_t>(i) * grid.hop;
        detector.Read(samples, centre, candidates[i]);
        search.Step(candidates[i], from[i]);
    }

    std::vector<PitchReading> readings(count);
    int state = count == 0 ? 0 : search.BestLast();
    for (std::size_t i = count; i-- > 0;) {
        const std::int64_t centre = grid.firstCentre + static_cast<std::int64_t>(i) * grid.hop;
        readings[i] = ReadingAt(centre, candidates[i], state);
        state = from[i][static_cast<std::size_t>(state)];
    }
    return readings;
}

}  // namespace pitch
