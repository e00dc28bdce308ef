// quenmora-screenshot SOUND.wav PICTURE.png
//
// Builds the window on simulated sound devices, opens the sound as a drop on
// the window would, and saves a picture of the window. It also prints how long
// the window took from the start of the process to its first paint.

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPixmap>
#include <QTextStream>
#include <QUrl>
#include <cstdio>

#include "audio/completion_queue.h"
#include "audio/simulated_clock.h"
#include "audio/simulated_input_device.h"
#include "audio/simulated_output_device.h"
#include "main/dialogs.h"
#include "ui/form_main.h"
#include "ui/ui_fonts.h"

namespace {

// Messages go to the standard error stream: nobody is there to answer a box.
class StderrDialogs final : public Dialogs {
  public:
    void showMessage(const std::string& text, const std::string& caption) override {
        std::fprintf(stderr, "message \"%s\" (%s)\n", text.c_str(), caption.c_str());
    }
    ConfirmAnswer confirmOverwrite(const std::string&) override { return ConfirmAnswer::Cancel; }
    ConfirmAnswer confirmSaveRecording(const std::string&) override {
        return ConfirmAnswer::Cancel;
    }
    std::optional<std::string> chooseOpenFile() override { return std::nullopt; }
    std::optional<std::string> chooseSaveFile() override { return std::nullopt; }
};

// Notes the moment of the first paint of the window.
class FirstPaint final : public QObject {
  public:
    explicit FirstPaint(const QElapsedTimer& clock) : clock_(clock) {}
    qint64 milliseconds() const { return milliseconds_; }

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

}  // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer clock;
    clock.start();
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: quenmora-screenshot SOUND.wav PICTURE.png\n");
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Quenmora"));
    QApplication::setFont(ui::UiFont());

    StderrDialogs dialogs;
    audio::SimulatedClock deviceClock;
    audio::CompletionQueue completions;
    audio::SimulatedOutputDevice output(deviceClock, completions);
    audio::SimulatedInputDevice input(deviceClock, completions);
    ui::FormMain window(dialogs, output, input);
    FirstPaint firstPaint(clock);
    window.installEventFilter(&firstPaint);
    window.showCentred();
    while (firstPaint.milliseconds() < 0 && clock.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    std::printf("first paint after %lld ms\n", static_cast<long long>(firstPaint.milliseconds()));

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1]))});
    // A drop comes after the drag has entered the window, as it would on a desktop.
    QDragEnterEvent enter(QPoint(280, 90), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(280, 90), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &drop);
    QApplication::processEvents();

    if (!window.grab().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
