/*
 * Drives the main form's mouse, button, scroll bar and paint handlers directly and checks what
 * they leave in its fields, captions and recorded drawing operations. Sound comes from a generated
 * WAV that is opened, or from a simulated input whose time a test moves on with Advance. Where
 * drawing is checked, the canvas is cleared first, so the operations read afterwards belong to the
 * steps under test. Noise capture depends on order: a recording must be running before it can be
 * armed, and the next spectrum analysed uses it up.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "support/wave_bytes.h"
#include "support/workspace_test.h"

using workspace::MouseButton;
using workspace::TFormMain;
using workspace::UpDownButton;

namespace {

using testsupport::WorkspaceTest;

using views::CanvasOp;
using views::CanvasOpKind;

// One second of a 16-bit sine of `hz` at 22050 Hz, `channels` alike, with
// the given peak in sample units.
testsupport::Bytes SineWave(double hz, double amplitude = 10000.0, std::uint16_t channels = 1,
                            std::uint32_t frames = 22050) {
    return testsupport::PcmWave(testsupport::Format(channels, 22050, 16), frames, hz,
                                amplitude / 32767);
}

// Keeps the drawing order, so back() is the line drawn last; green lines in another pen style are
// left out.
std::vector<CanvasOp> GreenLines(const views::RecordingCanvas& canvas) {
    std::vector<CanvasOp> lines;
    for (const CanvasOp& op : canvas.OpsOf(CanvasOpKind::LineTo)) {
        if (op.penColour == common::colours::kGreen && op.penStyle == views::PenStyle::Solid) {
            lines.push_back(op);
        }
    }
    return lines;
}

TEST_F(WorkspaceTest, ShiftLeftClickSetsTheThresholdFromTheRowAndDrawsItsLine) {
    OpenWave(SineWave(440));
    workspace.fftCanvas.Clear();
    form.PaintBoxFftMouseDown(MouseButton::Left, true, 200, 26);

    // Row 26 is 100 rows above row 126, the bottom row of the spectrum, which gives 100 * 255 / 66
    // = 386.4.
    EXPECT_NEAR(form.threshold, 100.0 * 255 / 66, 1e-9);
    const auto lines = GreenLines(workspace.fftCanvas);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().y1, 26);
    EXPECT_EQ(lines.back().y2, 26);
    EXPECT_EQ(lines.back().x2, 561);
    // The peak of the 440 Hz sine (about 2662) is above the new threshold.
    EXPECT_EQ(form.LbfftValue.Caption(), "440");
}

TEST_F(WorkspaceTest, ShiftRightClickSetsTheLowCutAndItsMarker) {
    OpenWave(SineWave(440));
    workspace.fftCanvas.Clear();
    form.PaintBoxFftMouseDown(MouseButton::Right, true, 100, 50);

    // Column 100 of 561 across a 2000 Hz range is about 356.5 Hz, expected here as 357.
    EXPECT_EQ(form.cutFreq, 357u);
    EXPECT_EQ(form.cutBin, 33u);
    EXPECT_EQ(form.cutX, 100);
    const auto texts = workspace.fftCanvas.OpsOf(CanvasOpKind::TextOut);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "357");
    EXPECT_EQ(texts.back().x1, 101);
    EXPECT_EQ(texts.back().textColour, common::colours::kGreen);
    const auto lines = GreenLines(workspace.fftCanvas);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().x1, 100);
    EXPECT_EQ(lines.back().x2, 100);
    EXPECT_EQ(lines.back().y2, 127);

    // A cut at the very left edge is 0 Hz; the detection still works.
    form.PaintBoxFftMouseDown(MouseButton::Right, true, 0, 50);
    EXPECT_EQ(form.cutFreq, 0u);
    EXPECT_EQ(form.cutBin, 0u);
    EXPECT_EQ(form.LbfftValue.Caption(), "440");
}

TEST_F(WorkspaceTest, SpectrumClicksWithoutShiftOrWithTheMiddleButtonChangeNothing) {
    const double threshold = form.threshold;
    const std::uint32_t cut = form.cutFreq;
    form.PaintBoxFftMouseDown(MouseButton::Left, false, 100, 26);
    form.PaintBoxFftMouseDown(MouseButton::Right, false, 100, 26);
    form.PaintBoxFftMouseDown(MouseButton::Middle, true, 100, 26);
    EXPECT_EQ(form.threshold, threshold);
    EXPECT_EQ(form.cutFreq, cut);
}

TEST_F(WorkspaceTest, FrequencyRangeHalvesAndDoublesWithinItsBounds) {
    std::vector<double> ranges;
    for (int click = 0; click < 4; ++click) {
        // btNext halves from 2000 and stops at 250, so the fourth click repeats 250; btPrev then
        // doubles up to 8000, which the last two clicks repeat.
        form.UpDownfftscaleClick(UpDownButton::btNext);
        ranges.push_back(form.fftMaxFreq);
    }
    for (int click = 0; click < 7; ++click) {
        form.UpDownfftscaleClick(UpDownButton::btPrev);
        ranges.push_back(form.fftMaxFreq);
    }
    EXPECT_THAT(ranges, ::testing::ElementsAre(1000, 500, 250, 250, 500, 1000, 2000, 4000, 8000,
                                               8000, 8000));
    // At 8000 Hz half the rate caps the range at 4000.
    OpenWave(testsupport::PcmWave(testsupport::Format(1, 8000, 16), 8000));
    // Opening a sound puts the range back from 8000 to 2000; the first doubling reaches 4000 and
    // the second is held there.
    ASSERT_EQ(form.fftMaxFreq, 2000);
    form.UpDownfftscaleClick(UpDownButton::btPrev);
    form.UpDownfftscaleClick(UpDownButton::btPrev);
    EXPECT_EQ(form.fftMaxFreq, 4000);
}

TEST_F(WorkspaceTest, GainBarsTakeTheirNewPositionAndRedrawOnlyWhenIdle) {
    // The gain runs against the bar as 81 minus the position: 1 gives 80, 80 gives 1 and 15 gives
    // 66.
    form.ScrollBarFftTimes.UserScroll(1);
    EXPECT_EQ(form.fftGain, 80);
    form.ScrollBarFftTimes.UserScroll(80);
    EXPECT_EQ(form.fftGain, 1);

    form.PlayButtonClick();
    ASSERT_TRUE(form.playing);
    // Cleared after playback has started, so drawing done by the start itself does not count.
    workspace.graCanvas.Clear();
    workspace.fftCanvas.Clear();
    form.ScrollBarWaveTimes.UserScroll(10);
    form.ScrollBarFftTimes.UserScroll(15);
    // Direct paint calls and a click must draw nothing while playing either, though the bars above
    // still take their new values.
    form.PaintBoxGraPaint();
    form.PaintBoxFftPaint();
    form.PaintBoxGraMouseDown(MouseButton::Left, 280, 0);
    EXPECT_EQ(form.ScrollBarWaveTimes.Position(), 10);
    EXPECT_EQ(form.fftGain, 66);
    EXPECT_TRUE(workspace.graCanvas.Ops().empty());
    EXPECT_TRUE(workspace.fftCanvas.Ops().empty());
}

TEST_F(WorkspaceTest, WaveClickWritesTheTimeOfTheColumn) {
    workspace.graCanvas.Clear();
    form.PaintBoxGraMouseDown(MouseButton::Left, 280, 40);
    form.PaintBoxGraMouseDown(MouseButton::Right, 100, 40);
    const auto texts = workspace.graCanvas.OpsOf(CanvasOpKind::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    // A window of 2048 frames lasts 92.880 ms at 22050 Hz, and 280 / 561 of it is 46.357 ms.
    EXPECT_EQ(texts[0].text, "46.357");
    EXPECT_EQ(texts[0].x1, 281);
    EXPECT_EQ(texts[0].y1, 0);
}

TEST_F(WorkspaceTest, NoiseButtonArmsTheCaptureOnlyWhileRecording) {
    form.ButfftampfilsetClick();
    EXPECT_FALSE(form.noiseCapture);
    form.RecButtonClick();
    ASSERT_TRUE(form.recording);
    form.ButfftampfilsetClick();
    EXPECT_TRUE(form.noiseCapture);
}

// The noise button pressed while recording takes the next spectrum shown as
// the floor: afterwards the same hum leaves nothing above it, and the
// threshold is at least 10.
TEST_F(WorkspaceTest, CapturedNoiseFloorIsSubtractedFromLaterSpectra) {
    workspace.input.SetSource([](std::uint64_t frame, std::uint16_t /*channel*/) {
        return static_cast<std::int16_t>(
            std::lround(100 * std::sin(2 * std::numbers::pi * 440 * frame / 22050.0)));
    });
    form.RecButtonClick();
    // Armed before the first block arrives, so that block's spectrum becomes the floor and clears
    // the flag.
    form.ButfftampfilsetClick();
    ASSERT_TRUE(form.noiseCapture);
    workspace.Advance(100);
    EXPECT_FALSE(form.noiseCapture);
    EXPECT_GE(form.threshold, 10.0);
    // The next block shown, two blocks on.
    workspace.Advance(200);
    EXPECT_EQ(form.LbfftValue.Caption(), "");
    EXPECT_EQ(form.freq.Position(), 100);
    form.RecButtonClick();
    workspace.Advance(500);
}

