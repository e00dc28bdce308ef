/*
 * Draws an overview as three stacked bands, envelope, contour and harmonics, over a time axis, and
 * answers what a column shows or which offset a click means. LayoutFor splits the picture, and
 * drawing and clicks both work from its result, so they agree on where a column lies. ColumnOf
 * maps sample frames to columns, and one PitchScale maps hertz to rows for the grid and both
 * contours. DrawOverview paints from back to front: later steps cover earlier ones, and some rely
 * on pen or brush state set before them. Nothing is kept between calls.
 */
#include "overview/overview_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "common/harmonic_count.h"
#include "common/rounding.h"
#include "overview/pitch_scale.h"
#include "pitch/note_naming.h"
#include "views/straight_lines.h"

namespace overview {

namespace {

using views::HorizontalLine;
using views::VerticalLine;

// Colours hold red in the lowest byte, then green, then blue, so 0x00FFFF is yellow and 0x0090FF
// orange.
constexpr common::Colour kBandEdge = 0x404040;
constexpr common::Colour kNoteLine = 0x303030;
constexpr common::Colour kLabel = 0xC0C0C0;
constexpr common::Colour kContour = 0x00FF00;
// The window's contour beside the precise one.
constexpr common::Colour kWindowContour = 0x0090FF;
// The precise contour, from its colour at no confidence to full green.
constexpr int kLeastPreciseGreen = 70;
constexpr int kFullGreen = 255;
constexpr common::Colour kMarker = 0x00FFFF;
constexpr std::array<common::Colour, 2> kChannelColours = {common::colours::kRed,
                                                           common::colours::kBlue};

// The left margin holds the note names and the labels of the harmonics band, which are written
// from x = 2 on.
constexpr int kMarginLeft = 40;
constexpr int kMarginRight = 6;
constexpr int kMarginTop = 4;
constexpr int kBandGap = 4;
constexpr int kAxisHeight = 16;
constexpr int kLabelHeight = 12;
constexpr int kLabelAdvance = 7;  // the width of a digit of the labels, about
constexpr int kLeastLabelDistance = 14;
// In pixels; TickStep turns it into the least number of seconds between two ticks.
constexpr int kLeastTickDistance = 70;
constexpr double kLowestShownHz = 55.0;  // A1
constexpr int kNotesPerOctave = 12;
// Remainders of a MIDI note number divided by 12: note 60 leaves 0, a C, and note 69 leaves 9, an
// A.
constexpr int kNoteC = 0;
constexpr int kNoteA = 9;

// Levels 0 ... 100 from black through blue, red and yellow to white.
common::Colour HeatColour(int level) {
    struct Stop {
        int level;
        int r, g, b;
    };
    static constexpr std::array<Stop, 5> kStops = {Stop{0, 0, 0, 0}, Stop{25, 0, 0, 170},
                                                   Stop{50, 210, 0, 40}, Stop{75, 255, 200, 0},
                                                   Stop{100, 255, 255, 255}};
    level = std::clamp(level, 0, 100);
    std::size_t i = 1;
    // Finds the pair of stops around the level; the bound keeps i on the last stop at most. Level
    // 60 ends between 50 and 75, so red is 210 + 45 * 10 / 25 = 228, green 80 and blue 24.
    while (i + 1 < kStops.size() && level > kStops[i].level) {
        ++i;
    }
    const Stop& a = kStops[i - 1];
    const Stop& b = kStops[i];
    const auto mix = [&](int from, int to) {
        return from + (to - from) * (level - a.level) / (b.level - a.level);
    };
    return static_cast<common::Colour>(mix(a.r, b.r)) |
           static_cast<common::Colour>(mix(a.g, b.g)) << 8 |
           static_cast<common::Colour>(mix(a.b, b.b)) << 16;
}

PitchScale ScaleFor(const PictureLayout& layout, double maxFreq) {
    PitchScale scale;
    scale.high = std::max(maxFreq, 1.0);
    // At most a quarter of the top, so the scale spans two octaves or more even for a low maximum:
    // 100 Hz gives a low end of 25 Hz, 5000 Hz keeps 55.
    scale.low = std::min(kLowestShownHz, scale.high / 4);
    scale.top = layout.contourTop;
    // contourBottom is the first row below the band, so the lowest pitch sits one row above it.
    scale.bottom = layout.contourBottom - 1;
    return scale;
}

// The column of sample frame `frame`.
int ColumnOf(const PictureLayout& layout, std::int64_t sampleFrames, double frame) {
    if (sampleFrames <= 0) {
        return layout.left;
    }
    // Rounds down rather than towards zero, so a frame before the start falls left of the plot and
    // not into its first column. With 1000 frames over 500 columns, frame 251 lands in column 125
    // of the plot; frame 1000 lands one past the last.
    return layout.left + static_cast<int>(std::floor(frame * layout.PlotWidth() / sampleFrames));
}

int PointColumn(const PictureLayout& layout, const OverviewData& data, const ContourPoint& point) {
    // A point is placed at the middle of its frame, as the precise readings are, so the two
    // contours line up in time. Offset 4000 with 4-byte sample frames and a frame size of 1024
    // gives 1000 + 512 = 1512.
    const double centre =
        static_cast<double>(point.offset / std::max(data.blockAlign, 1)) + data.frameSize / 2.0;
    return ColumnOf(layout, data.SampleFrames(), centre);
}

void Label(views::Canvas& canvas, int x, int y, const std::string& text) {
    canvas.SetTextColour(kLabel);
    canvas.TextOut(x, y, text);
}

void DrawBandFrames(const PictureLayout& layout, views::Canvas& canvas) {
    canvas.SetPenStyle(views::PenStyle::Solid);
    canvas.SetPenColour(kBandEdge);
    canvas.SetBrushColour(common::colours::kBlack);
    for (const auto& [top, bottom] : {std::pair{layout.envelopeTop, layout.envelopeBottom},
                                      std::pair{layout.contourTop, layout.contourBottom},
                                      std::pair{layout.harmonicsTop, layout.harmonicsBottom}}) {
        // Drawn one pixel outside the band on each side, so the border takes no row or column from
        // the plot.
        canvas.Rectangle(layout.left - 1, top - 1, layout.right + 1, bottom + 1);
    }
}

void DrawNoteGrid(const PictureLayout& layout, const PitchScale& scale, views::Canvas& canvas) {
    // The nearest notes may lie just outside the scale, so the loop below also tests each
    // frequency against both ends.
    const int lowest = pitch::NoteNearest(scale.low).midi;
    const int highest = pitch::NoteNearest(scale.high).midi;
    std::vector<int> labelled;
    // Every C is named first, then each A that finds room between them.
    for (const int named : {kNoteC, kNoteA}) {
        for (int midi = lowest; midi <= highest; ++midi) {
            const double hz = pitch::NoteFrequency(midi);
            if (midi % kNotesPerOctave != named || hz < scale.low || hz > scale.high) {
                continue;
            }
            const int y = common::RoundEven32(scale.Y(hz));
            canvas.SetPenColour(named == kNoteC ? kBandEdge : kNoteLine);
            canvas.SetPenStyle(named == kNoteC ? views::PenStyle::Solid : views::PenStyle::Dotted);
            HorizontalLine(canvas, y, layout.left, layout.right);
            // The line is drawn in either case; only the name needs 14 pixels to every name
            // already placed. As the Cs go first, an A gives way to a C and never the other way
            // round.
            const bool room = std::all_of(labelled.begin(), labelled.end(), [y](int other) {
                return std::abs(other - y) >= kLeastLabelDistance;
            });
            // A name may reach into the gap above the band but not into the envelope: its line
            // must lie at least 2 rows below contourTop.
            if (room && y - kLabelHeight / 2 >= layout.contourTop - kBandGap) {
                canvas.SetBrushColour(common::colours::kBlack);
                Label(canvas, 2, y - kLabelHeight / 2, pitch::NoteName(midi));
                labelled.push_back(y);
            }
        }
    }
    // The A lines leave the pen dotted, and DrawEnvelope sets only its colour.
    canvas.SetPenStyle(views::PenStyle::Solid);
}

// Draws each channel around a baseline of its own, one vertical stroke per column. A band 90
// pixels high puts a single channel at 45 with a reach of 44, and two channels at 30 and 60 with a
// reach of 29 each.
void DrawEnvelope(const OverviewData& data, const PictureLayout& layout, views::Canvas& canvas) {
    const int channels = static_cast<int>(data.envelope.size());
    const int height = layout.envelopeBottom - layout.envelopeTop;
    for (int channel = 0; channel < channels; ++channel) {
        const auto& columns = data.envelope[static_cast<std::size_t>(channel)];
        // Stereo as the waveform view shows it: the first channel above the second.
        const double half = height / (channels == 2 ? 3.0 : 2.0) - 1;
        const double baseline = layout.envelopeTop + height * (channel + 1.0) / (channels + 1.0);
        canvas.SetPenColour(
            kChannelColours[static_cast<std::size_t>(channel) % kChannelColours.size()]);
        // The data carries its own column count, so the shorter of the two widths bounds the loop.
        const int count = std::min(static_cast<int>(columns.size()), layout.PlotWidth());
        for (int column = 0; column < count; ++column) {
            const ColumnRange range = columns[static_cast<std::size_t>(column)];
            // Rows grow downwards, so the highest sample gives the upper end of the stroke.
            const int yHigh = common::RoundEven32(baseline - range.high * half);
            const int yLow = common::RoundEven32(baseline - range.low * half);
            // The added row keeps a silent column, where both ends are equal, from having no
            // length.
            VerticalLine(canvas, layout.left + column, yHigh, yLow + 1);
        }
    }
}

// The voiced frames that fall in one pixel column: the rows of the first and
// the last of them, and the rows they span.
struct ContourColumn {
    // `first` and `last` join the column to its neighbours, while `top` and `bottom` bound its own
    // vertical stroke. Frames at rows 80, 70 and 90 give first 80, last 90, top 70 and bottom 90.
    int x = 0;
    int first = 0;
    int last = 0;
    int top = 0;
    int bottom = 0;
};

// Column by column rather than frame by frame, so that a long sound read at
// many frames per column costs no more to draw than a short one.
void DrawContour(const OverviewData& data, const PictureLayout& layout, const PitchScale& scale,
                 common::Colour colour, views::Canvas& canvas) {
    canvas.SetPenColour(colour);
    std::optional<ContourColumn> gathering;
    // The column drawn last, while the contour runs on from it without a gap.
    std::optional<ContourColumn> previous;
    // Draws the gathered column, joined to the previous one if there is one, and then makes it the
    // previous. With nothing gathered it does nothing, so it can be called at each gap and once
    // more at the end.
    const auto draw = [&] {
        if (!gathering) {
            return;
        }
        const ContourColumn& column = *gathering;
        // Two pixels thick; a lone frame still shows as a dot.
        for (const int dy : {0, 1}) {
            if (previous) {
                canvas.MoveTo(previous->x, previous->last + dy);
                canvas.LineTo(column.x, column.first + dy);
            }
            canvas.MoveTo(column.x, column.top + dy);
            canvas.LineTo(column.x, column.bottom + dy + 1);
        }
        previous = gathering;
        gathering.reset();
    };
    for (const ContourPoint& point : data.points) {
        // A frame without a pitch, or with one off the scale, breaks the line. The gathered column
        // is drawn first because that sets `previous`, which must then be cleared, or the next
        // column would be joined across the gap.
        if (!point.Voiced() || point.pitch > scale.high || point.pitch < scale.low) {
            draw();
            previous.reset();
            continue;
        }
        const int x = PointColumn(layout, data, point);
        const int y = common::RoundEven32(scale.Y(point.pitch));
        // The points are sorted by offset, so once the column changes no later point falls in the
        // old one.
        if (gathering && gathering->x != x) {
            draw();
        }
        if (!gathering) {
            gathering = ContourColumn{x, y, y, y, y};
        } else {
            gathering->last = y;
            gathering->top = std::min(gathering->top, y);
            gathering->bottom = std::max(gathering->bottom, y);
        }
    }
    // The last column has no successor to trigger its drawing.
    draw();
}

common::Colour ConfidenceColour(double confidence) {
    // Confidence 0 gives green 70, 0.4 gives 70 + 74 = 144 and 1 gives 255; the floor of 70 keeps
    // an unsure reading visible on black.
    const int green = kLeastPreciseGreen + common::RoundEven32((kFullGreen - kLeastPreciseGreen) *
                                                               std::clamp(confidence, 0.0, 1.0));
    return static_cast<common::Colour>(green) << 8;
}

// Neighbouring voiced readings joined, two pixels thick, each piece as bright
// as the two readings are sure on average.
void DrawPreciseContour(const OverviewData& data, const PictureLayout& layout,
                        const PitchScale& scale, views::Canvas& canvas) {
    // Points into data.precise, which does not change while it is drawn; null at the start and
    // after each gap.
    const pitch::PitchReading* previous = nullptr;
    for (const pitch::PitchReading& reading : data.precise) {
        const bool shown = reading.Voiced() && reading.hz <= scale.high && reading.hz >= scale.low;
        if (!shown) {
            previous = nullptr;
            continue;
        }
        // The first reading after a gap starts from itself, so both ends coincide and its own
        // confidence sets the colour.
        const pitch::PitchReading& from = previous != nullptr ? *previous : reading;
        const int x1 = ColumnOf(layout, data.SampleFrames(), static_cast<double>(from.centre));
        const int x2 = ColumnOf(layout, data.SampleFrames(), static_cast<double>(reading.centre));
        const int y1 = common::RoundEven32(scale.Y(from.hz));
        const int y2 = common::RoundEven32(scale.Y(reading.hz));
        // Readings of confidence 0.2 and 0.6 are joined by a piece drawn at 0.4.
        canvas.SetPenColour(ConfidenceColour(0.5 * (from.confidence + reading.confidence)));
        for (const int dy : {0, 1}) {
            canvas.MoveTo(x1, y1 + dy);
            canvas.LineTo(x2, y2 + dy);
            // A lone reading still shows as a dot.
            canvas.LineTo(x2 + 1, y2 + dy);
        }
        previous = &reading;
    }
}

// Each point stands for the columns up to the next point's; a column that
// several points fall in shows their loudest levels.
void DrawHarmonics(const OverviewData& data, const PictureLayout& layout, views::Canvas& canvas) {
    // Works in two steps: the points are first spread over a grid of levels per column and
    // harmonic, and the grid is then painted row by row.
    const int width = layout.PlotWidth();
    std::vector<std::array<int, common::kHarmonicCount>> columns(
        static_cast<std::size_t>(std::max(width, 0)));
    for (auto& column : columns) {
        // Below every real level, so the maximum taken later accepts even a 0; columns still at -1
        // are left black, as level 0 is.
        column.fill(-1);
    }
    for (std::size_t i = 0; i < data.points.size(); ++i) {
        const ContourPoint& point = data.points[i];
        const int first = PointColumn(layout, data, point) - layout.left;
        // The last point has no successor and fills just its own column.
        const int next = i + 1 < data.points.size()
                             ? PointColumn(layout, data, data.points[i + 1]) - layout.left
                             : first + 1;
        // Points in columns 10 and 14 make the first fill 10 to 13. If both fall in column 10,
        // each still writes that one column, and the louder level stays.
        for (int c = std::max(first, 0); c < std::min(std::max(next, first + 1), width); ++c) {
            auto& column = columns[static_cast<std::size_t>(c)];
            for (int h = 0; h < common::kHarmonicCount; ++h) {
                // An unvoiced frame counts as level 0, so it ends the stretch of the voiced point
                // before it instead of letting it run on.
                const int level = point.Voiced() ? point.levels[static_cast<std::size_t>(h)] : 0;
                column[static_cast<std::size_t>(h)] =
                    std::max(column[static_cast<std::size_t>(h)], level);
            }
        }
    }
    const int height = layout.harmonicsBottom - layout.harmonicsTop;
    for (int h = 0; h < common::kHarmonicCount; ++h) {
        // Harmonic 1 at the bottom.
        const int rowBottom = layout.harmonicsBottom - height * h / common::kHarmonicCount;
        const int rowTop = layout.harmonicsBottom - height * (h + 1) / common::kHarmonicCount;
        // Runs of one colour become one rectangle.
        int runStart = 0;
        // Runs up to `width` itself, so that the last run is closed as well; the test c < width
        // guards the index at that step. A width of 0 skips the loop, and the empty grid is not
        // read.
        for (int c = 1; c <= width; ++c) {
            const int level =
                columns[static_cast<std::size_t>(runStart)][static_cast<std::size_t>(h)];
            if (c < width &&
                columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(h)] == level) {
                continue;
            }
            if (level > 0) {
                canvas.SetBrushColour(HeatColour(level));
                canvas.FillRect(layout.left + runStart, rowTop, layout.left + c, rowBottom);
            }
            runStart = c;
        }
    }
    // The band's name, and the numbers of its lowest and highest rows.
    canvas.SetBrushColour(common::colours::kBlack);
    // Three labels above one another need 36 pixels; a lower band gets its name alone.
    if (height >= 3 * kLabelHeight) {
        Label(canvas, 2, (layout.harmonicsTop + layout.harmonicsBottom - kLabelHeight) / 2, "倍音");
        Label(canvas, 24, layout.harmonicsTop, "20");
        Label(canvas, 30, layout.harmonicsBottom - kLabelHeight, "1");
    } else {
        Label(canvas, 2, layout.harmonicsTop, "倍音");
    }
}

// 1, 2 or 5 times a power of ten seconds, so that ticks stand far enough apart.
double TickStep(double seconds, int width) {
    // The seconds that the least tick distance covers: 30 s over 500 pixels gives 30 * 70 / 500 =
    // 4.2, which is rounded up to a step of 5 s.
    const double least = seconds * kLeastTickDistance / std::max(width, 1);
    // The floor of a millisecond keeps the logarithm away from zero. The result is the power of
    // ten at or below `least`, so one of the factors reaches it, but for rounding in the logarithm
    // and the power.
    double step = std::pow(10.0, std::floor(std::log10(std::max(least, 1e-3))));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (step * factor >= least) {
            return step * factor;
        }
    }
    return step * 10;
}

