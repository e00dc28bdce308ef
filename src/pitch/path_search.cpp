/*
 * Finds the likeliest path through the candidates of successive frames, adding logarithms of
 * probabilities. Each Step scores the new frame's states from the scores kept of the frame before,
 * and reports where each state came from. Following those back from BestLast gives the whole path,
 * so the caller has to keep them for every frame.
 */
#include "pitch/path_search.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "tuning/cents.h"

namespace pitch {

namespace {

using tuning::kCentsPerOctave;
// The fastest the pitch is taken to glide (Mauch and Dixon's HMM, as librosa
// sets it), in octaves per second.
constexpr double kFastestGlide = 35.92;
constexpr double kLeastStepCents = 50.0;
constexpr double kJumpFloor = 1e-3;
constexpr double kSwitchProbability = 0.01;
constexpr double kUnvoicedWeight = 0.05;
// Keeps the logarithm of a probability of 0 finite.
constexpr double kLeastProbability = 1e-12;

double Log(double probability) {
    return std::log(std::max(probability, kLeastProbability));
}

}  // namespace

PathModel ModelFor(double hopSeconds) {
    // A hop of 10 ms allows about 431 cents; below roughly 1.2 ms the least step takes over, which
    // also keeps the divisor in Transition above 0.
    return PathModel{std::max(kLeastStepCents, kFastestGlide * kCentsPerOctave * hopSeconds),
                     kJumpFloor, kSwitchProbability, kUnvoicedWeight};
}

PathSearch::PathSearch(const PathModel& model) : model_(model) {}

void PathSearch::Reset() {
    started_ = false;
    hz_.clear();
    scores_.clear();
}

double PathSearch::Transition(double fromHz, double toHz) const {
    const double cents = std::abs(tuning::CentsBetween(toHz, fromHz));
    // Falls in a straight line from 1 at no interval to 0 at the widest step. With a widest step
    // of 400 cents, a move of 100 gives 0.75 and a probability of about 0.743; beyond 400 the
    // floor leaves 0.00099.
    const double near = std::max(0.0, 1.0 - cents / model_.widestStepCents);
    return Log((1.0 - model_.switchProbability) *
               ((1.0 - model_.jumpFloor) * near + model_.jumpFloor));
}

void PathSearch::Step(std::span<const Candidate> candidates, std::vector<int>& from) {
    const std::size_t states = candidates.size() + 1;
    // State 0 has no frequency; its NaN is never read, as Transition is called only between two
    // voiced states.
    nextHz_.assign(states, std::numeric_limits<double>::quiet_NaN());
    nextScores_.assign(states, 0.0);
    from.assign(states, 0);

    double voicedMass = 0.0;
    for (const Candidate& candidate : candidates) {
        voicedMass += candidate.probability;
    }
    // The probability the candidates leave over, weighted: a sum of 0.9 leaves 0.05 · 0.1 = 0.005,
    // and a frame without candidates scores 0.05.
    nextScores_[0] = Log(model_.unvoicedWeight * (1.0 - voicedMass));
    for (std::size_t k = 1; k < states; ++k) {
        nextHz_[k] = candidates[k - 1].hz;
        nextScores_[k] = Log(candidates[k - 1].probability);
    }

    if (started_) {
        const double stay = Log(1.0 - model_.switchProbability);
        const double change = Log(model_.switchProbability);
        for (std::size_t to = 0; to < states; ++to) {
            double best = -std::numeric_limits<double>::infinity();
            int bestFrom = 0;
            for (std::size_t previous = 0; previous < hz_.size(); ++previous) {
                const bool wasVoiced = previous != 0;
                const bool isVoiced = to != 0;
                double score = scores_[previous];
                if (wasVoiced && isVoiced) {
                    score += Transition(hz_[previous], nextHz_[to]);
                } else {
                    score += wasVoiced == isVoiced ? stay : change;
                }
                // On a tie the lower state stays, so unvoiced wins over an equal candidate.
                if (score > best) {
                    best = score;
                    bestFrom = static_cast<int>(previous);
                }
            }
            nextScores_[to] += best;
            from[to] = bestFrom;
        }
    }
    // Scores only compare with each other: keeping the best at 0 keeps them
    // from running off over a long sound.
    const double top = *std::max_element(nextScores_.begin(), nextScores_.end());
    for (double& score : nextScores_) {
        score -= top;
    }
    // Frequencies and scores change places together, since both are indexed by the same state in
    // the next Step.
    std::swap(hz_, nextHz_);
    std::swap(scores_, nextScores_);
    started_ = true;
}

int PathSearch::BestLast() const {
    return static_cast<int>(std::max_element(scores_.begin(), scores_.end()) - scores_.begin());
}

}  // namespace pitch
