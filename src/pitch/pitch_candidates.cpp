#include "pitch/pitch_candidates.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

namespace pitch {

namespace {

// Thresholds 0.01, 0.02, ... 1.00, weighted by the beta distribution with
// mean 0.15 (α = 2, β = 34 / 3), the middle one of the paper's three.
constexpr int kThresholds = 100;
constexpr double kBetaAlpha = 2.0;
constexpr double kBetaBeta = 34.0 / 3.0;
// The share of a threshold's weight the deepest dip gets when no dip is below it.
constexpr double kDeepestDipShare = 0.01;
// Candidates less likely than this, which a path seldom takes, make do with
// the parabola between samples.
constexpr double kLeastRefined = 0.02;

double Threshold(int index) {
    return (index + 1.0) / kThresholds;
}

std::vector<double> ThresholdPrior() {
    std::vector<double> prior(kThresholds);
    for (int i = 0; i < kThresholds; ++i) {
        const double s = Threshold(i) - 0.5 / kThresholds;
        prior[static_cast<std::size_t>(i)] =
            std::pow(s, kBetaAlpha - 1.0) * std::pow(1.0 - s, kBetaBeta - 1.0);
    }
    const double total = std::accumulate(prior.begin(), prior.end(), 0.0);
    for (double& weight : prior) {
        weight /= total;
    }
    return prior;
}

}  // namespace

CandidatePicker::CandidatePicker(const FrameLayout& layout)
    : layout_(layout), thresholdPrior_(ThresholdPrior()) {}

void CandidatePicker::Pick(const DifferenceFunction& difference,
                           std::vector<Candidate>& candidates) {
    const std::span<const double> normalised = difference.Normalised();
    const auto at = [normalised](int i) { return normalised[static_cast<std::size_t>(i)]; };

    dips_.clear();
    for (int lag = layout_.shortestLag; lag <= layout_.longestLag; ++lag) {
        if (at(lag) < at(lag - 1) && at(lag) <= at(lag + 1)) {
            dips_.push_back({lag, at(lag)});
        }
    }
    candidates.clear();
    if (dips_.empty()) {
        return;
    }

    // Walking the dips in order of lag, a dip is the first one below every
    // threshold above its depth and not above the depth of every dip before it.
    std::vector<double> probabilities(dips_.size(), 0.0);
    double lowestBefore = 2.0;
    for (std::size_t d = 0; d < dips_.size(); ++d) {
        const double depth = dips_[d].depth;
        if (depth >= lowestBefore) {
            continue;
        }
        for (int i = 0; i < kThresholds; ++i) {
            const double threshold = Threshold(i);
            if (threshold > depth && threshold <= lowestBefore) {
                probabilities[d] += thresholdPrior_[static_cast<std::size_t>(i)];
            }
        }
        lowestBefore = depth;
    }
    const auto deepest = std::min_element(
        dips_.begin(), dips_.end(), [](const Dip& a, const Dip& b) { return a.depth < b.depth; });
    for (int i = 0; i < kThresholds && Threshold(i) <= deepest->depth; ++i) {
        probabilities[static_cast<std::size_t>(deepest - dips_.begin())] +=
            kDeepestDipShare * thresholdPrior_[static_cast<std::size_t>(i)];
    }

    for (std::size_t d = 0; d < dips_.size(); ++d) {
        if (probabilities[d] > 0.0) {
            candidates.push_back({layout_.sampleRate / difference.DipBetweenSamples(dips_[d].lag),
                                  probabilities[d]});
        }
    }
}

}  // namespace pitch
