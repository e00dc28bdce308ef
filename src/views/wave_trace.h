#pragma once

#include <cstdint>
#include <span>

#include "views/canvas.h"

namespace views {

// One channel's trace of 8-bit unsigned samples (128 is silence). `samples`
// starts at the channel's first sample; `step` is the distance in samples
// between two samples of the channel (the channel count). The trace spans the
// view's width as if it had `n` samples, but draws only the samples that lie in
// `samples`, so a short buffer ends the trace early.
void DrawWave8(std::int32_t n, std::span<const std::uint8_t> samples, double s0, double baseline,
               int step, int gain, Canvas& canvas);

// The same for 16-bit signed little-endian samples. Returns false when one of
// the samples 1 .. 19 is above 32000: the trace then ends before that sample.
bool DrawWave16(std::int32_t n, std::span<const std::uint8_t> samples, double s0, double baseline,
                int step, int gain, Canvas& canvas);

// The trace of every channel of one frame of `n` sample frames, the first
// channel red and the second blue. `frame` starts at the frame's first byte;
// only whole sample frames inside it are drawn. Mono and stereo at 8 or 16 bits
// are drawn, any other layout gives no trace. Returns false when a 16-bit trace
// met a clipped sample (the level is too high).
bool DrawWave(std::int32_t n, std::span<const std::uint8_t> frame, int channels, int bits, int gain,
              Canvas& canvas);

}  // namespace views
