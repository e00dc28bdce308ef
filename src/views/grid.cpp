#include "views/grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "common/rounding.h"
#include "views/straight_lines.h"

namespace views {

namespace {

// Column of the k-th line of a family spaced `step` units apart; the product is
// formed in integers before the one division.
int LineColumn(std::int64_t k, int width, int step, double span) {
    return common::RoundEven32(static_cast<double>(k * width * step) / span);
}

// Lines at every multiple of `step` that falls left of the right edge, at most
// one to a column: calls `draw` with the column and the first multiple that
// falls on it. A span of many more steps than the view has columns (a sound
// with a rate of a few hertz) thus costs one call per column, not per step.
template <typename Draw>
void ForEachLine(int step, double span, int width, Draw draw) {
    if (step <= 0) {
        return;
    }
    const std::int64_t count = common::RoundEven(span / step);
    const double stepsPerColumn = span / (static_cast<double>(width) * step);
    std::int64_t k = 1;
    while (k <= count) {
        const int x = LineColumn(k, width, step, span);
        if (x >= width) {
            return;
        }
        draw(x, k);
        // Columns never decrease with k: skip to the first multiple right of
        // this column, starting a little short of it against rounding.
        const auto estimate = static_cast<std::int64_t>((x + 0.5) * stepsPerColumn) - 1;
        k = std::max(k + 1, estimate);
        while (k <= count && LineColumn(k, width, step, span) <= x) {
            ++k;
        }
    }
}

constexpr double kPixelsPerCharacter = 5.0;

// Labels are centred on their line assuming about five pixels per character.
int LabelOffset(const std::string& label) {
    return common::RoundEven32(static_cast<double>(label.size()) / 2.0 * kPixelsPerCharacter);
}

int LabelWidth(const std::string& label) {
    return common::RoundEven32(static_cast<double>(label.size()) * kPixelsPerCharacter);
}

}  // namespace

void DrawGrid(int dotted, int labelled, double span, Canvas& canvas) {
    if (!std::isfinite(span)) {
        return;
    }
    const int width = canvas.Width();

    canvas.SetPenColour(common::colours::kGreen);
    canvas.SetPenStyle(PenStyle::Dotted);
    ForEachLine(dotted, span, width,
                [&](int x, std::int64_t) { VerticalLine(canvas, x, 0, canvas.Height()); });

    canvas.SetPenColour(common::colours::kGreen);
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetTextColour(common::colours::kRed);
    // A label that would run into the one before it is left out; its line stays.
    int labelsEnd = std::numeric_limits<int>::min();
    ForEachLine(labelled, span, width, [&](int x, std::int64_t k) {
        VerticalLine(canvas, x, 0, canvas.Height());
        const std::string label = std::to_string(labelled * k);
        const int left = x - LabelOffset(label);
        if (left >= labelsEnd) {
            canvas.TextOut(left, 0, label);
            labelsEnd = left + LabelWidth(label);
        }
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
