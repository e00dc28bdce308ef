#pragma once

#include <QWidget>
#include <functional>

#include "audio/devices.h"
#include "main/dialogs.h"
#include "main/tformmain.h"

class QLabel;
class QRect;

namespace ui {

// The program's one window: every control of the workspace at its place,
// each mirroring its model in TFormMain and feeding the user's input back to
// it. Building the window runs FormCreate, as creating the form does.
//
// The workspace is a member and the widgets are children, so the widgets are
// still there while the workspace shuts down in the destructor.
class FormMain final : public QWidget {
  public:
    // The dialogs and devices must outlive the window.
    FormMain(Dialogs& dialogs, audio::OutputDevice& waveOut, audio::InputDevice& waveIn,
             QWidget* parent = nullptr);
    ~FormMain() override;
    FormMain(const FormMain&) = delete;
    FormMain& operator=(const FormMain&) = delete;

    TFormMain& form() { return form_; }

    // Shows the window in the middle of the screen's free area.
    void showCentred();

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
    void buildViews();
    void buildReadoutAndFiles();
    void buildToneControls();
    void buildMixer();
    void buildKeyboard();
    void buildTimer();
    QLabel* addLabel(const char* name, const QRect& place, Qt::Alignment alignment);
    // A label whose caption never changes.
    void addCaption(const char* name, const QRect& place, const char* caption);
    void addButton(const char* name, const QRect& place, const char* caption,
                   void (TFormMain::*onClick)());
    void addBevel(const char* name, const QRect& place);

    // Runs a handler for an event of the window; the workspace may ask on
    // the way for the application to end.
    void dispatch(const std::function<void()>& handler);
    std::function<void()> handlerFor(void (TFormMain::*method)());

    TFormMain form_;
};

}  // namespace ui
