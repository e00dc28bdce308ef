#include "overview/pitch_scale.h"

#include <algorithm>
#include <cmath>

namespace overview {

double PitchScale::Y(double hz) const {
    const double fraction = std::log(high / hz) / std::log(high / low);
    return top + fraction * (bottom - top);
}

double PitchScale::Hz(double y) const {
    const double fraction = (y - top) / std::max(bottom - top, 1);
    return high / std::pow(high / low, fraction);
}

}  // namespace overview
