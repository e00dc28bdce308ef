#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "cli/detector_option.h"
#include "cli/seconds_option.h"
#include "main/defaults.h"

namespace cli {

// The options both picture commands share.
struct PictureOptions {
    std::int32_t frameSize = 2048;              // sample frames per analysis frame
    double maxFreq = workspace::kFirstMaxFreq;  // upper frequency of the spectrum
    bool help = false;
    std::string file;
    std::string output;  // ends in .svg or .png
};

struct PlotOptions : PictureOptions {
    std::int32_t width = 800;
    std::int32_t height = 400;
    Detector detector = Detector::Window;  // whose pitch contour is drawn
    // The bottom of the pitch axis, when it is not the whole axis's.
    std::optional<double> minFreq;
};

// Where a frame starts: exactly one of the two is given.
struct FrameOptions : PictureOptions {
    std::optional<std::int32_t> offset;  // byte offset to scroll to
    std::optional<Seconds> at;           // the moment, counted from the start
};

// Both throw UsageError for anything the command cannot take; the file and
// the output are required, and so is --offset or --at for a frame.
PlotOptions ParsePlotOptions(std::span<const std::string> arguments);
FrameOptions ParseFrameOptions(std::span<const std::string> arguments);

}  // namespace cli
