// The window chosen in English: every text of the window, its menu, its
// tooltips, the help and the overview is English, and each caption fits its
// control as the Japanese one does.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>

#include "main/messages.h"
#include "overview/overview_texts.h"
#include "sine_file.h"
#include "ui/command_menu.h"
#include "ui/help_text.h"
#include "ui/overview_window.h"
#include "ui/translated_text.h"
#include "ui/tuner_texts.h"
#include "ui/tuner_window.h"
#include "window_fixture.h"

namespace {

// Kana and the common ideographs.
bool HasJapanese(const QString& text) {
    // Static, so the expression is compiled once and not for each text. The last range is the
    // full-width forms, which catches a colon such as "：" left behind in an otherwise English
    // text.
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3040}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{FF01}-\\x{FF5E}]"));
    return text.contains(japanese);
}

// The one text that stays Japanese: the name of the language to choose.
const QString kJapaneseChoice = QStringLiteral("日本語");

// The language is not chosen here but in the test program's main, before any window exists. These
// tests therefore need the build with QUENMORA_TEST_ENGLISH defined.
class EnglishWindowTest : public WindowTest {};

TEST_F(EnglishWindowTest, EveryTextOfTheWindowIsEnglish) {
    // The search goes down through all levels of children. Every widget is asked for its tooltip,
    // but only labels and buttons for a text.
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_FALSE(HasJapanese(control->toolTip())) << control->toolTip().toStdString();
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            EXPECT_FALSE(HasJapanese(label->text())) << label->text().toStdString();
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            EXPECT_FALSE(HasJapanese(button->text())) << button->text().toStdString();
        }
    }
    for (const QAction* command : window.Commands().Commands()) {
        if (command->text() != kJapaneseChoice) {
            EXPECT_FALSE(HasJapanese(command->text())) << command->text().toStdString();
        }
    }
    for (const QAction* command : window.Commands().Commands()) {
        if (command->isCheckable()) {
            // Of all entries that can be checked, the one named "English" must be checked and
            // every other one must not, the Japanese choice among them.
            EXPECT_EQ(command->isChecked(), command->text() == "English");
        }
    }
    // The help is made from the menu's commands and can therefore hold the name of the Japanese
    // choice. It is taken out first, so that any Japanese left is a text without a translation.
    QString help = ui::HelpText(window.Commands());
    help.remove(kJapaneseChoice);
    EXPECT_FALSE(HasJapanese(help)) << help.toStdString();
}

TEST_F(EnglishWindowTest, TheWorkspacesCaptionsFollowInEnglish) {
    QTemporaryDir folder;
    WriteSine(folder.filePath("a440.wav"), 440.0);
    window.OpenFile(folder.filePath("a440.wav"));
    auto& play = Control<QPushButton>("PlayButton");
    EXPECT_EQ(play.text(), "Play");
    // Playing changes the caption while the program runs, so this shows that texts set later are
    // translated too, not only those the window was built with.
    QTest::mouseClick(&play, Qt::LeftButton);
    EXPECT_EQ(play.text(), "Stop");
    EXPECT_EQ(Control<QPushButton>("RecButton").text(), "Record");
    EXPECT_EQ(Control<QPushButton>("Butfftampfilset").text(), "Noise cut - press while recording");
}

TEST_F(EnglishWindowTest, EachCaptionFitsItsControl) {
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        SCOPED_TRACE(label->objectName().toStdString());
        // A label that wraps may be wider in one line than its control, so only single-line labels
        // are measured.
        if (!label->wordWrap()) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        }
    }
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        // Keeps 8 pixels free for the button's frame: a button 80 wide may hold a text of at most
        // 72.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 8);
    }
}

