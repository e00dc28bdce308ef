#pragma once

#include <QSettings>

namespace ui {

// What the program remembers between starts: the user's choices and the
// places of its windows.
class ProgramSettings final : public QSettings {
  public:
    ProgramSettings() : QSettings(QStringLiteral("Quenmora"), QStringLiteral("Quenmora")) {}
};

}  // namespace ui
