#pragma once

namespace analysis {

// One value of the transform: real part first, imaginary part second, as the
// peak table and the phase computation read them.
struct Complex {
    double re = 0.0, im = 0.0;
};

}  // namespace analysis
