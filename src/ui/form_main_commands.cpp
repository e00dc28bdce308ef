// The window's commands, their shortcuts and menu, the help, and the tooltips
// of the controls.

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>

#include "ui/command_menu.h"
#include "ui/control_tips.h"
#include "ui/form_main.h"
#include "ui/help_window.h"

using workspace::TFormMain;

namespace ui {

namespace {

// Qt tells the widget of every new tool tip, even one with the same text, and
// the setting tips are renewed after every event, refresh ticks included.
void RenewTip(QWidget& widget, const QString& tip) {
    if (widget.toolTip() != tip) {
        widget.setToolTip(tip);
    }
}

}  // namespace

// Each command runs the handler its button or menu entry runs, so it does
// exactly what that handler does in the state the window is in. None takes a
// plain character: those belong to the PC keyboard's notes.
void FormMain::BuildCommands() {
    commands_ = new CommandMenu(*this);
    commands_->Add(tr("開く(&O)..."), QKeySequence(Qt::CTRL | Qt::Key_O),
                   HandlerFor(&TFormMain::OpenClick));
    commands_->Add(tr("追加(&A)..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
                   HandlerFor(&TFormMain::AddFile1Click));
    commands_->Add(tr("保存(&S)..."), QKeySequence(Qt::CTRL | Qt::Key_S),
                   HandlerFor(&TFormMain::SaveClick));
    commands_->Add(tr("新規(&N)"), QKeySequence(Qt::CTRL | Qt::Key_N),
                   HandlerFor(&TFormMain::NewClick));
    commands_->addSeparator();
    // Space is no note's key, and with a modifier no key plays a note.
    commands_->Add(tr("再生 / 停止(&P)"), QKeySequence(Qt::Key_Space),
                   HandlerFor(&TFormMain::PlayCommandClick));
    commands_->Add(tr("録音 / 録音停止(&R)"), QKeySequence(Qt::CTRL | Qt::Key_R),
                   HandlerFor(&TFormMain::RecButtonClick));
    commands_->AddWindowSection();
    commands_->Add(tr("ヘルプ(&H)"), QKeySequence(Qt::Key_F1), [this] { ShowHelp(); });
    BuildLanguageCommands();
    commands_->addSeparator();
    commands_->Add(tr("終了(&Q)"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                   HandlerFor(&TFormMain::Exit1Click));

    readout_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(readout_, &QLabel::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowCommandMenu(readout_->mapToGlobal(at)); });
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this,
                [this] { ShowCommandMenu(readout_->mapToGlobal(readout_->rect().center())); });
    }
}

void FormMain::ShowCommandMenu(const QPoint& globalPosition) {
    commands_->popup(globalPosition);
}

void FormMain::ShowHelp() {
    if (help_ == nullptr) {
        help_ = new HelpWindow(*commands_, this);
        AdoptSideWindow(*help_, QStringLiteral("help"));
    }
    help_->Renew();
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void FormMain::ShowTips() {
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (const std::optional<QString> tip = FixedTip(control->objectName())) {
            control->setToolTip(*tip);
        }
    }
    ShowSettingTips();
}

void FormMain::ShowSettingTips() {
    RenewTip(*frameSizeArrows_, FrameSizeTip(form_.frameSize, form_.rate));
    RenewTip(*rangeArrows_, RangeTip(form_.fftMaxFreq));
}

}  // namespace ui