TEST(EnglishTextTest, WorkspaceTextsAreLookedUpWholeOrWithTheirFigure) {
    namespace messages = workspace::messages;
    // A fixed text is looked up whole. A text with a figure needs the sentence around it
    // recognized and the figure carried over, as with the 12 seconds and the 2.5 seconds below.
    EXPECT_EQ(ui::TranslatedText(messages::kTooLoud), "Please make the sound quieter.");
    EXPECT_EQ(ui::TranslatedText(messages::RecordingOverranText(12)),
              "The recording ran too long, so its oldest part is gone. The last 12 s are kept.");
    EXPECT_EQ(ui::TranslatedText(messages::PartlyReadText(2.5)),
              "Part of the file could not be read (2.5 s were read).");
    // Those that are English already keep their words.
    EXPECT_EQ(ui::TranslatedText(messages::kNoFile), "No File");
    // A text that has no translation comes back unchanged, so a plain figure can go through the
    // same call.
    EXPECT_EQ(ui::TranslatedText("440"), "440");
    // The overview's read-out puts figures between its words.
    EXPECT_EQ(
        ui::TranslatedWords("1.500 秒   440 Hz   A4 +0 セント", overview::texts::kReadoutWords),
        "1.500 s   440 Hz   A4 +0 cents");
    EXPECT_EQ(ui::TranslatedWords("0.250 秒   音高なし", overview::texts::kReadoutWords),
              "0.250 s   no pitch");
}

TEST_F(EnglishWindowTest, TheOverviewIsEnglish) {
    window.ToggleOverview();
    // An assertion that ends the test, because the window is dereferenced in the lines after it.
    ASSERT_NE(window.Overview(), nullptr);
    EXPECT_EQ(window.Overview()->windowTitle(), "Overview — Quenmora");
    // Its menu, the exports with it.
    for (const QAction* command : window.Overview()->actions()) {
        EXPECT_FALSE(HasJapanese(command->text())) << command->text().toStdString();
    }
}

TEST_F(EnglishWindowTest, TheTunerIsEnglish) {
    window.ToggleTuner();
    // The tuner window exists once it has been toggled on. The test stops here if it does not,
    // since the reference below needs it.
    ASSERT_NE(window.Tuner(), nullptr);
    const ui::TunerWindow& tuner = *window.Tuner();
    EXPECT_EQ(tuner.windowTitle(), "Tuner — Quenmora");
    for (const QLabel* label : tuner.findChildren<QLabel*>()) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_FALSE(HasJapanese(label->text())) << label->text().toStdString();
        // The same measure as for the main window: the text in the label's own font must not be
        // wider than the label.
        if (!label->wordWrap()) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        }
    }
    for (const QComboBox* choice : tuner.findChildren<QComboBox*>()) {
        // Goes through all the items and not just the chosen one, which is the only one a closed
        // box shows.
        for (int item = 0; item < choice->count(); ++item) {
            EXPECT_FALSE(HasJapanese(choice->itemText(item)))
                << choice->itemText(item).toStdString();
        }
    }
    for (const QAbstractSpinBox* box : tuner.findChildren<QAbstractSpinBox*>()) {
        // The text of a spin box includes its prefix and suffix, so a Japanese unit behind the
        // figure would be found.
        EXPECT_FALSE(HasJapanese(box->text())) << box->text().toStdString();
    }
}

// The tuner's words for what the window shows only when something is wrong.
TEST(EnglishTextTest, TheTunersProblemsAreEnglish) {
    namespace texts = ui::tuner_texts;
    using tuner::InputProblem;
    // The problems are listed by hand, so a new one is checked only after it has been added here.
    for (const InputProblem problem :
         {InputProblem::NoServer, InputProblem::NoDevice, InputProblem::MonitorOnly,
          InputProblem::NotStarted, InputProblem::DeviceLost, InputProblem::SoundDropped}) {
        const QString text = texts::InputProblem(problem);
        // An empty text holds no Japanese and would pass the next check, so it is ruled out first.
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(HasJapanese(text)) << text.toStdString();
    }
    EXPECT_EQ(texts::ScaleProblem("a.scl", tuning::ScalaError{tuning::ScalaProblem::NoNotes, 3}),
              "a.scl: line 3: the scale has no notes. The tuner measures in equal temperament.");
    EXPECT_EQ(
        texts::ScaleProblem("b.scl",
                            tuning::TemperamentError{tuning::TemperamentProblem::OutOfPlace, 7}),
        "b.scl: note 7 of the scale is 100 cents or more from its equal-tempered note. The tuner "
        "measures in equal temperament.");
    EXPECT_EQ(texts::TranspositionChoice(tuning::Transposition::BFlat), "in B♭");
    // The figure is rounded to one decimal, −3.46 to −3.5, and carries the real minus sign
    // (U+2212) instead of the hyphen.
    EXPECT_EQ(texts::Cents(-3.46), "−3.5 cents");
}

}  // namespace
