/*
 * Maps frequency to height logarithmically, so equal frequency ratios cover equal distances.
 */
#include "overview/pitch_scale.h"

#include <cmath>

namespace overview {

double PitchScale::Y(double hz) const {
    const double fraction = std::log(high / hz) / std::log(high / low);
    return top + fraction * (bottom - top);
}

}  // namespace overview
