#pragma once

#include <ostream>

#include "cli/picture_file.h"
#include "cli/picture_options.h"

namespace cli {

// Draws the overview of the file (envelope, pitch contour, harmonic levels)
// as the overview window draws it, into the output picture. Returns the exit
// status: 0, or 1 when the file could not be read or analysed or the picture
// not written; messages go to `err`.
int RunPlot(const PlotOptions& options, const RasterPictureMaker& raster, std::ostream& err);

// Draws the window's waveform and spectrum views and its pitch read-out as
// they stand after scrolling to the offset. Exit status as for RunPlot.
int RunFrame(const FrameOptions& options, const RasterPictureMaker& raster, std::ostream& err);

}  // namespace cli
