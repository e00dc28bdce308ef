#pragma once

namespace analysis {

// Refines the peak at (x1, y1) from its neighbours (x0, y0) and (x2, y2), taking
// the peak to have two straight flanks of equal steepness: the steeper flank is
// the one towards the lower neighbour, and the top lies halfway between the
// higher neighbour and the point where that flank reaches the higher
// neighbour's height. Equal neighbours give x1; a neighbour as high as the peak
// gives x1 +- 1/2. When the flank is flat (y1 equal to the neighbour it is
// measured against) no top can be placed and x1 itself is returned.
double InterpolatePeak(double x0, double y0, double x1, double y1, double x2, double y2);

}  // namespace analysis
