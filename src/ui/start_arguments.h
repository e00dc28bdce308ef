#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "ui/interface_language.h"

namespace ui {

// The text `quenmora --help` or `quenmora --version` prints, when the
// arguments (without the program name) ask for either before any "--". Read
// before the application object exists, so that both work without a display.
std::optional<QString> InformationRequested(const QStringList& arguments);

// What the rest of the command line asks of the window, once Qt has taken
// its own options out: at most one file to open at start, and the language
// of this run.
struct StartRequest {
    std::optional<QString> file;
    std::optional<Language> language;
    // Empty when the arguments are right; otherwise what is wrong with them.
    QString complaint;
};
StartRequest ParseStartArguments(const QStringList& arguments);

// The lines a wrong command line prints on the error stream.
QString UsageFailureText(const QString& complaint);

}  // namespace ui
