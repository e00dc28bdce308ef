#include "pitch/pitch_candidates.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

namespace pitch {

namespace {

// Thresholds 0.01, 0.02, ... 1.00. Which dip a frame's period is follows
// probabilistic YIN: the beta distribution with mean 0.15 (α = 2, β = 34 / 3),
// the middle one of the paper's three, over thresholds on the depths measured
// from the deepest dip up. Whether the frame has a period at all is the
// chance that a threshold from a wider beta distribution (α = 2, β = 5, mean
// 0.29) lies above the deepest dip: a tone in as much noise as itself dips to
// about 0.5, which that still takes for a period one time in nine, while the
// chance dips of white noise stay near 0.85.
constexpr int kThresholds = 100;
constexpr double kChoiceAlpha = 2.0;
constexpr double kChoiceBeta = 34.0 / 3.0;
constexpr double kVoicingAlpha = 2.0;
constexpr double kVoicingBeta = 5.0;
// Candidates less likely than this, which a path seldom takes, make do with
// the parabola between samples.
constexpr double kLeastRefined = 0.02;
constexpr double kRippleSpan = 0.03;

double Threshold(int index) {
    return (index + 1.0) / kThresholds;
}

std::vector<double> BetaOverThresholds(double alpha, double beta) {
    std::vector<double> prior(kThresholds);
    for (int i = 0; i < kThresholds; ++i) {
        const double s = Threshold(i) - 0.5 / kThresholds;
        prior[static_cast<std::size_t>(i)] =
            std::pow(s, alpha - 1.0) * std::pow(1.0 - s, beta - 1.0);
    }
    const double total = std::accumulate(prior.begin(), prior.end(), 0.0);
    for (double& weight : prior) {
        weight /= total;
    }
    return prior;
}

}  // namespace

CandidatePicker::CandidatePicker(const FrameLayout& layout)
    : layout_(layout),
      choicePrior_(BetaOverThresholds(kChoiceAlpha, kChoiceBeta)),
      voicingPrior_(BetaOverThresholds(kVoicingAlpha, kVoicingBeta)) {}

void CandidatePicker::KeepDeepestOfRipples() {
    // Noise breaks the broad dip of a tone with few harmonics into ripples;
    // of dips closer than a few per cent in lag only the deepest stands for
    // the period. The dips are in order of lag.
    kept_.clear();
    for (std::size_t d = 0; d < dips_.size(); ++d) {
        const double span = kRippleSpan * dips_[d].lag;
        bool deepest = true;
        for (std::size_t o = d; deepest && o-- > 0 && dips_[d].lag - dips_[o].lag <= span;) {
            deepest = dips_[o].depth >= dips_[d].depth;
        }
        for (std::size_t o = d + 1;
             deepest && o < dips_.size() && dips_[o].lag - dips_[d].lag <= span; ++o) {
            deepest = dips_[o].depth >= dips_[d].depth;
        }
        if (deepest) {
            kept_.push_back(dips_[d]);
        }
    }
    std::swap(dips_, kept_);
}

double CandidatePicker::Voicing(double deepest) const {
    double chance = 0.0;
    for (int i = kThresholds - 1; i >= 0 && Threshold(i) > deepest; --i) {
        chance += voicingPrior_[static_cast<std::size_t>(i)];
    }
    return chance;
}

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
    KeepDeepestOfRipples();
    candidates.clear();
    if (dips_.empty()) {
        return;
    }
    const double deepest =
        std::min_element(dips_.begin(), dips_.end(), [](const Dip& a, const Dip& b) {
            return a.depth < b.depth;
        })->depth;
    const double voicing = Voicing(deepest);
    if (voicing <= 0.0) {
        return;
    }

    // Walking the dips in order of lag, a dip is the first one below every
    // threshold above its depth and not above the depth of every dip before
    // it. The deepest dip lies at 0, below every threshold.
    const double span = 1.0 - deepest;
    double lowestBefore = 2.0;
    for (const Dip& dip : dips_) {
        const double depth = (dip.depth - deepest) / span;
        if (depth >= lowestBefore) {
            continue;
        }
        double probability = 0.0;
        for (int i = 0; i < kThresholds; ++i) {
            const double threshold = Threshold(i);
            if (threshold > depth && threshold <= lowestBefore) {
                probability += choicePrior_[static_cast<std::size_t>(i)];
            }
        }
        lowestBefore = depth;
        if (probability <= 0.0) {
            continue;
        }
        probability *= voicing;
        const double between = probability >= kLeastRefined ? difference.DipBetweenSamples(dip.lag)
                                                            : difference.ParabolicDip(dip.lag);
        candidates.push_back({layout_.sampleRate / between, probability});
    }
}

}  // namespace pitch
