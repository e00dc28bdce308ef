#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/simulated_sound_system.h"
#include "main/dialogs.h"
#include "main/tformmain.h"
#include "views/recording_canvas.h"

// Dialogs that remember every message and answer from queues the test fills.
// An empty answer queue means the user cancelled.
class RecordingDialogs : public Dialogs {
  public:
    struct Message {
        std::string text;
        std::string caption;
        bool operator==(const Message&) const = default;
    };

    void showMessage(const std::string& text, const std::string& caption) override {
        messages.push_back({text, caption});
        // A modal box runs the message loop: whatever the window receives
        // meanwhile is handled while the box is open.
        if (whileMessageOpen) {
            whileMessageOpen();
        }
    }
    ConfirmAnswer confirmOverwrite(const std::string& message) override {
        questions.push_back(message);
        return takeFront(confirmAnswers).value_or(ConfirmAnswer::Cancel);
    }
    ConfirmAnswer confirmSaveRecording(const std::string& message) override {
        return confirmOverwrite(message);
    }
    std::optional<std::string> chooseOpenFile() override { return takeFront(openAnswers); }
    std::optional<std::string> chooseSaveFile() override { return takeFront(saveAnswers); }

    std::vector<Message> messages;
    std::vector<std::string> questions;
    std::deque<std::string> openAnswers;
    std::deque<std::string> saveAnswers;
    std::deque<ConfirmAnswer> confirmAnswers;
    std::function<void()> whileMessageOpen;

  private:
    template <typename T>
    static std::optional<T> takeFront(std::deque<T>& queue) {
        if (queue.empty()) {
            return std::nullopt;
        }
        T front = std::move(queue.front());
        queue.pop_front();
        return front;
    }
};

// A TFormMain on simulated devices and recording canvases, as it stands after
// start-up. `waits` collects the milliseconds the workspace asked to wait.
struct Workspace : audio::SimulatedSoundSystem {
    Workspace()
        : form(Environment{dialogs, output, input, [this](int ms) { waits.push_back(ms); }}) {
        form.PaintBoxGra.setCanvas(&graCanvas);
        form.PaintBoxFft.setCanvas(&fftCanvas);
        form.FormCreate();
    }

    RecordingDialogs dialogs;
    views::RecordingCanvas graCanvas{561, 174};
    views::RecordingCanvas fftCanvas{561, 127};
    std::vector<int> waits;
    TFormMain form;
};

class WorkspaceTest : public ::testing::Test {
  protected:
    Workspace workspace;
    TFormMain& form = workspace.form;
    RecordingDialogs& dialogs = workspace.dialogs;
};
