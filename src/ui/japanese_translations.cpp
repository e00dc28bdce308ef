/*
 * Makes Japanese the default locale and installs the translation of Qt's own texts from Qt's
 * translation folder. The locale is set first and stays Japanese even when the load fails.
 */
#include "ui/japanese_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

namespace ui {

bool InstallJapaneseTranslations(QCoreApplication& application) {
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    // Dates, sizes and numbers in the file dialogs follow the language too.
    QLocale::setDefault(japanese);
    auto* translator = new QTranslator(&application);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The search goes from the fuller locale name to shorter ones, so qtbase_ja.qm is found for
    // ja_JP.
    if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        std::fprintf(stderr, "quenmora: Qt's Japanese translation (qtbase_ja.qm) is not in %s\n",
                     qPrintable(folder));
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace ui
