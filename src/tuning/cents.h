#pragma once

#include <cmath>

namespace tuning {

inline constexpr double kCentsPerSemitone = 100.0;
inline constexpr double kCentsPerOctave = 1200.0;

// How far `hz` lies above (+) or below (-) `referenceHz`, in cents; both
// above 0.
inline double CentsBetween(double hz, double referenceHz) {
    return kCentsPerOctave * std::log2(hz / referenceHz);
}

// The frequency `cents` above `referenceHz`.
inline double CentsAbove(double referenceHz, double cents) {
    return referenceHz * std::exp2(cents / kCentsPerOctave);
}

}  // namespace tuning
