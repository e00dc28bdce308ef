// What the workspace lets others read: the current sound and the analysis
// settings in force, as values.

#include "main/tformmain.h"

namespace workspace {

SoundSnapshot TFormMain::CurrentSound() const {
    return {pwavedata, static_cast<std::int32_t>(SoundBytes().size()), waveFormat};
}

AnalysisSettings TFormMain::SettingsInForce() const {
    return {{DetectionSettings(), waveFormat.nChannels, waveFormat.wBitsPerSample}, spectrum};
}

}  // namespace workspace
