#pragma once

#include "main/analysis_settings.h"
#include "main/controls.h"
#include "main/notices.h"
#include "main/sound_snapshot.h"

namespace workspace {

// What the workspace lets others read, and the one control they may move:
// whoever shows or computes from the current sound (the overview) reads it
// here and hears of its changes through the notices.
class ReadSide {
  public:
    virtual SoundSnapshot CurrentSound() const = 0;
    virtual AnalysisSettings SettingsInForce() const = 0;
    virtual NoticeList& Notices() = 0;
    // Where the frame on show stands; a scroll of it is a user's scroll.
    virtual ScrollBar& FrameScrollBar() = 0;

  protected:
    ReadSide() = default;
    ~ReadSide() = default;
    ReadSide(const ReadSide&) = default;
    ReadSide& operator=(const ReadSide&) = default;
};

}  // namespace workspace
