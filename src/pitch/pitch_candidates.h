#pragma once

#include <span>
#include <vector>

#include "pitch/difference_function.h"
#include "pitch/frame_layout.h"

namespace pitch {

// One fundamental a frame may have, with the probability that it is the one.
struct Candidate {
    double hz = 0.0;
    double probability = 0.0;
};

// Probabilistic YIN's candidates (Mauch and Dixon, 2014): YIN's threshold on
// the normalised difference is not fixed but drawn from a beta distribution;
// each threshold picks the first dip below it, or with a small probability
// the deepest dip when none is below, and every dip collects the probability
// of the thresholds that pick it.
class CandidatePicker {
  public:
    explicit CandidatePicker(const FrameLayout& layout);

    // Replaces `candidates` with those of the frame whose difference function
    // is `difference`; their probabilities add up to at most 1.
    void Pick(const DifferenceFunction& difference, std::vector<Candidate>& candidates);

  private:
    struct Dip {
        int lag = 0;
        double depth = 0.0;
    };

    FrameLayout layout_;
    std::vector<double> thresholdPrior_;
    std::vector<Dip> dips_;
};

}  // namespace pitch
