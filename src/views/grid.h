#pragma once

#include <cstdint>

#include "views/canvas.h"

namespace views {

// Vertical grid lines across the view, whose full width stands for `span` units
// (milliseconds or hertz): green dotted lines every `dotted` units, then green
// solid lines every `labelled` units with their value in red at the top. A line
// that would fall on or beyond the right edge is left out, as is a line on a
// column that an earlier line of its family took and a label that would overlap
// the label before it. A family whose step is not positive, and the whole grid
// when the span is not finite, are left out.
void DrawGrid(int dotted, int labelled, double span, Canvas& canvas);

// The time grid of the waveform view, in milliseconds over one frame of
// `frameSize` sample frames at `rate` Hz. A rate of 0 draws no grid.
void DrawTimeGrid(std::uint32_t rate, int gridStep, int labelStep, std::int32_t frameSize,
                  Canvas& canvas);

// The frequency grid of the spectrum view, in hertz up to `fftMaxFreq` at the
// right edge.
void DrawFrequencyGrid(double fftMaxFreq, int gridStep, int labelStep, Canvas& canvas);

}  // namespace views
