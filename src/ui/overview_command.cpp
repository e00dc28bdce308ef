// The overview window's command in the command menu, with its shortcut, and
// opening and closing the window.

#include <QAction>
#include <QKeySequence>
#include <algorithm>
#include <thread>

#include "ui/command_menu.h"
#include "ui/form_main.h"
#include "ui/overview_window.h"

namespace ui {

namespace {

// A processor is left to the window, the sound thread and the rest of the
// desktop; more than four threads would gain little on an overview.
constexpr int kMostOverviewThreads = 4;

int OverviewThreads() {
    const int processors = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(processors - 1, 1, kMostOverviewThreads);
}

// Ctrl+G: no key of the note keyboard carries a modifier.
const QKeySequence kOverviewKey(Qt::CTRL | Qt::Key_G);

}  // namespace

void FormMain::BuildOverviewCommand() {
    commands_->AddWindowCommand(
        tr("全体表示(&G)"), kOverviewKey, [this] { ToggleOverview(); },
        tr("音全体の大きさ、ピッチの動き、倍音の大きさ。"
           "クリックでその位置へ移ります。"));
}

void FormMain::ToggleOverview() {
    if (overview_ != nullptr && overview_->isVisible()) {
        overview_->close();
        return;
    }
    OpenOverview();
    RememberOverviewOpen(true);
}

void FormMain::OpenOverview() {
    if (overview_ == nullptr) {
        overview_ = new OverviewWindow(form_, OverviewThreads(), this);
        overview_->SetOnClosed([] { RememberOverviewOpen(false); });
        AdoptSideWindow(*overview_, QStringLiteral("overview"));
    }
    // Taking the focus would end a recording, as any other window's would.
    overview_->setAttribute(Qt::WA_ShowWithoutActivating, form_.recording);
    overview_->show();
    overview_->raise();
    if (!form_.recording) {
        overview_->activateWindow();
    }
}

void FormMain::CloseOverviewWithWindow() {
    // Open now, open at the next start.
    if (overview_ != nullptr) {
        RememberOverviewOpen(overview_->isVisible());
        delete overview_;
        overview_ = nullptr;
    }
}

}  // namespace ui