std::string SecondsText(double seconds, double step) {
    char text[32];
    // A step below one second needs the decimal, as with ticks at 0.5 s; longer steps fall on
    // whole seconds.
    std::snprintf(text, sizeof text, step < 1.0 ? "%.1f s" : "%.0f s", seconds);
    return text;
}

void DrawTimeAxis(const OverviewData& data, const PictureLayout& layout, views::Canvas& canvas) {
    const double seconds = data.Seconds();
    // Also the case for a sample rate of 0; the positions below divide by `seconds`.
    if (seconds <= 0.0) {
        return;
    }
    const double step = TickStep(seconds, layout.PlotWidth());
    canvas.SetPenColour(kBandEdge);
    canvas.SetBrushColour(common::colours::kBlack);
    for (int tick = 0; tick * step <= seconds; ++tick) {
        // Multiplied anew for each tick instead of summed, so rounding errors do not build up
        // along the axis.
        const double t = tick * step;
        const int x = layout.left + static_cast<int>(std::floor(t / seconds * layout.PlotWidth()));
        VerticalLine(canvas, x, layout.axisTop, layout.axisTop + 3);
        const std::string text = SecondsText(t, step);
        // A label that would run off the picture is left out.
        if (x + 2 + kLabelAdvance * static_cast<int>(text.size()) <= canvas.Width()) {
            Label(canvas, x + 2, layout.axisTop + 2, text);
        }
    }
}

