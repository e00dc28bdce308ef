/*
 * Takes the workspace through the frames of a schedule and calls the visitor after each one. One
 * walk lets the workspace analyse every frame itself; the other has threads analyse a chunk of
 * frames ahead, then feeds the readings to the workspace in frame order. In both, the visitor runs
 * on the calling thread.
 */
#include "cli/frame_walk.h"

#include <algorithm>
#include <vector>

#include "frames/parallel_readings.h"

using workspace::TFormMain;

namespace cli {

namespace {

// Enough frames per chunk that starting the threads costs little beside the
// transforms, few enough that the readings of a chunk stay small (under 400 kB).
constexpr std::int64_t kFramesPerChunk = 4096;

}  // namespace

void WalkFramesOneByOne(TFormMain& form, const FrameSchedule& schedule, const FrameVisitor& visit) {
    for (std::int64_t frame = 0; frame < schedule.count; ++frame) {
        const std::int32_t offset = schedule.Offset(frame);
        form.ShowFrameAt(offset);
        form.RefreshFrame();
        visit(offset);
    }
}

void WalkFramesInParallel(TFormMain& form, const FrameSchedule& schedule, int threads,
                          const FrameVisitor& visit) {
    // Settings and sound are taken once for the whole walk, so the visitor must not change either.
    const workspace::AnalysisSettings inForce = form.SettingsInForce();
    const std::span<const std::uint8_t> sound = form.SoundBytes();
    // An empty schedule makes this 0, but then the loop below is never entered, so its step of 0
    // does no harm.
    const std::int64_t chunkFrames = std::min(kFramesPerChunk, schedule.count);
    std::vector<frames::FrameAnalyser> analysers(
        static_cast<std::size_t>(frames::ThreadsFor(chunkFrames, threads)),
        frames::FrameAnalyser(inForce.buffers));
    std::vector<frames::FrameReading> readings(static_cast<std::size_t>(chunkFrames));

    for (std::int64_t first = 0; first < schedule.count; first += chunkFrames) {
        // The last chunk may be short: 10000 frames are read as 4096, 4096 and 1808.
        const std::int64_t count = std::min(chunkFrames, schedule.count - first);
        const std::span<frames::FrameReading> chunk(readings.data(),
                                                    static_cast<std::size_t>(count));
        // The frame number passed in counts from the start of the chunk, hence the added first.
        frames::ReadFramesInParallel(
            analysers, inForce.frame, sound,
            [&](std::int64_t i) { return schedule.Offset(first + i); }, chunk);
        for (std::int64_t i = 0; i < count; ++i) {
            const std::int32_t offset = schedule.Offset(first + i);
            // Scrolling comes before the reading is shown, as in the walk above, and the visitor
            // comes last.
            form.ShowFrameAt(offset);
            const frames::FrameReading& reading = readings[static_cast<std::size_t>(i)];
            form.ShowReading(reading.outcome, reading.pitch, reading.harmAmp);
            visit(offset);
        }
    }
}

}  // namespace cli
