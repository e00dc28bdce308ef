#pragma once

#include <span>
#include <string>
#include <vector>

#include "notes/note_segments.h"
#include "overview/overview_data.h"

namespace overview {

// The window's detection as quenmora-cli analyze writes its CSV: the header
// "offset,time_s,pitch_hz,h1,...,h20", then one line per frame read, the pitch
// and the levels empty where no fundamental was found.
std::string ContourCsv(const OverviewData& data);

// The notes of the contour, as quenmora-cli notes segments them: of the
// precise detector's path when the overview has one, else of the window's
// detection, whose frames with a pitch count as fully confident. Each frame's
// level is read from `mono`, the sound with its channels averaged.
std::vector<notes::Note> ContourNotes(const OverviewData& data, std::span<const float> mono,
                                      double a4Hz);

}  // namespace overview
