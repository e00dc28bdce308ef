// The whole window on the real Qt sound devices and a private sound server, as
// a user works it: a tone played into the server is recorded with the record
// button and read back as its pitch, and the play button plays the recording
// so that it is heard on the server's monitor.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/qt/qt_devices.h"
#include "server_tools.h"
#include "sound_server_environment.h"
#include "support/invariants_check.h"
#include "support/scripted_dialogs.h"
#include "tone_analysis.h"
#include "ui/form_main.h"

using workspace::TFormMain;

namespace {

using testsupport::ScriptedDialogs;

constexpr int kRate = 22050;
constexpr int kMonoBlock = 4410;

class RealServerWindowTest : public ::testing::Test {
  protected:
    // Records a 440 Hz tone played into the server and stops the recording.
    void RecordATone() {
        form.RecButtonClick();
        ASSERT_TRUE(form.recording) << "record refused: " << LastMessage();
        ASSERT_TRUE(PlayIntoSink(ToneBytes(440.0, 1.5, kRate, 1), kRate, 1));
        form.RecButtonClick();
        // Both headers come back before the window is idle again.
        QTRY_VERIFY_WITH_TIMEOUT(!form.stopRequested, 3000);
    }

    void TearDown() override { testsupport::ExpectInvariantsHold(form); }

    std::string LastMessage() const {
        return dialogs.messages.empty() ? std::string("none") : dialogs.messages.back().text;
    }

    std::vector<std::uint8_t> Sound() const {
        const std::span<const std::uint8_t> bytes = form.SoundBytes();
        return {bytes.begin(), bytes.end()};
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<audio::OutputDevice> output = audio::MakeQtOutputDevice();
    std::unique_ptr<audio::InputDevice> input = audio::MakeQtInputDevice();
    ui::FormMain window{dialogs, *output, *input};
    TFormMain& form = window.Form();
};

TEST_F(RealServerWindowTest, RecordsATonePlayedIntoTheServerAndReadsItsPitch) {
    RecordATone();

    EXPECT_TRUE(dialogs.messages.empty()) << LastMessage();
    EXPECT_EQ(form.RecButton.Caption(), "録音");
    ASSERT_GE(form.dataLen, 10 * kMonoBlock);
    EXPECT_EQ(form.dataLen % kMonoBlock, 0) << "only whole blocks are stored";

    const std::vector<double> samples = ChannelSamples(Sound(), 1);
    const ToneSpan tone = FindTone(samples, kRate);
    ASSERT_GT(tone.Length(), static_cast<std::size_t>(kRate));
    EXPECT_NEAR(ZeroCrossingFrequency(samples, tone.first, tone.last, kRate), 440.0, 1.0);

    // A frame from the middle of the tone: its pitch, its harmonic and its key.
    const auto middle = static_cast<std::int32_t>((tone.first + tone.Length() / 2) * 2);
    form.PlayScrollBar.UserScroll(middle);
    EXPECT_EQ(form.LbfftValue.Caption(), "440");
    EXPECT_EQ(form.harmAmp[1], 100);
    EXPECT_EQ(form.keyPanels[34]->Colour(), common::colours::kRed);
}

TEST_F(RealServerWindowTest, PlaysTheRecordingBackSoThatTheServerHearsIt) {
    RecordATone();
    MonitorRecorder monitor;
    ASSERT_TRUE(monitor.Start(kRate, 1));

    form.PlayScrollBar.UserScroll(0);
    form.PlayButtonClick();
    ASSERT_TRUE(form.playing) << "play refused: " << LastMessage();
    EXPECT_EQ(form.PlayButton.Caption(), "停止");
    const int seconds = form.dataLen / (2 * kRate);
    QTRY_VERIFY_WITH_TIMEOUT(!form.playing, (seconds + 3) * 1000);
    const std::vector<std::uint8_t> heard = monitor.Stop();

    EXPECT_TRUE(dialogs.messages.empty()) << LastMessage();
    EXPECT_EQ(form.PlayButton.Caption(), "再生");
    const std::vector<double> samples = ChannelSamples(heard, 1);
    const ToneSpan tone = FindTone(samples, kRate);
    ASSERT_GT(tone.Length(), static_cast<std::size_t>(kRate));
    EXPECT_NEAR(ZeroCrossingFrequency(samples, tone.first, tone.last, kRate), 440.0, 1.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    ::testing::AddGlobalTestEnvironment(new SoundServerEnvironment);
    return RUN_ALL_TESTS();
}
