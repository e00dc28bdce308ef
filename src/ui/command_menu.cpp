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
                                       std::function<void()> run) {
    QAction* action = MakeCommand(text, shortcut, std::move(run));
    insertAction(windowSectionEnd_, action);
    return action;
}

}  // namespace ui
