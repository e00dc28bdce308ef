#pragma once

#include <QString>

namespace ui {

class CommandMenu;

// The short help as rich text: what the controls do, the gestures of the two
// views, the note keys, every window and every command of `commands` with
// its shortcut, the types of file the program opens, and what the window
// does on a screen too small for it. The commands and the file types come
// from the lists the menu and the file reader use, so the help names what
// they hold.
QString HelpText(const CommandMenu& commands);

}  // namespace ui
