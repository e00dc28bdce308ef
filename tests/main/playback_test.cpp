/*
 * Plays sounds through a scripted output device and a clock that moves only when told, and checks
 * the form's position, buttons, timer and drawn trace. A test usually loads samples, presses play,
 * moves the clock and then lets either the position timer or the device's completion notice act
 * first. That order matters: when the timer sees the end, the start position is kept and the last
 * frame is shown, while the device's notice goes back to 0. Traces are checked by drawing the
 * expected frame on a second canvas and comparing points.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/rounding.h"
#include "support/sample_bytes.h"
#include "support/workspace_test.h"
#include "views/wave_trace.h"
#include "wavfile/wave_format.h"

using workspace::TFormMain;
using workspace::UpDownButton;

namespace {

using testsupport::ScriptedDialogs;
using testsupport::WorkspaceTest;

using Message = ScriptedDialogs::Message;
using Point = std::pair<int, int>;
using ::testing::ElementsAre;

// 16-bit samples that differ from frame to frame and never clip, so that
// every frame offset draws a trace of its own.
std::vector<std::uint8_t> Distinct16(std::size_t bytes) {
    std::vector<std::uint8_t> sound(bytes);
    // Values run from -10000 to 9999 and climb by 74 from one sample to the next until they wrap.
    // The cast to int comes before the subtraction, as unsigned arithmetic could not go below
    // zero. An odd last byte stays 0.
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
        testsupport::PutSample16(
            sound, i, static_cast<std::int16_t>(static_cast<int>((i * 37) % 20000) - 10000));
    }
    return sound;
}

// The points of the traces (red and blue) on a canvas, leaving out the green grid.
std::vector<Point> TracePoints(const views::RecordingCanvas& canvas) {
    std::vector<Point> points;
    for (const views::CanvasOp& op : canvas.Ops()) {
        // The grid shares the canvas, so the pen colour is what tells a trace from it.
        const bool trace =
            op.penColour == common::colours::kRed || op.penColour == common::colours::kBlue;
        if (trace &&
            (op.kind == views::CanvasOpKind::MoveTo || op.kind == views::CanvasOpKind::LineTo)) {
            points.emplace_back(op.x2, op.y2);
        }
    }
    return points;
}

// Keeps the passing of time apart from the delivery of what finished in that time, which lets a
// test decide who notices the end of a sound first.
class PlaybackTest : public WorkspaceTest {
  protected:
    // Opens a file of these samples at 22050 Hz.
    void PutSound(std::int32_t bits, std::int32_t channels, std::vector<std::uint8_t> bytes) {
        const testsupport::Format format(static_cast<std::uint16_t>(channels), 22050,
                                         static_cast<std::uint16_t>(bits));
        OpenWave(testsupport::Riff(
            {{"fmt ", testsupport::FmtBody(format)}, {"data", std::move(bytes)}}));
    }

    // The trace the frame at `offset` of the current sound gives.
    std::vector<Point> FrameTrace(std::int32_t offset) const {
        // The points are compared with those on the form's canvas, so this one needs the same
        // width and height.
        views::RecordingCanvas canvas{561, 174};
        // The gain runs against the scroll bar: at its maximum the gain is 1, and each step down
        // adds one.
        const int gain = form.ScrollBarWaveTimes.Max() - form.ScrollBarWaveTimes.Position() + 1;
        const std::span<const std::uint8_t> frame = std::span<const std::uint8_t>(*form.pwavedata)
                                                        .subspan(static_cast<std::size_t>(offset));
        // Bounded by dataLen and not by the size of the block, so bytes beyond the current sound
        // stay out. The offset must not exceed dataLen, or the count would wrap to a huge one.
        views::DrawWave(form.frameSize,
                        frame.first(static_cast<std::size_t>(form.dataLen - offset)), form.channels,
                        form.bits, gain, canvas);
        return TracePoints(canvas);
    }
    std::vector<Point> ShownTrace() const { return TracePoints(workspace.graCanvas); }

    // The clock moves on; what completed meanwhile is not yet delivered.
    void ClockTo(std::uint64_t ms) { workspace.clock.Advance(ms - workspace.clock.NowMs()); }
    void Deliver() { workspace.completions.DeliverPending(); }
    // Calls the handler by hand, but only while the timer is enabled, since a stopped timer would
    // not fire.
    void Tick() {
        ASSERT_TRUE(form.Timer1.Enabled());
        form.Timer1Timer();
    }
    std::vector<std::uint8_t> LastWritten() const {
        // Needs at least one block written; the last element of an empty list is undefined.
        return workspace.output.WrittenBlocks().back();
    }
};

TEST_F(PlaybackTest, StartHandsTheRestOfTheSoundToTheDeviceAsOneBlock) {
    const std::vector<std::uint8_t> sound = Distinct16(22050);
    PutSound(16, 1, sound);
    form.PlayScrollBar.UserScroll(1000);

    form.PlayButtonClick();

    EXPECT_TRUE(form.playing);
    EXPECT_TRUE(form.realSound);
    EXPECT_TRUE(form.drawToggle);
    EXPECT_TRUE(form.Timer1.Enabled());
    EXPECT_EQ(form.PlayButton.Caption(), "停止");
    EXPECT_EQ(form.hWaveOut, &workspace.output);
    ASSERT_EQ(workspace.output.WrittenBlocks().size(), 1U);
    EXPECT_EQ(LastWritten(), std::vector<std::uint8_t>(sound.begin() + 1000, sound.end()));
    // The device reads straight from the form's block, 1000 bytes in, so that block has to stay in
    // place while the sound plays.
    EXPECT_EQ(form.pwaveheader->data, form.pwavedata->data() + 1000);
}

// A stop time and the byte offset where the form should then stand.
struct UserStopCase {
    const char* name;
    std::int32_t bits;
    std::uint64_t stopAtMs;
    std::int32_t expectedPosition;
};

class UserStopTest : public PlaybackTest, public ::testing::WithParamInterface<UserStopCase> {};

// At 8 bits mono the device counts single bytes, so it can report an odd count.
TEST_P(UserStopTest, StopsOnAnEvenByteNoFurtherThanTheLastFrame) {
    const UserStopCase& c = GetParam();
    PutSound(c.bits, 1, Distinct16(22050));
    form.PlayButtonClick();
    ClockTo(c.stopAtMs);

    // The second press on the same button is the stop.
    form.PlayButtonClick();

    EXPECT_FALSE(form.playing);
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_EQ(form.PlayButton.Caption(), "再生");
    EXPECT_EQ(form.position, c.expectedPosition);
    EXPECT_EQ(form.PlayScrollBar.Position(), c.expectedPosition);
    EXPECT_FALSE(workspace.output.IsOpen());
    EXPECT_TRUE(form.outReady);

    // The block handed back by the stop is the one notification swallowed.
    EXPECT_TRUE(form.stopByUser);
    // The stop makes the device hand its block back, and that notice arrives only now. It must
    // clear the flag and leave the position alone, where a sound that ended by itself would go
    // back to 0.
    Deliver();
    EXPECT_FALSE(form.stopByUser);
    EXPECT_EQ(form.position, c.expectedPosition);

    form.PlayButtonClick();
    // Playing resumes where it stopped, so only the remaining bytes are written.
    EXPECT_EQ(LastWritten().size(), static_cast<std::size_t>(22050 - c.expectedPosition));
}

// After 100 ms at 8 bits the device has played 2205 bytes, rounded down to 2204; at 16 bits it is
// 4410. After 450 ms about 19845 bytes are played, beyond the last frame's start at 17954, so the
// position is held there.
INSTANTIATE_TEST_SUITE_P(Cases, UserStopTest,
                         ::testing::Values(UserStopCase{"OddCountAt8Bits", 8, 100, 2204},
                                           UserStopCase{"WholeFrameAt16Bits", 16, 100, 4410},
                                           UserStopCase{"InsideTheLastFrame", 16, 450,
                                                        22050 - 4096}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaybackTest, UserStopShowsTheFrameWherePlaybackStopped) {
    PutSound(16, 1, Distinct16(22050));
    form.PlayButtonClick();
    ClockTo(100);
    // Removes the frames drawn so far, leaving only what the stop draws.
    workspace.graCanvas.Clear();

    form.PlayButtonClick();

    EXPECT_EQ(ShownTrace(), FrameTrace(4410));
    // Guards the comparison itself: a start just one sample earlier must give a different trace,
    // or the check above would prove nothing.
    EXPECT_NE(ShownTrace(), FrameTrace(4408));
}

TEST_F(PlaybackTest, EachTickShowsThePlayedFrameButNoneInTheLastFrameOfTheSound) {
    PutSound(16, 1, Distinct16(30000));
    form.PlayButtonClick();

    for (const std::int32_t played : {8820, 17640}) {
        // At 44100 bytes a second, 8820 bytes take exactly 200 ms and 17640 take 400 ms.
        ClockTo(static_cast<std::uint64_t>(played) * 1000 / 44100);
        workspace.graCanvas.Clear();
        Tick();
        EXPECT_EQ(ShownTrace(), FrameTrace(played)) << played;
        EXPECT_EQ(form.PlayScrollBar.Position(), played);
        // During playback the scroll bar follows the sound, while position keeps the place where
        // playing began.
        EXPECT_EQ(form.position, 0);
    }

    // 26460 bytes played: no whole frame of 2048 sample frames is left behind it.
    ClockTo(600);
    workspace.graCanvas.Clear();
    Tick();
    // 26460 + 4096 is 30556, more than the 30000 bytes there are, so nothing is drawn and the bar
    // stays at its last value.
    EXPECT_TRUE(workspace.graCanvas.Ops().empty());
    EXPECT_EQ(form.PlayScrollBar.Position(), 17640);
    EXPECT_TRUE(form.playing);
}

TEST_F(PlaybackTest, TimerSeeingTheEndKeepsTheStartAndShowsTheLastFrame) {
    PutSound(16, 1, Distinct16(22050));
    form.PlayScrollBar.UserScroll(1000);
    form.PlayButtonClick();
    // The 21050 bytes from offset 1000 last about 477 ms, so the ticks at 200 and 400 ms fall
    // inside the sound and the one at 600 ms after it.
    ClockTo(200);
    Tick();
    ClockTo(400);
    Tick();

    // The device has played everything; its notification is still on its way.
    ClockTo(600);
    workspace.graCanvas.Clear();
    Tick();

    EXPECT_FALSE(form.playing);
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_EQ(form.PlayButton.Caption(), "再生");
    EXPECT_EQ(form.position, 1000);
    // The bar rests at 17953, one below its maximum, while the trace is that of the frame at
    // 17954.
    EXPECT_EQ(form.PlayScrollBar.Position(), 22050 - 4096 - 1);
    EXPECT_EQ(ShownTrace(), FrameTrace(22050 - 4096));

    // The late notice of the block already dealt with must not move the position to 0.
    Deliver();
    EXPECT_FALSE(form.stopByUser);
    EXPECT_EQ(form.position, 1000);

    // The next block's end is not swallowed: the device's notification ends it.
    form.PlayButtonClick();
    EXPECT_EQ(LastWritten().size(), 21050U);
    // Another 600 ms, again longer than the 477 ms of the block.
    ClockTo(1200);
    Deliver();
    EXPECT_FALSE(form.playing);
    EXPECT_EQ(form.position, 0);
}

TEST_F(PlaybackTest, DeviceEndArrivingFirstGoesBackToTheStart) {
    PutSound(16, 1, Distinct16(22050));
    form.PlayScrollBar.UserScroll(1000);
    form.PlayButtonClick();
    ClockTo(400);
    Tick();
    ClockTo(600);
    workspace.graCanvas.Clear();

    // Same sound and times as with the timer, but the notice comes before any tick has seen the
    // end, so the start at 1000 is given up for 0.
    Deliver();

    EXPECT_FALSE(form.playing);
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_FALSE(form.stopByUser);
    EXPECT_EQ(form.PlayButton.Caption(), "再生");
    EXPECT_EQ(form.position, 0);
    EXPECT_EQ(form.PlayScrollBar.Position(), 0);
    EXPECT_EQ(ShownTrace(), FrameTrace(0));
    EXPECT_FALSE(workspace.output.IsOpen());
}

TEST_F(PlaybackTest, OddLengthSoundEndsAtTheDevicesNotification) {
    // 22051 one-byte samples last just over a second, which the 1100 ms below cover. 128 is
    // silence in 8-bit sound.
    PutSound(8, 1, std::vector<std::uint8_t>(22051, 128));
    form.PlayButtonClick();
    ClockTo(1100);

    Deliver();

    EXPECT_FALSE(form.playing);
    EXPECT_EQ(form.position, 0);
    EXPECT_EQ(form.PlayButton.Caption(), "再生");
}

TEST_F(PlaybackTest, PlayAfterAToneBringsTheSavedSoundBackAndPlaysItFromTheStart) {
    const std::vector<std::uint8_t> sound = Distinct16(30000);
    PutSound(16, 1, sound);
    form.PlayScrollBar.UserScroll(5000);
    // Position 0 is the full level of the first harmonic, so there is a tone to send.
    form.harmSliders[1]->SetPosition(0);
    form.TransmitClick();
    ASSERT_TRUE(form.mixActive);
    // Long past the end of the tone, so that its notice ends the playback and the form is idle
    // again.
    ClockTo(4000);
    Deliver();
    ASSERT_FALSE(form.playing);

    form.PlayButtonClick();

    EXPECT_FALSE(form.mixActive);
    // The saved copy is given up once the sound is back in place; the scroll range and the length
    // have to return with it.
    EXPECT_EQ(form.savedData, nullptr);
    EXPECT_TRUE(form.realSound);
    EXPECT_EQ(form.dataLen, 30000);
    EXPECT_EQ(*form.pwavedata, sound);
    // The offset 5000 chosen before the tone is not restored.
    EXPECT_EQ(form.position, 0);
    EXPECT_EQ(form.PlayScrollBar.Max(), 30000 - 4096);
    EXPECT_EQ(LastWritten(), sound);
    EXPECT_TRUE(form.playing);
}

struct ScrollCase {
    const char* name;
    std::int32_t channels;
};

class ScrollTest : public PlaybackTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollTest, PositionStartsOnAWholeSampleFrame) {
    PutSound(16, GetParam().channels, Distinct16(44100));
    workspace.graCanvas.Clear();

    // An odd byte is inside a sample in both layouts. 1000 is a multiple of the two bytes of a
    // mono frame and of the four of a stereo one.
    form.PlayScrollBar.UserScroll(1001);

    EXPECT_EQ(form.position, 1000);
    EXPECT_EQ(form.PlayScrollBar.Position(), 1000);
    EXPECT_EQ(ShownTrace(), FrameTrace(1000));
}

TEST_P(ScrollTest, IsIgnoredWhilePlayingOrRecording) {
    PutSound(16, GetParam().channels, Distinct16(44100));
    for (const auto press : testsupport::kPlayOrRecordButtons) {
        press(form);
        ASSERT_TRUE(form.playing || form.recording);
        workspace.graCanvas.Clear();

        form.PlayScrollBar.UserScroll(1001);

        // The scroll must change neither the start of the playback nor the picture, which the
        // running sound or recording controls.
        EXPECT_EQ(form.position, 0);
        EXPECT_TRUE(workspace.graCanvas.Ops().empty());
        // The same button stops what it started, and the added time lets it finish before the next
        // button is tried.
        press(form);
        workspace.Advance(500);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScrollTest,
                         ::testing::Values(ScrollCase{"Mono", 1}, ScrollCase{"Stereo", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaybackTest, ScrollWithoutAPlayableSoundSnapsBackToTheStart) {
    // The failed opening is what makes the form not ready, the state in which a scroll is turned
    // back to 0.
    workspace.output.Faults().FailOn(audio::DeviceOperation::Open, "no speaker");
    form.PlayButtonClick();
    ASSERT_FALSE(form.outReady);

    form.PlayScrollBar.UserScroll(1001);

    EXPECT_EQ(form.PlayScrollBar.Position(), 0);
    EXPECT_EQ(form.position, 0);
}

// The caption tells the stages apart: a failed opening is titled differently from a failed
// preparation or write.
struct StartFailureCase {
    const char* name;
    audio::DeviceOperation operation;
    const char* caption;
};

class StartFailureTest : public PlaybackTest,
                         public ::testing::WithParamInterface<StartFailureCase> {};

TEST_P(StartFailureTest, ShowsTheDeviceTextAndLeavesTheWindowIdle) {
    const StartFailureCase& c = GetParam();
    workspace.output.Faults().FailOn(c.operation, "device says no");

    form.PlayButtonClick();

    EXPECT_THAT(dialogs.messages, ElementsAre(Message{"device says no", c.caption}));
    EXPECT_FALSE(form.playing);
    EXPECT_FALSE(form.outReady);
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_EQ(form.hWaveOut, nullptr);
    // Preparing and writing fail with the device already open, so those cases also show that it is
    // closed again.
    EXPECT_FALSE(workspace.output.IsOpen());
    EXPECT_EQ(form.PlayButton.Caption(), "再生");

    // Not ready, the scroll bar stays at the start; the next click tries again.
    form.PlayScrollBar.UserScroll(1000);
    EXPECT_EQ(form.PlayScrollBar.Position(), 0);
    // With the faults gone the same button works, so one failure must not lock the form out.
    workspace.output.Faults().ClearAll();
    form.PlayButtonClick();
    EXPECT_TRUE(form.playing);
    EXPECT_TRUE(form.outReady);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, StartFailureTest,
    ::testing::Values(StartFailureCase{"Open", audio::DeviceOperation::Open, "ERROR"},
                      StartFailureCase{"Prepare", audio::DeviceOperation::Prepare, "wave"},
                      StartFailureCase{"Write", audio::DeviceOperation::Write, "wave"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaybackTest, TimerThatCannotReadThePositionStopsTickingButPlaybackGoesOn) {
    PutSound(16, 1, Distinct16(22050));
    form.PlayButtonClick();
    ClockTo(200);
    workspace.output.Faults().FailOn(audio::DeviceOperation::Position);

    // The message comes once because the timer is turned off with it; otherwise each further tick
    // could open another.
    Tick();

    EXPECT_THAT(dialogs.messages, ElementsAre(Message{"error", "time"}));
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_TRUE(form.playing);

    workspace.output.Faults().ClearAll();
    ClockTo(600);
    // With no timer left, the device's notice alone has to end the playback.
    Deliver();
    EXPECT_FALSE(form.playing);
    EXPECT_EQ(form.position, 0);
}

TEST_F(PlaybackTest, StopThatCannotReadThePositionGoesOnWithTheCountLastRead) {
    PutSound(16, 1, Distinct16(22050));
    form.PlayButtonClick();
    ClockTo(100);
    // This tick is the last successful reading, 4410 bytes. At 300 ms some 13230 are played, but
    // that count cannot be read, so the stop falls back on 4410.
    Tick();
    ClockTo(300);
    workspace.output.Faults().FailOn(audio::DeviceOperation::Position);

    form.PlayButtonClick();

    EXPECT_THAT(dialogs.messages, ElementsAre(Message{"error", "won"}));
    EXPECT_EQ(form.position, 4410);
    EXPECT_FALSE(form.playing);
}

TEST_F(PlaybackTest, PlayButtonDoesNothingWhileRecording) {
    form.RecButtonClick();
    ASSERT_TRUE(form.recording);

    form.PlayButtonClick();

    EXPECT_FALSE(form.playing);
    EXPECT_EQ(form.PlayButton.Caption(), "再生");
    EXPECT_TRUE(workspace.output.WrittenBlocks().empty());
}

TEST_F(PlaybackTest, ClearedWorkspacePlaysNothing) {
    form.NewClick();

    form.PlayButtonClick();

    EXPECT_FALSE(form.playing);
    EXPECT_EQ(form.PlayButton.Caption(), "再生");
    EXPECT_FALSE(workspace.output.IsOpen());
    // Having nothing to play is no error, so no message may appear.
    EXPECT_TRUE(dialogs.messages.empty());
}

// Chooses which of the two signals reports the end first.
struct PlaybackEndCase {
    const char* name;
    bool byTimer;
};

class LargerFrameWhilePlayingTest : public PlaybackTest,
                                    public ::testing::WithParamInterface<PlaybackEndCase> {};

// The playback began beyond the play range of the larger frame chosen while it
// runs; it still ends when everything is played.
TEST_P(LargerFrameWhilePlayingTest, EndsAndLeavesThePositionInsideTheRange) {
    PutSound(16, 1, Distinct16(22050));
    form.UpDownChoicedataClick(UpDownButton::btNext);  // N = 1024: the range reaches 20002
    form.PlayScrollBar.UserScroll(20000);
    form.PlayButtonClick();

    form.UpDownChoicedataClick(UpDownButton::btPrev);

    EXPECT_EQ(form.PlayScrollBar.Max(), 17954);
    // The range shrinks at once, but the start stays beyond it while the sound runs; it is brought
    // inside when playback ends.
    EXPECT_EQ(form.position, 20000);

    ClockTo(100);  // the last 2050 bytes take 47 ms
    if (GetParam().byTimer) {
        Tick();
    } else {
        Deliver();
    }
    EXPECT_FALSE(form.playing);
    EXPECT_EQ(form.PlayButton.Caption(), "再生");
    // A bound and not one value, as the two ways of ending leave the position at different places.
    EXPECT_LE(form.position, 17954);
    form.PlayButtonClick();
    EXPECT_TRUE(form.playing);
}

INSTANTIATE_TEST_SUITE_P(Ends, LargerFrameWhilePlayingTest,
                         ::testing::Values(PlaybackEndCase{"TimerSeesTheEnd", true},
                                           PlaybackEndCase{"DeviceEndArrivesFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// 16-bit stereo, silent on the left, a 440 Hz sine on the right, then
// `trailingBytes` of a sample frame that the file was cut in.
std::vector<std::uint8_t> ToneOnTheRight(int frames, int trailingBytes) {
    // Every byte starts at 0, which keeps the left channel silent without writing it and leaves
    // the trailing bytes 0.
    std::vector<std::uint8_t> sound(static_cast<std::size_t>(frames * 4 + trailingBytes));
    for (int i = 0; i < frames; ++i) {
        const auto sample = static_cast<std::int16_t>(
            common::RoundEven32(8000 * std::sin(2 * std::numbers::pi * 440 * i / 22050)));
        // A frame is four bytes with the left sample first, so the right sample of frame 1 is at
        // byte 6.
        testsupport::PutSample16(sound, static_cast<std::size_t>(i * 4 + 2), sample);
    }
    return sound;
}

// The detection reads the right channel: a frame that started half a sample
// frame off would read the silent left one instead.
TEST_F(PlaybackTest, ACutStereoSoundIsReadOnWholeSampleFramesToItsEnd) {
    PutSound(16, 2, ToneOnTheRight(6000, 2));
    // The file holds 24002 bytes, of which 24000 are whole frames, so the last start is 15808.
    // Counting the two cut bytes would give 15810, half a frame off.
    const std::int32_t last = 24000 - 4 * 2048;
    EXPECT_EQ(form.PlayScrollBar.Max(), last);

    form.PlayButtonClick();
    // The stop has to go back from 17640 to 15808, and reading 440 there shows that the right
    // channel was used.
    ClockTo(200);  // 17640 bytes played: inside the last frame
    form.PlayButtonClick();
    EXPECT_EQ(form.position, last);
    EXPECT_EQ(form.LbfftValue.Caption(), "440");

    form.PlayButtonClick();
    // From 15808 about 93 ms are left, and 100 ms pass.
    ClockTo(300);
    // Emptied so that the caption read below can only come from the tick.
    form.LbfftValue.SetCaption("");
    Tick();
    EXPECT_FALSE(form.playing);
    EXPECT_EQ(form.position, last);
    EXPECT_EQ(form.LbfftValue.Caption(), "440");  // the timer's refresh of the last frame
}

// 17954 + 2 * 2048 is exactly 22050 and fits; two bytes later it does not. With 0xFFFFFFFE a
// 32-bit sum would wrap to 4094 and seem to fit. With zero bytes a sample, an empty sound holds
// the frame.
TEST(FrameFits, ComparesTheEndOfTheFrameWithTheLengthWithoutWrappingRound) {
    EXPECT_TRUE(TFormMain::FrameFits(22050, 17954, 2, 2048));
    EXPECT_FALSE(TFormMain::FrameFits(22050, 17956, 2, 2048));
    EXPECT_FALSE(TFormMain::FrameFits(22050, 0xFFFFFFFEU, 2, 2048));
    EXPECT_TRUE(TFormMain::FrameFits(0, 0, 0, 2048));
}

}  // namespace

namespace {

TEST_F(WorkspaceTest, AFailedWriteStopsThePositionTimerBeforeItsMessageOpens) {
    workspace.output.Faults().FailOn(audio::DeviceOperation::Write, "device busy");
    // Starts as true, so the test also fails if no message opens and the callback is not run.
    bool timerRanDuringMessage = true;
    // Looks at the timer at the moment the message is open; a check after the click could not tell
    // whether it stopped before or after.
    dialogs.whileMessageOpen = [&] { timerRanDuringMessage = form.Timer1.Enabled(); };

    form.PlayButtonClick();

    EXPECT_FALSE(timerRanDuringMessage);
    EXPECT_FALSE(form.playing);
    EXPECT_EQ(form.PlayButton.Caption(), "再生");
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().caption, "wave");
}

}  // namespace
