#pragma once

class QCoreApplication;

namespace ui {

// Qt's own texts (the file dialogs, the buttons of the message boxes, the
// context menus of the text fields) in Japanese, as the rest of the window is,
// whatever language the desktop runs in. False, with a warning on the error
// stream, when Qt's Japanese translation is not installed.
bool InstallJapaneseTranslations(QCoreApplication& application);

}  // namespace ui
