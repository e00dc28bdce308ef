#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "support/workspace_test.h"
#include "wavfile/wave_format.h"

using workspace::TFormMain;

namespace {

using testsupport::ScriptedDialogs;
using testsupport::WorkspaceTest;

using Message = ScriptedDialogs::Message;
using ::testing::ElementsAre;

constexpr std::int32_t kMonoBlock = 4410;
constexpr std::int32_t kCapacityAt22050 = 22050 * 180;

// A microphone that hears the number of each sample frame, so that a stored
// byte tells which frame it came from.
std::int16_t FrameNumber(std::uint64_t frame, std::uint16_t /*channel*/) {
    return static_cast<std::int16_t>(frame % 30000);
}

std::int16_t SampleAt(const TFormMain::SampleBlock& block, std::size_t byteOffset) {
    return static_cast<std::int16_t>(block[byteOffset] | block[byteOffset + 1] << 8);
}

class RecordingTest : public WorkspaceTest {
  protected:
    void StartRecording(int channelItem = 0) {
        form.RadioGroupchan.SetItemIndex(channelItem);
        form.RecButtonClick();
    }
    // Each block is 0.1 s; the clock moves on one block at a time so that
    // every block goes back to the device before the next one is due.
    void RecordBlocks(int count) {
        for (int i = 0; i < count; ++i) {
            workspace.Advance(100);
        }
    }
    // The two headers handed back by the stop arrive afterwards.
    void StopAndDeliver() {
        form.RecButtonClick();
        workspace.completions.DeliverPending();
    }
    // Scrolling, playing, drawing and saving must all cope with what is in place.
    void UseTheWindow() {
        form.PlayScrollBar.UserScroll(500);
        form.PaintBoxGraPaint();
        form.PaintBoxFftPaint();
        form.PlayButtonClick();
        workspace.Advance(1000);
        form.SaveClick();
    }
    std::size_t WaveClears() const {
        return workspace.graCanvas.OpsOf(views::CanvasOpKind::FillRect).size();
    }
};

struct LayoutCase {
    const char* name;
    std::int32_t soundRate;
    int channelItem;
    std::int32_t blockSize;
    std::int32_t capacity;
};

class RecordingLayoutTest : public RecordingTest,
                            public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RecordingLayoutTest, StartSetsTheFormatBlocksAndCapacity) {
    const LayoutCase& c = GetParam();
    form.rate = c.soundRate;

    StartRecording(c.channelItem);

    const std::int32_t channels = c.channelItem + 1;
    EXPECT_TRUE(form.recording);
    EXPECT_TRUE(form.inOpen);
    EXPECT_TRUE(form.inQueued);
    EXPECT_FALSE(form.stopRequested);
    EXPECT_TRUE(form.realSound);
    EXPECT_TRUE(form.RecButton.Visible());
    EXPECT_EQ(form.RecButton.Caption(), "録音停止");
    EXPECT_EQ(form.Butfftampfilset.Caption(), "雑音除去-静かにして押してください");
    EXPECT_EQ(form.waveFormat, wavfile::BuildWaveFormat(16, 22050, channels));
    EXPECT_EQ(form.savedChannels, channels);
    EXPECT_EQ(form.frameSize, 2048);
    EXPECT_EQ(form.dataLen, c.blockSize);
    EXPECT_EQ(form.recCapacity, c.capacity);
    EXPECT_EQ(form.PlayScrollBar.Max(), c.capacity);
    EXPECT_EQ(form.pwaveheader->bufferLength, static_cast<std::uint32_t>(c.blockSize));
    EXPECT_EQ(form.pwaveheader2->data, form.inData2->data());
    EXPECT_THAT(workspace.waits, ElementsAre(100));
    EXPECT_TRUE(workspace.input.IsStarted());
    EXPECT_EQ(workspace.input.QueuedCount(), 2U);
    EXPECT_TRUE(dialogs.messages.empty());
}