// Marks the frame on show with a line at its start and one at its end, through all three bands,
// and a bar across the top that joins them.
void DrawMarker(const OverviewData& data, const PictureLayout& layout, std::int32_t offset,
                std::int32_t frames, views::Canvas& canvas) {
    const std::int64_t total = data.SampleFrames();
    const std::int64_t first = offset / std::max(data.blockAlign, 1);
    const int x1 = ColumnOf(layout, total, static_cast<double>(first));
    // At 2000 sample frames per column a frame of 1024 may start and end in the same column; the
    // two lines are then kept one column apart.
    const int x2 = std::max(ColumnOf(layout, total, static_cast<double>(first + frames)), x1 + 1);
    canvas.SetPenColour(kMarker);
    canvas.SetPenStyle(views::PenStyle::Solid);
    for (const int x : {x1, x2}) {
        // A frame that ends with the sound has its end one past the last column, so the line is
        // held inside the plot.
        VerticalLine(canvas, std::min(x, layout.right - 1), layout.envelopeTop,
                     layout.harmonicsBottom);
    }
    // Two rows above the envelope, in the top margin and clear of the border just outside the
    // band.
    HorizontalLine(canvas, layout.envelopeTop - 2, x1, x2 + 1);
}

// The readings nearest column `x`, or nothing before the first.
std::optional<ContourPoint> NearestPoint(const OverviewData& data, const PictureLayout& layout,
                                         int x) {
    // Distance is counted in whole columns, so several points can tie; min_element then returns
    // the earliest. Without points it returns the end, which becomes nothing.
    const auto nearest = std::min_element(data.points.begin(), data.points.end(),
                                          [&](const ContourPoint& a, const ContourPoint& b) {
                                              return std::abs(PointColumn(layout, data, a) - x) <
                                                     std::abs(PointColumn(layout, data, b) - x);
                                          });
    return nearest == data.points.end() ? std::nullopt : std::optional(*nearest);
}

