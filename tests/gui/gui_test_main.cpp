#include <gtest/gtest.h>

#include <QApplication>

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
    // Qt's own texts as the program shows them.
    ui::InstallJapaneseTranslations(application);
    return RUN_ALL_TESTS();
}