// The buffer is the recording's own, whatever sound was in place before.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordingLayoutTest,
    ::testing::Values(LayoutCase{"MonoAfter22050", 22050, 0, kMonoBlock, kCapacityAt22050},
                      LayoutCase{"StereoAfter22050", 22050, 1, 8820, kCapacityAt22050},
                      LayoutCase{"MonoAfter8000", 8000, 0, kMonoBlock, kCapacityAt22050},
                      LayoutCase{"StereoAfter48000", 48000, 1, 8820, kCapacityAt22050},
                      LayoutCase{"MonoAfterARateOfZero", 0, 0, kMonoBlock, kCapacityAt22050}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordingTest, OneSecondStoresEveryBlockAndShowsEveryOtherOne) {
    workspace.input.SetSource(FrameNumber);
    StartRecording();
    workspace.graCanvas.Clear();

    RecordBlocks(10);

    EXPECT_EQ(form.recBytes, 44100);
    EXPECT_EQ(form.PlayScrollBar.Position(), 44100);
    EXPECT_EQ(form.PlayScrollBar.Max(), kCapacityAt22050);
    EXPECT_EQ(WaveClears(), 5U);
    ASSERT_TRUE(form.recData);
    for (const std::size_t frame : {0U, 2204U, 2205U, 22049U}) {
        EXPECT_EQ(SampleAt(*form.recData, 2 * frame), static_cast<std::int16_t>(frame)) << frame;
    }
}

TEST_F(RecordingTest, PastTheCapacityTheRecordingGoesOnAtTheStartOfTheBuffer) {
    workspace.input.SetSource(FrameNumber);
    StartRecording();

    RecordBlocks(901);

    EXPECT_EQ(form.recBytes, kMonoBlock);
    EXPECT_EQ(form.recData->size(), static_cast<std::size_t>(kCapacityAt22050));
    EXPECT_EQ(SampleAt(*form.recData, 0), static_cast<std::int16_t>(900 * 2205 % 30000));
}

struct LongTakeCase {
    const char* name;
    std::int32_t soundRate;  // of the file open before the recording
    int channelItem;
    int blocksRecorded;
    int blocksKept;
    const char* message;  // empty when nothing overran
};

class LongTakeTest : public RecordingTest, public ::testing::WithParamInterface<LongTakeCase> {};

