#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "overview/contour_plan.h"
#include "overview/overview_data.h"
#include "overview/overview_input.h"

namespace overview {

// How far a computation has come, in frames read of all its passes.
struct Progress {
    std::int64_t done = 0;
    std::int64_t total = 0;
};

// Computes overviews on threads of its own: the envelope, then the contour
// pass by pass, each pass published as it ends. One computation runs at a
// time; starting another, or stopping, ends the one running first.
class OverviewComputation {
  public:
    // `published` is called on a computing thread after each pass.
    OverviewComputation(int threads, std::function<void()> published);
    ~OverviewComputation();
    OverviewComputation(const OverviewComputation&) = delete;
    OverviewComputation& operator=(const OverviewComputation&) = delete;

    // The overview of `input` drawn over `columns` pixel columns.
    void Start(OverviewInput input, int columns);
    // Ends the running computation and waits for its threads, which then
    // no longer read the sound.
    void Stop();
    // Waits until the running computation has published its last pass.
    void Wait();

    bool Running() const { return running_.load(); }
    overview::Progress Progress() const { return {done_.load(), total_.load()}; }
    // What the last pass published; null before the first.
    std::shared_ptr<const OverviewData> Latest() const;
    // The number of computations started so far.
    std::uint64_t Generation() const { return generation_.load(); }

  private:
    void Run(const OverviewInput& input, const ContourPlan& plan, int columns);
    void Publish(std::shared_ptr<const OverviewData> data);

    int threads_;
    std::function<void()> published_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{false};
    std::atomic<std::int64_t> done_{0};
    std::atomic<std::int64_t> total_{0};
    std::atomic<std::uint64_t> generation_{0};
    mutable std::mutex latestMutex_;
    std::shared_ptr<const OverviewData> latest_;
};

}  // namespace overview
