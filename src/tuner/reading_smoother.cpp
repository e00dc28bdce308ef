#include "tuner/reading_smoother.h"

#include <cmath>

#include "tuning/cents.h"

namespace tuner {

namespace {

// Readings come at whole blocks; this keeps one that lies a rounding error
// past the window.
constexpr double kTimeSlackS = 1e-9;

}  // namespace

double ReadingSmoother::Steady(double timeS, double hz) {
    while (!recent_.empty() && recent_.front().timeS <= timeS - kWindowS + kTimeSlackS) {
        recent_.pop_front();
    }
    const double cents = tuning::CentsBetween(hz, 1.0);
    recent_.push_back({timeS, cents});
    double sum = 0.0;
    int count = 0;
    for (const Pitch& pitch : recent_) {
        if (std::abs(pitch.cents - cents) <= kNearCents) {
            sum += pitch.cents;
            ++count;
        }
    }
    return tuning::CentsAbove(1.0, sum / count);
}

}  // namespace tuner
