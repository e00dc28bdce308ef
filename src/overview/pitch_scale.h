#pragma once

namespace overview {

// A logarithmic axis: `low` Hz at the bottom (y = bottom), `high` Hz at the top.
struct PitchScale {
    double low = 55.0;
    double high = 2000.0;
    int top = 0;
    int bottom = 0;

    double Y(double hz) const;
};

}  // namespace overview
