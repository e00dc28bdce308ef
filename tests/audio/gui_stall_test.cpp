// The sound devices against a GUI thread that is held up now and then (a slow
// redraw, a busy desktop): recording loses and repeats nothing, and playback
// has no hole.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <random>
#include <sstream>
#include <thread>

#include "audio/device_messages.h"
#include "audio/qt/qt_input_device.h"
#include "audio/qt/qt_output_device.h"
#include "server_tools.h"
#include "support/sample_bytes.h"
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
        testsupport::AppendLe16(bytes, static_cast<std::uint16_t>(i + 1));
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
    // The counter's frames in the recording, and how many there should be
    // from the first one recorded to the end.
    std::size_t framesRecorded = 0;
    std::size_t framesExpected = 0;
};

// The server may merge a new stream into sound it has already mixed, so the
// first few frames of the counter can be missing from any recording of it;
// the counter is followed from its first frame recorded on.
constexpr double kLatestCounterStart = 2205;

// Follows the counter in the recording from its first sound on.
CounterCheck CheckCounter(const std::vector<std::uint8_t>& recording, std::size_t frames) {
    const std::vector<double> samples = ChannelSamples(recording, 1);
    CounterCheck check;
    const auto first =
        std::find_if(samples.begin(), samples.end(), [](double sample) { return sample != 0.0; });
    if (first == samples.end() || *first < 1.0 || *first > kLatestCounterStart) {
        return check;
    }
    check.found = true;
    const auto start = static_cast<std::size_t>(first - samples.begin());
    check.framesExpected = frames - static_cast<std::size_t>(*first) + 1;
    const std::size_t end = std::min(samples.size(), start + check.framesExpected);
    check.framesRecorded = end - start;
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

// Where the recording's first sound is and what it holds, for a failure message.
std::string DescribeStart(const std::vector<std::uint8_t>& recording) {
    const std::vector<double> samples = ChannelSamples(recording, 1);
    std::size_t at = 0;
    while (at < samples.size() && samples[at] == 0.0) {
        ++at;
    }
    std::ostringstream out;
    out << "recorded " << samples.size() << " frames, the first sound at " << at << ":";
    for (std::size_t i = at; i < samples.size() && i < at + 8; ++i) {
        out << " " << samples[i];
    }
    return out.str();
}

// Does what the recording engine does with a filled block: hands it straight
// back to the device, then keeps a copy of what it holds.
struct EngineLikeListener : DeviceListener {
    void OutputBlockDone(WaveHeader*) override { played = true; }
    void InputBlockFilled(WaveHeader* header) override {
        if (!recording) {
            return;
        }
        const std::uint32_t filled = header->bytesRecorded;
        static_cast<void>(device->AddBuffer(*header));
        recorded.insert(recorded.end(), header->data, header->data + filled);
    }
    void InputDeviceLost() override { lost = true; }
    InputDevice* device = nullptr;
    bool recording = true;
    bool lost = false;
    bool played = false;
    std::vector<std::uint8_t> recorded;
};

unsigned TestSeed() {
    const unsigned seed = std::random_device{}();
    ::testing::Test::RecordProperty("seed", static_cast<int>(seed));
    return seed;
}

// Opens `device` for `listener`, hands it `blocks` and starts it recording.
void StartRecording(QtInputDevice& device, EngineLikeListener& listener,
                    std::array<std::vector<std::uint8_t>, 2>& blocks,
                    std::array<WaveHeader, 2>& headers) {
    listener.device = &device;
    ASSERT_TRUE(device.Open(kMono16, listener)) << device.ErrorText();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        blocks[i].assign(kBlockBytes, 0);
        headers[i].data = blocks[i].data();
        headers[i].bufferLength = kBlockBytes;
        ASSERT_TRUE(device.PrepareHeader(headers[i]));
        ASSERT_TRUE(device.AddBuffer(headers[i]));
    }
    ASSERT_TRUE(device.Start()) << device.ErrorText();
}

// Records, on two blocks handed back as the engine hands them back, a counter
// played into the server while `meanwhile` happens to this process.
class CounterRecordingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartRecording(device, listener, blocks, headers));
    }

    // Plays the counter for as long as the events take and half a second more.
    void RecordCounterWhile(int eventsEndMs) {
        frames = static_cast<std::size_t>((eventsEndMs + 500) * kRate / 1000);
        ASSERT_TRUE(PlayIntoSink(CounterBytes(frames), kRate, 1));
        QTest::qWait(400);
        listener.recording = false;
        errorText = device.ErrorText();
        ASSERT_TRUE(device.Reset());
        for (WaveHeader& header : headers) {
            EXPECT_TRUE(device.UnprepareHeader(header));
        }
        ASSERT_TRUE(device.Close());
        check = CheckCounter(listener.recorded, frames);
    }

    void ExpectEverySample() {
        EXPECT_FALSE(listener.lost) << errorText;
        ASSERT_TRUE(check.found) << "the counter's start is missing; "
                                 << DescribeStart(listener.recorded);
        RecordProperty("wrong_blocks", static_cast<int>(check.wrongBlocks));
        EXPECT_EQ(check.wrongSteps, 0u) << check.wrongBlocks << " blocks wrong, the first at frame "
                                        << check.firstWrong << " of " << frames;
        EXPECT_EQ(check.framesRecorded, check.framesExpected)
            << "the end of the counter is missing";
    }

    QtInputDevice device;
    EngineLikeListener listener;
    std::array<std::vector<std::uint8_t>, 2> blocks;
    std::array<WaveHeader, 2> headers;
    std::size_t frames = 0;
    std::string errorText;
    CounterCheck check;
};

