/*
 * Reads a sound in two passes: forward over the frames, collecting each one's candidates and the
 * search's back pointers, then backward from the best last state to one reading per frame. The two
 * public readers share this and differ in where a frame's samples come from.
 */
#include "pitch/whole_sound.h"

#include <cstddef>
#include <functional>

#include "pitch/frame_detector.h"
#include "pitch/path_search.h"

namespace pitch {

namespace {

// The path through the frames of `grid`, each read by `read` from its index
// and centre.
std::vector<PitchReading> ReadPath(
    const PitchSettings& settings, const FrameGrid& grid,
    const std::function<void(FrameDetector&, std::int64_t index, std::int64_t centre,
                             std::vector<Candidate>&)>& read) {
    const auto count = static_cast<std::size_t>(grid.count);
    FrameDetector detector(LayoutFor(settings));
    // The model depends on the time between frames: a hop of 256 at 44100 Hz is about 5.8 ms.
    PathSearch search(ModelFor(static_cast<double>(grid.hop) / settings.sampleRate));
    std::vector<std::vector<Candidate>> candidates(count);
    std::vector<std::vector<int>> from(count);
    const auto centreOf = [&grid](std::size_t i) {
        return grid.firstCentre + static_cast<std::int64_t>(i) * grid.hop;
    };
    for (std::size_t i = 0; i < count; ++i) {
        read(detector, static_cast<std::int64_t>(i), centreOf(i), candidates[i]);
        // Steps must follow the order of the frames; from[i] then tells, for a state of frame i,
        // the state before it on the path.
        search.Step(candidates[i], from[i]);
    }

    std::vector<PitchReading> readings(count);
    // With no frames Step has not run, so there is no last state to ask for.
    int state = count == 0 ? 0 : search.BestLast();
    // Testing before the decrement keeps the unsigned index from wrapping: a count of 3 visits 2,
    // 1, 0.
    for (std::size_t i = count; i-- > 0;) {
        readings[i] = ReadingAt(centreOf(i), candidates[i], state);
        state = from[i][static_cast<std::size_t>(state)];
    }
    return readings;
}

}  // namespace

std::int64_t FrameLength(const PitchSettings& settings) {
    return LayoutFor(settings).length;
}

std::vector<PitchReading> ReadWholeSound(std::span<const float> samples,
                                         const PitchSettings& settings, const FrameGrid& grid) {
    return ReadPath(settings, grid,
                    [samples](FrameDetector& detector, std::int64_t, std::int64_t centre,
                              std::vector<Candidate>& candidates) {
                        detector.Read(samples, centre, candidates);
                    });
}

std::vector<PitchReading> ReadGatheredFrames(std::span<const float> frames,
                                             const PitchSettings& settings, const FrameGrid& grid) {
    const std::int64_t length = FrameLength(settings);
    const std::int64_t lead = LayoutFor(settings).Lead();
    return ReadPath(settings, grid,
                    [frames, length, lead](FrameDetector& detector, std::int64_t index,
                                           std::int64_t, std::vector<Candidate>& candidates) {
                        // With a length of 1000, frame 2 starts at sample 2000, so `frames` must
                        // hold at least count times length samples. The detector gets the centre
                        // within this slice, while the reading keeps the centre in the sound.
                        detector.Read(frames.subspan(static_cast<std::size_t>(index * length),
                                                     static_cast<std::size_t>(length)),
                                      lead, candidates);
                    });
}

}  // namespace pitch
