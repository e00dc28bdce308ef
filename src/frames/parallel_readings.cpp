/*
 * Shares the frames of a run among threads through one atomic counter. Each thread claims up to
 * sixteen frame numbers at a time, reads them with its own analyser and writes each result to the
 * slot of that number, so the results need no lock.
 */
#include "frames/parallel_readings.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace frames {

namespace {

// Small enough that a thread the system holds back for a while does not keep
// the others waiting at the end of the run, and that a stop is seen soon.
constexpr std::int64_t kFramesPerClaim = 16;

}  // namespace

std::int64_t ThreadsFor(std::int64_t frames, std::int64_t requested) {
    // Rounds up: 33 frames make 3 claims, so 8 requested threads become 3. With no frames the
    // upper bound is raised to 1, as clamp needs bounds in order.
    const std::int64_t claims = (frames + kFramesPerClaim - 1) / kFramesPerClaim;
    return std::clamp<std::int64_t>(requested, 1, std::max<std::int64_t>(claims, 1));
}

void ReadFramesInParallel(std::span<FrameAnalyser> analysers, const FrameAnalysisSettings& settings,
                          std::span<const std::uint8_t> sound, const OffsetOf& offsetOf,
                          std::span<FrameReading> readings, const std::atomic<bool>* stop,
                          std::atomic<std::int64_t>* done) {
    const auto frames = static_cast<std::int64_t>(readings.size());
    const auto stopped = [stop] {
        return stop != nullptr && stop->load(std::memory_order_relaxed);
    };
    std::atomic<std::int64_t> nextClaim{0};
    auto readClaims = [&](FrameAnalyser& analyser) {
        // The counter runs past the end of the run, since each thread that is not stopped leaves
        // on a claim that begins there.
        for (std::int64_t begin = nextClaim.fetch_add(kFramesPerClaim); begin < frames;
             begin = nextClaim.fetch_add(kFramesPerClaim)) {
            const std::int64_t end = std::min(begin + kFramesPerClaim, frames);
            for (std::int64_t i = begin; i < end; ++i) {
                if (stopped()) {
                    return;
                }
                readings[static_cast<std::size_t>(i)] =
                    analyser.Analyse(settings, sound, offsetOf(i));
                if (done != nullptr) {
                    done->fetch_add(1, std::memory_order_relaxed);
                }
            }
        }
    };
    const auto threads =
        static_cast<std::size_t>(ThreadsFor(frames, static_cast<std::int64_t>(analysers.size())));
    // Declared after the counter and the lambda, so the workers are joined before either is
    // destroyed. That join also makes their readings visible to the caller.
    std::vector<std::jthread> workers;
    for (std::size_t thread = 1; thread < threads; ++thread) {
        workers.emplace_back(readClaims, std::ref(analysers[thread]));
    }
    // The calling thread uses the first analyser, so there must be at least one even for an empty
    // run.
    readClaims(analysers.front());
}

}  // namespace frames
