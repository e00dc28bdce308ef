/*
 * Answers the program's dialogs in a run without a user. Messages are printed and the call returns
 * at once; questions get Cancel and file choosers get no file, so nothing waits for input and no
 * consent is given unseen.
 */
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "main/dialogs.h"

// Messages go to the standard error stream: nobody is there to answer a box.
class StderrDialogs final : public workspace::Dialogs {
  public:
    void ShowMessage(const std::string& text, const std::string& caption) override {
        std::fprintf(stderr, "message \"%s\" (%s)\n", text.c_str(), caption.c_str());
    }
    workspace::ConfirmAnswer ConfirmOverwrite(const std::string&) override {
        return workspace::ConfirmAnswer::Cancel;
    }
    workspace::ConfirmAnswer ConfirmSaveRecording(const std::string&) override {
        return workspace::ConfirmAnswer::Cancel;
    }
    std::optional<std::string> ChooseOpenFile() override { return std::nullopt; }
    std::optional<std::string> ChooseSaveFile() override { return std::nullopt; }
};
