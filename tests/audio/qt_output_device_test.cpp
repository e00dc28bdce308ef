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
    void outputBlockDone(WaveHeader* header) override {
        headers.push_back(header);
        atMs.push_back(clock.elapsed());
    }
    void inputBlockFilled(WaveHeader*) override { ADD_FAILURE() << "no input expected"; }
    QElapsedTimer clock;
    std::vector<WaveHeader*> headers;
    std::vector<qint64> atMs;
};

class QtOutputTest : public ::testing::Test {
  protected:
    void SetUp() override { listener.clock.start(); }

    // Writes the tone as one block and notes when that happened.
    void play(double seconds) {
        tone = ToneBytes(440.0, seconds, kRate, 1);
        header.data = tone.data();
        header.bufferLength = static_cast<std::uint32_t>(tone.size());
        ASSERT_TRUE(device.open(kMono16, listener)) << device.errorText();
        ASSERT_TRUE(device.prepareHeader(header)) << device.errorText();
        writtenAtMs = listener.clock.elapsed();
        ASSERT_TRUE(device.write(header)) << device.errorText();
    }
    bool waitForDone(int timeoutMs) {
        return QTest::qWaitFor([&] { return !listener.headers.empty(); }, timeoutMs);
    }
    void finish() {
        EXPECT_TRUE(device.reset());
        EXPECT_TRUE(device.unprepareHeader(header)) << device.errorText();
        EXPECT_TRUE(device.close());
    }

    QtOutputDevice device;
    DoneListener listener;
    std::vector<std::uint8_t> tone;
    WaveHeader header;
    qint64 writtenAtMs = 0;
};

TEST(QtBackend, DefaultDevicesAreThoseOfTheTestServer) {
    EXPECT_EQ(QMediaDevices::defaultAudioOutput().id(), "quenmora_sink");
    EXPECT_EQ(QMediaDevices::defaultAudioInput().id(), "quenmora_monitor");
}

TEST_F(QtOutputTest, PlaysTheWholeToneAndReportsItDoneOnce) {
    MonitorRecorder monitor;
    ASSERT_TRUE(monitor.start(kRate, 1));
    play(1.0);
    ASSERT_TRUE(waitForDone(4000));
    const qint64 doneDelayMs = listener.atMs[0] - (writtenAtMs + 1000);
    RecordProperty("done_after_block_end_ms", static_cast<int>(doneDelayMs));
    std::uint32_t bytes = 0;
    ASSERT_TRUE(device.position(bytes));
    EXPECT_EQ(bytes, header.bufferLength) << "the position at the done is the whole block";

    QTest::qWait(300);
    const std::vector<double> heard = ChannelSamples(monitor.stop(), 1);
    EXPECT_EQ(listener.headers.size(), 1u);
    EXPECT_EQ(listener.headers[0], &header);
    EXPECT_GE(doneDelayMs, 0) << "done before the block can have been heard";
    EXPECT_LT(doneDelayMs, 250);

    const ToneSpan span = FindTone(heard, kRate);
    EXPECT_NEAR(static_cast<double>(span.length()) / kRate, 1.0, 0.03);
    EXPECT_GT(span.weakestWindowRatio, 0.8) << "a dropout inside the tone";
    EXPECT_NEAR(ZeroCrossingFrequency(heard, span.first, span.last, kRate), 440.0, 1.0);
    finish();
}

TEST_F(QtOutputTest, PositionKeepsUpWithTheWallClock) {
    play(2.0);
    QElapsedTimer sinceWrite;
    sinceWrite.start();
    qint64 worstLagMs = 0;
    for (int tick = 1; tick <= 8; ++tick) {
        QTest::qWait(200);
        std::uint32_t bytes = 0;
        ASSERT_TRUE(device.position(bytes));
        const qint64 lagMs = sinceWrite.elapsed() - qint64{bytes} * 1000 / (kRate * 2);
        worstLagMs = std::max(worstLagMs, std::abs(lagMs));
        EXPECT_EQ(bytes % 2, 0u);
    }
    RecordProperty("worst_position_lag_ms", static_cast<int>(worstLagMs));
    EXPECT_LE(worstLagMs, 60);
    finish();
}

TEST_F(QtOutputTest, ResetWhilePlayingHandsTheBlockBackOnce) {
    play(2.0);
    QTest::qWait(400);
    ASSERT_TRUE(device.pause());
    std::uint32_t paused = 0;
    ASSERT_TRUE(device.position(paused));
    QTest::qWait(200);
    std::uint32_t stillPaused = 0;
    ASSERT_TRUE(device.position(stillPaused));
    EXPECT_EQ(stillPaused, paused);
    EXPECT_NEAR(paused / (kRate * 2.0), 0.4, 0.1);

    EXPECT_FALSE(device.unprepareHeader(header)) << "the device still holds the block";
    ASSERT_TRUE(device.reset());
    EXPECT_TRUE(listener.headers.empty()) << "delivered from inside reset()";
    std::uint32_t afterReset = 1;
    ASSERT_TRUE(device.position(afterReset));
    EXPECT_EQ(afterReset, 0u);
    ASSERT_TRUE(device.unprepareHeader(header));
    ASSERT_TRUE(device.close());
    QTest::qWait(2500);
    EXPECT_EQ(listener.headers.size(), 1u);
}

TEST_F(QtOutputTest, SecondBlockPlaysAfterTheFirstIsDone) {
    play(0.1);
    ASSERT_TRUE(waitForDone(3000));
    std::vector<std::uint8_t> second = ToneBytes(440.0, 0.2, kRate, 1);
    WaveHeader next{second.data(), static_cast<std::uint32_t>(second.size()), 0, 0, 0, false};
    ASSERT_TRUE(device.prepareHeader(next));
    ASSERT_TRUE(device.write(next)) << device.errorText();
    EXPECT_FALSE(device.write(next)) << "only one block at a time";
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.headers.size() == 2; }, 3000));
    EXPECT_EQ(listener.headers[1], &next);
    EXPECT_GE(listener.atMs[1] - listener.atMs[0], 200);
    EXPECT_TRUE(device.unprepareHeader(next));
    finish();
}

TEST_F(QtOutputTest, DoneReachesTheListenerInsideAModalLoop) {
    play(0.2);
    // A message box runs its own event loop; the completion must get through it.
    bool doneInsideLoop = false;
    QEventLoop modal;
    QTimer::singleShot(0, [&] {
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
    finish();
}

}  // namespace
}  // namespace audio
