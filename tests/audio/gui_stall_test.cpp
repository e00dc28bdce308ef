// The sound devices against a GUI thread that is held up now and then (a slow
// redraw, a busy desktop): recording loses and repeats nothing, and playback
// has no hole.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "audio/device_messages.h"
#include "audio/qt/qt_input_device.h"
#include "audio/qt/qt_output_device.h"
#include "server_tools.h"
#include "tone_analysis.h"

namespace audio {
namespace {

constexpr int kRate = 22050;
constexpr PcmFormat kMono16{1, kRate, 16, 2};
constexpr std::uint32_t kBlockBytes = 4410;

void HoldUpThisThread(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Holds the GUI thread up for each of the given times, in a random order and
// at random moments from now on; returns when the last hold-up will be over.
int ScheduleHoldUps(std::vector<int> holdUpsMs, std::mt19937& random) {
    std::shuffle(holdUpsMs.begin(), holdUpsMs.end(), random);
    std::uniform_int_distribution<int> gapMs(150, 450);
    int atMs = 0;
    for (const int holdUpMs : holdUpsMs) {
        atMs += gapMs(random);
        QTimer::singleShot(atMs, [holdUpMs] { HoldUpThisThread(holdUpMs); });
        atMs += holdUpMs;
    }
    return atMs;
}

// 16-bit mono frames counting up from 1, wrapping as 16-bit numbers do.
std::vector<std::uint8_t> CounterBytes(std::size_t frames) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const auto value = static_cast<std::uint16_t>(i + 1);
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    return bytes;
}

struct CounterCheck {
    bool found = false;
    // Steps from one frame to the next that are not +1, and the 0.1-s blocks
    // of the recording they fall into.
    std::size_t wrongSteps = 0;
    std::size_t wrongBlocks = 0;
    std::size_t firstWrong = 0;
    std::size_t framesOfCounter = 0;
};

// Follows the counter in the recording from its first sound on.
CounterCheck CheckCounter(const std::vector<std::uint8_t>& recording, std::size_t frames) {
    const std::vector<double> samples = channelSamples(recording, 1);
    CounterCheck check;
    const auto first =
        std::find_if(samples.begin(), samples.end(), [](double sample) { return sample != 0.0; });
    if (first == samples.end() || *first != 1.0) {
        return check;
    }
    check.found = true;
    const auto start = static_cast<std::size_t>(first - samples.begin());
    const std::size_t end = std::min(samples.size(), start + frames);
    check.framesOfCounter = end - start;
    std::size_t lastWrongBlock = SIZE_MAX;
    for (std::size_t i = start + 1; i < end; ++i) {
        const auto expected = static_cast<std::int16_t>(
            static_cast<std::uint16_t>(static_cast<std::int16_t>(samples[i - 1]) + 1));
        if (samples[i] == expected) {
            continue;
        }
        if (check.wrongSteps++ == 0) {
            check.firstWrong = i - start;
        }
        const std::size_t block = i * 2 / kBlockBytes;
        if (block != lastWrongBlock) {
            ++check.wrongBlocks;
            lastWrongBlock = block;
        }
    }
    return check;
}

// Does what the recording engine does with a filled block: hands it straight
// back to the device, then keeps a copy of what it holds.
struct EngineLikeListener : DeviceListener {
    void outputBlockDone(WaveHeader*) override {}
    void inputBlockFilled(WaveHeader* header) override {
        if (!recording) {
            return;
        }
        const std::uint32_t filled = header->bytesRecorded;
        device->addBuffer(*header);
        recorded.insert(recorded.end(), header->data, header->data + filled);
    }
    void inputDeviceLost() override { lost = true; }
    InputDevice* device = nullptr;
    bool recording = true;
    bool lost = false;
    std::vector<std::uint8_t> recorded;
};

unsigned TestSeed() {
    const unsigned seed = std::random_device{}();
    ::testing::Test::RecordProperty("seed", static_cast<int>(seed));
    return seed;
}

TEST(GuiHoldUp, RecordingKeepsEverySampleOfACounter) {
    std::mt19937 random(TestSeed());
    QtInputDevice device;
    EngineLikeListener listener;
    listener.device = &device;
    std::array<std::vector<std::uint8_t>, 2> blocks;
    std::array<WaveHeader, 2> headers;
    ASSERT_TRUE(device.open(kMono16, listener)) << device.errorText();
    for (std::size_t i = 0; i < 2; ++i) {
        blocks[i].assign(kBlockBytes, 0);
        headers[i].data = blocks[i].data();
        headers[i].bufferLength = kBlockBytes;
        ASSERT_TRUE(device.prepareHeader(headers[i]));
        ASSERT_TRUE(device.addBuffer(headers[i]));
    }
    ASSERT_TRUE(device.start()) << device.errorText();

    const int holdUpsEndMs = ScheduleHoldUps({100, 250, 500, 1000, 2000}, random);
    const auto frames = static_cast<std::size_t>((holdUpsEndMs + 600) * kRate / 1000);
    ASSERT_TRUE(playIntoSink(CounterBytes(frames), kRate, 1));
    QTest::qWait(400);
    listener.recording = false;
    ASSERT_TRUE(device.reset());
    for (WaveHeader& header : headers) {
        EXPECT_TRUE(device.unprepareHeader(header));
    }
    ASSERT_TRUE(device.close());

    EXPECT_FALSE(listener.lost) << device.errorText();
    const CounterCheck check = CheckCounter(listener.recorded, frames);
    ASSERT_TRUE(check.found) << "the counter's start is missing";
    RecordProperty("wrong_blocks", static_cast<int>(check.wrongBlocks));
    EXPECT_EQ(check.wrongSteps, 0u) << check.wrongBlocks << " blocks wrong, the first at frame "
                                    << check.firstWrong << " of " << frames;
    EXPECT_EQ(check.framesOfCounter, frames) << "the end of the counter is missing";
}

// The server stops delivering for a while (its source suspended, as a
// driver's overrun would): the sound of that while is gone, and the device
// says so instead of handing on a recording with a hole in it.
TEST(ServerDrop, IsReportedAndWhatCameBeforeIsWhole) {
    QtInputDevice device;
    EngineLikeListener listener;
    listener.device = &device;
    std::array<std::vector<std::uint8_t>, 2> blocks;
    std::array<WaveHeader, 2> headers;
    ASSERT_TRUE(device.open(kMono16, listener)) << device.errorText();
    for (std::size_t i = 0; i < 2; ++i) {
        blocks[i].assign(kBlockBytes, 0);
        headers[i].data = blocks[i].data();
        headers[i].bufferLength = kBlockBytes;
        ASSERT_TRUE(device.prepareHeader(headers[i]));
        ASSERT_TRUE(device.addBuffer(headers[i]));
    }
    ASSERT_TRUE(device.start()) << device.errorText();
    QTimer::singleShot(1000, [] {
        QProcess::execute("pactl", {"suspend-source", "quenmora_monitor", "1"});
        QTest::qWait(600);
        QProcess::execute("pactl", {"suspend-source", "quenmora_monitor", "0"});
    });
    const std::size_t frames = 4 * kRate;
    ASSERT_TRUE(playIntoSink(CounterBytes(frames), kRate, 1));
    QTest::qWait(400);
    listener.recording = false;
    EXPECT_TRUE(listener.lost);
    EXPECT_EQ(device.errorText(), messages::kInputSoundDropped);
    ASSERT_TRUE(device.reset());
    for (WaveHeader& header : headers) {
        EXPECT_TRUE(device.unprepareHeader(header));
    }
    ASSERT_TRUE(device.close());
    const CounterCheck check = CheckCounter(listener.recorded, frames);
    ASSERT_TRUE(check.found);
    EXPECT_LE(check.wrongSteps, 1u) << "the only break is the drop";
}

TEST(GuiHoldUp, PlaybackHasNoHole) {
    QtOutputDevice device;
    EngineLikeListener listener;
    MonitorRecorder monitor;
    ASSERT_TRUE(monitor.start(kRate, 1));
    std::vector<std::uint8_t> tone = toneBytes(440.0, 3.0, kRate, 1);
    WaveHeader header{tone.data(), static_cast<std::uint32_t>(tone.size()), 0, 0, 0, false};
    ASSERT_TRUE(device.open(kMono16, listener)) << device.errorText();
    ASSERT_TRUE(device.prepareHeader(header));
    ASSERT_TRUE(device.write(header)) << device.errorText();

    QTest::qWait(800);
    HoldUpThisThread(1000);
    QTest::qWait(1700);
    const std::vector<double> heard = channelSamples(monitor.stop(), 1);
    EXPECT_TRUE(device.reset());
    EXPECT_TRUE(device.unprepareHeader(header));
    EXPECT_TRUE(device.close());

    const ToneSpan span = findTone(heard, kRate);
    RecordProperty("longest_hole_ms", static_cast<int>(span.longestQuietWindows * 10));
    EXPECT_EQ(span.longestQuietWindows, 0u)
        << "a hole of " << span.longestQuietWindows * 10 << " ms";
    EXPECT_GT(span.weakestWindowRatio, 0.8) << "a dropout inside the tone";
    EXPECT_NEAR(static_cast<double>(span.length()) / kRate, 3.0, 0.03);
}

}  // namespace
}  // namespace audio
