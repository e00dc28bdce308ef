/*
 * Draws three pictures on a canvas: the needle gauge, the level bar with its clip box, and the
 * trace of recent readings. Each drawing function clears the canvas first and works only from its
 * arguments and the canvas size. Small mappings turn cents, decibels and seconds into pixels. Pen,
 * brush and text colour stay set on the canvas until changed, and later shapes cover earlier ones,
 * so the order of the calls matters.
 */
#include "tuner/tuner_picture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/rounding.h"
#include "views/straight_lines.h"

namespace tuner {

namespace {

using common::Colour;
using views::HorizontalLine;
using views::VerticalLine;

// Colours hold red in the low byte: 0x0000E0 is a red, 0x0050E0 an orange and 0xC04000 a blue.
constexpr Colour kBackground = 0xFFFFFF;
constexpr Colour kInk = 0x000000;
constexpr Colour kFaint = 0xB0B0B0;
constexpr Colour kZone = 0xC8F0C8;
constexpr Colour kInTune = 0x00A000;
constexpr Colour kOffTune = 0x0050E0;
constexpr Colour kDoubtful = 0xA0A0A0;
constexpr Colour kLevel = 0x40A040;
constexpr Colour kLevelLoud = 0x0090E0;
constexpr Colour kClip = 0x0000E0;
constexpr Colour kTrace = 0xC04000;

// The width of a character of the canvas's font, near enough to centre a label.
constexpr int kCharWidth = 7;
constexpr int kTextHeight = 14;
constexpr int kMargin = 12;

constexpr double kLowestLevelDb = -60.0;
constexpr double kLoudLevelDb = -6.0;

// A gap in the readings longer than this breaks the trace.
constexpr double kTraceGapS = 0.1;

// A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Round(double value) {
    return static_cast<int>(common::RoundEven(value));
}

// Maps cents onto the x of a horizontal scale from `left` to `right`.
struct CentsScale {
    int left;
    int right;
    // Cents beyond the gauge stop at its ends, so a needle stays on the scale; 0 cents lands in
    // the middle.
    int X(double cents) const {
        const double clamped = std::clamp(cents, -kGaugeCents, kGaugeCents);
        return left + Round((clamped + kGaugeCents) / (2 * kGaugeCents) * (right - left));
    }
};

std::string SignedWhole(int value) {
    return (value > 0 ? "+" : "") + std::to_string(value);
}

void TextCentred(views::Canvas& canvas, int x, int y, const std::string& text) {
    // The signs ♭ and ♯ take three bytes but one character.
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. "A♯" has four bytes
        // but two characters, so it starts 7 pixels left of x.
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    });
    canvas.TextOut(x - static_cast<int>(characters) * kCharWidth / 2, y, text);
}

void Clear(views::Canvas& canvas) {
    canvas.SetBrushColour(kBackground);
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
}

// The brackets [ ] that stand for the in-tune zone without its colour.
void Brackets(views::Canvas& canvas, int left, int right, int top, int bottom) {
    // The right bracket takes the negative arm, so that its arms point inwards like those of the
    // left one.
    constexpr int kArm = 4;
    for (const auto& [x, arm] : {std::pair{left, kArm}, std::pair{right, -kArm}}) {
        VerticalLine(canvas, x, top, bottom);
        HorizontalLine(canvas, top, x, x + arm);
        HorizontalLine(canvas, bottom - 1, x, x + arm);
    }
}

}  // namespace

