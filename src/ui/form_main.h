#pragma once

#include <QWidget>
#include <functional>

#include "audio/devices.h"
#include "main/dialogs.h"
#include "main/tformmain.h"

class QLabel;
class QRect;

namespace ui {

class CommandMenu;
class HelpWindow;
class OverviewWindow;
class TunerWindow;

// The program's one window: every control of the workspace at its place,
// each mirroring its model in TFormMain and feeding the user's input back to
// it. Building the window runs FormCreate, as creating the form does.
//
// The workspace is a member and the widgets are children, so the widgets are
// still there while the workspace shuts down in the destructor.
class FormMain final : public QWidget {
  public:
    // The dialogs and devices must outlive the window.
    FormMain(workspace::Dialogs& dialogs, audio::OutputDevice& waveOut, audio::InputDevice& waveIn,
             QWidget* parent = nullptr);
    ~FormMain() override;
    FormMain(const FormMain&) = delete;
    FormMain& operator=(const FormMain&) = delete;

    workspace::TFormMain& Form() { return form_; }

    // Shows the window in the middle of the screen's free area, with the
    // overview and the tuner if they were open when the program last ended.
    void ShowCentred();

    // Opens a file as a file dropped on the window is opened: the program's
    // file argument comes this way.
    void OpenFile(const QString& name);

    // The window's commands with their shortcuts; other windows add theirs.
    CommandMenu& Commands() { return *commands_; }
    // Opens the command menu at a point of the screen.
    void ShowCommandMenu(const QPoint& globalPosition);
    // The short help, beside the window.
    void ShowHelp();
    // Opens the overview window, or closes it when it is open; remembered
    // for the next start.
    void ToggleOverview();
    // The overview window; null until it is first opened.
    OverviewWindow* Overview() { return overview_; }
    // Opens the tuner window, or closes it when it is open; remembered for
    // the next start.
    void ToggleTuner();
    // The tuner window; null until it is first opened.
    TunerWindow* Tuner() { return tuner_; }

  protected:
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Sees the window's key presses before its controls do.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Control building, in form_main_controls.cpp.
    void BuildViews();
    void BuildReadoutAndFiles();
    void BuildToneControls();
    void BuildMixer();
    void BuildKeyboard();
    void BuildTimer();
    // Commands and tooltips, in form_main_commands.cpp.
    void BuildCommands();
    void ShowTips();
    // The tips that follow the frame size and the spectrum's range.
    void ShowSettingTips();
    QLabel* AddLabel(const char* name, const QRect& place, Qt::Alignment alignment);
    // A label whose caption never changes.
    void AddCaption(const char* name, const QRect& place, const char* caption);
    void AddButton(const char* name, const QRect& place, const char* caption,
                   void (workspace::TFormMain::*onClick)());
    void AddBevel(const char* name, const QRect& place);

    // Runs a handler for an event of the window; the workspace may ask on
    // the way for the application to end.
    void Dispatch(const std::function<void()>& handler);
    std::function<void()> HandlerFor(void (workspace::TFormMain::*method)());

    void BuildOverviewCommand();
    void OpenOverview();
    // The overview goes with the window, which remembers whether it was open.
    void CloseOverviewWithWindow();

    void BuildTunerCommand();
    void OpenTuner();
    // The tuner goes with the window, which remembers whether it was open.
    void CloseTunerWithWindow();

    workspace::TFormMain form_;
    // The window lost the focus to a modal dialog of its own.
    bool focusWithOwnDialog_ = false;
    CommandMenu* commands_ = nullptr;
    HelpWindow* help_ = nullptr;
    QWidget* frameSizeArrows_ = nullptr;
    QWidget* rangeArrows_ = nullptr;
    QLabel* readout_ = nullptr;
    OverviewWindow* overview_ = nullptr;
    TunerWindow* tuner_ = nullptr;
};

}  // namespace ui
