#include "support/scripted_dialogs.h"

#include <utility>

using workspace::ConfirmAnswer;

namespace testsupport {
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

void ScriptedDialogs::runLoop(bool messageBox) {
    if (messageBox && whileMessageOpen) {
        whileMessageOpen();
    }
    if (whileOpen && depth_ < kDeepestLoop) {
        ++depth_;
        whileOpen();
        --depth_;
    }
}

void ScriptedDialogs::showMessage(const std::string& text, const std::string& caption) {
    messages.push_back({text, caption});
    runLoop(true);
}

ConfirmAnswer ScriptedDialogs::confirmOverwrite(const std::string& message) {
    questions.push_back(message);
    runLoop(false);
    return TakeFront(confirmAnswers).value_or(ConfirmAnswer::Cancel);
}

ConfirmAnswer ScriptedDialogs::confirmSaveRecording(const std::string& message) {
    return confirmOverwrite(message);
}

std::optional<std::string> ScriptedDialogs::chooseOpenFile() {
    runLoop(false);
    return TakeFront(openAnswers);
}

std::optional<std::string> ScriptedDialogs::chooseSaveFile() {
    runLoop(false);
    return TakeFront(saveAnswers);
}

}  // namespace testsupport
