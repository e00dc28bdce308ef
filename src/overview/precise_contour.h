#pragma once

#include <vector>

#include "overview/overview_input.h"
#include "pitch/pitch_reading.h"

namespace overview {

// The precise detector's path through the whole sound of `input`, read at a
// few frames per pixel column of a picture `columns` wide.
std::vector<pitch::PitchReading> ComputePreciseContour(const OverviewInput& input, int columns);

}  // namespace overview
