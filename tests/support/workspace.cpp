#include "support/workspace.h"

#include <cstdint>

using workspace::Environment;

namespace testsupport {

Workspace::Workspace(Waits waitMode)
    : waitMode(waitMode), form(Environment{dialogs, output, input, [this](int ms) {
                                               if (this->waitMode == Waits::PassTheClock) {
                                                   clock.advance(static_cast<std::uint64_t>(ms));
                                               } else {
                                                   waits.push_back(ms);
                                               }
                                           }}) {
    form.PaintBoxGra.setCanvas(&graCanvas);
    form.PaintBoxFft.setCanvas(&fftCanvas);
    form.FormCreate();
}

void Workspace::tick() {
    if (form.Timer1.enabled()) {
        clock.advance(static_cast<std::uint64_t>(form.Timer1.interval()));
        form.Timer1Timer();
    }
}

}  // namespace testsupport
