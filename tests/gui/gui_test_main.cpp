#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "ui/interface_language.h"
#include "ui/japanese_translations.h"

int main(int argc, char** argv) {
    // The window is built without a display unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#ifdef QUENMORA_TEST_SCALE_FACTOR
    // As a desktop scaled beyond 100 % runs the program.
    qputenv("QT_SCALE_FACTOR", QUENMORA_TEST_SCALE_FACTOR);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    // ctest runs the cases as processes side by side: each keeps what the
    // program remembers in a folder of its own, so that no case reads
    // another's settings.
    const QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    // Qt's own texts as the program shows them.
#ifdef QUENMORA_TEST_ENGLISH
    if (!ui::InstallLanguage(application, ui::Language::English)) {
        return 1;
    }
#else
    ui::InstallJapaneseTranslations(application);
#endif
    return RUN_ALL_TESTS();
}
