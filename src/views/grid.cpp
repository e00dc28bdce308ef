#include "views/grid.h"

#include <cmath>
#include <string>

#include "common/rounding.h"

namespace views {

namespace {

// Column of the k-th line of a family spaced `step` units apart; the product is
// formed in integers before the one division.
int lineColumn(std::int64_t k, int width, int step, double span) {
    return roundEven32(static_cast<double>(k * width * step) / span);
}

// Lines at every multiple of `step` that falls left of the right edge; calls
// `draw` with the column and the multiple.
template <typename Draw>
void forEachLine(int step, double span, int width, Draw draw) {
    if (step <= 0) {
        return;
    }
    const std::int64_t count = roundEven(span / step);
    for (std::int64_t k = 1; k <= count; ++k) {
        const int x = lineColumn(k, width, step, span);
        if (x < width) {
            draw(x, k);
        }
    }
}

void verticalLine(Canvas& canvas, int x) {
    canvas.moveTo(x, 0);
    canvas.lineTo(x, canvas.height());
}

// Labels are centred on their line assuming about five pixels per character.
int labelOffset(const std::string& label) {
    return roundEven32(static_cast<double>(label.size()) / 2.0 * 5.0);
}

}  // namespace

void DrawGrid(int dotted, int labelled, double span, Canvas& canvas) {
    if (!std::isfinite(span)) {
        return;
    }
    const int width = canvas.width();

    canvas.setPenColour(colours::kGreen);
    canvas.setPenStyle(PenStyle::Dotted);
    forEachLine(dotted, span, width, [&](int x, std::int64_t) { verticalLine(canvas, x); });

    canvas.setPenColour(colours::kGreen);
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setTextColour(colours::kRed);
    forEachLine(labelled, span, width, [&](int x, std::int64_t k) {
        verticalLine(canvas, x);
        const std::string label = std::to_string(labelled * k);
        canvas.textOut(x - labelOffset(label), 0, label);
    });
}

void DrawTimeGrid(std::uint32_t rate, int gridStep, int labelStep, std::int32_t frameSize,
                  Canvas& canvas) {
    // A rate of 0 makes the span infinite (or NaN), which DrawGrid leaves out.
    const double span = static_cast<double>(static_cast<std::int64_t>(frameSize) * 1000) /
                        static_cast<double>(rate);
    DrawGrid(gridStep, labelStep, span, canvas);
}

void DrawFrequencyGrid(double fftMaxFreq, int gridStep, int labelStep, Canvas& canvas) {
    DrawGrid(gridStep, labelStep, fftMaxFreq, canvas);
}

}  // namespace views
