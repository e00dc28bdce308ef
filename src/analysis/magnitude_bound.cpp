#include "analysis/magnitude_bound.h"

#include <cmath>

namespace analysis {

namespace {

// Unit roundoffs of double and of the extended format.
constexpr long double kDouble = 0x1p-53L;
constexpr long double kExtended = 0x1p-64L;

constexpr long double Gamma(int operations, long double unit) {
    return operations * unit / (1.0L - operations * unit);
}

// The error of every twiddle against the true root of unity: the angle k times
// the stored 2 pi / n is off by at most 2 pi (u + 2 u_e); cosl and sinl are
// allowed 2^-56 each (256 units of the extended format's last place, far more
// than glibc's few), and the rounding to double adds u. That is 7.47 u; 7.5 u
// is taken.
constexpr long double kTwiddleError = 7.5L * kDouble;

// Higham's eta for a radix-2 butterfly in double: w b by the usual formula,
// then a +- w b, each operation rounded once.
constexpr long double kFastStage =
    kTwiddleError + Gamma(4, kDouble) * (1.4142135623730950488L + kTwiddleError);

// The exact path forms each part of a butterfly as three extended operations
// and rounds it once to double.
constexpr long double kExactRounding = kDouble + (1.0L + kDouble) * Gamma(3, kExtended);
constexpr long double kExactStage =
    1.7320508075688772935L * kExactRounding * (1.0L + kTwiddleError) + kTwiddleError;

// Windowing: the fast path multiplies by the window rounded to double, the
// exact path by the extended window and rounds twice.
constexpr long double kWindow = 3.01L * kDouble;

// Magnitudes: the exact one is a correctly rounded extended square root rounded
// to double, the fast one a double sum of squares and square root.
constexpr long double kExactMagnitude = 1.01L * kDouble;
constexpr long double kFastMagnitude = 2.01L * kDouble;

// Headroom for the rounding of the bound itself and of fast +- bound.
constexpr long double kMargin = 1.0L + 0x1p-48L;

// Underflow of a product adds at most 2^-1075 to it; this covers every product
// of every stage many times over, far below any height the detection compares.
constexpr long double kUnderflow = 0x1p-1000L;

constexpr long double Transformed(int stages, long double eta) {
    return stages * eta / (1.0L - stages * eta);
}

}  // namespace

MagnitudeBound BoundOfMagnitudes(int bits, double sumOfSquares) {
    const long double n = std::ldexp(1.0L, bits);
    const long double fast = Transformed(bits, kFastStage);
    const long double exact = Transformed(bits, kExactStage);
    const long double perRms =
        (1.0L + kExactMagnitude) * (fast + kWindow + exact * (1.0L + kWindow));
    // The sum of n squares in double is within gamma_n of the true sum.
    const long double rms =
        std::sqrt(sumOfSquares / (1.0L - Gamma(static_cast<int>(n), kDouble)) / n);
    const long double relative = (kExactMagnitude + kFastMagnitude) / (1.0L - kFastMagnitude);
    return {static_cast<double>((relative + 4.0L * kDouble) * kMargin),
            static_cast<double>((perRms * rms + kUnderflow) * kMargin)};
}

}  // namespace analysis
