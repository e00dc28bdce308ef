// quenmora-screenshot [--lang=en|ja] SOUND.wav PICTURE.png
//     [menu | help | tip=CONTROL | overview | tuner]
//
// Builds the window on simulated sound devices, opens the sound as the
// program's file argument does, and saves a picture of the window. It prints
// how long the window took from the start of the process to its first paint,
// and what the pitch read-out shows.
//
// With a third argument the picture is of the whole screen, with the command
// menu open, the help window beside the window, the tooltip of a control, or
// the overview window beside the window once it has computed everything; or
// it is of the tuner window alone.
// The window speaks Japanese unless --lang asks for another language.

#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <cstdio>
#include <optional>

#include "audio/completion_queue.h"
#include "audio/simulated_clock.h"
#include "audio/simulated_input_device.h"
#include "audio/simulated_output_device.h"
#include "stderr_dialogs.h"
#include "ui/form_main.h"
#include "ui/interface_language.h"
#include "ui/overview_window.h"
#include "ui/tuner_window.h"
#include "ui/ui_fonts.h"

namespace {

// Notes the moment of the first paint of the window.
class FirstPaint final : public QObject {
  public:
    explicit FirstPaint(const QElapsedTimer& clock) : clock_(clock) {}
    qint64 Milliseconds() const { return milliseconds_; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && milliseconds_ < 0) {
            milliseconds_ = clock_.elapsed();
        }
        return false;
    }

  private:
    const QElapsedTimer& clock_;
    qint64 milliseconds_ = -1;
};

// Lets the window handle what it was asked to show for a moment.
void Settle() {
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 300) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

// Opens the overview window and lets it compute and draw everything.
void ShowOverview(ui::FormMain& window) {
    if (window.Overview() == nullptr || !window.Overview()->isVisible()) {
        window.ToggleOverview();
    }
    ui::OverviewWindow& overview = *window.Overview();
    QApplication::processEvents();
    do {
        overview.Model().Computation().Wait();
        QApplication::processEvents(QEventLoop::AllEvents, 100);
    } while (overview.Model().Computing());
    overview.FollowWorkspace();
}

// The picture a third argument asks for; the window alone without one.
QPixmap Picture(ui::FormMain& window, const QString& view) {
    if (view.isEmpty()) {
        return window.grab();
    }
    if (view == QLatin1String("tuner")) {
        window.ToggleTuner();
        Settle();
        return window.Tuner()->grab();
    }
    if (view == QLatin1String("menu")) {
        const QWidget* readout = window.findChild<QWidget*>(QStringLiteral("LbfftValue"));
        window.ShowCommandMenu(readout->mapToGlobal(readout->rect().center()));
    } else if (view == QLatin1String("help")) {
        window.ShowHelp();
    } else if (view == QLatin1String("overview")) {
        ShowOverview(window);
    } else if (view.startsWith(QLatin1String("tip="))) {
        const QWidget* control = window.findChild<QWidget*>(view.mid(4));
        if (control == nullptr) {
            std::fprintf(stderr, "no control %s\n", qPrintable(view.mid(4)));
            return {};
        }
        // Tooltips show only in the active window, as the desktop's pointer would find it.
        window.activateWindow();
        Settle();
        const QPoint centre = control->rect().center();
        QHelpEvent hover(QEvent::ToolTip, centre, control->mapToGlobal(centre));
        QApplication::sendEvent(const_cast<QWidget*>(control), &hover);
    } else {
        std::fprintf(stderr, "unknown view %s\n", qPrintable(view));
        return {};
    }
    Settle();
    return QGuiApplication::primaryScreen()->grabWindow(0);
}

}  // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer clock;
    clock.start();
    QApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    std::optional<ui::Language> language = ui::Language::Japanese;
    if (!arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--lang="))) {
        language = ui::LanguageNamed(arguments.takeFirst().mid(7));
    }
    if (!language || (arguments.size() != 2 && arguments.size() != 3)) {
        std::fprintf(stderr,
                     "usage: quenmora-screenshot [--lang=en|ja] SOUND.wav PICTURE.png [menu | "
                     "help | tip=CONTROL | overview | tuner]\n");
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Quenmora"));
    // What the window remembers goes to a place of its own, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setFont(ui::UiFont());
    ui::InstallLanguage(application, *language);

    StderrDialogs dialogs;
    audio::SimulatedClock deviceClock;
    audio::CompletionQueue completions;
    audio::SimulatedOutputDevice output(deviceClock, completions);
    audio::SimulatedInputDevice input(deviceClock, completions);
    ui::FormMain window(dialogs, output, input);
    FirstPaint firstPaint(clock);
    window.installEventFilter(&firstPaint);
    window.ShowCentred();
    while (firstPaint.Milliseconds() < 0 && clock.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    std::printf("first paint after %lld ms\n", static_cast<long long>(firstPaint.Milliseconds()));

    window.OpenFile(arguments[0]);
    QApplication::processEvents();
    const auto* readout = window.findChild<QLabel*>(QStringLiteral("LbfftValue"));
    std::printf("read-out \"%s\"\n", qPrintable(readout->text()));

    const QPixmap picture = Picture(window, arguments.value(2));
    if (picture.isNull() || !picture.save(arguments[1], "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments[1]));
        return 1;
    }
    return 0;
}
