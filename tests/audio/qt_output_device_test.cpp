/*
 * Plays tones through the Qt output device into the test server and checks what is heard, when a
 * block is reported done and what position the device gives. The fixture opens the device and
 * writes one block; the listener stamps each completion on a clock started in SetUp, so write and
 * done times can be compared. Completions need a running event loop, which is why the tests wait
 * with QTest instead of sleeping. One test nests a second loop to show that completions arrive
 * there too.
 */
#include "audio/qt/qt_output_device.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "server_tools.h"
#include "tone_analysis.h"

namespace audio {
namespace {

constexpr int kRate = 22050;
constexpr PcmFormat kMono16{1, kRate, 16, 2};

struct DoneListener : DeviceListener {
    void OutputBlockDone(WaveHeader* header) override {
        headers.push_back(header);
        atMs.push_back(clock.elapsed());
    }
    void InputBlockFilled(WaveHeader*) override { ADD_FAILURE() << "no input expected"; }
    QElapsedTimer clock;
    std::vector<WaveHeader*> headers;
    // Runs parallel to `headers`: entry i is the time of completion i, on the same clock as
    // `writtenAtMs`.
    std::vector<qint64> atMs;
};

class QtOutputTest : public ::testing::Test {
  protected:
    void SetUp() override { listener.clock.start(); }

    // Writes the tone as one block and notes when that happened.
    void Play(double seconds) {
        tone = ToneBytes(440.0, seconds, kRate, 1);
        header.data = tone.data();
        header.bufferLength = static_cast<std::uint32_t>(tone.size());
        ASSERT_TRUE(device.Open(kMono16, listener)) << device.ErrorText();
        ASSERT_TRUE(device.PrepareHeader(header)) << device.ErrorText();
        // Read before Write, so time spent inside the call counts towards the measured delay.
        writtenAtMs = listener.clock.elapsed();
        ASSERT_TRUE(device.Write(header)) << device.ErrorText();
    }
    bool WaitForDone(int timeoutMs) {
        return QTest::qWaitFor([&] { return !listener.headers.empty(); }, timeoutMs);
    }
    void Finish() {
        // The order matters: the reset makes the device let go of a block it still holds, and a
        // held block cannot be unprepared.
        EXPECT_TRUE(device.Reset());
        EXPECT_TRUE(device.UnprepareHeader(header)) << device.ErrorText();
        EXPECT_TRUE(device.Close());
    }

