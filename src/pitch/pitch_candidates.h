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
// each threshold picks the first dip below it, and every dip collects the
// probability of the thresholds that pick it. Here the thresholds apply to
// the depths above the deepest dip, so that noise, which lifts every dip,
// does not change which one is chosen; how deep the deepest dip is gives the
// probability that the frame is voiced at all, shared out over the dips.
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
        double between = 0.0;  // the lag between the samples
        bool refined = false;  // measured finer than by the parabola
    };

    void KeepDeepestOfRipples();
    void RefineDeepDips(const DifferenceFunction& difference);
    void FitBroadDip(const DifferenceFunction& difference, Dip& dip) const;
    // The probability that the frame has a period, from its deepest dip.
    double Voicing(double deepest) const;

    FrameLayout layout_;
    std::vector<double> choicePrior_;
    std::vector<double> voicingPrior_;
    std::vector<Dip> dips_;
    std::vector<Dip> kept_;
};

}  // namespace pitch
