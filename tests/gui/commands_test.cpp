// The window's commands: every shortcut and every entry of the command menu
// does what its button or handler does in the same state, and the keys of the
// PC keyboard's notes and the shortcuts never do one another's job.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/simulated_sound_system.h"
#include "sine_file.h"
#include "support/scripted_dialogs.h"
#include "synth/note_keyboard.h"
#include "synth/pc_keyboard.h"
#include "ui/command_menu.h"
#include "ui/form_main.h"

using workspace::Dialogs;
using workspace::TFormMain;

namespace {

using testsupport::ScriptedDialogs;

// Dialogs that also count the file dialogs they were asked for.
class CountingDialogs final : public ScriptedDialogs {
  public:
    // Counted before the scripted answer is fetched, so a request counts whatever the script
    // answers, a cancelled dialog included.
    std::optional<std::string> ChooseOpenFile() override {
        ++openRequests;
        return ScriptedDialogs::ChooseOpenFile();
    }
    std::optional<std::string> ChooseSaveFile() override {
        ++saveRequests;
        return ScriptedDialogs::ChooseSaveFile();
    }
    int openRequests = 0;
    int saveRequests = 0;
};

// One window on its own simulated devices and dialogs.
struct Station : audio::SimulatedSoundSystem {
    // The body runs after all members are built, so the window is complete when it is shown. The
    // tests wait for it to be exposed before they send it clicks or keys.
    Station() { window.show(); }

    // The name must be the object name of a widget in this window: findChild gives null for other
    // names, and the result is dereferenced at once.
    QWidget& Control(const char* name) { return *window.findChild<QWidget*>(name); }
    // Matches the whole text as the menu holds it, with the mnemonic and the dots: "開く(&O)..." is
    // found, "開く" is not.
    QAction& Command(const QString& text) {
        for (QAction* action : window.Commands().actions()) {
            if (action->text() == text) {
                return *action;
            }
        }
        // There is no action to refer to here, so a wrong text ends the test with the text named
        // in the failure.
        throw std::runtime_error("no command " + text.toStdString());
    }

