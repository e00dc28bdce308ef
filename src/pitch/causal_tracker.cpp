/*
 * Turns blocks of samples into pitch readings, one frame behind the newest frame read. Feed
 * appends to a buffer, runs the detector and one step of the path search on each frame that has
 * fully arrived, and follows that step's back pointer to settle the frame before. Buffer, frame
 * counter and search carry over between calls, so the block size does not change which frames are
 * read.
 */
#include "pitch/causal_tracker.h"

#include <cstddef>
#include <utility>

#include "pitch/frame_detector.h"
#include "pitch/path_search.h"

namespace pitch {

struct CausalTracker::State {
    explicit State(const PitchSettings& settings)
        : hop(settings.hop),
          detector(LayoutFor(settings)),
          search(ModelFor(static_cast<double>(settings.hop) / settings.sampleRate)) {}

    // The sample one past the last the frame centred on `centre` reads.
    std::int64_t FrameEnd(std::int64_t centre) const {
        const FrameLayout& layout = detector.Layout();
        return centre - layout.Lead() + layout.length;
    }

    std::int64_t hop;
    FrameDetector detector;
    PathSearch search;
    // The samples from `firstKept` on; older ones no frame still needs.
    std::vector<float> kept;
    std::int64_t firstKept = 0;
    std::int64_t nextFrame = 0;
    std::vector<Candidate> pending;
    std::vector<Candidate> latest;
    // Filled by each search step: for a state of the newest frame, the state of the frame before
    // that leads to it.
    std::vector<int> from;
};

CausalTracker::CausalTracker(const PitchSettings& settings)
    : state_(std::make_unique<State>(settings)) {}

CausalTracker::~CausalTracker() = default;
CausalTracker::CausalTracker(CausalTracker&&) noexcept = default;
CausalTracker& CausalTracker::operator=(CausalTracker&&) noexcept = default;

// The candidate lists may keep old contents: frame 0 gives no reading, and by frame 1 both lists
// have been refilled.
void CausalTracker::Reset() {
    state_->kept.clear();
    state_->firstKept = 0;
    state_->nextFrame = 0;
    state_->search.Reset();
}

// Frame 0 is centred on sample 0 and settled once frame 1 is read. With hop 256, lead 1000 and
// length 2000 that takes 256 - 1000 + 2000 = 1256 samples.
std::int64_t CausalTracker::Latency() const {
    return state_->FrameEnd(state_->hop);
}

void CausalTracker::Feed(std::span<const float> block, std::vector<PitchReading>& readings) {
    State& state = *state_;
    state.kept.insert(state.kept.end(), block.begin(), block.end());
    const std::int64_t arrived = state.firstKept + static_cast<std::int64_t>(state.kept.size());
    while (state.FrameEnd(state.nextFrame * state.hop) <= arrived) {
        const std::int64_t centre = state.nextFrame * state.hop;
        const std::span<const float> kept(state.kept);
        // The detector counts samples from the start of what it is given.
        std::swap(state.pending, state.latest);
        state.detector.Read(kept, centre - state.firstKept, state.latest);
        state.search.Step(state.latest, state.from);
        if (state.nextFrame > 0) {
            const int before = state.from[static_cast<std::size_t>(state.search.BestLast())];
            readings.push_back(ReadingAt(centre - state.hop, state.pending, before));
        }
        ++state.nextFrame;
    }
    // Keep what the next frame reads from its first sample on.
    const FrameLayout& layout = state.detector.Layout();
    const std::int64_t needed = state.nextFrame * state.hop - layout.Lead();
    // Early on needed is negative and nothing goes. Where it lies beyond the samples held, all of
    // them go and later calls drop the rest.
    if (needed > state.firstKept) {
        const auto drop = static_cast<std::ptrdiff_t>(std::min<std::int64_t>(
            needed - state.firstKept, static_cast<std::int64_t>(state.kept.size())));
        state.kept.erase(state.kept.begin(), state.kept.begin() + drop);
        state.firstKept += drop;
    }
}

}  // namespace pitch
