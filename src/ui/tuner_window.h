#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <span>

#include "tuner/live/live_tuner.h"
#include "tuner/tuner_model.h"
#include "tuner/tuner_settings.h"

class QLabel;

namespace ui {

class CanvasView;
class TunerSettingsBar;

// The tuner: the nearest note large, its deviation in cents, the gauge, the
// frequency and the detector's confidence, the input level, the last ten
// seconds as a trace, and the player's settings. It reads the desktop's
// default input from its own stream while it is shown, beside whatever the
// main window does, and tells on its status line what stops the input,
// trying again until the input is back.
class TunerWindow final : public QWidget {
  public:
    explicit TunerWindow(QWidget* parent);
    ~TunerWindow() override;

    const tuner::TunerModel& Model() const { return model_; }
    TunerSettingsBar& SettingsBar() { return *settingsBar_; }
    // How many times the readings have been shown.
    long Updates() const { return updates_; }
    bool Listening() const { return tuner_.Running(); }

    // Called when the user closes the window.
    void SetOnClosed(std::function<void()> handler) { onClosed_ = std::move(handler); }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Listen();
    void TakeReadings(std::span<const tuner::TunerReading> readings);
    void InputEnded(tuner::InputProblem problem);
    void ShowProblem(const QString& text);
    void ShowWaitingReadings();
    void ApplySettings();
    void ShowReadings();
    void DrawPictures();

    tuner::TunerModel model_;
    tuner::TunerSettings settings_;
    QString scaleProblem_;
    QString inputProblem_;
    QLabel* note_;
    QLabel* cents_;
    QLabel* direction_;
    QLabel* hertz_;
    QLabel* confidence_;
    CanvasView* gauge_;
    CanvasView* level_;
    CanvasView* trace_;
    TunerSettingsBar* settingsBar_;
    QLabel* status_;
    // Readings are shown at most this often, however fast they come.
    QTimer showTimer_;
    QTimer retryTimer_;
    // Since the last readings came: a stream that goes quiet has stopped.
    QElapsedTimer sinceReadings_;
    bool readingsWaiting_ = false;
    long updates_ = 0;
    std::function<void()> onClosed_;
    tuner::LiveTuner tuner_;
};

}  // namespace ui