    // Declared before the window, which is built from it. Members are destroyed in reverse order,
    // so the window goes while the dialogs, and the output and input of the base class, still
    // exist.
    CountingDialogs dialogs;
    ui::FormMain window{dialogs, output, input};
    // A shortcut to the workspace inside the window, so it has to be initialized after the window.
    TFormMain& form = window.Form();
};

// What a command may change, as the user and the tests see it.
struct Observed {
    // Open and append both ask through ChooseOpenFile, so both raise this count.
    int openRequests;
    int saveRequests;
    std::size_t messages;
    std::size_t questions;
    bool playing;
    bool recording;
    bool outReady;
    bool hasSound;
    std::int32_t dataLen;
    bool closing;
    bool quitRequested;
    std::string readout;
    std::int32_t freq;
    // A running total of the blocks written to the simulated output. One note is seen as a rise of
    // one, not as a fixed value.
    std::size_t blocksPlayed;
    bool helpShown;
    // Compares every member, so a field added here takes part in each comparison. It then also
    // needs its place in Observe, which fills the members by position, and in PrintTo.
    bool operator==(const Observed&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Observed. Without it a failed comparison would not show the fields by name.
void PrintTo(const Observed& o, std::ostream* os) {
    *os << "open " << o.openRequests << " save " << o.saveRequests << " messages " << o.messages
        << " questions " << o.questions << " playing " << o.playing << " recording " << o.recording
        << " outReady " << o.outReady << " sound " << o.hasSound << " dataLen " << o.dataLen
        << " closing " << o.closing << " quit " << o.quitRequested << " readout '" << o.readout
        << "' freq " << o.freq << " blocks " << o.blocksPlayed << " help " << o.helpShown;
}

// The values are copied out, so a snapshot taken before a command stays as it was while the
// station goes on. Their order must be that of the members of Observed.
Observed Observe(Station& station) {
    const TFormMain& form = station.form;
    // A window without a HelpWindow child and one whose help is hidden both count as help not
    // shown.
    const QWidget* help = station.window.findChild<QWidget*>("HelpWindow");
    return {station.dialogs.openRequests,
            station.dialogs.saveRequests,
            station.dialogs.messages.size(),
            station.dialogs.questions.size(),
            form.playing,
            form.recording,
            form.outReady,
            form.HasSampleData(),
            form.dataLen,
            form.closing,
            form.quitRequested,
            form.LbfftValue.Caption(),
            form.freq.Position(),
            station.output.WrittenBlocks().size(),
            help != nullptr && help->isVisible()};
}

enum class State { Idle, Playing, Recording };

// The result becomes part of a test name, so it may hold only letters, digits and underscores.
std::string StateName(State state) {
    switch (state) {
        case State::Idle:
            return "Idle";
        case State::Playing:
            return "Playing";
        case State::Recording:
            return "Recording";
    }
    // Not reached for the three enumerators. The switch has no default, so a compiler can warn
    // when a new state has no name.
    return "";
}

// Uses the real buttons, as a user would, and leaves an idle station untouched. A failed ASSERT
// leaves only this helper and not the test that called it, which is why the test checks the
// recording flag once more.
void PutInto(Station& station, State state) {
    if (state == State::Playing) {
        QTest::mouseClick(&station.Control("PlayButton"), Qt::LeftButton);
        ASSERT_TRUE(station.form.playing);
    } else if (state == State::Recording) {
        QTest::mouseClick(&station.Control("RecButton"), Qt::LeftButton);
        ASSERT_TRUE(station.form.recording);
    }
}

// One row of the comparison: what the shortcut and the menu entry do in one station is held
// against what byHand does in another.
struct Command {
    const char* name;
    QKeySequence shortcut;
    QString menuText;
    // What the user does for it without the shortcut: its button, or its
    // handler where no control invokes it.
    std::function<void(Station&)> byHand;
};

// The names go into the test names and must differ from one another. The menu texts must equal
// those of the menu letter for letter, because Station::Command compares them whole. The overview,
// tuner and help entries are not compared here.
std::vector<Command> Commands() {
    return {
        {"Open", QKeySequence(Qt::CTRL | Qt::Key_O), "開く(&O)...",
         [](Station& s) { QTest::mouseClick(&s.Control("Butopen"), Qt::LeftButton); }},
        {"Append", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), "追加(&A)...",
         [](Station& s) { s.form.AddFile1Click(); }},
        {"Save", QKeySequence(Qt::CTRL | Qt::Key_S), "保存(&S)...",
         [](Station& s) { QTest::mouseClick(&s.Control("Butsave"), Qt::LeftButton); }},
        {"New", QKeySequence(Qt::CTRL | Qt::Key_N), "新規(&N)",
         [](Station& s) { s.form.NewClick(); }},
        {"Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), "終了(&Q)",
         [](Station& s) { s.form.Exit1Click(); }},
    };
}

enum class Way { Shortcut, Menu };

struct CommandCase {
    Command command;
    State state;
    Way way;
};

// Two stations start alike. One gets the command, the other the button or handler, and afterwards
// they must look the same. Each has its own devices and dialogs, so neither can disturb the counts
// of the other.
class CommandTest : public ::testing::TestWithParam<CommandCase> {
  protected:
    void SetUp() override {
        WriteSine(folder.filePath("a660.wav"), 660.0);
        // Both stations are given the same file to open, so a difference in the read-out or in the
        // length of the data comes from the command and not from the sound.
        for (Station* station : {&byCommand, &byHand}) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&station->window));
            station->dialogs.openAnswers.push_back(folder.filePath("a660.wav").toStdString());
        }
        // The save names differ, so that the two stations don't write to the same file.
        byCommand.dialogs.saveAnswers.push_back(folder.filePath("command.wav").toStdString());
        byHand.dialogs.saveAnswers.push_back(folder.filePath("hand.wav").toStdString());
        // Shortcuts reach the active window; activating it first keeps the
        // activation from ending a recording made afterwards.
        byCommand.window.activateWindow();
        // Only this station is activated, since the other one gets no shortcuts, just direct
        // clicks and calls.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&byCommand.window));
    }

    // Brings the command about in the way the case names. The shortcut branch returns early, and
    // the rest is the way through the menu.
    void Run(Station& station, const CommandCase& c) {
        if (c.way == Way::Shortcut) {
            QTest::keySequence(&station.window, c.command.shortcut);
            return;
        }
        // Opened as the user opens it, by a right click on the read-out, and
        // the entry clicked.
        QWidget& readout = station.Control("LbfftValue");
        // Carries the position twice, in the read-out's own coordinates and in those of the
        // screen. Both must mean the same point.
        QContextMenuEvent menuRequest(QContextMenuEvent::Mouse, QPoint(10, 10),
                                      readout.mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(&readout, &menuRequest);
        QMenu& menu = station.window.Commands();
        // The entry is clicked at a place inside the menu, so the menu has to be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        QAction& action = station.Command(c.command.menuText);
        // The menu way also checks that the entry carries the shortcut which the other half of the
        // cases presses.
        EXPECT_EQ(action.shortcut(), c.command.shortcut);
        // Clicks the middle of the entry's rectangle, so the action runs through the menu's own
        // mouse handling instead of a direct trigger.
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(&action).center());
    }

    // Declared before the stations and so destroyed after them: the folder with the sound files is
    // still there while the windows close.
    QTemporaryDir folder;
    Station byCommand;
    Station byHand;
};

