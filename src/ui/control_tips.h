#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace ui {

// The tooltips of the window's controls, in the language of the window: what each control does
// and what it hides (gestures, keys, the setting its arrows step).

// The tip of a control whose tip never changes; nothing for a control whose
// tip follows a setting (the two up-down pairs) or that has none (the bevels).
std::optional<QString> FixedTip(const QString& controlName);

// The frame-size arrows, with the frame now in use.
QString FrameSizeTip(std::int32_t frameSize, std::int32_t sampleRate);
// The range arrows, with the range of the spectrum now on show.
QString RangeTip(double maxFrequency);

}  // namespace ui
