#pragma once

#include <cstdint>

namespace analysis {

// How far a magnitude of the double-precision spectrum may lie from the one the
// exact path computes for the same frame: |fast - exact| <= relative * fast +
// absolute, for every bin. docs/fast_path.md derives it.
struct MagnitudeBound {
    double relative = 0.0;
    double absolute = 0.0;
};

// The bound for a transform of 2^bits points whose windowed input, as the fast
// path formed it, has this sum of squares (also as computed in double).
MagnitudeBound BoundOfMagnitudes(int bits, double sumOfSquares);

}  // namespace analysis