TEST_P(CommandTest, DoesWhatItsButtonDoesInTheSameState) {
    const CommandCase& c = GetParam();
    PutInto(byCommand, c.state);
    PutInto(byHand, c.state);
    const Observed before = Observe(byCommand);
    // If the stations differed already, comparing them after the command would say nothing about
    // the command.
    ASSERT_EQ(before, Observe(byHand));
    ASSERT_EQ(byCommand.form.recording, c.state == State::Recording);

    Run(byCommand, c);
    c.command.byHand(byHand);

    EXPECT_EQ(Observe(byCommand), Observe(byHand));
    // Every command has something to do while the window is idle.
    if (c.state == State::Idle) {
        // Two stations that both did nothing would pass the comparison above, so an entry wired to
        // nothing could go unseen. This catches it. It is asked only when idle, because a command
        // may rightly have no effect during playing or recording.
        EXPECT_NE(Observe(byCommand), before);
    }
}

// Every command in every state and in both ways: 5 commands, 3 states and 2 ways give 30 cases.
std::vector<CommandCase> CommandCases() {
    std::vector<CommandCase> cases;
    for (const Command& command : Commands()) {
        for (const State state : {State::Idle, State::Playing, State::Recording}) {
            for (const Way way : {Way::Shortcut, Way::Menu}) {
                cases.push_back({command, state, way});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryState, CommandTest, ::testing::ValuesIn(CommandCases()),
                         [](const auto& info) {
                             // Joins the three parts to a name such as OpenIdleShortcut or
                             // QuitRecordingMenu. GoogleTest needs the names to be unique within
                             // the suite, and each combination occurs once.
                             return std::string(info.param.command.name) +
                                    StateName(info.param.state) +
                                    (info.param.way == Way::Shortcut ? "Shortcut" : "Menu");
                         });

// A single station is enough here, since the tests know what each key must do and need no second
// window to compare with. The window is activated because keys and shortcuts go to the active one.
class KeyboardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&station.window));
        station.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&station.window));
    }
    Station station;
};

TEST_F(KeyboardTest, EachNoteKeyPlaysItsNoteAndRunsNoCommand) {
    // Keys are numbered from 1 to kKeyCount inclusive. Those without a character on the PC
    // keyboard are skipped.
    for (int key = 1; key <= synth::kKeyCount; ++key) {
        const std::optional<char32_t> character = synth::CharacterForKey(key);
        if (!character) {
            continue;
        }
        const Observed before = Observe(station);
        // Typed where the user types: into the control with the focus.
        QWidget* focus = QApplication::focusWidget();
        // With no focused control the window itself gets the key. The cast narrows the character
        // to the char that keyClick takes, so it keeps only characters that fit in one byte.
        QTest::keyClick(focus != nullptr ? focus : &station.window, static_cast<char>(*character));
        const Observed after = Observe(station);
        EXPECT_EQ(after.freq, synth::KeyFrequency(key)) << static_cast<char>(*character);
        // One more block and no other number: a note that stayed silent and a key that played
        // twice would both fail.
        EXPECT_EQ(after.blocksPlayed, before.blocksPlayed + 1) << static_cast<char>(*character);
        // Compared with 0 and not with the counts before, as no key in the whole loop may open a
        // file dialog.
        EXPECT_EQ(after.openRequests + after.saveRequests, 0);
        EXPECT_FALSE(after.helpShown);
        EXPECT_FALSE(after.closing);
        // The tone plays to its end before the next key.
        station.Advance(1000);
        // Ends the test instead of going on, because the next round expects to start with nothing
        // playing.
        ASSERT_FALSE(station.form.playing);
    }
}