// Whatever was open before, a take keeps its last 90 s (45 s in stereo) in the
// order they were heard, and one that ran past that says so when it stops.
TEST_P(LongTakeTest, KeepsTheLastBufferInOrderAndSaysWhenOlderSoundWasLost) {
    const LongTakeCase& c = GetParam();
    form.rate = c.soundRate;
    workspace.input.SetSource(FrameNumber);
    StartRecording(c.channelItem);

    RecordBlocks(c.blocksRecorded);
    StopAndDeliver();

    const std::int32_t blockBytes = kMonoBlock * (c.channelItem + 1);
    ASSERT_EQ(form.dataLen, c.blocksKept * blockBytes);
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(c.channelItem + 1);
    const auto firstFrame = static_cast<std::uint64_t>(c.blocksRecorded - c.blocksKept) * 2205;
    const std::uint64_t lastFrame = static_cast<std::uint64_t>(c.blocksRecorded) * 2205 - 1;
    EXPECT_EQ(SampleAt(*form.pwavedata, 0), static_cast<std::int16_t>(firstFrame % 30000));
    EXPECT_EQ(SampleAt(*form.pwavedata, static_cast<std::size_t>(form.dataLen) - frameBytes),
              static_cast<std::int16_t>(lastFrame % 30000));
    if (*c.message == '\0') {
        EXPECT_TRUE(dialogs.messages.empty());
    } else {
        EXPECT_THAT(dialogs.messages, ElementsAre(Message{c.message, "Quenmora"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongTakeTest,
    ::testing::Values(
        LongTakeCase{"FortySecondsAfter8000Hz", 8000, 0, 400, 400, ""},
        LongTakeCase{"NinetySecondsExactly", 22050, 0, 900, 900, ""},
        LongTakeCase{"HundredSecondsAfter8000Hz", 8000, 0, 1000, 900,
                     "録音が長すぎたので、古い部分は消えました。残ったのは最後の 90 秒です。"},
        LongTakeCase{"SixtySecondsOfStereo", 22050, 1, 600, 450,
                     "録音が長すぎたので、古い部分は消えました。残ったのは最後の 45 秒です。"},
        LongTakeCase{"TwiceRoundTheBuffer", 22050, 0, 1850, 900,
                     "録音が長すぎたので、古い部分は消えました。残ったのは最後の 90 秒です。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordingTest, StopMakesTheRecordingTheSoundShowsItsLastFrameOnceThenTheStart) {
    // Silence, then 441 Hz for the last second: only the last frame has a pitch.
    workspace.input.SetSource([](std::uint64_t frame, std::uint16_t) {
        const double t = static_cast<double>(frame) / 22050;
        return static_cast<std::int16_t>(
            frame < 4 * 22050 ? 0 : 8000 * std::sin(2 * std::numbers::pi * 441 * t));
    });
    StartRecording();
    RecordBlocks(50);

    form.RecButtonClick();

    EXPECT_FALSE(form.recording);
    EXPECT_TRUE(form.stopRequested);
    EXPECT_TRUE(form.outReady);
    EXPECT_FALSE(form.inOpen);
    EXPECT_FALSE(form.inQueued);
    EXPECT_EQ(form.hWaveIn, nullptr);
    EXPECT_EQ(form.inData2, nullptr);
    EXPECT_EQ(form.pwaveheader2, nullptr);
    EXPECT_FALSE(workspace.input.IsOpen());
    EXPECT_EQ(form.Butfftampfilset.Caption(), "雑音除去-録音時に押してください");

    workspace.completions.DeliverNext();

    EXPECT_TRUE(form.stopSeen);
    EXPECT_EQ(form.dataLen, 50 * kMonoBlock);
    EXPECT_EQ(form.recData, nullptr);
    EXPECT_EQ(form.pwavedata->size(), static_cast<std::size_t>(kCapacityAt22050));
    EXPECT_EQ(form.position, 0);
    EXPECT_EQ(form.PlayScrollBar.Position(), 0);
    EXPECT_EQ(form.PlayScrollBar.Max(), 50 * kMonoBlock - 4096);
    EXPECT_TRUE(form.RecButton.Visible());
    EXPECT_EQ(form.RecButton.Caption(), "録音");
    EXPECT_FALSE(form.LbfftValue.Caption().empty());

    workspace.completions.DeliverNext();

    EXPECT_FALSE(form.stopSeen);
    EXPECT_FALSE(form.stopRequested);
    EXPECT_EQ(form.dataLen, 50 * kMonoBlock);
    EXPECT_EQ(workspace.completions.PendingCount(), 0U);
}

struct StopEventCase {
    const char* name;
    std::function<void(TFormMain&)> event;
};

class StopEventTest : public RecordingTest, public ::testing::WithParamInterface<StopEventCase> {};

TEST_P(StopEventTest, EndsTheRecordingAsTheButtonWould) {
    StartRecording();
    RecordBlocks(30);

    GetParam().event(form);
    workspace.completions.DeliverPending();

    EXPECT_FALSE(form.recording);
    EXPECT_FALSE(form.stopRequested);
    EXPECT_EQ(form.dataLen, 30 * kMonoBlock);
    EXPECT_EQ(form.RecButton.Caption(), "録音");
    EXPECT_FALSE(workspace.input.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Events, StopEventTest,
    ::testing::Values(StopEventCase{"RecButton", [](TFormMain& f) { f.RecButtonClick(); }},
                      StopEventCase{"Activation",
                                    [](TFormMain& f) { f.WindowActivationChanged(); }},
                      StopEventCase{"Move", [](TFormMain& f) { f.WindowMoved(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordingTest, StopBeforeTheFirstBlockLeavesAnEmptySoundThatEverythingCopesWith) {
    StartRecording();

    StopAndDeliver();

    EXPECT_EQ(form.dataLen, 0);
    EXPECT_EQ(form.pwavedata, nullptr);
    EXPECT_FALSE(form.stopRequested);
    EXPECT_EQ(form.RecButton.Caption(), "録音");
    EXPECT_EQ(form.position, 0);
    EXPECT_EQ(form.PlayScrollBar.Max(), 0);
    EXPECT_EQ(form.frameSize, 2048) << "an empty sound needs no smaller frame";
    EXPECT_TRUE(dialogs.messages.empty()) << "nothing is wrong with an empty recording";

    UseTheWindow();

    EXPECT_FALSE(form.playing);
    EXPECT_EQ(form.PlayButton.Caption(), "再生");
    EXPECT_EQ(form.position, 0);
}

// A block the device will not take back ends the recording as a lost device
// does: what was recorded, the refused block with it, becomes the sound.
TEST_F(RecordingTest, ABlockTheDeviceRefusesStopsTheRecordingAndKeepsWhatWasRecorded) {
    workspace.input.SetSource(FrameNumber);
    StartRecording();
    RecordBlocks(10);
    workspace.input.Faults().FailOn(audio::DeviceOperation::addBuffer, "queue refused");

    RecordBlocks(1);
    workspace.completions.DeliverPending();

    EXPECT_FALSE(form.recording);
    EXPECT_FALSE(form.stopRequested);
    EXPECT_FALSE(workspace.input.IsOpen());
    EXPECT_EQ(form.hWaveIn, nullptr);
    EXPECT_EQ(form.RecButton.Caption(), "録音");
    EXPECT_TRUE(form.RecButton.Visible());
    EXPECT_EQ(form.Butfftampfilset.Caption(), "雑音除去-録音時に押してください");
    EXPECT_EQ(form.dataLen, 11 * kMonoBlock);
    ASSERT_NE(form.pwavedata, nullptr);
    EXPECT_EQ(SampleAt(*form.pwavedata, 10 * kMonoBlock), static_cast<std::int16_t>(10 * 2205));
    EXPECT_THAT(dialogs.messages, ElementsAre(Message{"queue refused", "ERROR"}));

    workspace.input.Faults().ClearAll();
    dialogs.confirmAnswers.push_back(workspace::ConfirmAnswer::No);
    StartRecording();
    RecordBlocks(2);
    EXPECT_TRUE(form.recording);
    EXPECT_EQ(form.recBytes, 2 * kMonoBlock);
}

TEST_F(RecordingTest, RecButtonDoesNothingWhilePlaying) {
    form.PlayButtonClick();
    ASSERT_TRUE(form.playing);

    form.RecButtonClick();

    EXPECT_FALSE(form.recording);
    EXPECT_TRUE(workspace.waits.empty());
    EXPECT_FALSE(workspace.input.IsOpen());
    EXPECT_EQ(form.RecButton.Caption(), "録音");
}

TEST_F(RecordingTest, PlayButtonDoesNothingWhileRecording) {
    StartRecording();

    form.PlayButtonClick();

    EXPECT_FALSE(form.playing);
    EXPECT_TRUE(form.recording);
    EXPECT_TRUE(workspace.output.WrittenBlocks().empty());
}

TEST_F(RecordingTest, StartingAfterAToneReleasesTheSavedSoundAndKeepsTheToneBuffer) {
    const std::weak_ptr<TFormMain::SampleBlock> loaded = form.pwavedata;
    form.harmSliders[1]->SetPosition(0);
    form.TransmitClick();
    workspace.Advance(4000);
    ASSERT_TRUE(form.mixActive);
    const TFormMain::SampleBlock tone = *form.mixData;

    StartRecording();

    EXPECT_FALSE(form.mixActive);
    EXPECT_TRUE(loaded.expired());
    EXPECT_EQ(form.savedData, nullptr);
    ASSERT_TRUE(form.mixData);
    EXPECT_EQ(*form.mixData, tone);
    EXPECT_NE(form.pwavedata, form.mixData);
}

TEST_F(RecordingTest, ShutdownWhileRecordingStopsItAndReleasesEverything) {
    StartRecording();
    RecordBlocks(5);

    form.FormClose();

    EXPECT_TRUE(form.closing);
    EXPECT_FALSE(form.recording);
    EXPECT_FALSE(form.inOpen);
    EXPECT_FALSE(workspace.input.IsOpen());
    EXPECT_EQ(workspace.input.CloseCount(), 1);
    EXPECT_FALSE(form.outReady);
    EXPECT_EQ(form.pwavedata, nullptr);
    EXPECT_EQ(form.pwaveheader, nullptr);
    EXPECT_FALSE(form.spectrum.Present());

    // The headers the stop handed back still arrive, and bring nothing back.
    workspace.completions.DeliverPending();
    EXPECT_EQ(form.pwavedata, nullptr);
    EXPECT_TRUE(dialogs.messages.empty());
}

// The completions of the stop in Shutdown arrive after the window has gone;
// a message box then would have no window and keep the program from ending.
class ClosingTest : public RecordingTest, public ::testing::WithParamInterface<int> {};

TEST_P(ClosingTest, CompletionsAfterTheCloseDoNothing) {
    StartRecording();
    RecordBlocks(GetParam());
    dialogs.messages.clear();
    const std::size_t clearsBefore = WaveClears();

    form.FormClose();
    workspace.Advance(1000);
    workspace.completions.DeliverPending();

    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(WaveClears(), clearsBefore) << "nothing is drawn once the window is going";
    EXPECT_EQ(form.pwavedata, nullptr);
    EXPECT_FALSE(workspace.input.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(BlocksBeforeTheClose, ClosingTest, ::testing::Values(0, 1, 5));

TEST_F(RecordingTest, PlaybackCompletionAfterTheCloseDoesNothing) {
    form.PlayButtonClick();
    ASSERT_TRUE(form.playing);
    form.FormClose();
    dialogs.messages.clear();

    workspace.Advance(2000);
    workspace.completions.DeliverPending();

    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(form.pwavedata, nullptr);
    EXPECT_FALSE(workspace.output.IsOpen());
}

}  // namespace

namespace {

// Showing the failure's message box deactivates the window, which asks for a
// stop of the recording that is still being started.
class FailedStartWithAStopInsideItsMessage
    : public WorkspaceTest,
      public ::testing::WithParamInterface<audio::DeviceOperation> {};

TEST_P(FailedStartWithAStopInsideItsMessage, LeavesTheWindowIdle) {
    workspace.input.Faults().FailOn(GetParam(), "no microphone");
    dialogs.whileMessageOpen = [this] { form.WindowActivationChanged(); };

    form.RecButtonClick();
    workspace.Advance(500);

    EXPECT_FALSE(form.recording);
    EXPECT_FALSE(form.inOpen);
    EXPECT_FALSE(form.stopRequested);
    EXPECT_EQ(form.hWaveIn, nullptr);
    EXPECT_TRUE(form.RecButton.Visible());
    EXPECT_EQ(form.RecButton.Caption(), "録音");
    EXPECT_FALSE(workspace.input.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Operations, FailedStartWithAStopInsideItsMessage,
                         ::testing::Values(audio::DeviceOperation::open,
                                           audio::DeviceOperation::prepare,
                                           audio::DeviceOperation::addBuffer,
                                           audio::DeviceOperation::start),
                         [](const ::testing::TestParamInfo<audio::DeviceOperation>& info) {
                             switch (info.param) {
                                 case audio::DeviceOperation::open:
                                     return "open";
                                 case audio::DeviceOperation::prepare:
                                     return "prepare";
                                 case audio::DeviceOperation::addBuffer:
                                     return "addBuffer";
                                 default:
                                     return "start";
                             }
                         });

}  // namespace
