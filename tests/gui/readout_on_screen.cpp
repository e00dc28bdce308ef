// readout-on-screen SOUND.wav
//
// Looks at the screen of a display on which `quenmora SOUND.wav` was started,
// and waits until the pitch read-out of its window shows exactly what a window
// that opened the same sound shows: that window is built here, on simulated
// sound devices, and never shown. Prints what the read-out says; the status
// is 0 once the screen matches, 1 when it did not within 20 seconds.

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <cstdio>

#include "audio/simulated_sound_system.h"
#include "stderr_dialogs.h"
#include "ui/form_main.h"
#include "ui/japanese_translations.h"
#include "ui/ui_fonts.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: readout-on-screen SOUND.wav\n");
        return 2;
    }
    QApplication::setFont(ui::UiFont());
    ui::InstallJapaneseTranslations(application);

    StderrDialogs dialogs;
    audio::SimulatedSoundSystem devices;
    ui::FormMain reference(dialogs, devices.output, devices.input);
    reference.OpenFile(QString::fromLocal8Bit(argv[1]));
    auto* readout = reference.findChild<QLabel*>(QStringLiteral("LbfftValue"));
    const QImage expected = readout->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::printf("read-out \"%s\"\n", qPrintable(readout->text()));

    // The program's window stands in the middle of the screen, as it puts itself.
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint corner =
        screen->availableGeometry().center() - QRect(QPoint(0, 0), reference.size()).center();
    const QRect place = readout->geometry().translated(corner);

    QElapsedTimer clock;
    clock.start();
    QImage seen;
    while (clock.elapsed() < 20000) {
        seen = screen->grabWindow(0, place.x(), place.y(), place.width(), place.height())
                   .toImage()
                   .convertToFormat(QImage::Format_RGB32);
        if (seen == expected) {
            std::printf("the window on the screen shows it\n");
            return 0;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 200);
    }
    seen.save(QStringLiteral("readout-seen.png"));
    expected.save(QStringLiteral("readout-expected.png"));
    std::printf("the window on the screen does not show it (readout-seen.png)\n");
    return 1;
}
