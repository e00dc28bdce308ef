#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "analysis/magnitude_bound.h"

namespace analysis {

// One channel of a frame windowed and transformed in double precision, with the
// bound of how far each of its magnitudes may lie from the exact path's. It
// holds buffers of its own for frames of up to `capacity` points.
class FastSpectrum {
  public:
    explicit FastSpectrum(std::int32_t capacity);

    // Windows channel `channel` of the n sample frames at the start of `frame`,
    // transforms it and takes the magnitudes of its first `bins` bins (at most
    // n/2; a detection reads no bin beyond its bin limit + 1). False, with nothing certain
    // computed, when the fast path does not cover the frame: n is not a transform size within the
    // capacity, the samples are neither 8- nor 16-bit, or the frame is not
    // wholly inside `frame`.
    [[nodiscard]] bool Compute(std::int32_t n, std::span<const std::uint8_t> frame, int channel,
                               int channels, int bits, std::int32_t bins);

    // The magnitudes of the bins asked for of the last frame computed, divided
    // by n as the exact ones are.
    std::span<const double> Magnitudes() const { return {amp_.data(), half_}; }
    const MagnitudeBound& Bound() const { return bound_; }

  private:
    std::vector<double> re_;
    std::vector<double> im_;
    std::vector<double> amp_;
    std::size_t half_ = 0;
    MagnitudeBound bound_;
};

}  // namespace analysis
