// The tuner window's command in the command menu, with its shortcut, and
// opening and closing the window.

#include <QKeySequence>
#include <QShortcut>

#include "ui/command_menu.h"
#include "ui/form_main.h"
#include "ui/tuner_settings_store.h"
#include "ui/tuner_texts.h"
#include "ui/tuner_window.h"

namespace ui {

namespace {

// Ctrl+T: no key of the note keyboard carries a modifier.
const QKeySequence kTunerKey(Qt::CTRL | Qt::Key_T);

}  // namespace

void FormMain::BuildTunerCommand() {
    commands_->AddWindowCommand(tuner_texts::Command(), kTunerKey, [this] { ToggleTuner(); });
}

void FormMain::ToggleTuner() {
    if (tuner_ != nullptr && tuner_->isVisible()) {
        tuner_->close();
        return;
    }
    OpenTuner();
    RememberTunerOpen(true);
}

void FormMain::OpenTuner() {
    if (tuner_ == nullptr) {
        tuner_ = new TunerWindow(this);
        tuner_->SetOnClosed([] { RememberTunerOpen(false); });
        auto* shortcut = new QShortcut(kTunerKey, tuner_);
        connect(shortcut, &QShortcut::activated, this, [this] { ToggleTuner(); });
    }
    // Taking the focus would end a recording, as any other window's would.
    tuner_->setAttribute(Qt::WA_ShowWithoutActivating, form_.recording);
    tuner_->show();
    tuner_->raise();
    if (!form_.recording) {
        tuner_->activateWindow();
    }
}

void FormMain::CloseTunerWithWindow() {
    // Open now, open at the next start.
    if (tuner_ != nullptr) {
        RememberTunerOpen(tuner_->isVisible());
        delete tuner_;
        tuner_ = nullptr;
    }
}

}  // namespace ui
