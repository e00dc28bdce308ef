#include "ui/command_menu.h"

#include <QAction>

namespace ui {

CommandMenu::CommandMenu(QWidget& window) : QMenu(&window), window_(window) {
    setObjectName(QStringLiteral("CommandMenu"));
}

QAction* CommandMenu::makeCommand(const QString& text, const QKeySequence& shortcut,
                                  std::function<void()> run) {
    auto* action = new QAction(text, this);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    window_.addAction(action);
    return action;
}

QAction* CommandMenu::add(const QString& text, const QKeySequence& shortcut,
                          std::function<void()> run) {
    QAction* action = makeCommand(text, shortcut, std::move(run));
    addAction(action);
    return action;
}

// The menu folds neighbouring separators into one, so an empty section shows none.
void CommandMenu::addWindowSection() {
    addSeparator();
    windowSectionEnd_ = addSeparator();
}

QAction* CommandMenu::addWindowCommand(const QString& text, const QKeySequence& shortcut,
                                       std::function<void()> run) {
    QAction* action = makeCommand(text, shortcut, std::move(run));
    insertAction(windowSectionEnd_, action);
    return action;
}

}  // namespace ui
