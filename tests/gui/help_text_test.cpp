// The help names what the program has: every command of the menu with its
// shortcut, every window, every type of file the reader opens, and when the
// harmonic levels of a loaded sound appear.

#include "ui/help_text.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QRegularExpression>

#include "ui/command_menu.h"
#include "wavfile/sound_file_types.h"
#include "window_fixture.h"

namespace {

class HelpTextTest : public WindowTest {
  protected:
    // What the help says, without its markup.
    QString Said() {
        QString text = ui::HelpText(window.Commands());
        return text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    }
};

TEST_F(HelpTextTest, NamesEveryCommandOfTheMenuWithItsShortcut) {
    // A command another window adds later is in the help as soon as in the menu.
    window.Commands().AddWindowCommand(
        QStringLiteral("調律(&T)"), QKeySequence(Qt::CTRL | Qt::Key_T), [] {},
        QStringLiteral("音の高さを合わせます。"));
    const QString said = Said();
    const QList<QAction*> commands = window.Commands().Commands();
    ASSERT_GE(commands.size(), 10);
    for (const QAction* action : commands) {
        QString name = action->text();
        name.remove(QRegularExpression(QStringLiteral("\\(&.\\)|\\.\\.\\.")));
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(said.contains(name));
        const QString shortcut = action->shortcut().toString(QKeySequence::NativeText);
        if (!shortcut.isEmpty()) {
            EXPECT_TRUE(said.contains(shortcut + QStringLiteral("：") + name));
        }
    }
    EXPECT_TRUE(said.contains(QStringLiteral("調律 (Ctrl+T)：音の高さを合わせます。")));
    EXPECT_TRUE(said.contains(QStringLiteral("全体表示 (Ctrl+G)")));
    EXPECT_TRUE(said.contains(QStringLiteral("Space：再生 / 停止")));
}

TEST_F(HelpTextTest, NamesEveryFileTypeTheReaderOpensAndWhenHarmonicsAppear) {
    const QString said = Said();
    for (const std::string_view extension : wavfile::kSoundFileExtensions) {
        const QString type =
            QStringLiteral(".") + QString::fromUtf8(extension.data(), std::ssize(extension));
        EXPECT_TRUE(said.contains(type)) << type.toStdString();
    }
    EXPECT_TRUE(
        said.contains(QStringLiteral("開いたファイルの倍音は、一度再生すると表示されます")));
    EXPECT_TRUE(said.contains(QStringLiteral("収まるいちばん大きな倍率")));
}

TEST_F(HelpTextTest, TheHelpWindowShowsTheTextWhole) {
    QTest::keySequence(&window, QKeySequence(Qt::Key_F1));
    auto* text = window.findChild<QLabel*>(QStringLiteral("HelpText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), ui::HelpText(window.Commands()));
    // As tall as the text needs: nothing is cut off.
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
}

}  // namespace
