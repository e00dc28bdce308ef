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
// The first short dips in order of lag, up to so many and no shallower than
// this above the deepest, are measured between the samples before the
// choice; the rest make do with the parabola, and the likeliest candidate is
// measured finely after it.
constexpr double kRefinedMargin = 0.2;
constexpr int kMostRefined = 4;
// Below this lag a dip spans few samples, and its depth at the nearest whole
// lag may be well off its bottom.
constexpr int kShortLag = 40;
// A dip this shallow is a tone in strong noise, whose bottom a fit over its
// lower half, at most a fifth of its lag either side, finds better than its
// deepest ripple.
constexpr double kNoisyDepth = 0.25;
constexpr double kBroadDipSpan = 0.2;
constexpr int kFitRounds = 3;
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

void CandidatePicker::RefineDeepDips(const DifferenceFunction& difference) {
    const double deepest =
        std::min_element(dips_.begin(), dips_.end(), [](const Dip& a, const Dip& b) {
            return a.depth < b.depth;
        })->depth;
    int refined = 0;
    for (Dip& dip : dips_) {
        if (dip.depth >= kNoisyDepth) {
            FitBroadDip(difference, dip);
            dip.refined = true;
        } else if (dip.lag < kShortLag && dip.depth <= deepest + kRefinedMargin &&
                   refined < kMostRefined) {
            const DipBetween between = difference.DipBetweenSamples(dip.lag);
            dip.between = between.lag;
            dip.depth = between.depth;
            dip.refined = true;
            ++refined;
        } else {
            dip.between = difference.ParabolicDip(dip.lag);
        }
    }
}

void CandidatePicker::FitBroadDip(const DifferenceFunction& difference, Dip& dip) const {
    const std::span<const double> normalised = difference.Normalised();
    // The fit is on the difference itself: the normalisation tilts the dip.
    const std::span<const double> raw = difference.Raw();
    // A parabola fitted to the dip's lower half, moved until it is centred on
    // its own bottom: noise cannot shift it as it shifts the deepest ripple.
    const double halfway = 0.5 * (1.0 + dip.depth);
    const int widest = std::max(2, static_cast<int>(kBroadDipSpan * dip.lag));
    int reach = 1;
    while (reach < widest && dip.lag - reach > layout_.shortestLag &&
           dip.lag + reach < layout_.longestLag &&
           normalised[static_cast<std::size_t>(dip.lag - reach)] < halfway &&
           normalised[static_cast<std::size_t>(dip.lag + reach)] < halfway) {
        ++reach;
    }
    reach = std::max(reach, 2);
    int centre = dip.lag;
    double fitted = dip.lag;
    for (int round = 0; round < kFitRounds; ++round) {
        const int first = std::max(layout_.shortestLag - 1, centre - reach);
        const int last = std::min(layout_.longestLag + 1, centre + reach);
        double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0, s4 = 0.0, y0 = 0.0, y1 = 0.0, y2 = 0.0;
        for (int lag = first; lag <= last; ++lag) {
            const double x = lag - centre;
            const double y = raw[static_cast<std::size_t>(lag)];
            s0 += 1.0;
            s1 += x;
            s2 += x * x;
            s3 += x * x * x;
            s4 += x * x * x * x;
            y0 += y;
            y1 += x * y;
            y2 += x * x * y;
        }
        // The normal equations of y = a + b x + c x², by Cramer's rule; the
        // bottom needs only b and c.
        const double det =
            s0 * (s2 * s4 - s3 * s3) - s1 * (s1 * s4 - s2 * s3) + s2 * (s1 * s3 - s2 * s2);
        if (det <= 0.0) {
            return;
        }
        const double b =
            (s0 * (y1 * s4 - s3 * y2) - y0 * (s1 * s4 - s2 * s3) + s2 * (s1 * y2 - y1 * s2)) / det;
        const double c =
            (s0 * (s2 * y2 - y1 * s3) - s1 * (s1 * y2 - y1 * s2) + y0 * (s1 * s3 - s2 * s2)) / det;
        if (c <= 0.0) {
            return;
        }
        const double bottom = std::clamp(-b / (2.0 * c), static_cast<double>(first - centre),
                                         static_cast<double>(last - centre));
        fitted = centre + bottom;
        const int next = static_cast<int>(std::lround(fitted));
        if (next == centre) {
            break;
        }
        centre = next;
    }
    dip.between = fitted;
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
            dips_.push_back({lag, at(lag), static_cast<double>(lag)});
        }
    }
    KeepDeepestOfRipples();
    candidates.clear();
    if (dips_.empty()) {
        return;
    }
    RefineDeepDips(difference);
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
    const Dip* likeliest = nullptr;
    std::size_t likeliestIndex = 0;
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
        if (likeliest == nullptr ||
            probability * voicing > candidates[likeliestIndex].probability) {
            likeliest = &dip;
            likeliestIndex = candidates.size();
        }
        candidates.push_back({layout_.sampleRate / dip.between, probability * voicing});
    }
    // The path nearly always takes the likeliest candidate; its lag is worth
    // the finer measure even where its depth was not.
    if (likeliest != nullptr && !likeliest->refined) {
        candidates[likeliestIndex].hz =
            layout_.sampleRate / difference.DipBetweenSamples(likeliest->lag).lag;
    }
}

}  // namespace pitch
