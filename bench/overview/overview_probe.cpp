// overview_probe SOUND.wav
//
// The main window and the overview window on simulated sound devices, with
// the overview computing on 2 threads. Opens the sound as a drop would, and
// prints, in milliseconds:
//   open       how long the open itself held the GUI thread (reading the file
//              and the main window's first refresh, which are not the overview's)
//   overview   from the start of the open to the first full overview drawn
//   refined    from the start of the open to the last refinement drawn
//   delay      the longest a probe timer on the GUI thread was held up after
//              the open, while the overview computed and refined
// With `write SOUND.wav SECONDS` it writes the test sound instead: a glide up
// and down an octave with harmonics, 4.5 s a phrase and 0.5 s of silence,
// 16-bit mono at 22050 Hz.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "audio/simulated_sound_system.h"
#include "cli/stream_dialogs.h"
#include "support/sample_bytes.h"
#include "ui/form_main.h"
#include "ui/overview_window.h"
#include "wavfile/wave_format.h"
#include "wavfile/wave_writer.h"

namespace {

constexpr int kRate = 22050;
constexpr int kThreads = 2;
constexpr int kProbeMilliseconds = 2;

int WriteSound(const char* path, int seconds) {
    constexpr double kPhrase = 5.0;
    constexpr double kSung = 4.5;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(seconds) * kRate * 2);
    double phase = 0.0;
    for (std::size_t i = 0; i < bytes.size() / 2; ++i) {
        const double t = std::fmod(static_cast<double>(i) / kRate, kPhrase);
        const double hz = 180.0 * std::exp2(std::sin(std::numbers::pi * t / kSung));
        phase += 2 * std::numbers::pi * hz / kRate;
        double value = 0.0;
        if (t < kSung) {
            for (int h = 1; h <= 6; ++h) {
                value += std::sin(h * phase) / h;
            }
        }
        const auto sample = static_cast<std::int16_t>(6000.0 * value);
        testsupport::PutSample16(bytes, 2 * i, sample);
    }
    const wavfile::WriteError error =
        wavfile::WriteWaveFile(path, wavfile::BuildWaveFormat(16, kRate, 1), bytes.data(),
                               static_cast<std::uint32_t>(bytes.size()));
    if (error != wavfile::WriteError::None) {
        std::fprintf(stderr, "cannot write %s: step %d failed\n", path, static_cast<int>(error));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 4 && std::string(argv[1]) == "write") {
        return WriteSound(argv[2], std::stoi(argv[3]));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: overview_probe SOUND.wav | write SOUND.wav SECONDS\n");
        return 2;
    }
    cli::StreamDialogs dialogs(std::cerr, "overview_probe");
    audio::SimulatedSoundSystem sound;
    ui::FormMain window(dialogs, sound.output, sound.input);
    window.show();
    ui::OverviewWindow overview(window.Form(), kThreads, nullptr);
    overview.show();
    QApplication::processEvents();
    overview.Model().Computation().Wait();
    QApplication::processEvents();

    // The probe: the longest time a tick came later than asked.
    QElapsedTimer probeClock;
    qint64 lastTick = 0;
    qint64 worstDelay = 0;
    bool probing = false;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(kProbeMilliseconds);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = probeClock.elapsed();
        if (probing) {
            worstDelay = std::max(worstDelay, now - lastTick - kProbeMilliseconds);
        }
        lastTick = now;
    });

    QElapsedTimer clock;
    clock.start();
    if (!window.Form().OpenDroppedFile(argv[1])) {
        return 1;
    }
    const qint64 opened = clock.elapsed();
    probeClock.start();
    probe.start();
    probing = false;

    qint64 firstDrawn = -1;
    while (firstDrawn < 0 && clock.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        probing = true;
        if (const auto data = overview.Model().Data();
            data && data->dataLen == window.Form().dataLen) {
            // The queued look that follows the publication draws it.
            QApplication::processEvents();
            firstDrawn = clock.elapsed();
        }
    }
    while (overview.Model().Computing() && clock.elapsed() < 120000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QApplication::processEvents();
    const qint64 refined = clock.elapsed();
    const auto data = overview.Model().Data();
    std::printf("sound %.0f s, %zu frames read, %d threads\n", data ? data->Seconds() : 0.0,
                data ? data->points.size() : 0, kThreads);
    std::printf("open %lld\noverview %lld\nrefined %lld\ndelay %lld\n",
                static_cast<long long>(opened), static_cast<long long>(firstDrawn),
                static_cast<long long>(refined), static_cast<long long>(worstDelay));
    return 0;
}
