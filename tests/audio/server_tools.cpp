#include "server_tools.h"

#include <QStringList>
#include <QTemporaryFile>
#include <QTest>

namespace {

QStringList StreamArguments(int rate, int channels, int latencyMs) {
    return {"--format=s16le", QStringLiteral("--rate=%1").arg(rate),
            QStringLiteral("--channels=%1").arg(channels),
            QStringLiteral("--latency-msec=%1").arg(latencyMs)};
}

// Recording reads often so that the end of a tone is not held back; playing
// keeps a deep buffer so that a busy machine does not put gaps into the tone.
constexpr int kRecordLatencyMs = 20;
constexpr int kPlayLatencyMs = 200;

}  // namespace

bool MonitorRecorder::Start(int rate, int channels) {
    QStringList arguments = StreamArguments(rate, channels, kRecordLatencyMs);
    arguments << "--record"
              << "--device=quenmora_sink.monitor"
              << "--raw";
    parec_.start("pacat", arguments);
    return parec_.waitForStarted(5000);
}

std::vector<std::uint8_t> MonitorRecorder::Stop() {
    parec_.terminate();
    parec_.waitForFinished(5000);
    const QByteArray recorded = parec_.readAllStandardOutput();
    return std::vector<std::uint8_t>(recorded.begin(), recorded.end());
}

bool PlayIntoSink(const std::vector<std::uint8_t>& bytes, int rate, int channels) {
    // pacat reads the sound from a file, not through a pipe that this
    // thread would have to keep filling: the tests hold this thread up.
    QTemporaryFile sound;
    if (!sound.open() ||
        sound.write(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !sound.flush()) {
        return false;
    }
    QProcess pacat;
    QStringList arguments = StreamArguments(rate, channels, kPlayLatencyMs);
    arguments << "--playback"
              << "--raw" << sound.fileName();
    pacat.start("pacat", arguments);
    if (!pacat.waitForStarted(5000)) {
        return false;
    }
    const int timeoutMs = 5000 + static_cast<int>(bytes.size() * 1000 / (rate * channels * 2));
    // Waits with the event loop running, so that the devices under test go on meanwhile.
    const bool finished =
        QTest::qWaitFor([&] { return pacat.state() == QProcess::NotRunning; }, timeoutMs);
    return finished && pacat.exitStatus() == QProcess::NormalExit && pacat.exitCode() == 0;
}
