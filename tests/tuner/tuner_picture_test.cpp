/*
 * Draws the tuner's gauge, level bar and trace onto a RecordingCanvas and judges them by the
 * recorded operations instead of by pixels. DisplayAt makes a display a chosen number of cents
 * from A4, and Needle picks the needle out of what DrawGauge recorded. Needle relies on drawing
 * order, so anything drawn after the needle would break the tests that use it.
 */
#include "tuner/tuner_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "support/recording_canvas.h"
#include "tuner/tuner_settings.h"

namespace tuner {
namespace {

using views::CanvasOp;
using views::CanvasOpKind;
using views::RecordingCanvas;

constexpr common::Colour kGrey = 0xA0A0A0;

TunerDisplay DisplayAt(double cents, Voicing voicing = Voicing::confident) {
    TunerDisplay display;
    display.voicing = voicing;
    display.hz = 440.0 * std::exp2(cents / 1200);
    display.note = tuning::ReadNote(display.hz, {});
    return display;
}

// The needle: the last thing the gauge draws, when it draws one.
std::optional<CanvasOp> Needle(const TunerDisplay& display) {
    RecordingCanvas canvas(500, 84);
    DrawGauge(canvas, display, kDefaultInTuneCents);
    const CanvasOp& last = canvas.Ops().back();
    // A gauge without a needle ends in some other operation or in a white fill, which must not
    // pass for one.
    if (last.kind != CanvasOpKind::FillRect || last.brushColour == 0xFFFFFF) {
        return std::nullopt;
    }
    return last;
}

int Centre(const CanvasOp& op) {
    // x2 is one past the last column: a needle from 10 to 13 covers 10, 11 and 12, and its centre
    // is (10 + 13 - 1) / 2 = 11.
    return (op.x1 + op.x2 - 1) / 2;
}

TEST(TunerPictureTest, TheNeedleStandsAtTheCentsAndIsWiderInTune) {
    const auto inTune = Needle(DisplayAt(0.0));
    const auto sharp = Needle(DisplayAt(25.0));
    const auto flat = Needle(DisplayAt(-25.0));
    // Just short of -50, where the reading would turn into the note below.
    const auto farOff = Needle(DisplayAt(-49.9));
    ASSERT_TRUE(inTune && sharp && flat && farOff);
    EXPECT_EQ(Centre(*sharp) - Centre(*inTune), Centre(*inTune) - Centre(*flat));
    EXPECT_NEAR(Centre(*inTune) - Centre(*farOff), 2 * (Centre(*inTune) - Centre(*flat)), 1);
    // Told by shape as well as by colour.
    EXPECT_GT(inTune->x2 - inTune->x1, sharp->x2 - sharp->x1);
    EXPECT_NE(inTune->brushColour, sharp->brushColour);
}

TEST(TunerPictureTest, ADoubtfulReadingIsGreyAndNoReadingHasNoNeedle) {
    const auto doubtful = Needle(DisplayAt(10.0, Voicing::doubtful));
    ASSERT_TRUE(doubtful);
    EXPECT_EQ(doubtful->brushColour, kGrey);
    EXPECT_FALSE(Needle(TunerDisplay{}));
}

TEST(TunerPictureTest, TheClipBoxSaysSoOnlyWhileClipping) {
    const auto clipTexts = [](bool clipping) {
        RecordingCanvas canvas(300, 24);
        // The level is the same both times, so only the flag can bring the text.
        DrawLevel(canvas, -3.0, clipping, "CLIP");
        return std::count_if(canvas.Ops().begin(), canvas.Ops().end(),
                             [](const CanvasOp& op) { return op.text == "CLIP"; });
    };
    EXPECT_EQ(clipTexts(true), 1);
    EXPECT_EQ(clipTexts(false), 0);
}

TEST(TunerPictureTest, TheTraceNamesANoteWhereItChanges) {
    std::deque<TunerReading> trace;
    for (int block = 1; block <= 100; ++block) {
        trace.push_back({block / 100.0, block <= 50 ? 440.0 : 523.25, 0.9, -20.0, false});
    }
    RecordingCanvas canvas(500, 200);
    DrawTrace(canvas, trace, 1.0, {}, kDefaultInTuneCents);
    std::vector<std::string> names;
    for (const CanvasOp& op : canvas.Ops()) {
        // Keeps texts that begin with a letter, so labels that start with a digit or a sign are
        // left out.
        if (op.kind == CanvasOpKind::TextOut && !op.text.empty() && std::isalpha(op.text[0])) {
            names.push_back(op.text);
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A4", "C5"}));
}

}  // namespace
}  // namespace tuner
