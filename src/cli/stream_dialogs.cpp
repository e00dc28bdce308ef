/*
 * Writes the workspace's messages to a stream as single prefixed lines and answers its questions
 * without a user. Messages registered through LeaveOut are held back, so they must be registered
 * before they are shown.
 */
#include "cli/stream_dialogs.h"

#include <algorithm>
#include <utility>

using workspace::ConfirmAnswer;

namespace cli {

StreamDialogs::StreamDialogs(std::ostream& stream, std::string program)
    : stream_(stream), program_(std::move(program)) {}

void StreamDialogs::LeaveOut(std::string text, std::string caption) {
    leftOut_.emplace_back(std::move(text), std::move(caption));
}

void StreamDialogs::ShowMessage(const std::string& text, const std::string& caption) {
    // Text and caption must both match exactly; the same text under another caption is still
    // written.
    if (std::ranges::find(leftOut_, std::pair{text, caption}) != leftOut_.end()) {
        return;
    }
    stream_ << program_ << ": ";
    if (!subject_.empty()) {
        stream_ << subject_ << ": ";
    }
    if (!caption.empty()) {
        stream_ << caption << ": ";
    }
    // Flushed at once so that the message stands next to the output it concerns.
    stream_ << text << std::endl;
}

// Cancel leaves the decision unmade, since nobody has agreed to the overwriting.
ConfirmAnswer StreamDialogs::ConfirmOverwrite(const std::string&) {
    return ConfirmAnswer::Cancel;
}

ConfirmAnswer StreamDialogs::ConfirmSaveRecording(const std::string&) {
    return ConfirmAnswer::Cancel;
}

std::optional<std::string> StreamDialogs::ChooseOpenFile() {
    return std::nullopt;
}

std::optional<std::string> StreamDialogs::ChooseSaveFile() {
    return std::nullopt;
}

}  // namespace cli
