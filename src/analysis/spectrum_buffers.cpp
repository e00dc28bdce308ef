/*
 * Allocates the five arrays of the spectrum together, all of n elements or all empty, and reports
 * whether they are there and how many elements can be used.
 */
#include "analysis/spectrum_buffers.h"

#include <algorithm>
#include <new>

namespace analysis {

bool SpectrumBuffers::Present() const {
    return !fftAmp.empty() && !fftAmpFil.empty() && !fftIn.empty() && !fftWork.empty() &&
           !fftOut.empty();
}

std::int32_t SpectrumBuffers::Capacity() const {
    // The shortest array sets the capacity, so an index below it is valid in all five.
    const std::size_t smallest =
        std::min({fftAmp.size(), fftAmpFil.size(), fftIn.size(), fftWork.size(), fftOut.size()});
    return static_cast<std::int32_t>(std::min<std::size_t>(smallest, INT32_MAX));
}

bool AllocateSpectrumBuffers(SpectrumBuffers& buffers, std::int32_t n) {
    buffers = SpectrumBuffers{};
    if (n < 1) {
        return false;
    }
    const auto count = static_cast<std::size_t>(n);
    try {
        buffers.fftAmp.assign(count, 0.0);
        buffers.fftAmpFil.assign(count, 0.0);
        buffers.fftIn.assign(count, 0.0);
        buffers.fftWork.assign(count, Complex{});
        buffers.fftOut.assign(count, Complex{});
    } catch (const std::bad_alloc&) {
        // Arrays assigned before the failure are dropped too, so no partial set is left behind.
        buffers = SpectrumBuffers{};
        return false;
    }
    return true;
}

}  // namespace analysis