TEST_F(KeyboardTest, EachShortcutDoesItsOwnJobAndPlaysNoNote) {
    // Each job checks what is its own. What must hold for all of them, such as no note and no
    // message, is checked once in the loop below.
    struct Job {
        QKeySequence keys;
        std::function<void(const Observed& before, const Observed& after)> check;
    };
    // All jobs run in one window, one after the other, so the order matters. Quit comes last: the
    // loop expects quitRequested to be false after every other job, and a request made earlier
    // could still be standing.
    const std::vector<Job> jobs{
        {QKeySequence(Qt::CTRL | Qt::Key_O),
         [](const Observed& b, const Observed& a) {
             EXPECT_EQ(a.openRequests, b.openRequests + 1);
             EXPECT_EQ(a.saveRequests, b.saveRequests);
         }},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
         [](const Observed& b, const Observed& a) {
             EXPECT_EQ(a.openRequests, b.openRequests + 1);
             EXPECT_EQ(a.saveRequests, b.saveRequests);
         }},
        {QKeySequence(Qt::CTRL | Qt::Key_S),
         [](const Observed& b, const Observed& a) {
             EXPECT_EQ(a.saveRequests, b.saveRequests + 1);
             EXPECT_EQ(a.openRequests, b.openRequests);
         }},
        {QKeySequence(Qt::Key_F1),
         [](const Observed&, const Observed& a) { EXPECT_TRUE(a.helpShown); }},
        {QKeySequence(Qt::CTRL | Qt::Key_N),
         [](const Observed&, const Observed& a) { EXPECT_FALSE(a.hasSound); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Q),
         [](const Observed&, const Observed& a) { EXPECT_TRUE(a.quitRequested); }},
    };
    for (const Job& job : jobs) {
        // A job can bring up another window, as F1 does with the help, so the main window is made
        // active again before each shortcut.
        station.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&station.window));
        const Observed before = Observe(station);
        QTest::keySequence(&station.window, job.keys);
        const Observed after = Observe(station);
        SCOPED_TRACE(job.keys.toString().toStdString());
        job.check(before, after);
        // A note would change the frequency and write a block. Both staying as they were shows
        // that the letter in a shortcut such as Ctrl+S was not also taken as a note key.
        EXPECT_EQ(after.freq, before.freq);
        EXPECT_EQ(after.blocksPlayed, before.blocksPlayed);
        EXPECT_EQ(after.messages, before.messages);
        // True for Ctrl+Q alone, so this checks both that quitting works and that no other
        // shortcut asks for it.
        EXPECT_EQ(after.quitRequested, job.keys == QKeySequence(Qt::CTRL | Qt::Key_Q));
    }
}

TEST_F(KeyboardTest, MenuKeyOpensTheCommandMenuListingEveryShortcut) {
    QTest::keyClick(&station.window, Qt::Key_Menu);
    QMenu& menu = station.window.Commands();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    std::vector<std::pair<QString, QKeySequence>> entries;
    for (const QAction* action : menu.actions()) {
        // Only the entries are compared here. Where the separators stand is checked in the last
        // test of this file.
        if (!action->isSeparator()) {
            entries.emplace_back(action->text(), action->shortcut());
        }
    }
    const std::vector<std::pair<QString, QKeySequence>> expected{
        {"開く(&O)...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"追加(&A)...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
        {"保存(&S)...", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"新規(&N)", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"全体表示(&G)", QKeySequence(Qt::CTRL | Qt::Key_G)},
        {"チューナー(&T)", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"ヘルプ(&H)", QKeySequence(Qt::Key_F1)},
        {"終了(&Q)", QKeySequence(Qt::CTRL | Qt::Key_Q)}};
    // Order, texts and shortcuts must all agree, so a new entry in the menu has to be added to the
    // list above too.
    EXPECT_EQ(entries, expected);
    menu.close();
    // The menu key itself must neither start a note nor open a file dialog.
    EXPECT_FALSE(station.form.playing);
    EXPECT_EQ(station.dialogs.openRequests + station.dialogs.saveRequests, 0);
}

TEST_F(KeyboardTest, ARightClickElsewhereOpensNoMenu) {
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                              station.Control("Butopen").mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&station.Control("Butopen"), &request);
    // Lets a menu that was only queued to open appear before the check, which would otherwise pass
    // too early.
    QApplication::processEvents();
    EXPECT_FALSE(station.window.Commands().isVisible());
}

TEST_F(KeyboardTest, AnotherWindowsCommandJoinsTheMenuAboveTheHelp) {
    int runs = 0;
    ui::CommandMenu& commands = station.window.Commands();
    // The callback holds a reference to the local counter, which is declared first and outlives
    // the key press below.
    commands.AddWindowCommand("別の窓", QKeySequence(Qt::CTRL | Qt::Key_J), [&runs] { ++runs; });
    QTest::keySequence(&station.window, QKeySequence(Qt::CTRL | Qt::Key_J));
    // The shortcut works at once, without the menu having been opened before.
    EXPECT_EQ(runs, 1);
    QStringList entries;
    for (const QAction* action : commands.actions()) {
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    // A dash stands for a separator. The new entry joins the group of windows after the tuner, not
    // the end of the menu.
    EXPECT_EQ(entries, (QStringList{"開く(&O)...", "追加(&A)...", "保存(&S)...", "新規(&N)", "-",
                                    "全体表示(&G)", "チューナー(&T)", "別の窓", "-", "ヘルプ(&H)",
                                    "-", "終了(&Q)"}));
}

}  // namespace
