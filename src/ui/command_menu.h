#pragma once

#include <QKeySequence>
#include <QMenu>
#include <QString>
#include <functional>

class QAction;

namespace ui {

// The window's commands. Each is an action of the window, so that its
// shortcut works wherever the focus is in the window, and an entry of this
// menu, which lists them with their shortcuts. Other windows join their
// commands with add(); entries stay in the order they were added.
class CommandMenu final : public QMenu {
  public:
    // The menu belongs to `window`, whose shortcuts its commands become.
    explicit CommandMenu(QWidget& window);

    QAction* add(const QString& text, const QKeySequence& shortcut, std::function<void()> run);

  private:
    QWidget& window_;
};

}  // namespace ui
