#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "overview/overview_data.h"
#include "views/canvas.h"

namespace overview {

// What a read-out says of a frame in which no pitch was found.
inline constexpr std::string_view kNoPitchText = "音高なし";

// Where the bands of an overview picture lie: the envelope at the top, the
// pitch contour under it, the harmonic levels under that, the time axis at
// the bottom; note names in the margin on the left.
struct PictureLayout {
    int left = 0;
    int right = 0;  // excluded
    int envelopeTop = 0;
    int envelopeBottom = 0;
    int contourTop = 0;
    int contourBottom = 0;
    int harmonicsTop = 0;
    int harmonicsBottom = 0;
    int axisTop = 0;

    int PlotWidth() const { return right - left; }
};

PictureLayout LayoutFor(int width, int height);

struct PictureOptions {
    double maxFreq = 2000.0;  // the top of the frequency axis
    // Which pitch contours to draw: the precise detector's, its strength
    // from its confidence, and the window's detection, in a colour of its own
    // when beside the precise one.
    bool preciseContour = false;
    bool windowContour = true;
    // The frame on show: its byte offset, drawn as a mark the frame wide.
    std::optional<std::int32_t> marker;
    std::int32_t markerFrames = 0;  // its width in sample frames
};

// The whole picture, on a canvas of the layout's size. Without data only the
// frame of the bands is drawn.
void DrawOverview(const OverviewData* data, const PictureLayout& layout,
                  const PictureOptions& options, views::Canvas& canvas);

// The byte offset of the frame centred on column `x`, as the scroll bar takes
// it (a whole sample frame, never below 0); `sampleFrames` and `frameSize` of
// the sound shown.
std::int32_t OffsetAtColumn(const PictureLayout& layout, std::int64_t sampleFrames,
                            std::int32_t frameSize, std::int32_t blockAlign, int x);

// What the picture says at column `x`: the time, and the pitch each detector
// read there with the nearest note and its deviation in cents, the precise
// one first when it has readings. Empty outside the bands.
std::string DescribeColumn(const OverviewData& data, const PictureLayout& layout, int x);

}  // namespace overview