TEST_F(CounterRecordingTest, KeepsEverySampleWhileTheGuiThreadIsHeldUp) {
    std::mt19937 random(TestSeed());
    RecordCounterWhile(ScheduleHoldUps({100, 250, 500, 1000, 2000}, random));
    ExpectEverySample();
}

// Every thread stops, the sound thread too, as under kill -STOP and -CONT.
TEST_F(CounterRecordingTest, KeepsEverySampleWhenTheWholeProcessIsStopped) {
    constexpr int kStopAtMs = 600;
    QTimer::singleShot(kStopAtMs, [] {
        QProcess::startDetached("sh",
                                {"-c", QStringLiteral("sleep 0.25; kill -CONT %1").arg(getpid())});
        raise(SIGSTOP);
    });
    RecordCounterWhile(kStopAtMs + 250);
    ExpectEverySample();
}

// The server stops delivering for a while (its source suspended, as a
// driver's overrun would): the sound of that while is gone, and the device
// says so instead of handing on a recording with a hole in it.
TEST_F(CounterRecordingTest, SoundTheServerDropsIsReported) {
    constexpr int kSuspendAtMs = 1000;
    constexpr int kSuspendedMs = 600;
    QTimer::singleShot(kSuspendAtMs, [] {
        QProcess::execute("pactl", {"suspend-source", "quenmora_monitor", "1"});
        QTest::qWait(kSuspendedMs);
        QProcess::execute("pactl", {"suspend-source", "quenmora_monitor", "0"});
    });
    RecordCounterWhile(kSuspendAtMs + kSuspendedMs + 1500);
    EXPECT_TRUE(listener.lost);
    EXPECT_EQ(errorText, messages::kInputSoundDropped);
    ASSERT_TRUE(check.found);
    EXPECT_LE(check.wrongSteps, 1u) << "the only break is the drop";
}

// A GUI thread held up longer than the device's ring holds: the program, not
// the server, lost the sound, and the device says so.
TEST(GuiHoldUp, RecordingPastTheRingSaysTheProgramFellBehind) {
    QtInputDevice device(kBlockBytes * 2);  // 0.2 s
    EngineLikeListener listener;
    std::array<std::vector<std::uint8_t>, 2> blocks;
    std::array<WaveHeader, 2> headers;
    ASSERT_NO_FATAL_FAILURE(StartRecording(device, listener, blocks, headers));

    QTest::qWait(300);
    HoldUpThisThread(1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.lost; }, 3000));
    EXPECT_EQ(device.ErrorText(), messages::kInputRingOverflow);
    EXPECT_TRUE(device.Reset());
    EXPECT_TRUE(device.Close());
}

TEST(GuiHoldUp, PlaybackHasNoHole) {
    QtOutputDevice device;
    EngineLikeListener listener;
    MonitorRecorder monitor;
    ASSERT_TRUE(monitor.Start(kRate, 1));
    std::vector<std::uint8_t> tone = ToneBytes(440.0, 3.0, kRate, 1);
    WaveHeader header{tone.data(), static_cast<std::uint32_t>(tone.size()), 0, 0, 0, false};
    ASSERT_TRUE(device.Open(kMono16, listener)) << device.ErrorText();
    ASSERT_TRUE(device.PrepareHeader(header));
    ASSERT_TRUE(device.Write(header)) << device.ErrorText();

    QTest::qWait(800);
    HoldUpThisThread(1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.played; }, 5000));
    QTest::qWait(300);
    const std::vector<double> heard = ChannelSamples(monitor.Stop(), 1);
    EXPECT_TRUE(device.Reset());
    EXPECT_TRUE(device.UnprepareHeader(header));
    EXPECT_TRUE(device.Close());

    const ToneSpan span = FindTone(heard, kRate);
    RecordProperty("longest_hole_ms", static_cast<int>(span.longestQuietWindows * 10));
    EXPECT_EQ(span.longestQuietWindows, 0u)
        << "a hole of " << span.longestQuietWindows * 10 << " ms";
    EXPECT_GT(span.weakestWindowRatio, 0.8) << "a dropout inside the tone";
    EXPECT_NEAR(static_cast<double>(span.Length()) / kRate, 3.0, 0.03);
}

}  // namespace
}  // namespace audio
