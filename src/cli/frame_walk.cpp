#include "cli/frame_walk.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace cli {

namespace {

// Enough frames per chunk that starting the threads costs little beside the
// transforms, few enough that the readings of a chunk stay small (under 400 kB).
constexpr std::int64_t kFramesPerChunk = 4096;
// Threads take frames in small runs as they become free, so that a thread the
// system holds back for a while does not keep the others waiting at the end of
// the chunk.
constexpr std::int64_t kFramesPerClaim = 16;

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

void ApplyFrameReading(TFormMain& form, const FrameReading& reading) {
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
    const FrameAnalysisSettings settings = CaptureAnalysisSettings(form);
    const std::span<const std::uint8_t> sound = form.soundBytes();
    const std::int64_t chunkFrames = std::min(kFramesPerChunk, schedule.count);
    const std::int64_t threadCount =
        std::clamp<std::int64_t>(threads, 1, (chunkFrames + kFramesPerClaim - 1) / kFramesPerClaim);
    std::vector<FrameAnalyser> analysers(static_cast<std::size_t>(threadCount),
                                         FrameAnalyser(form.spectrum));
    std::vector<FrameReading> readings(static_cast<std::size_t>(chunkFrames));

    for (std::int64_t first = 0; first < schedule.count; first += chunkFrames) {
        const std::int64_t frames = std::min(chunkFrames, schedule.count - first);
        std::atomic<std::int64_t> nextClaim{0};
        auto analyseClaims = [&](FrameAnalyser& analyser) {
            for (std::int64_t begin = nextClaim.fetch_add(kFramesPerClaim); begin < frames;
                 begin = nextClaim.fetch_add(kFramesPerClaim)) {
                const std::int64_t end = std::min(begin + kFramesPerClaim, frames);
                for (std::int64_t i = begin; i < end; ++i) {
                    readings[static_cast<std::size_t>(i)] =
                        analyser.analyse(settings, sound, schedule.offset(first + i));
                }
            }
        };
        {
            std::vector<std::jthread> workers;
            for (std::size_t thread = 1; thread < analysers.size(); ++thread) {
                workers.emplace_back(analyseClaims, std::ref(analysers[thread]));
            }
            analyseClaims(analysers.front());
        }
        for (std::int64_t i = 0; i < frames; ++i) {
            const std::int32_t offset = schedule.offset(first + i);
            ScrollTo(form, offset);
            ApplyFrameReading(form, readings[static_cast<std::size_t>(i)]);
            visit(offset);
        }
    }
}

}  // namespace cli
