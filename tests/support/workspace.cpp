/*
 * Connects a form to simulated devices, scripted dialogs and recording canvases and runs its
 * start-up. The struct declares form last, so what its Environment refers to is built before it.
 */
#include "support/workspace.h"

#include <cstdint>

using workspace::Environment;

namespace testsupport {

Workspace::Workspace(Waits waitMode)
    : waitMode(waitMode), form(Environment{dialogs, output, input, [this](int ms) {
                                               // Reads the member, not the constructor's parameter,
                                               // so a test can change the mode later.
                                               if (this->waitMode == Waits::PassTheClock) {
                                                   clock.Advance(static_cast<std::uint64_t>(ms));
                                               } else {
                                                   waits.push_back(ms);
                                               }
                                           }}) {
    form.PaintBoxGra.SetCanvas(&graCanvas);
    form.PaintBoxFft.SetCanvas(&fftCanvas);
    form.FormCreate();
}

void Workspace::Tick() {
    if (form.Timer1.Enabled()) {
        // The clock moves first, so the handler sees the time at which its tick falls due.
        clock.Advance(static_cast<std::uint64_t>(form.Timer1.Interval()));
        form.Timer1Timer();
    }
}

}  // namespace testsupport
