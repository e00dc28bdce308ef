#pragma once

#include <span>
#include <vector>

#include "pitch/pitch_candidates.h"

namespace pitch {

// The hidden Markov model of probabilistic YIN over the candidates of each
// frame: a frame is either unvoiced or at one of its candidates. The pitch
// moves from frame to frame with a probability that falls off with the
// interval and stays above a small floor, so a real leap stays possible.
struct PathModel {
    // The interval in cents beyond which only the floor is left.
    double widestStepCents = 0.0;
    double jumpFloor = 0.0;
    // The probability of going from voiced to unvoiced or back.
    double switchProbability = 0.0;
    // How much an unvoiced frame counts against a voiced one of equal probability.
    double unvoicedWeight = 0.0;
};

// The model for frames `hopSeconds` apart.
PathModel ModelFor(double hopSeconds);

// Viterbi's search through the frames of a sound, one frame at a time. State 0
// of a frame is unvoiced, state k its k-th candidate.
class PathSearch {
  public:
    explicit PathSearch(const PathModel& model);

    // Adds the next frame; `from` gets, for each of its states, the state of
    // the frame before on the likeliest path to it (0 for the first frame).
    void Step(std::span<const Candidate> candidates, std::vector<int>& from);

    // The state of the last frame added that ends the likeliest path.
    int BestLast() const;

    void Reset();

  private:
    double Transition(double fromHz, double toHz) const;

    PathModel model_;
    bool started_ = false;
    std::vector<double> hz_;
    std::vector<double> scores_;
    std::vector<double> nextHz_;
    std::vector<double> nextScores_;
};

}  // namespace pitch
