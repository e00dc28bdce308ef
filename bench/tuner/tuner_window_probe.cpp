// Opens the tuner window on the default input for a few seconds and prints
// how often it showed its readings and how many readings it took:
//   tuner_window_probe SECONDS
//   -> "updates_per_s N", "readings_per_s N", "note NAME", "cents C"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "ui/tuner_window.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    ui::TunerWindow window(nullptr);
    window.show();
    long updatesBefore = 0;
    double streamBefore = 0.0;
    std::size_t readingsBefore = 0;
    // The first second is left out: the input starts in it.
    QTimer::singleShot(1000, [&] {
        updatesBefore = window.Updates();
        streamBefore = window.Model().Now();
        readingsBefore = window.Model().Trace().size();
    });
    QTimer::singleShot(static_cast<int>((1.0 + seconds) * 1000), [&] {
        const double span = seconds;
        std::printf("updates_per_s %.1f\n", (window.Updates() - updatesBefore) / span);
        std::printf("stream_s %.3f\n", window.Model().Now() - streamBefore);
        std::printf("readings_per_s %.1f\n",
                    static_cast<double>(window.Model().Trace().size() - readingsBefore) / span);
        std::printf("note %s\n",
                    window.findChild<QLabel*>("TunerNote")->text().toUtf8().constData());
        std::printf("cents %s\n",
                    window.findChild<QLabel*>("TunerCents")->text().toUtf8().constData());
        QApplication::quit();
    });
    return QApplication::exec();
}