void DrawGauge(views::Canvas& canvas, const TunerDisplay& display, double inTuneCents) {
    Clear(canvas);
    // Leaves 26 pixels on either side for the flat and sharp signs: a canvas 400 wide has its
    // scale from 26 to 374.
    const CentsScale scale{kMargin + kCharWidth * 2, canvas.Width() - kMargin - kCharWidth * 2};
    const int top = 4;
    const int bottom = canvas.Height() - kTextHeight - 6;
    canvas.SetBrushColour(kZone);
    // The right edge of a filled rectangle is exclusive; the extra pixel takes in the zone's last
    // column. The fill comes before the brackets, which it would otherwise cover.
    canvas.FillRect(scale.X(-inTuneCents), top, scale.X(inTuneCents) + 1, bottom);
    canvas.SetPenColour(kInk);
    Brackets(canvas, scale.X(-inTuneCents), scale.X(inTuneCents), top, bottom);
    canvas.SetBrushColour(kBackground);
    canvas.SetTextColour(kInk);
    for (int cents = -50; cents <= 50; cents += 10) {
        const int length = cents % 50 == 0 ? 12 : 6;
        VerticalLine(canvas, scale.X(cents), bottom - length, bottom);
        // In steps of ten, only -50, 0 and 50 pass this test and get a label.
        if (cents % 25 == 0 || cents % 50 == 0) {
            TextCentred(canvas, scale.X(cents), bottom + 2, SignedWhole(cents));
        }
    }
    HorizontalLine(canvas, bottom - 1, scale.X(-kGaugeCents), scale.X(kGaugeCents) + 1);
    canvas.TextOut(kMargin / 2, (top + bottom) / 2 - kTextHeight / 2, "♭");
    canvas.TextOut(canvas.Width() - kMargin / 2 - kCharWidth, (top + bottom) / 2 - kTextHeight / 2,
                   "♯");
    // Without a note the scale stays on show with no needle.
    if (!display.note) {
        return;
    }
    const double cents = display.note->cents;
    const bool inTune = std::abs(cents) <= inTuneCents;
    Colour needle = inTune ? kInTune : kOffTune;
    if (display.voicing == Voicing::doubtful) {
        needle = kDoubtful;
    }
    canvas.SetBrushColour(needle);
    const int x = scale.X(cents);
    // An in-tune needle is wider, so that the zone is told by shape too.
    const int halfWidth = inTune ? 3 : 1;
    // The needle is centred on x: 7 pixels wide in tune, 3 out of tune.
    canvas.FillRect(x - halfWidth, top, x + halfWidth + 1, bottom);
}

void DrawLevel(views::Canvas& canvas, double levelDb, bool clipping, const std::string& clipText) {
    Clear(canvas);
    const int boxWidth = static_cast<int>(clipText.size()) * kCharWidth / 2 + 2 * kMargin;
    const int left = kMargin;
    const int right = canvas.Width() - kMargin - boxWidth;
    const int top = 2;
    const int bottom = canvas.Height() - 2;
    // Maps -60 dB to the left end and 0 dB to the right, so -30 dB lies halfway. Levels outside
    // that range stop at the ends, which keeps the bar out of the clip box.
    const auto xOf = [&](double db) {
        const double share =
            (std::clamp(db, kLowestLevelDb, 0.0) - kLowestLevelDb) / -kLowestLevelDb;
        return left + Round(share * (right - left));
    };
    canvas.SetBrushColour(levelDb >= kLoudLevelDb ? kLevelLoud : kLevel);
    canvas.FillRect(left, top, xOf(levelDb), bottom);
    canvas.SetPenColour(kFaint);
    // Marks -60, -48, -36, -24 and -12 dB, over the bar so that they remain visible on it; 0 dB is
    // the right side of the frame.
    for (double db = kLowestLevelDb; db < 0.0; db += 12.0) {
        VerticalLine(canvas, xOf(db), top, bottom);
    }
    canvas.SetPenColour(kInk);
    canvas.SetBrushColour(clipping ? kClip : kBackground);
    canvas.Rectangle(right + kMargin / 2, top, canvas.Width() - kMargin / 2, bottom);
    if (clipping) {
        canvas.SetTextColour(kBackground);
        // The box lies 6 pixels inside both of these limits, so their midpoint is also its centre.
        TextCentred(canvas, (right + canvas.Width()) / 2, (top + bottom - kTextHeight) / 2,
                    clipText);
    }
    canvas.SetBrushColour(kBackground);
    canvas.SetPenColour(kInk);
    // The frame is made of single lines because Rectangle fills with the brush, as the clip box
    // needs, and would wipe out the bar.
    canvas.MoveTo(left, top);
    canvas.LineTo(right, top);
    canvas.LineTo(right, bottom - 1);
    canvas.LineTo(left, bottom - 1);
    canvas.LineTo(left, top);
}