// The same search over the precise path, whose readings carry their centre in sample frames and
// need no offset conversion.
std::optional<pitch::PitchReading> NearestPrecise(const OverviewData& data,
                                                  const PictureLayout& layout, int x) {
    const auto columnOf = [&](const pitch::PitchReading& reading) {
        return ColumnOf(layout, data.SampleFrames(), static_cast<double>(reading.centre));
    };
    const auto nearest =
        std::min_element(data.precise.begin(), data.precise.end(),
                         [&](const pitch::PitchReading& a, const pitch::PitchReading& b) {
                             return std::abs(columnOf(a) - x) < std::abs(columnOf(b) - x);
                         });
    return nearest == data.precise.end() ? std::nullopt : std::optional(*nearest);
}

// The window's pitch is a whole number of hertz, so the cents are given without decimals, unlike
// those of the precise reading.
std::string DescribeWindowReading(const ContourPoint& point) {
    if (!point.Voiced()) {
        return std::string(kNoPitchText);
    }
    const pitch::NearestNote note = pitch::NoteNearest(point.pitch);
    char text[64];
    std::snprintf(text, sizeof text, "%d Hz   %s %+.0f セント", point.pitch, note.name.c_str(),
                  note.cents);
    return text;
}

// Gives two decimals of a hertz and a tenth of a cent. A deviation of -0.04 cents would print as
// "-0.0" and is made zero first, so it shows as "+0.0".
std::string DescribePrecise(const pitch::PitchReading& reading) {
    if (!reading.Voiced()) {
        return std::string(kNoPitchText);
    }
    const pitch::NearestNote note = pitch::NoteNearest(reading.hz);
    // Never "-0.0": what rounds to zero is zero.
    const double cents = std::abs(note.cents) < 0.05 ? 0.0 : note.cents;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f Hz   %s %+.1f セント", reading.hz, note.name.c_str(),
                  cents);
    return text;
}

}  // namespace

