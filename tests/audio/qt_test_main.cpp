/*
 * Runs the Qt tests under one QCoreApplication, with the sound server environment registered
 * around them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "sound_server_environment.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    ::testing::AddGlobalTestEnvironment(new SoundServerEnvironment);
    return RUN_ALL_TESTS();
}
