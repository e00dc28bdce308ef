#pragma once

#include <cstdint>
#include <vector>

#include "analysis/complex.h"

namespace analysis {

// The five buffers every analysis of a frame works in. They are sized once for
// the largest frame and a smaller frame uses their first elements, so elements
// beyond the current frame keep whatever an earlier, larger frame left there.
// An empty vector means the buffer does not exist.
struct SpectrumBuffers {
    std::vector<double> fftAmp;     // magnitudes of bins 0 ... N/2-1
    std::vector<double> fftAmpFil;  // captured noise floor, one value per bin
    std::vector<double> fftIn;      // windowed samples of one channel
    std::vector<Complex> fftWork;   // scratch of the transform
    std::vector<Complex> fftOut;    // transform result in natural bin order

    // True when all five buffers exist.
    bool Present() const;
    // The number of elements every buffer is guaranteed to hold (0 when absent);
    // each bound check of the module is made against it.
    std::int32_t Capacity() const;
};

// Replaces the buffers by five zero-filled ones of n elements each, allocated in
// the order fftAmp, fftAmpFil, fftIn, fftWork, fftOut. When memory runs out (or
// n is below 1) every buffer is released and false is returned; the caller
// reports "No memory".
[[nodiscard]] bool AllocateSpectrumBuffers(SpectrumBuffers& buffers, std::int32_t n);

}  // namespace analysis
