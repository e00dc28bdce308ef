/*
 * Maps a transform size to its exponent by finding its single set bit: 1024 gives 10, 1000 gives
 * 0.
 */
#include "analysis/transform_size.h"

#include <bit>

namespace analysis {

int TransformBits(std::int32_t n) {
    if (n < 2 || n > kMaxTransformSize) {
        return 0;
    }
    const auto size = static_cast<std::uint32_t>(n);
    return std::has_single_bit(size) ? std::countr_zero(size) : 0;
}

}  // namespace analysis
