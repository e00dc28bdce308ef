/*
 * Turns the interface language into a short code and back, keeps the choice in the program
 * settings, and installs the translator for a language. Remembering a language changes nothing on
 * screen; only InstallLanguage does.
 */
#include "ui/interface_language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

#include "ui/japanese_translations.h"
#include "ui/program_settings.h"

namespace ui {

namespace {

const QString kLanguageKey = QStringLiteral("interface/language");
// Built into the program from the translation file of the sources.
const QString kEnglishTranslation = QStringLiteral(":/translations/quenmora_en.qm");

// These codes are both the stored form and what LanguageNamed accepts, so changing one would
// orphan settings already saved.
QString CodeOf(Language language) {
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ja");
}

bool InstallEnglish(QCoreApplication& application) {
    // Qt's own texts are English already.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* translator = new QTranslator(&application);
    if (!translator->load(kEnglishTranslation)) {
        std::fprintf(stderr, "quenmora: the English translation (%s) is missing\n",
                     qPrintable(kEnglishTranslation));
        // The application is its parent and would otherwise keep the unused translator until exit.
        // The default locale set above stays English even so.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace

std::optional<Language> LanguageNamed(const QString& name) {
    // The comparison is exact: "en" matches, "EN" and "en_US" do not.
    for (const Language language : {Language::Japanese, Language::English}) {
        if (name == CodeOf(language)) {
            return language;
        }
    }
    return std::nullopt;
}

Language RememberedLanguage() {
    // A stored value that names no language, an empty one included, counts as Japanese.
    return LanguageNamed(StoredSetting(kLanguageKey).toString()).value_or(Language::Japanese);
}

void RememberLanguage(Language language) {
    StoreSetting(kLanguageKey, CodeOf(language));
}

bool InstallLanguage(QCoreApplication& application, Language language) {
    return language == Language::English ? InstallEnglish(application)
                                         : InstallJapaneseTranslations(application);
}

}  // namespace ui
