// The command menu's choice of the window's language, kept for the next start.

#include <QAction>
#include <QActionGroup>
#include <QLocale>
#include <QMessageBox>
#include <array>

#include "ui/command_menu.h"
#include "ui/form_main.h"
#include "ui/interface_language.h"

namespace ui {

namespace {

struct LanguageEntry {
    Language language;
    // Each language is named, and its choice confirmed, in that language.
    const char* name;
    const char* confirmation;
};

constexpr std::array kLanguageEntries{
    LanguageEntry{Language::English, "English",
                  "Quenmora will show its windows in English from its next start."},
    LanguageEntry{Language::Japanese, "日本語", "次回の起動から日本語で表示します。"},
};

// The language this run shows, as installing it set the default locale.
Language RunningLanguage() {
    return QLocale().language() == QLocale::English ? Language::English : Language::Japanese;
}

}  // namespace

// The choice is checked from the language in use; another choice takes
// effect at the next start.
void FormMain::BuildLanguageCommands() {
    commands_->addSeparator();
    auto* choices = new QActionGroup(commands_);
    for (const LanguageEntry& entry : kLanguageEntries) {
        QAction* action =
            commands_->Add(QString::fromUtf8(entry.name), QKeySequence(), [this, entry] {
                RememberLanguage(entry.language);
                QMessageBox::information(this, QStringLiteral("Quenmora"),
                                         QString::fromUtf8(entry.confirmation));
            });
        action->setCheckable(true);
        action->setChecked(entry.language == RunningLanguage());
        choices->addAction(action);
    }
}

}  // namespace ui
