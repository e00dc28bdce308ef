#include "cli/stream_dialogs.h"

#include <algorithm>
#include <utility>

using workspace::ConfirmAnswer;

namespace cli {

StreamDialogs::StreamDialogs(std::ostream& stream, std::string program)
    : stream_(stream), program_(std::move(program)) {}

void StreamDialogs::leaveOut(std::string text, std::string caption) {
    leftOut_.emplace_back(std::move(text), std::move(caption));
}

void StreamDialogs::showMessage(const std::string& text, const std::string& caption) {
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

ConfirmAnswer StreamDialogs::confirmOverwrite(const std::string&) {
    return ConfirmAnswer::Cancel;
}

ConfirmAnswer StreamDialogs::confirmSaveRecording(const std::string&) {
    return ConfirmAnswer::Cancel;
}

std::optional<std::string> StreamDialogs::chooseOpenFile() {
    return std::nullopt;
}

std::optional<std::string> StreamDialogs::chooseSaveFile() {
    return std::nullopt;
}

}  // namespace cli
