/*
 * Runs an overview on a worker thread that computes the envelope and the precise contour once,
 * then reads the window's contour pass by pass with one analyser per thread. Each pass merges its
 * points into a fresh copy of the data and swaps it in under latestMutex_, so readers hold
 * snapshots that no later pass changes. The atomics carry progress and the stop request across
 * threads. Start, Stop and Wait touch worker_ without a lock, so they belong on one controlling
 * thread.
 */
#include "overview/overview_computation.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "common/harmonic_count.h"
#include "frames/parallel_readings.h"
#include "overview/envelope.h"
#include "overview/precise_contour.h"

namespace overview {

namespace {

// Behind the GUI thread and the sound thread in the scheduler's eyes, so that
// a busy machine still plays, records and redraws on time. The threads this
// one starts inherit it.
constexpr int kWorkerNiceness = 10;

void YieldToTheWindow() {
    // On Linux a thread id here renices that one thread, not the whole process.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNiceness);
}

ContourPoint PointOf(std::int32_t offset, const frames::FrameReading& reading) {
    ContourPoint point;
    point.offset = offset;
    if (analysis::FoundPitch(reading.outcome)) {
        point.pitch = reading.pitch;
    }
    if (reading.outcome == analysis::DetectOutcome::Harmonics) {
        for (int h = 1; h <= common::kHarmonicCount; ++h) {
            // harmAmp is read from index 1 and levels filled from 0; the clamp comes before the
            // narrowing to a byte.
            point.levels[static_cast<std::size_t>(h - 1)] =
                static_cast<std::uint8_t>(std::clamp(reading.harmAmp[h], 0, 100));
        }
    }
    return point;
}

}  // namespace

OverviewComputation::OverviewComputation(int threads, std::function<void()> published)
    : threads_(std::max(threads, 1)), published_(std::move(published)) {}

OverviewComputation::~OverviewComputation() {
    // A std::thread that is still joinable when destroyed terminates the program.
    Stop();
}

void OverviewComputation::Start(OverviewInput input, int columns) {
    Stop();
    const ContourPlan plan = PlanContour(input.LastFrame(), columns, input.FrameSize());
    std::int64_t total = 0;
    for (int pass = 0; pass < plan.Passes(); ++pass) {
        total += plan.FramesOfPass(pass, input.LastFrame());
    }
    // Stop() left the flag set; it must be cleared before the worker starts, or Run would publish
    // nothing.
    stop_ = false;
    done_ = 0;
    total_ = total;
    // Set here rather than in the worker, so that Running() cannot read false before the worker
    // has got going.
    running_ = true;
    ++generation_;
    {
        const std::lock_guard lock(latestMutex_);
        latest_.reset();
    }
    worker_ = std::thread([this, input = std::move(input), plan, columns] {
        YieldToTheWindow();
        Run(input, plan, columns);
        running_ = false;
    });
}

void OverviewComputation::Stop() {
    stop_ = true;
    Wait();
}

void OverviewComputation::Wait() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

std::shared_ptr<const OverviewData> OverviewComputation::Latest() const {
    const std::lock_guard lock(latestMutex_);
    return latest_;
}

void OverviewComputation::Publish(std::shared_ptr<const OverviewData> data) {
    {
        const std::lock_guard lock(latestMutex_);
        latest_ = std::move(data);
    }
    // Called after the lock is released, so the callback may call Latest(). It must not call
    // Start, Stop or Wait, which would have the worker join itself.
    if (published_) {
        published_();
    }
}

void OverviewComputation::Run(const OverviewInput& input, const ContourPlan& plan, int columns) {
    const std::span<const std::uint8_t> sound = input.Sound();

    auto data = std::make_shared<OverviewData>();
    data->dataLen = input.dataLen;
    data->blockAlign = input.blockAlign;
    data->sampleRate = input.sampleRate;
    data->frameSize = input.FrameSize();
    data->envelope =
        ComputeEnvelope(sound, input.settings.channels, input.settings.bits, columns, stop_);
    if (!stop_) {
        data->precise = ComputePreciseContour(input, columns);
    }

    std::vector<frames::FrameAnalyser> analysers(static_cast<std::size_t>(threads_),
                                                 frames::FrameAnalyser(input.spectrum));
    std::vector<frames::FrameReading> readings;
    for (int pass = 0; pass < plan.Passes() && !stop_; ++pass) {
        readings.assign(static_cast<std::size_t>(plan.FramesOfPass(pass, input.LastFrame())), {});
        const auto offsetOf = [&](std::int64_t index) {
            // Fits 32 bits: a frame up to LastFrame() starts within dataLen, itself a 32-bit byte
            // count.
            return static_cast<std::int32_t>(plan.FrameOfPass(pass, index) * input.blockAlign);
        };
        frames::ReadFramesInParallel(analysers, input.settings, sound, offsetOf, readings, &stop_,
                                     &done_);
        // A stopped pass may have gaps in its readings, so it is dropped whole.
        if (stop_) {
            break;
        }
        std::vector<ContourPoint> fresh;
        fresh.reserve(readings.size());
        for (std::size_t i = 0; i < readings.size(); ++i) {
            fresh.push_back(PointOf(offsetOf(static_cast<std::int64_t>(i)), readings[i]));
        }
        auto next = std::make_shared<OverviewData>(*data);
        next->points.clear();
        next->points.reserve(data->points.size() + fresh.size());
        // Both ranges are already sorted by offset, so one linear merge keeps the points sorted:
        // 0, 64 and 32, 96 become 0, 32, 64, 96.
        std::merge(
            data->points.begin(), data->points.end(), fresh.begin(), fresh.end(),
            std::back_inserter(next->points),
            [](const ContourPoint& a, const ContourPoint& b) { return a.offset < b.offset; });
        next->hopFrames = plan.HopOfPass(pass);
        next->complete = pass + 1 == plan.Passes();
        data = next;
        Publish(data);
    }
}

}  // namespace overview
