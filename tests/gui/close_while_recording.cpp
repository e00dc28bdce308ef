// The desktop program, driven as a user who closes the window just after
// starting a recording: the record button, then the close box the given
// milliseconds later. Ends with status 3 as soon as any message box shows.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/desktop_program.h"
#include "ui/form_main.h"

namespace {

// Long enough for the window to have been activated: an activation ends a
// recording, as it should, and would spoil the test.
constexpr int kSettleMs = 300;
constexpr int kWatchIntervalMs = 5;

void EndOnAnyMessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (const auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
            std::fprintf(stderr, "message box: %s\n", box->text().toStdString().c_str());
            std::_Exit(3);
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    const int closeAfterMs = argc > 1 ? std::atoi(argv[1]) : 0;
    // The delay is this driver's own argument; the program gets the rest.
    std::vector<char*> programArguments{argv[0]};
    programArguments.insert(programArguments.end(), argv + std::min(argc, 2), argv + argc);
    int programArgumentCount = static_cast<int>(programArguments.size());
    programArguments.push_back(nullptr);
    return app::RunDesktopProgram(
        programArgumentCount, programArguments.data(), [closeAfterMs](ui::FormMain& window) {
            auto* watch = new QTimer(qApp);
            QObject::connect(watch, &QTimer::timeout, EndOnAnyMessageBox);
            watch->start(kWatchIntervalMs);
            QTimer::singleShot(kSettleMs, &window, [&window, closeAfterMs] {
                window.Form().RecButtonClick();
                if (!window.Form().recording) {
                    std::fprintf(stderr, "the recording did not start\n");
                    std::_Exit(4);
                }
                QTimer::singleShot(closeAfterMs, &window, [&window] { window.close(); });
            });
        });
}
