#pragma once

#include "tuner/tuner_settings.h"

namespace ui {

// The tuner's settings and whether its window was open, kept from one run to
// the next; what is stored out of range comes back in range.
tuner::TunerSettings StoredTunerSettings();
void StoreTunerSettings(const tuner::TunerSettings& settings);
bool TunerWasOpen();
void RememberTunerOpen(bool open);

}  // namespace ui