void DrawTrace(views::Canvas& canvas, const std::deque<TunerReading>& trace, double now,
               const tuning::Tuning& tuning, double inTuneCents) {
    Clear(canvas);
    // The wide left margin holds the cents labels.
    const int left = kMargin * 3;
    const int right = canvas.Width() - kMargin;
    const int top = kTextHeight;
    const int bottom = canvas.Height() - kTextHeight - 2;
    const auto yOf = [&](double cents) {
        const double clamped = std::clamp(cents, -kGaugeCents, kGaugeCents);
        // The canvas counts y downwards, so sharp pitches, with positive cents, come out nearer
        // the top.
        return top + Round((kGaugeCents - clamped) / (2 * kGaugeCents) * (bottom - top));
    };
    const auto xOf = [&](double timeS) {
        // The present is at the right edge and older readings lie further left: with a plot 352
        // pixels wide, one 5 s old is drawn 176 pixels from the right.
        return right - Round((now - timeS) / kTraceSeconds * (right - left));
    };
    canvas.SetBrushColour(kZone);
    canvas.FillRect(left, yOf(inTuneCents), right, yOf(-inTuneCents) + 1);
    canvas.SetBrushColour(kBackground);
    canvas.SetTextColour(kInk);
    for (const int cents : {-50, -25, 0, 25, 50}) {
        canvas.SetPenColour(cents == 0 ? kInk : kFaint);
        canvas.SetPenStyle(cents == 0 ? views::PenStyle::Solid : views::PenStyle::Dotted);
        HorizontalLine(canvas, yOf(cents), left, right);
        canvas.TextOut(2, yOf(cents) - kTextHeight / 2, SignedWhole(cents));
    }
    // The loop leaves the dotted style behind, which the time marks and the trace must not take
    // over.
    canvas.SetPenStyle(views::PenStyle::Solid);
    canvas.SetPenColour(kFaint);
    for (int second = 0; second <= static_cast<int>(kTraceSeconds); second += 2) {
        // Multiplying before dividing loses less to whole numbers: over 352 pixels, 8 s gives 281,
        // where dividing first would give 280.
        const int x = right - second * (right - left) / static_cast<int>(kTraceSeconds);
        VerticalLine(canvas, x, bottom, bottom + 4);
        TextCentred(canvas, x, bottom + 3, second == 0 ? "0" : "-" + std::to_string(second) + "s");
    }
    // Two pixels thick, so that the trace stands out from the lines of the grid.
    for (const int thickness : {0, 1}) {
        const TunerReading* previous = nullptr;
        int previousNote = 0;
        for (const TunerReading& reading : trace) {
            if (!reading.Voiced()) {
                // Forgetting the last reading keeps the line from bridging an unvoiced stretch,
                // and the note's name is written again after it.
                previous = nullptr;
                continue;
            }
            const tuning::NoteReading note = tuning::ReadNote(reading.hz, tuning);
            const int x = xOf(reading.timeS);
            const int y = yOf(note.cents) + thickness;
            canvas.SetPenColour(VoicingOf(reading) == Voicing::confident ? kTrace : kDoubtful);
            // Cents count from the note itself, so a line joining two different notes would show a
            // jump that the pitch never made.
            const bool sameNote = previous != nullptr && previousNote == note.writtenMidi;
            if (sameNote && reading.timeS - previous->timeS <= kTraceGapS) {
                canvas.LineTo(x, y);
            } else {
                // The name is written in the first pass only, and not again when the same note
                // resumes after a mere gap in time.
                if (!sameNote && thickness == 0) {
                    // Near the top of the plot the name goes below the line, since above it would
                    // leave the plot.
                    canvas.TextOut(x + 2, y < top + kTextHeight ? y + 2 : y - kTextHeight,
                                   note.name);
                }
                canvas.MoveTo(x, y);
                // This one-pixel stroke makes a reading visible even when no other joins it. The
                // second MoveTo goes back to the point itself, where the next LineTo has to begin.
                canvas.LineTo(x + 1, y);
                canvas.MoveTo(x, y);
            }
            previous = &reading;
            previousNote = note.writtenMidi;
        }
    }
}

}  // namespace tuner
