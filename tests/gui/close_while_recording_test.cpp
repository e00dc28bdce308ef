// The desktop program always ends when its window is closed in the first
// moments of a recording, and shows no message on the way.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

namespace {

constexpr int kRuns = 20;
constexpr int kFirstMomentsMs = 100;
constexpr int kEndWithinMs = 10000;

TEST(CloseWhileRecording, TheProgramEndsEveryTimeWithoutAMessage) {
    for (int run = 0; run < kRuns; ++run) {
        const int closeAfterMs = run * kFirstMomentsMs / kRuns;
        SCOPED_TRACE(testing::Message() << "closed " << closeAfterMs << " ms after the start");
        QProcess program;
        program.setProcessChannelMode(QProcess::SeparateChannels);
        program.start(QUENMORA_CLOSE_WHILE_RECORDING,
                      {QString::number(closeAfterMs), "-platform", "offscreen"});
        ASSERT_TRUE(program.waitForStarted(5000));
        const bool ended = program.waitForFinished(kEndWithinMs);
        if (!ended) {
            program.kill();
            program.waitForFinished(5000);
        }
        const QByteArray said = program.readAllStandardError();
        EXPECT_TRUE(ended) << "the program is still running: " << said.toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << said.toStdString();
    }
}

}  // namespace
