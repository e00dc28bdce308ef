/*
 * Stands in for modal boxes that let other events through while they wait, and for a window on
 * simulated devices. A dialog call runs the hook first and only then takes its answer from the
 * front of its queue, so an answer queued by the hook still counts.
 */
#include "stress_workspace.h"

namespace {

// Boxes opened from inside a box's own loop stop nesting here, as a person
// answers the inner one before anything else happens.
constexpr int kDeepestLoop = 2;

template <typename T>
std::optional<T> TakeFront(std::deque<T>& queue) {
    if (queue.empty()) {
        return std::nullopt;
    }
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}

}  // namespace

// At depth 0 and 1 the hook runs; a box opened at depth 2 returns at once, which ends the
// recursion.
void ReentrantDialogs::runLoop() {
    if (whileOpen && depth_ < kDeepestLoop) {
        ++depth_;
        whileOpen();
        --depth_;
    }
}

void ReentrantDialogs::showMessage(const std::string& text, const std::string& caption) {
    messages.push_back({text, caption});
    runLoop();
}

ConfirmAnswer ReentrantDialogs::confirmOverwrite(const std::string&) {
    runLoop();
    return TakeFront(confirmAnswers).value_or(ConfirmAnswer::Cancel);
}

ConfirmAnswer ReentrantDialogs::confirmSaveRecording(const std::string& message) {
    return confirmOverwrite(message);
}

std::optional<std::string> ReentrantDialogs::chooseOpenFile() {
    runLoop();
    return TakeFront(openAnswers);
}

std::optional<std::string> ReentrantDialogs::chooseSaveFile() {
    runLoop();
    return TakeFront(saveAnswers);
}

StressWorkspace::StressWorkspace()
    : form(Environment{dialogs, output, input, [this](int ms) { clock.advance(ms); }}) {
    form.PaintBoxGra.setCanvas(&graCanvas);
    form.PaintBoxFft.setCanvas(&fftCanvas);
    form.FormCreate();
}

void StressWorkspace::tick() {
    if (form.Timer1.enabled()) {
        // The clock moves first, so the handler finds a whole period gone by.
        clock.advance(static_cast<std::uint64_t>(form.Timer1.interval()));
        form.Timer1Timer();
    }
}
