#pragma once

#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;

namespace ui {

// The window's commands. Each is an action of the window, so that its
// shortcut works wherever the focus is in the window, and an entry of this
// menu, which lists them with their shortcuts.
//
// The commands that open other windows form a section of their own, between
// the window's own commands above and the help and quit below; a new window
// joins it with AddWindowCommand() at any time.
class CommandMenu final : public QMenu {
  public:
    // The menu belongs to `window`, whose shortcuts its commands become.
    explicit CommandMenu(QWidget& window);

    // A command listed after those added before it.
    QAction* Add(const QString& text, const QKeySequence& shortcut, std::function<void()> run);
    // Ends the window's own commands: the commands of other windows are listed here.
    void AddWindowSection();
    // A command that opens another window, last of the window section;
    // `description` says in a few words what the window shows.
    QAction* AddWindowCommand(const QString& text, const QKeySequence& shortcut,
                              std::function<void()> run, const QString& description = {});

    // Every command in the order of the menu.
    QList<QAction*> Commands() const;
    // The commands that open other windows.
    QList<QAction*> WindowCommands() const;

    // Every command's shortcut works in `sideWindow` too, those added later
    // included, and runs the command as in the window the menu belongs to.
    void ShareWith(QWidget& sideWindow);

  private:
    QAction* MakeCommand(const QString& text, const QKeySequence& shortcut,
                         std::function<void()> run);

    QWidget& window_;
    QList<QAction*> commands_;
    QList<QAction*> windowCommands_;
    // Where each side window carries the commands.
    QList<QPointer<QWidget>> sideWindows_;
    // The separator that closes the window section.
    QAction* windowSectionEnd_ = nullptr;
};

}  // namespace ui
