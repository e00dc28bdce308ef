/*
 * Scales a transform length by the share of the Nyquist frequency that a frequency limit takes up.
 */
#include "analysis/bin_limit.h"

#include "common/rounding.h"

namespace analysis {

std::int32_t BinLimit(std::int32_t n, std::int32_t rate, double fftMaxFreq) {
    if (rate <= 0) {
        return 0;
    }
    // With rate 44100 and fftMaxFreq 11025 this is 2, so n = 1024 gives 512.
    const long double nyquistOverMax = static_cast<long double>(rate) / 2.0L / fftMaxFreq;
    return common::RoundEven32(static_cast<long double>(n) / nyquistOverMax);
}

}  // namespace analysis
