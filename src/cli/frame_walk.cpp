#include "cli/frame_walk.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace cli {

namespace {

// Enough frames per thread and chunk that starting the threads costs little
// beside the transforms, few enough that the readings of a chunk stay small.
constexpr std::int64_t kFramesPerThreadAndChunk = 256;

constexpr std::int32_t kFreqRestingPosition = 100;

void ScrollTo(TFormMain& form, std::int32_t offset) {
    form.position = offset;
    form.PlayScrollBar.setPosition(offset);
}

void AnalyseSlice(FrameAnalyser& analyser, const FrameAnalysisSettings& settings,
                  std::span<const std::uint8_t> sound, const FrameSchedule& schedule,
                  std::int64_t firstFrame, std::span<FrameReading> readings) {
    for (std::size_t i = 0; i < readings.size(); ++i) {
        readings[i] = analyser.analyse(settings, sound,
                                       schedule.offset(firstFrame + static_cast<std::int64_t>(i)));
    }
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
    form.ResetKeyColours();
    if (form.ApplyDetection(reading.outcome)) {
        form.LbfftValue.setCaption(std::to_string(form.pitch));
        form.LightNearestKey();
    } else {
        form.LbfftValue.setCaption("");
        form.freq.setPosition(kFreqRestingPosition);
    }
}

void WalkFramesInParallel(TFormMain& form, const FrameSchedule& schedule, int threads,
                          const FrameVisitor& visit) {
    const FrameAnalysisSettings settings = CaptureAnalysisSettings(form);
    const std::span<const std::uint8_t> sound = form.soundBytes();
    const std::int64_t threadCount =
        std::clamp<std::int64_t>(threads, 1, std::max<std::int64_t>(schedule.count, 1));
    std::vector<FrameAnalyser> analysers(static_cast<std::size_t>(threadCount),
                                         FrameAnalyser(form.spectrum));
    const std::int64_t chunkFrames = threadCount * kFramesPerThreadAndChunk;
    std::vector<FrameReading> readings(
        static_cast<std::size_t>(std::min(chunkFrames, schedule.count)));

    for (std::int64_t first = 0; first < schedule.count; first += chunkFrames) {
        const std::int64_t frames = std::min(chunkFrames, schedule.count - first);
        auto sliceStart = [&](std::int64_t thread) { return frames * thread / threadCount; };
        auto runSlice = [&](std::int64_t thread) {
            const std::int64_t begin = sliceStart(thread);
            const std::int64_t end = sliceStart(thread + 1);
            AnalyseSlice(analysers[static_cast<std::size_t>(thread)], settings, sound, schedule,
                         first + begin,
                         std::span(readings).subspan(static_cast<std::size_t>(begin),
                                                     static_cast<std::size_t>(end - begin)));
        };
        {
            std::vector<std::jthread> workers;
            for (std::int64_t thread = 1; thread < threadCount; ++thread) {
                workers.emplace_back(runSlice, thread);
            }
            runSlice(0);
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
