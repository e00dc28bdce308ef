#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>

#include "frames/frame_analyser.h"

namespace frames {

// The byte offset of frame `index` of a run.
using OffsetOf = std::function<std::int32_t(std::int64_t index)>;

// How many threads ReadFramesInParallel puts on a run of `frames` frames when
// `requested` are asked for: at least one, and no more than it has small runs
// of frames to share out. That many analysers are all a run needs.
std::int64_t ThreadsFor(std::int64_t frames, std::int64_t requested);

// Reads frames 0 ... readings.size() - 1 of a run, frame i at offsetOf(i),
// into readings[i], with one analyser per thread; the calling thread is one
// of them. Threads take frames in small runs as they become free. Once `stop`
// is set the threads finish the frame they are on and return, leaving the
// remaining readings as they were; `done`, when given, counts the frames read.
void ReadFramesInParallel(std::span<FrameAnalyser> analysers, const FrameAnalysisSettings& settings,
                          std::span<const std::uint8_t> sound, const OffsetOf& offsetOf,
                          std::span<FrameReading> readings, const std::atomic<bool>* stop = nullptr,
                          std::atomic<std::int64_t>* done = nullptr);

}  // namespace frames
