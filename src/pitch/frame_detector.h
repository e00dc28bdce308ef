#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pitch/difference_function.h"
#include "pitch/frame_layout.h"
#include "pitch/pitch_candidates.h"
#include "pitch/pitch_reading.h"

namespace pitch {

// Copies samples start ... start + into.size() − 1 of `samples` into `into`,
// with silence for those outside.
void CutFrame(std::span<const float> samples, std::int64_t start, std::span<float> into);

// The candidates of one frame at a time, on buffers of its own.
class FrameDetector {
  public:
    explicit FrameDetector(const FrameLayout& layout);

    const FrameLayout& Layout() const { return layout_; }

    // The candidates of the frame centred on sample `centre` of `samples`.
    void Read(std::span<const float> samples, std::int64_t centre,
              std::vector<Candidate>& candidates);

  private:
    FrameLayout layout_;
    std::vector<float> frame_;
    DifferenceFunction difference_;
    CandidatePicker picker_;
};

// The reading of a frame centred on `centre` whose likeliest path goes
// through `state` (0 unvoiced, k the k-th of `candidates`).
PitchReading ReadingAt(std::int64_t centre, std::span<const Candidate> candidates, int state);

}  // namespace pitch
