#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>

#include "audio/device_messages.h"
#include "audio/qt/default_source_probe.h"
#include "audio/qt/qt_devices.h"

namespace audio {
namespace {

struct NullListener : DeviceListener {
    void OutputBlockDone(WaveHeader*) override {}
    void InputBlockFilled(WaveHeader*) override {}
};

constexpr PcmFormat kMono16{1, 22050, 16, 2};
// No hang: Qt gives up on a missing server at once, well inside this.
constexpr qint64 kPromptMs = 3000;

TEST(QtBackendWithoutServer, OutputOpenFailsPromptlyWithAMessage) {
    NullListener listener;
    auto device = MakeQtOutputDevice();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(device->Open(kMono16, listener));
    EXPECT_LT(clock.elapsed(), kPromptMs);
    EXPECT_EQ(device->ErrorText(), messages::kNoOutputDevice);
    EXPECT_FALSE(device->IsOpen());
}

TEST(QtBackendWithoutServer, InputOpenFailsPromptlyWithAMessage) {
    NullListener listener;
    auto device = MakeQtInputDevice();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(device->Open(kMono16, listener));
    EXPECT_LT(clock.elapsed(), kPromptMs);
    EXPECT_EQ(device->ErrorText(), messages::kNoSoundServer);
    EXPECT_FALSE(device->IsOpen());
}

TEST(QtBackendWithoutServer, TheProbeFindsNoServerPromptly) {
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(ProbeDefaultSource(), DefaultSource::noServer);
    EXPECT_LT(clock.elapsed(), kPromptMs);
}

}  // namespace
}  // namespace audio

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // A server address where nothing listens, and no spawning of a server in
    // its place: this process must meet no sound server at all.
    QTemporaryDir nowhere;
    const std::string dir = nowhere.path().toStdString();
    std::ofstream(dir + "/client.conf") << "autospawn = no\n";
    setenv("PULSE_SERVER", ("unix:" + dir + "/no-server").c_str(), 1);
    setenv("PULSE_RUNTIME_PATH", dir.c_str(), 1);
    setenv("PULSE_CLIENTCONFIG", (dir + "/client.conf").c_str(), 1);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
