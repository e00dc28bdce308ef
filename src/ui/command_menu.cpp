#include "ui/command_menu.h"

#include <QAction>

namespace ui {

CommandMenu::CommandMenu(QWidget& window) : QMenu(&window), window_(window) {
    setObjectName(QStringLiteral("CommandMenu"));
}

QAction* CommandMenu::MakeCommand(const QString& text, const QKeySequence& shortcut,
                                  std::function<void()> run) {
    auto* action = new QAction(text, this);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    window_.addAction(action);
    commands_.append(action);
    for (QWidget* side : sideWindows_) {
        if (side != nullptr) {
            side->addAction(action);
        }
    }
    return action;
}

QAction* CommandMenu::Add(const QString& text, const QKeySequence& shortcut,
                          std::function<void()> run) {
    QAction* action = MakeCommand(text, shortcut, std::move(run));
    addAction(action);
    return action;
}

// The menu folds neighbouring separators into one, so an empty section shows none.
void CommandMenu::AddWindowSection() {
    addSeparator();
    windowSectionEnd_ = addSeparator();
}

QAction* CommandMenu::AddWindowCommand(const QString& text, const QKeySequence& shortcut,
                                       std::function<void()> run, const QString& description) {
    QAction* action = MakeCommand(text, shortcut, std::move(run));
    action->setStatusTip(description);
    insertAction(windowSectionEnd_, action);
    windowCommands_.append(action);
    return action;
}

QList<QAction*> CommandMenu::Commands() const {
    QList<QAction*> listed;
    for (QAction* action : actions()) {
        if (!action->isSeparator()) {
            listed.append(action);
        }
    }
    return listed;
}

QList<QAction*> CommandMenu::WindowCommands() const {
    return windowCommands_;
}

// The commands go to a child of their own, empty and out of sight, so that
// the side window's own actions (its context menu) stay its own.
void CommandMenu::ShareWith(QWidget& sideWindow) {
    auto* carrier = new QWidget(&sideWindow);
    carrier->setObjectName(QStringLiteral("SharedCommands"));
    carrier->setFixedSize(0, 0);
    carrier->addActions(commands_);
    carrier->show();
    sideWindows_.append(carrier);
}

}  // namespace ui