// Places the envelope from the top and the harmonics from the bottom, and leaves the contour what
// remains. A picture of 546 by 320 gets columns 40 to 540, the envelope at rows 4 to 62, the
// contour at 66 to 226, the harmonics at 230 to 303 and the axis from 304; the end of each range
// is exclusive.
PictureLayout LayoutFor(int width, int height) {
    PictureLayout layout;
    layout.left = kMarginLeft;
    // At least one column, however narrow the picture.
    layout.right = std::max(width - kMarginRight, layout.left + 1);
    layout.axisTop = height - kAxisHeight;
    // The height left for the bands after the top margin, the axis and two gaps: 304 - 4 - 8 = 292
    // in the example above.
    const int bands = std::max(layout.axisTop - kMarginTop - 2 * kBandGap, 3);
    const int envelope = bands / 5;
    const int harmonics = std::max(bands / 4, 1);
    layout.envelopeTop = kMarginTop;
    layout.envelopeBottom = layout.envelopeTop + envelope;
    layout.contourTop = layout.envelopeBottom + kBandGap;
    // Leaves one row above the axis for the lower border of the band.
    layout.harmonicsBottom = layout.axisTop - 1;
    layout.harmonicsTop = layout.harmonicsBottom - harmonics;
    layout.contourBottom = layout.harmonicsTop - kBandGap;
    return layout;
}

