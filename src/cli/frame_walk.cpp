#include "cli/frame_walk.h"

#include <algorithm>
#include <vector>

#include "frames/parallel_readings.h"

namespace cli {

namespace {

// Enough frames per chunk that starting the threads costs little beside the
// transforms, few enough that the readings of a chunk stay small (under 400 kB).
constexpr std::int64_t kFramesPerChunk = 4096;

void ScrollTo(TFormMain& form, std::int32_t offset) {
    form.position = offset;
    form.PlayScrollBar.setPosition(offset);
}

}  // namespace

void WalkFramesOneByOne(TFormMain& form, const FrameSchedule& schedule, const FrameVisitor& visit) {
    for (std::int64_t frame = 0; frame < schedule.count; ++frame) {
        const std::int32_t offset = schedule.offset(frame);
        ScrollTo(form, offset);
        form.RefreshFrame();
        visit(offset);
    }
}

void ApplyFrameReading(TFormMain& form, const frames::FrameReading& reading) {
    // Only a detection that found a fundamental writes `pitch`, and only one
    // that derived harmonics writes the levels; the others leave both as the
    // frame before left them.
    if (reading.outcome == analysis::DetectOutcome::PitchOnly ||
        reading.outcome == analysis::DetectOutcome::Harmonics) {
        form.pitch = reading.pitch;
    }
    if (reading.outcome == analysis::DetectOutcome::Harmonics) {
        form.harmAmp = reading.harmAmp;
    }
    form.ShowDetection(reading.outcome, TFormMain::RefreshKind::Full);
}

void WalkFramesInParallel(TFormMain& form, const FrameSchedule& schedule, int threads,
                          const FrameVisitor& visit) {
    const frames::FrameAnalysisSettings settings = frames::CaptureAnalysisSettings(form);
    const std::span<const std::uint8_t> sound = form.soundBytes();
    const std::int64_t chunkFrames = std::min(kFramesPerChunk, schedule.count);
    std::vector<frames::FrameAnalyser> analysers(static_cast<std::size_t>(std::max(threads, 1)),
                                                 frames::FrameAnalyser(form.spectrum));
    std::vector<frames::FrameReading> readings(static_cast<std::size_t>(chunkFrames));

    for (std::int64_t first = 0; first < schedule.count; first += chunkFrames) {
        const std::int64_t count = std::min(chunkFrames, schedule.count - first);
        const std::span<frames::FrameReading> chunk(readings.data(),
                                                    static_cast<std::size_t>(count));
        frames::ReadFramesInParallel(
            analysers, settings, sound, [&](std::int64_t i) { return schedule.offset(first + i); },
            chunk);
        for (std::int64_t i = 0; i < count; ++i) {
            const std::int32_t offset = schedule.offset(first + i);
            ScrollTo(form, offset);
            ApplyFrameReading(form, readings[static_cast<std::size_t>(i)]);
            visit(offset);
        }
    }
}

}  // namespace cli
