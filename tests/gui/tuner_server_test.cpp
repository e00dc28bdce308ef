// The tuner on a private sound server: a 440 Hz tone played into the null
// sink is read back from its monitor as A4, by quenmora-cli tune and by the
// tuner window alike, while the main window records it too; with no input
// the window says so, and listens again once there is one.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "audio/qt/qt_devices.h"
#include "server_tools.h"
#include "support/scripted_dialogs.h"
#include "tone_analysis.h"
#include "ui/canvas_view.h"
#include "ui/form_main.h"
#include "ui/tuner_texts.h"
#include "ui/tuner_window.h"

namespace {

constexpr int kRate = 22050;
// The needle's colour when the reading is in tune.
const QColor kInTuneNeedle(0, 160, 0);

// The value of `"NAME":` in a line of the tuner, or NaN for null.
double Field(const QString& line, const QString& name) {
    const qsizetype at = line.indexOf(QStringLiteral("\"%1\":").arg(name));
    return at < 0 ? NAN : std::strtod(line.mid(at + name.size() + 3).toUtf8().constData(), nullptr);
}

// Runs the event loop until `done` holds, for at most `ms`; whether it held.
bool WaitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QTest::qWait(20);
    }
    return done();
}

TEST(TunerServerTest, CliReadsATonePlayedIntoTheServerAsA4) {
    QProcess tune;
    tune.start(QStringLiteral(QUENMORA_CLI), {"tune", "--seconds", "3"});
    ASSERT_TRUE(tune.waitForStarted(5000));
    ASSERT_TRUE(PlayIntoSink(ToneBytes(440.0, 4.0, kRate, 1), kRate, 1));
    // It may have ended while the tone played.
    ASSERT_TRUE(tune.state() == QProcess::NotRunning || tune.waitForFinished(10000));
    EXPECT_EQ(tune.exitCode(), 0) << tune.readAllStandardError().toStdString();

    const QStringList lines =
        QString::fromUtf8(tune.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_GE(lines.size(), 3 * 30);
    // As on a file, the readings of the first 50 ms of the tone, whose
    // frames still hold the silence before it, are left out.
    constexpr int kOnsetReadings = 5;
    int voiced = 0;
    for (const QString& line : lines) {
        if (line.contains(QStringLiteral("\"hz\":null")) || ++voiced <= kOnsetReadings) {
            continue;
        }
        EXPECT_TRUE(line.contains(QStringLiteral("\"note\":\"A4\""))) << line.toStdString();
        EXPECT_NEAR(Field(line, "cents"), 0.0, 1.0) << line.toStdString();
    }
    EXPECT_GT(voiced, 200);
}

// Where the needle stands in a picture of the gauge: the middle of its
// in-tune colour, or -1.
double NeedleColumn(const QImage& gauge) {
    const int row = gauge.height() / 3;
    int first = -1;
    int last = -1;
    for (int x = 0; x < gauge.width(); ++x) {
        if (gauge.pixelColor(x, row) == kInTuneNeedle) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return first < 0 ? -1.0 : (first + last) / 2.0;
}

TEST(TunerServerTest, TheWindowShowsTheSameReading) {
    testsupport::ScriptedDialogs dialogs;
    const std::unique_ptr<audio::OutputDevice> output = audio::MakeQtOutputDevice();
    const std::unique_ptr<audio::InputDevice> input = audio::MakeQtInputDevice();
    ui::FormMain window(dialogs, *output, *input);
    window.show();
    window.ToggleTuner();
    ui::TunerWindow* tuner = window.Tuner();
    ASSERT_NE(tuner, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tuner));
    ASSERT_TRUE(tuner->Listening());

    QString note;
    QString cents;
    QString direction;
    QImage screenshot;
    QImage gauge;
    // Half way through the tone, as a player would look.
    QTimer::singleShot(2000, [&] {
        note = tuner->findChild<QLabel*>("TunerNote")->text();
        cents = tuner->findChild<QLabel*>("TunerCents")->text();
        direction = tuner->findChild<QLabel*>("TunerDirection")->text();
        gauge = tuner->findChild<ui::CanvasView*>("TunerGauge")->grab().toImage();
        screenshot = tuner->grab().toImage();
    });
    // The main window records the same tone meanwhile.
    workspace::TFormMain& form = window.Form();
    form.RecButtonClick();
    ASSERT_TRUE(form.recording);
    ASSERT_TRUE(PlayIntoSink(ToneBytes(440.0, 3.0, kRate, 1), kRate, 1));
    form.RecButtonClick();
    ASSERT_TRUE(WaitUntil([&] { return !form.recording && !form.stopRequested; }, 3000));
    const std::span<const std::uint8_t> recorded = form.SoundBytes();
    const std::vector<double> samples =
        ChannelSamples({recorded.begin(), recorded.end()}, form.waveFormat.nChannels);
    const ToneSpan span = FindTone(samples, kRate);
    EXPECT_NEAR(ZeroCrossingFrequency(samples, span.first, span.last, kRate), 440.0, 1.0);
    if (const char* folder = std::getenv("QUENMORA_SCREENSHOT_DIR")) {
        screenshot.save(QString::fromLocal8Bit(folder) + "/tuner-on-server.png");
    }

    EXPECT_EQ(note, "A4");
    ASSERT_TRUE(cents.endsWith(QStringLiteral(" セント"))) << cents.toStdString();
    const QString figure = cents.chopped(4).replace(QStringLiteral("−"), QStringLiteral("-"));
    EXPECT_NEAR(figure.toDouble(), 0.0, 1.0) << cents.toStdString();
    EXPECT_EQ(direction, "● 合っています");
    // The needle in the middle of the scale, within the width of a cent.
    ASSERT_FALSE(gauge.isNull());
    const double oneCent = gauge.width() / 100.0;
    EXPECT_NEAR(NeedleColumn(gauge), gauge.width() / 2.0, oneCent + 1.0);
    EXPECT_GT(tuner->Updates(), 30);

    window.ToggleTuner();
    EXPECT_FALSE(tuner->Listening()) << "closing the tuner ends its stream";
}

// Runs pactl on the private server; true when it succeeded.
bool Pactl(const QStringList& arguments) {
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), arguments);
    return pactl.waitForFinished(5000) && pactl.exitCode() == 0;
}