// The order matters: the background and the band frames fill areas that would wipe out anything
// drawn before them, the contours go over the grid, the precise one over the window's, and the
// marker over everything.
void DrawOverview(const OverviewData* data, const PictureLayout& layout,
                  const PictureOptions& options, views::Canvas& canvas) {
    canvas.SetBrushColour(common::colours::kBlack);
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
    DrawBandFrames(layout, canvas);
    const PitchScale scale = ScaleFor(layout, options.maxFreq);
    DrawNoteGrid(layout, scale, canvas);
    // Without results the picture still shows its empty bands and the note grid, but no time axis,
    // as the duration is not known.
    if (data == nullptr) {
        return;
    }
    DrawEnvelope(*data, layout, canvas);
    DrawHarmonics(*data, layout, canvas);
    if (options.windowContour) {
        // Drawn alone the window's contour is green; beside the precise one, which is green
        // itself, it turns orange.
        DrawContour(*data, layout, scale, options.preciseContour ? kWindowContour : kContour,
                    canvas);
    }
    if (options.preciseContour) {
        DrawPreciseContour(*data, layout, scale, canvas);
    }
    DrawTimeAxis(*data, layout, canvas);
    if (options.marker) {
        // A frame length of 0 or less in the options falls back to the one the data was computed
        // with.
        DrawMarker(*data, layout, *options.marker,
                   options.markerFrames > 0 ? options.markerFrames : data->frameSize, canvas);
    }
}

