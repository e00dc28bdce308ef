#include "tuner/reading_smoother.h"

#include <cmath>

namespace tuner {

namespace {

constexpr double kCentsPerOctave = 1200.0;
// Readings come at whole blocks; this keeps one that lies a rounding error
// past the window.
constexpr double kTimeSlackS = 1e-9;

}  // namespace

double ReadingSmoother::Steady(double timeS, double hz) {
    while (!recent_.empty() && recent_.front().timeS <= timeS - kWindowS + kTimeSlackS) {
        recent_.pop_front();
    }
    const double cents = kCentsPerOctave * std::log2(hz);
    recent_.push_back({timeS, cents});
    double sum = 0.0;
    int count = 0;
    for (const Pitch& pitch : recent_) {
        if (std::abs(pitch.cents - cents) <= kNearCents) {
            sum += pitch.cents;
            ++count;
        }
    }
    return std::exp2(sum / count / kCentsPerOctave);
}

}  // namespace tuner
