/*
 * Records from the test sound server through the Qt input device and checks the sound, the order
 * of the blocks and what a reset gives back. The fixture queues blocks of a tenth of a second, the
 * device fills them while the event loop runs, and the listener copies each one and may queue it
 * again. Blocks still queued at the reset arrive through the event loop afterwards, so the tests
 * wait again once the device is closed. The default source probe is tried against the same server.
 */
#include "audio/qt/qt_input_device.h"

#include <gtest/gtest.h>

#include <QTest>
#include <array>

#include "audio/qt/default_source_probe.h"
#include "server_tools.h"
#include "tone_analysis.h"

namespace audio {
namespace {

constexpr int kRate = 22050;

// Keeps what each block held when it came back and, like the recording
// engine, hands it straight back to the device while `requeue` is set.
struct FilledListener : DeviceListener {
    struct Filled {
        WaveHeader* header;
        std::uint32_t bytesRecorded;
        // A copy, because a requeued block is filled again and would lose what it held at this
        // completion.
        std::vector<std::uint8_t> bytes;
    };
    void OutputBlockDone(WaveHeader*) override { ADD_FAILURE() << "no output expected"; }
    void InputBlockFilled(WaveHeader* header) override {
        filled.push_back(
            {header, header->bytesRecorded,
             std::vector<std::uint8_t>(header->data, header->data + header->bytesRecorded)});
        if (requeue) {
            EXPECT_TRUE(device->AddBuffer(*header)) << device->ErrorText();
        }
    }
    // Set by the fixture before a device is opened; needed as soon as a block comes back with
    // `requeue` set.
    InputDevice* device = nullptr;
    bool requeue = true;
    std::vector<Filled> filled;
};

class QtInputTest : public ::testing::Test {
  protected:
    void SetUp() override { listener.device = &device; }

    void OpenWithBlocks(int channels, std::size_t count) {
        // Bytes in one 16-bit frame: 2 for mono, 4 for stereo.
        const auto frame = static_cast<std::uint16_t>(2 * channels);
        const PcmFormat format{static_cast<std::uint16_t>(channels), kRate, 16, frame};
        // 2205 frames are 100 ms at 22050 Hz, so a block is 4410 bytes in mono and 8820 in stereo.
        blockBytes = 2205u * frame;
        ASSERT_TRUE(device.Open(format, listener)) << device.ErrorText();
        // Both vectors get their final size before the loop, since the device is given headers by
        // reference and buffers by pointer, and growing either vector later would move them.
        buffers.resize(count);
        headers.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            buffers[i].assign(blockBytes, 0);
            headers[i].data = buffers[i].data();
            headers[i].bufferLength = blockBytes;
            ASSERT_TRUE(device.PrepareHeader(headers[i]));
            ASSERT_TRUE(device.AddBuffer(headers[i]));
        }
    }
    void ResetAndClose() {
        // Must come before the reset: the blocks it hands back would otherwise be queued again on
        // a device that is being closed.
        listener.requeue = false;
        ASSERT_TRUE(device.Reset());
        for (WaveHeader& header : headers) {
            EXPECT_TRUE(device.UnprepareHeader(header)) << device.ErrorText();
        }
        ASSERT_TRUE(device.Close());
    }

    QtInputDevice device;
    FilledListener listener;
    std::uint32_t blockBytes = 0;
    std::vector<std::vector<std::uint8_t>> buffers;
    std::vector<WaveHeader> headers;
};

class QtInputChannels : public QtInputTest, public ::testing::WithParamInterface<int> {};

TEST_P(QtInputChannels, RecordsWhatIsPlayedIntoTheServerInWholeBlocks) {
    const int channels = GetParam();
    OpenWithBlocks(channels, 2);
    ASSERT_TRUE(device.Start()) << device.ErrorText();
    QTest::qWait(200);
    ASSERT_TRUE(PlayIntoSink(ToneBytes(440.0, 1.0, kRate, 1), kRate, 1));
    QTest::qWait(300);
    // Taken right before the reset, with no wait between, so that full blocks can be told from the
    // two the reset returns.
    const std::size_t whileRecording = listener.filled.size();
    ResetAndClose();
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.filled.size() == whileRecording + 2; }));

    // 200 ms of lead, a one-second tone and 300 ms of tail make about 15 blocks; one fewer is
    // tolerated.
    ASSERT_GE(whileRecording, 14u);
    std::vector<std::uint8_t> recording;
    for (std::size_t i = 0; i < whileRecording; ++i) {
        const auto& block = listener.filled[i];
        // With two blocks, each requeued behind the other, the headers must alternate.
        EXPECT_EQ(block.header, &headers[i % 2]) << "block " << i;
        EXPECT_EQ(block.bytesRecorded, blockBytes) << "block " << i;
        recording.insert(recording.end(), block.bytes.begin(), block.bytes.end());
    }
    for (int channel = 0; channel < channels; ++channel) {
        const std::vector<double> heard = ChannelSamples(recording, channels, channel);
        const ToneSpan span = FindTone(heard, kRate);
        EXPECT_NEAR(static_cast<double>(span.Length()) / kRate, 1.0, 0.03);
        EXPECT_GT(span.weakestWindowRatio, 0.8) << "a gap inside the tone";
        EXPECT_NEAR(ZeroCrossingFrequency(heard, span.first, span.last, kRate), 440.0, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(OneAndTwo, QtInputChannels, ::testing::Values(1, 2));

TEST_F(QtInputTest, ResetHandsBackEveryQueuedBlockInOrder) {
    listener.requeue = false;
    OpenWithBlocks(1, 3);
    ASSERT_TRUE(device.Start()) << device.ErrorText();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listener.filled.empty(); }, 3000));
    // Lets the second block fill in part, about 30 of its 100 ms, so that the reset meets one
    // full, one partial and one empty block.
    QTest::qWait(30);
    ResetAndClose();
    EXPECT_EQ(listener.filled.size(), 1u) << "delivered from inside reset()";
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.filled.size() == 3; }, 1000));
    // Leaves time for a surplus completion to show up before the count is checked again.
    QTest::qWait(200);
    ASSERT_EQ(listener.filled.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(listener.filled[i].header, &headers[i]);
    }
    EXPECT_EQ(listener.filled[0].bytesRecorded, blockBytes);
    EXPECT_LT(listener.filled[1].bytesRecorded, blockBytes);
    // Even a block cut short ends on a whole 16-bit sample.
    EXPECT_EQ(listener.filled[1].bytesRecorded % 2, 0u);
    EXPECT_EQ(listener.filled[2].bytesRecorded, 0u);
}

// The test server's default source is an ordinary source over its sink's
// monitor, which the server itself does not count as a monitor.
TEST(DefaultSourceProbe, TheTestServersRemappedSourceIsUsable) {
    EXPECT_EQ(ProbeDefaultSource(), DefaultSource::usable);
}

}  // namespace
}  // namespace audio