// The reverse of PointColumn: gives the byte offset of the frame whose centre lies at the middle
// of column `x`. With left 40, 512 columns and 102400 sample frames, x = 168 gives 128.5 / 512 *
// 102400 = 25700; a frame size of 1024 takes off 512, and 4 bytes per sample frame make 100752.
std::int32_t OffsetAtColumn(const PictureLayout& layout, std::int64_t sampleFrames,
                            std::int32_t frameSize, std::int32_t blockAlign, int x) {
    const double fraction =
        std::clamp((x - layout.left + 0.5) / std::max(layout.PlotWidth(), 1), 0.0, 1.0);
    const auto centre = static_cast<std::int64_t>(std::floor(fraction * sampleFrames));
    // Within half a frame of the start no frame can be centred on the column, so the first one is
    // taken.
    const std::int64_t first = std::max<std::int64_t>(centre - frameSize / 2, 0);
    // The product is formed in 64 bits and capped before the narrowing, so it cannot wrap to a
    // negative offset.
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(first * std::max(blockAlign, 1), INT32_MAX));
}

// Gives the time at the middle of the column, then the nearest precise reading followed by the
// nearest window reading, each with its own label. Without a precise path the window's reading
// stands alone and unlabelled, and with neither only the time is left.
std::string DescribeColumn(const OverviewData& data, const PictureLayout& layout, int x) {
    // Outside the plot there is nothing to describe, and a rate of 0 would make the division below
    // meaningless.
    if (x < layout.left || x >= layout.right || data.sampleRate == 0) {
        return {};
    }
    const std::int64_t frames = data.SampleFrames();
    const double seconds = (x - layout.left + 0.5) / layout.PlotWidth() *
                           static_cast<double>(frames) / data.sampleRate;
    char text[96];
    std::snprintf(text, sizeof text, "%.3f 秒", seconds);
    std::string description = text;
    // The nearest reading is looked up separately for each contour, so the two may belong to
    // slightly different moments.
    if (const auto precise = NearestPrecise(data, layout, x)) {
        description += "   精密 " + DescribePrecise(*precise);
        if (const auto window = NearestPoint(data, layout, x)) {
            description += "   窓 " + DescribeWindowReading(*window);
        }
    } else if (const auto window = NearestPoint(data, layout, x)) {
        description += "   " + DescribeWindowReading(*window);
    }
    return description;
}

}  // namespace overview
