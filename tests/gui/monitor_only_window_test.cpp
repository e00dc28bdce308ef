// The whole window on the real Qt sound devices of a sound server whose only
// source is the monitor of its output, as on a machine without a microphone:
// the record button says so, and the one-hour file and the tone made after it
// stay exactly as they were.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "audio/device_messages.h"
#include "audio/qt/qt_devices.h"
#include "sound_server_environment.h"
#include "support/scripted_dialogs.h"
#include "ui/form_main.h"

using workspace::TFormMain;

namespace {

using testsupport::ScriptedDialogs;
using Message = ScriptedDialogs::Message;

constexpr std::int32_t kHourBytes = 3600 * 8000;  // 8-bit mono at 8000 Hz

TEST(MonitorOnlyWindowTest, RecordSaysTheInputIsAMonitorAndKeepsTheFileAndItsTone) {
    QTemporaryDir dir;
    const std::string file = dir.filePath("hour.wav").toStdString();
    const std::string sox =
        "sox -n -r 8000 -b 8 -c 1 '" + file + "' synth 3600 sine 220 vol 0.5 2>/dev/null";
    ASSERT_EQ(std::system(sox.c_str()), 0);

    ScriptedDialogs dialogs;
    std::unique_ptr<audio::OutputDevice> output = audio::MakeQtOutputDevice();
    std::unique_ptr<audio::InputDevice> input = audio::MakeQtInputDevice();
    ui::FormMain window{dialogs, *output, *input};
    TFormMain& form = window.Form();
    window.show();
    ASSERT_TRUE(form.OpenDroppedFile(file));
    ASSERT_EQ(form.dataLen, kHourBytes);
    form.Panel1Click(*form.keyPanels[34]);
    ASSERT_TRUE(form.mixActive);
    QTRY_VERIFY_WITH_TIMEOUT(!form.playing, 3000);
    const TFormMain::BlockRef hour = form.savedData;
    const TFormMain::SampleBlock tone(form.pwavedata->begin(),
                                      form.pwavedata->begin() + form.dataLen);
    const std::int32_t toneLength = form.dataLen;
    const QImage waveView = window.findChild<QWidget*>("PaintBoxGra")->grab().toImage();
    dialogs.messages.clear();

    form.RecButtonClick();

    EXPECT_EQ(dialogs.messages,
              (std::vector{Message{std::string(audio::messages::kInputIsMonitor), "ERROR"}}));
    EXPECT_FALSE(form.recording);
    EXPECT_TRUE(form.RecButton.Visible());
    EXPECT_EQ(form.RecButton.Caption(), "録音");
    EXPECT_TRUE(form.mixActive);
    EXPECT_EQ(form.savedData, hour);
    EXPECT_EQ(form.savedLen, kHourBytes);
    EXPECT_EQ(form.savedRate, 8000);
    EXPECT_EQ(form.pwavedata, form.mixData);
    ASSERT_EQ(form.dataLen, toneLength);
    EXPECT_TRUE(std::equal(tone.begin(), tone.end(), form.pwavedata->begin()));
    EXPECT_EQ(form.LbfftValue.Caption(), "440");
    EXPECT_EQ(window.findChild<QWidget*>("PaintBoxGra")->grab().toImage(), waveView)
        << "the views are drawn as before";

    // The play button puts the hour back and plays it.
    form.PlayButtonClick();
    EXPECT_FALSE(form.mixActive);
    EXPECT_EQ(form.pwavedata, hour);
    EXPECT_EQ(form.dataLen, kHourBytes);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    ::testing::AddGlobalTestEnvironment(
        new SoundServerEnvironment(SoundServerEnvironment::Sources::monitorOnly));
    return RUN_ALL_TESTS();
}
