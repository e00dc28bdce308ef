/*
 * Each dialog call records its text, if it has one, then runs the test's hooks through RunLoop,
 * and only then takes an answer from the front of its queue. A hook can therefore still supply the
 * answer of the box that is open.
 */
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

void ScriptedDialogs::RunLoop(bool messageBox) {
    if (messageBox && whileMessageOpen) {
        whileMessageOpen();
    }
    // A box opened by the hook runs it once more at depth 1; a third box, at depth 2, skips it,
    // which ends the recursion.
    if (whileOpen && depth_ < kDeepestLoop) {
        ++depth_;
        whileOpen();
        --depth_;
    }
}

void ScriptedDialogs::ShowMessage(const std::string& text, const std::string& caption) {
    messages.push_back({text, caption});
    RunLoop(true);
}

ConfirmAnswer ScriptedDialogs::ConfirmOverwrite(const std::string& message) {
    questions.push_back(message);
    RunLoop(false);
    return TakeFront(confirmAnswers).value_or(ConfirmAnswer::Cancel);
}

ConfirmAnswer ScriptedDialogs::ConfirmSaveRecording(const std::string& message) {
    // Both kinds of question share one list and one answer queue, so answers go in the order
    // asked.
    return ConfirmOverwrite(message);
}

std::optional<std::string> ScriptedDialogs::ChooseOpenFile() {
    RunLoop(false);
    return TakeFront(openAnswers);
}

std::optional<std::string> ScriptedDialogs::ChooseSaveFile() {
    RunLoop(false);
    return TakeFront(saveAnswers);
}

}  // namespace testsupport