// With the remapped monitor gone, the server offers only the null sink's
// monitor, which is no input; once it is back the tuner listens again.
TEST(TunerServerTest, AMonitorAloneIsNoInputAndTheTunerListensOnceAnInputIsBack) {
    ASSERT_TRUE(Pactl({"unload-module", "module-remap-source"}));
    ui::TunerWindow tuner(nullptr);
    tuner.show();
    const auto& status = *tuner.findChild<QLabel*>("TunerStatus");
    ASSERT_TRUE(WaitUntil([&] { return !status.text().isEmpty(); }, 5000));
    EXPECT_FALSE(tuner.Listening());
    EXPECT_EQ(status.text(), ui::tuner_texts::InputProblem(tuner::InputProblem::monitorOnly) +
                                 QStringLiteral(" ") + ui::tuner_texts::Retrying());

    ASSERT_TRUE(Pactl({"load-module", "module-remap-source", "source_name=quenmora_monitor",
                       "master=quenmora_sink.monitor"}));
    ASSERT_TRUE(Pactl({"set-default-source", "quenmora_monitor"}));
    ASSERT_TRUE(WaitUntil([&] { return status.text().isEmpty(); }, 5000))
        << status.text().toStdString();
    EXPECT_TRUE(tuner.Listening());
    QString note;
    QTimer::singleShot(1000, [&] { note = tuner.findChild<QLabel*>("TunerNote")->text(); });
    ASSERT_TRUE(PlayIntoSink(ToneBytes(440.0, 2.0, kRate, 1), kRate, 1));
    EXPECT_EQ(note, "A4");
}

// The server goes away and comes back on the same socket, as a desktop's
// does after a crash: the window says so meanwhile and then listens again.
TEST(TunerServerTest, TheWindowSaysWhenTheServerGoesAndListensOnceItIsBack) {
    ui::TunerWindow tuner(nullptr);
    tuner.show();
    ASSERT_TRUE(tuner.Listening());
    const auto& status = *tuner.findChild<QLabel*>("TunerStatus");

    QProcess restart;
    restart.start(QStringLiteral(QUENMORA_SOUND_SERVER_SCRIPT),
                  {"restart", qEnvironmentVariable("QUENMORA_SOUND_SERVER_DIR")});
    ASSERT_TRUE(restart.waitForStarted(5000));
    bool told = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            told = told || !status.text().isEmpty();
            return restart.state() == QProcess::NotRunning;
        },
        20000));
    ASSERT_EQ(restart.exitCode(), 0) << restart.readAllStandardError().toStdString();
    EXPECT_TRUE(told) << "no line while the server was gone";

    ASSERT_TRUE(WaitUntil([&] { return tuner.Listening() && status.text().isEmpty(); }, 10000))
        << status.text().toStdString();
    QString note;
    QTimer::singleShot(1000, [&] { note = tuner.findChild<QLabel*>("TunerNote")->text(); });
    ASSERT_TRUE(PlayIntoSink(ToneBytes(440.0, 2.0, kRate, 1), kRate, 1));
    EXPECT_EQ(note, "A4");
}

}  // namespace