TEST_F(WorkspaceTest, StereoSpectrumStandsOnTheMiddleAndBottomRows) {
    workspace.fftCanvas.Clear();
    OpenWave(SineWave(440, 10000.0, 2, 4096));

    bool redOnMiddle = false;
    bool blueOnBottom = false;
    // One matching rectangle per channel is enough; its row is read from the lower edge y2, 64 for
    // the red channel and 126 for the blue.
    for (const CanvasOp& op : workspace.fftCanvas.OpsOf(CanvasOpKind::Rectangle)) {
        redOnMiddle |= op.brushColour == common::colours::kRed && op.y2 == 64;
        blueOnBottom |= op.brushColour == common::colours::kBlue && op.y2 == 126;
    }
    EXPECT_TRUE(redOnMiddle);
    EXPECT_TRUE(blueOnBottom);
    EXPECT_EQ(form.LbfftValue.Caption(), "440");
}

// A repaint draws what the last refresh found and analyses nothing: a noise
// capture armed after the frame on show was drawn waits for the next refresh.
// It stays armed when the noise button is pressed after a recording's first
// drawn block and the recording is stopped before the stop's headers return.
TEST_F(WorkspaceTest, AGainScrollRedrawsTheMarksWithoutTouchingTheAnalysis) {
    workspace.input.SetSource([](std::uint64_t frame, std::uint16_t /*channel*/) {
        return static_cast<std::int16_t>(std::lround(8000 * std::sin(frame * 0.1)));
    });
    form.RecButtonClick();
    workspace.Advance(100);
    // The first block is already drawn, and the stop that follows is left undelivered, so no
    // further spectrum is analysed that would use the capture up.
    form.ButfftampfilsetClick();
    form.RecButtonClick();
    ASSERT_TRUE(form.noiseCapture);
    const double threshold = form.threshold;
    const double peakMax = form.peakMax;
    // A copy, not a reference, so a change to the form's own floor would show below.
    const std::vector<double> floor = form.spectrum.fftAmpFil;
    const auto marks = [this] {
        return workspace.fftCanvas.OpsOf(CanvasOpKind::Rectangle).size() +
               workspace.fftCanvas.OpsOf(CanvasOpKind::LineTo).size();
    };
    workspace.fftCanvas.Clear();
    form.PaintBoxFftPaint();
    const std::size_t repainted = marks();

    workspace.fftCanvas.Clear();
    // A new gain may change how tall the marks are but not how many there are, so the two counts
    // must agree.
    form.ScrollBarFftTimes.UserScroll(40);

    // Still armed means that no spectrum was analysed, since an analysis takes the floor and
    // clears the flag.
    EXPECT_TRUE(form.noiseCapture);
    EXPECT_EQ(form.threshold, threshold);
    EXPECT_EQ(form.peakMax, peakMax);
    EXPECT_EQ(form.spectrum.fftAmpFil, floor);
    // Rules out two empty canvases passing the equality below.
    EXPECT_GT(repainted, 0u);
    EXPECT_EQ(marks(), repainted);
    workspace.completions.DeliverPending();
}

}  // namespace