    QtOutputDevice device;
    DoneListener listener;
    std::vector<std::uint8_t> tone;
    WaveHeader header;
    qint64 writtenAtMs = 0;
};

// Guards the other tests: on any other default device they would play to or record from the wrong
// place.
TEST(QtBackend, DefaultDevicesAreThoseOfTheTestServer) {
    EXPECT_EQ(QMediaDevices::defaultAudioOutput().id(), "quenmora_sink");
    EXPECT_EQ(QMediaDevices::defaultAudioInput().id(), "quenmora_monitor");
}

TEST_F(QtOutputTest, PlaysTheWholeToneAndReportsItDoneOnce) {
    MonitorRecorder monitor;
    // Recording starts before the tone is written, so that its beginning is caught.
    ASSERT_TRUE(monitor.Start(kRate, 1));
    Play(1.0);
    ASSERT_TRUE(WaitForDone(4000));
    // How long after the block's nominal end the done came: written at 30 ms and done at 1100 ms
    // gives 1100 - 1030 = 70.
    const qint64 doneDelayMs = listener.atMs[0] - (writtenAtMs + 1000);
    RecordProperty("done_after_block_end_ms", static_cast<int>(doneDelayMs));
    std::uint32_t bytes = 0;
    ASSERT_TRUE(device.Position(bytes));
    EXPECT_EQ(bytes, header.bufferLength) << "the position at the done is the whole block";

    // Lets the end of the tone reach the recorder, and gives a second, unwanted completion time to
    // arrive before the count below.
    QTest::qWait(300);
    const std::vector<double> heard = ChannelSamples(monitor.Stop(), 1);
    EXPECT_EQ(listener.headers.size(), 1u);
    EXPECT_EQ(listener.headers[0], &header);
    EXPECT_GE(doneDelayMs, 0) << "done before the block can have been heard";
    EXPECT_LT(doneDelayMs, 250);

    const ToneSpan span = FindTone(heard, kRate);
    EXPECT_NEAR(static_cast<double>(span.Length()) / kRate, 1.0, 0.03);
    EXPECT_GT(span.weakestWindowRatio, 0.8) << "a dropout inside the tone";
    EXPECT_NEAR(ZeroCrossingFrequency(heard, span.first, span.last, kRate), 440.0, 1.0);
    Finish();
}

TEST_F(QtOutputTest, PositionKeepsUpWithTheWallClock) {
    Play(2.0);
    QElapsedTimer sinceWrite;
    sinceWrite.start();
    qint64 worstLagMs = 0;
    // Eight waits of 200 ms end near 1.6 s, inside the 2 s block, so the position is still moving
    // at the last reading.
    for (int tick = 1; tick <= 8; ++tick) {
        QTest::qWait(200);
        std::uint32_t bytes = 0;
        ASSERT_TRUE(device.Position(bytes));
        // Played bytes turned into milliseconds at 44100 bytes a second: 8820 bytes are 200 ms. A
        // positive lag means the position trails the clock, a negative one that it runs ahead;
        // both count.
        const qint64 lagMs = sinceWrite.elapsed() - qint64{bytes} * 1000 / (kRate * 2);
        worstLagMs = std::max(worstLagMs, std::abs(lagMs));
        EXPECT_EQ(bytes % 2, 0u);
    }
    RecordProperty("worst_position_lag_ms", static_cast<int>(worstLagMs));
    EXPECT_LE(worstLagMs, 60);
    Finish();
}

TEST_F(QtOutputTest, ResetWhilePlayingHandsTheBlockBackOnce) {
    Play(2.0);
    QTest::qWait(400);
    ASSERT_TRUE(device.Pause());
    std::uint32_t paused = 0;
    ASSERT_TRUE(device.Position(paused));
    QTest::qWait(200);
    std::uint32_t stillPaused = 0;
    ASSERT_TRUE(device.Position(stillPaused));
    EXPECT_EQ(stillPaused, paused);
    // About 400 ms were played before the pause, near 17640 bytes; the tolerance is 100 ms either
    // way.
    EXPECT_NEAR(paused / (kRate * 2.0), 0.4, 0.1);

    EXPECT_FALSE(device.UnprepareHeader(header)) << "the device still holds the block";
    ASSERT_TRUE(device.Reset());
    EXPECT_TRUE(listener.headers.empty()) << "delivered from inside reset()";
    // Starts at 1 so that a call which leaves it untouched is not taken for position 0.
    std::uint32_t afterReset = 1;
    ASSERT_TRUE(device.Position(afterReset));
    EXPECT_EQ(afterReset, 0u);
    ASSERT_TRUE(device.UnprepareHeader(header));
    ASSERT_TRUE(device.Close());
    // Longer than the whole 2 s block, so a done still due at its natural end would be counted as
    // a second one.
    QTest::qWait(2500);
    EXPECT_EQ(listener.headers.size(), 1u);
}

TEST_F(QtOutputTest, SecondBlockPlaysAfterTheFirstIsDone) {
    Play(0.1);
    ASSERT_TRUE(WaitForDone(3000));
    std::vector<std::uint8_t> second = ToneBytes(440.0, 0.2, kRate, 1);
    WaveHeader next{second.data(), static_cast<std::uint32_t>(second.size()), 0, 0, 0, false};
    ASSERT_TRUE(device.PrepareHeader(next));
    ASSERT_TRUE(device.Write(next)) << device.ErrorText();
    EXPECT_FALSE(device.Write(next)) << "only one block at a time";
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.headers.size() == 2; }, 3000));
    EXPECT_EQ(listener.headers[1], &next);
    // The second block is written after the first is done, so its 200 ms cannot overlap and must
    // lie between the two completions.
    EXPECT_GE(listener.atMs[1] - listener.atMs[0], 200);
    EXPECT_TRUE(device.UnprepareHeader(next));
    Finish();
}

TEST_F(QtOutputTest, DoneReachesTheListenerInsideAModalLoop) {
    Play(0.2);
    // A message box runs its own event loop; the completion must get through it.
    bool doneInsideLoop = false;
    QEventLoop modal;
    // Fires inside the qWait below, which therefore cannot return until the modal loop has ended,
    // however short its own 50 ms.
    QTimer::singleShot(0, [&] {
        // Gives up after 3 s with the flag still false, so a lost completion fails the test
        // instead of hanging it.
        QTimer::singleShot(3000, &modal, &QEventLoop::quit);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!listener.headers.empty()) {
                doneInsideLoop = true;
                modal.quit();
            }
        });
        poll.start(5);
        modal.exec();
    });
    QTest::qWait(50);
    EXPECT_TRUE(doneInsideLoop);
    Finish();
}

}  // namespace
}  // namespace audio
