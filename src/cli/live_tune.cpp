#include "cli/live_tune.h"

#include <pthread.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <memory>
#include <string_view>

#include "audio/device_messages.h"
#include "cli/program_name.h"
#include "tuner/live/live_tuner.h"

namespace cli {

namespace {

// How often the loop looks whether a signal asked it to end.
constexpr int kSignalLookMs = 20;
// How long past the seconds asked for the input may take to deliver them.
constexpr int kLateDeliveryMs = 5000;
// Far longer than a local sound server takes to answer.
constexpr unsigned long kServerAnswersMs = 100;

// SIGINT and SIGTERM held back in every thread, the sound server's too, so
// that none is interrupted; the loop looks for them instead.
void HoldEndingSignals() {
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
}

bool EndingSignalArrived() {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    return sigismember(&pending, SIGINT) == 1 || sigismember(&pending, SIGTERM) == 1;
}

std::string_view ProblemText(tuner::InputProblem problem) {
    switch (problem) {
        case tuner::InputProblem::noServer:
            return audio::messages::kNoSoundServer;
        case tuner::InputProblem::noDevice:
            return audio::messages::kNoInputDevice;
        case tuner::InputProblem::monitorOnly:
            return audio::messages::kInputIsMonitor;
        case tuner::InputProblem::notStarted:
            return "The audio input device could not be started.";
        case tuner::InputProblem::deviceLost:
            return audio::messages::kInputDeviceLost;
        case tuner::InputProblem::soundDropped:
            return "The sound server dropped part of the sound from the audio input device.";
        case tuner::InputProblem::none:
            break;
    }
    return {};
}

}  // namespace

int TuneLiveInput(std::optional<double> seconds, const ReadingSink& sink, std::ostream& err) {
    // Before any thread starts: they inherit the mask.
    HoldEndingSignals();
    // The sound backend's own log lines ("pa_context_connect() failed") would
    // come before the program's message, which says what they mean.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    int argc = 1;
    char name[] = "quenmora-cli";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    int status = 0;
    const auto fail = [&](tuner::InputProblem problem) {
        err << kProgramName << ": " << ProblemText(problem) << std::endl;
        status = 1;
        QCoreApplication::quit();
    };
    auto tuner = std::make_unique<tuner::LiveTuner>(
        tuner::LiveTuner::Reports{[&](std::span<const tuner::TunerReading> readings) {
                                      for (const tuner::TunerReading& reading : readings) {
                                          if (seconds && reading.timeS > *seconds + 1e-9) {
                                              QCoreApplication::quit();
                                              return;
                                          }
                                          sink(reading);
                                      }
                                  },
                                  fail});
    if (const tuner::InputProblem problem = tuner->Start(); problem != tuner::InputProblem::none) {
        fail(problem);
        return status;
    }
    QTimer signalLook;
    QObject::connect(&signalLook, &QTimer::timeout, [] {
        if (EndingSignalArrived()) {
            QCoreApplication::quit();
        }
    });
    signalLook.start(kSignalLookMs);
    QTimer deadline;
    if (seconds) {
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [&] {
            err << kProgramName << ": the audio input device delivered too little sound"
                << std::endl;
            status = 1;
            QCoreApplication::quit();
        });
        deadline.start(static_cast<int>(*seconds * 1000) + kLateDeliveryMs);
    }
    QCoreApplication::exec();
    tuner.reset();
    // The sound backend tears its connection to the server down when the
    // program ends, and aborts when the server's answers to the stream just
    // let go come in meanwhile: they are let come first.
    QThread::msleep(kServerAnswersMs);
    return status;
}

}  // namespace cli
