// The dialogs, answered by the test from inside their own event loops.

#include "ui/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

using workspace::ConfirmAnswer;

namespace {

// Runs `answer` on the dialog that `open` puts up, once it waits for the user.
template <typename Dialog>
void WhenShown(std::function<void(Dialog&)> answer) {
    // The zero timer fires only when an event loop runs, which here is the dialog's own. It must
    // therefore be set before the call that opens the dialog, as that call blocks until the dialog
    // closes. The answer is captured by copy because this function has returned by then; what the
    // answer itself refers to lives in the test, which is still waiting.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

TEST(QtDialogsTest, MessageBoxHasTheCaptionTextAndOneOkButton) {
    ui::QtDialogs dialogs;
    // Proves that the answer ran; its expectations would otherwise be skipped without a failure.
    bool seen = false;
    WhenShown<QMessageBox>([&](QMessageBox& box) {
        seen = true;
        EXPECT_EQ(box.windowTitle(), "ERROR");
        EXPECT_EQ(box.text(), "No File");
        // Asserted rather than expected, because front() needs a non-empty list.
        ASSERT_EQ(box.buttons().size(), 1);
        EXPECT_EQ(box.standardButton(box.buttons().front()), QMessageBox::Ok);
        // Closes the box, which lets ShowMessage return.
        box.buttons().front()->click();
    });
    dialogs.ShowMessage("No File", "ERROR");
    EXPECT_TRUE(seen);
}

TEST(QtDialogsTest, OverwriteQuestionOffersYesNoCancelInThatOrder) {
    struct Case {
        std::function<void(QMessageBox&)> act;
        ConfirmAnswer answer;
    };
    // Builds an answer that presses the button with this caption. The caption is held by copy,
    // since the returned lambda outlives the call, and it must match in full, including the
    // mnemonic such as (&N).
    auto clickNamed = [](const QString& caption) {
        return [caption](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons()) {
                if (button->text() == caption) {
                    button->click();
                }
            }
        };
    };
    // The two key cases fix the defaults: Return means Yes and Escape means Cancel, the same
    // answer as the cancel button.
    const Case cases[] = {
        {[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, ConfirmAnswer::Yes},
        {[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, ConfirmAnswer::Cancel},
        {clickNamed("いいえ(&N)"), ConfirmAnswer::No},
        {clickNamed("キャンセル"), ConfirmAnswer::Cancel},
    };
    for (const Case& c : cases) {
        ui::QtDialogs dialogs;
        WhenShown<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(box.windowTitle(), "確認");
            EXPECT_EQ(box.text(), "上書きしていいですか？ take");
            EXPECT_EQ(box.icon(), QMessageBox::Question);
            QList<QAbstractButton*> buttons = box.buttons();
            // The list need not follow the layout, so the buttons are sorted by x to check the
            // order the user sees from left to right.
            std::sort(buttons.begin(), buttons.end(),
                      [](auto* a, auto* b) { return a->x() < b->x(); });
            ASSERT_EQ(buttons.size(), 3);
            EXPECT_EQ(buttons[0]->text(), "はい(&Y)");
            EXPECT_EQ(buttons[1]->text(), "いいえ(&N)");
            EXPECT_EQ(buttons[2]->text(), "キャンセル");
            // Comes last because it closes the box.
            c.act(box);
        });
        EXPECT_EQ(dialogs.ConfirmOverwrite("上書きしていいですか？ take"), c.answer);
    }
}

TEST(QtDialogsTest, OpenDialogTakesATypedNameOfNoFile) {
    ui::QtDialogs dialogs;
    const QString missing = QDir::temp().filePath("quenmora-dialog-test-missing.wav");
    // The test means something only while no file has this name.
    ASSERT_FALSE(QFile::exists(missing));
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        // Every type the program opens first, then the plain WAV filter.
        const QStringList filters = dialog.nameFilters();
        // Guards the indexing below.
        ASSERT_EQ(filters.size(), 2);
        EXPECT_TRUE(filters[0].startsWith("音声ファイル (*.wav *.WAV "));
        for (const char* pattern : {"*.flac", "*.ogg", "*.opus", "*.mp3", "*.aiff", "*.w64"}) {
            EXPECT_TRUE(filters[0].contains(pattern)) << pattern;
        }
        EXPECT_EQ(filters[1], "wav (*.wav)");
        EXPECT_EQ(dialog.selectedNameFilter(), filters[0]);
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        dialog.selectFile(missing);
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so the file dialog's own version still runs with its checks on the chosen name.
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(dialogs.ChooseOpenFile(), missing.toStdString());

    // A dismissed dialog yields no name at all, rather than an empty one.
    WhenShown<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(dialogs.ChooseOpenFile(), std::nullopt);
}

TEST(QtDialogsTest, SaveDialogAddsNoExtensionAndAsksNothing) {
    ui::QtDialogs dialogs;
    const QString existing = QDir::temp().filePath("quenmora-dialog-test");
    QFile file(existing);
    // Creates an empty file, so that the chosen name exists and an overwrite question would have a
    // cause.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.nameFilters(), QStringList{"wav (*.wav)"});
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        dialog.selectFile(existing);
        static_cast<QDialog&>(dialog).accept();
    });
    // The name comes back exactly as chosen, without .wav added. The call returning at all also
    // shows that no further question held it up.
    EXPECT_EQ(dialogs.ChooseSaveFile(), existing.toStdString());
    file.remove();
}

// The desktop may speak any language; Qt's own dialogs speak the window's.
TEST(QtDialogsTest, FileDialogAndMessageBoxSpeakJapanese) {
    ui::QtDialogs dialogs;
    WhenShown<QFileDialog>([](QFileDialog& dialog) {
        // The button box and labels are looked up as child widgets, which relies on the dialog
        // being built from Qt widgets.
        const auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "キャンセル");
        EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text(), "開く(&O)");
        QStringList labels;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            labels << label->text();
        }
        // On failure the labels that were found are printed, joined by bars.
        EXPECT_TRUE(labels.contains("ファイル名(&N):")) << labels.join('|').toStdString();
        dialog.reject();
    });
    EXPECT_EQ(dialogs.ChooseOpenFile(), std::nullopt);

    WhenShown<QMessageBox>([](QMessageBox& box) {
        // The message box has only an OK button of its own, so Cancel is added while it is open,
        // just to read its translated caption.
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "キャンセル");
        // Pressing OK ends the box's event loop, and ShowMessage returns.
        box.button(QMessageBox::Ok)->click();
    });
    dialogs.ShowMessage("text", "caption");
}

}  // namespace
