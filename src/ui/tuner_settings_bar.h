#pragma once

#include <QWidget>
#include <functional>

#include "tuner/tuner_settings.h"

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

namespace ui {

// The tuner's settings as the player sets them: A4 in 0.1 Hz steps, the
// instrument's key, the temperament (equal, or a Scala file chosen in a
// dialog), the note the scale starts on and the width of the in-tune zone.
class TunerSettingsBar final : public QWidget {
  public:
    explicit TunerSettingsBar(QWidget* parent);

    void Show(const tuner::TunerSettings& settings);
    const tuner::TunerSettings& Settings() const { return settings_; }
    // Called after every change the player makes.
    void SetOnChanged(std::function<void()> handler) { onChanged_ = std::move(handler); }

    // Takes a Scala file as the dialog's choice would.
    void ChooseScaleFile(const QString& path);

  private:
    void Changed();
    void TemperamentPicked(int index);

    tuner::TunerSettings settings_;
    QDoubleSpinBox* a4_;
    QComboBox* transposition_;
    QComboBox* temperament_;
    QComboBox* reference_;
    QSpinBox* inTune_;
    std::function<void()> onChanged_;
};

}  // namespace ui
