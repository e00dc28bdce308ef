#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "cli/detector_option.h"

namespace cli {

// The options both picture commands share.
struct PictureOptions {
    std::int32_t frameSize = 2048;  // sample frames per analysis frame
    double maxFreq = 2000.0;        // upper frequency of the spectrum
    bool help = false;
    std::string file;
    std::string output;  // ends in .svg or .png
};

struct PlotOptions : PictureOptions {
    std::int32_t width = 800;
    std::int32_t height = 400;
    Detector detector = Detector::Window;  // whose pitch contour is drawn
};

struct FrameOptions : PictureOptions {
    std::int32_t offset = 0;  // byte offset to scroll to
};

// Both throw UsageError for anything the command cannot take; the file and
// the output are required, and so is --offset for a frame.
PlotOptions ParsePlotOptions(std::span<const std::string> arguments);
FrameOptions ParseFrameOptions(std::span<const std::string> arguments);

}  // namespace cli
