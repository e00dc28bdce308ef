#pragma once

#include <QString>
#include <optional>

class QCoreApplication;

namespace ui {

// The languages the window speaks. Japanese is the window's own; English is
// there for the user who chooses it, whatever the desktop's language is.
enum class Language { Japanese, English };

// The language of a `--lang` value ("ja" or "en"); nothing for any other.
std::optional<Language> LanguageNamed(const QString& name);

// The language chosen in the command menu, Japanese until one is chosen.
Language RememberedLanguage();
void RememberLanguage(Language language);

// Shows the program's texts and Qt's own in `language`, with dates and
// numbers in its way. False, with a warning on the error stream, when a
// translation is missing; the texts it would have translated stay Japanese.
bool InstallLanguage(QCoreApplication& application, Language language);

}  // namespace ui
