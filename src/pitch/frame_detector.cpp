/*
 * Turns a stretch of samples into pitch candidates, and the state later chosen among them into a
 * reading. Read cuts the frame into a reused buffer, computes the difference function from it and
 * hands that to the picker, in this order because each step works on what the one before left.
 */
#include "pitch/frame_detector.h"

#include <algorithm>
#include <cstddef>

namespace pitch {

void CutFrame(std::span<const float> samples, std::int64_t start, std::span<float> into) {
    const auto size = static_cast<std::int64_t>(samples.size());
    const auto length = static_cast<std::int64_t>(into.size());
    const std::int64_t first = std::clamp<std::int64_t>(start, 0, size);
    const std::int64_t last = std::clamp<std::int64_t>(start + length, 0, size);
    std::fill(into.begin(), into.end(), 0.0F);
    // A start of −3 with 10 places copies samples 0 ... 6 to places 3 ... 9; a frame wholly
    // outside stays silent.
    if (first < last) {
        std::copy(samples.begin() + first, samples.begin() + last, into.begin() + (first - start));
    }
}

FrameDetector::FrameDetector(const FrameLayout& layout)
    : layout_(layout),
      frame_(static_cast<std::size_t>(layout.length)),
      difference_(layout),
      picker_(layout) {}

void FrameDetector::Read(std::span<const float> samples, std::int64_t centre,
                         std::vector<Candidate>& candidates) {
    CutFrame(samples, centre - layout_.Lead(), frame_);
    difference_.Compute(frame_);
    picker_.Pick(difference_, candidates);
}

PitchReading ReadingAt(std::int64_t centre, std::span<const Candidate> candidates, int state) {
    PitchReading reading;
    reading.centre = centre;
    for (const Candidate& candidate : candidates) {
        reading.confidence += candidate.probability;
    }
    reading.confidence = std::clamp(reading.confidence, 0.0, 1.0);
    // State 0 keeps the default hz, and the confidence is summed whatever the state.
    if (state > 0) {
        reading.hz = candidates[static_cast<std::size_t>(state - 1)].hz;
    }
    return reading;
}

}  // namespace pitch
