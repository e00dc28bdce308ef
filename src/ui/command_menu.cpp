#include "ui/command_menu.h"

#include <QAction>

namespace ui {

CommandMenu::CommandMenu(QWidget& window) : QMenu(&window), window_(window) {
    setObjectName(QStringLiteral("CommandMenu"));
}

QAction* CommandMenu::add(const QString& text, const QKeySequence& shortcut,
                          std::function<void()> run) {
    QAction* action = addAction(text);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    window_.addAction(action);
    return action;
}

}  // namespace ui
