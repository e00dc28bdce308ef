#include "cli/synth_command.h"

#include <cstddef>

#include "cli/headless_workspace.h"
#include "common/harmonic_count.h"

using workspace::TFormMain;

namespace cli {

namespace {

constexpr std::int32_t kSliderBottom = 100;

// Through the controls, in the order a user would set them: the length first
// (it sizes the tone buffer), the base frequency before the levels, since a
// level above the harmonic limit of that frequency springs back to 0 as its
// slider does in the window.
void SetUpMixer(TFormMain& form, const SynthOptions& options) {
    form.TBmixtime.SetPosition(options.tenths);
    form.freq.SetPosition(options.frequency);
    for (int h = 1; h <= common::kHarmonicCount; ++h) {
        form.harmSliders[h]->SetPosition(kSliderBottom -
                                         options.levels[static_cast<std::size_t>(h - 1)]);
    }
    // The phases have no control; the mixer button would take them from the
    // last analysed frame.
    form.SetHarmonicPhases(options.phases);
    form.volume.SetPosition(options.volume);
}

}  // namespace

bool MixTone(HeadlessWorkspace& workspace, const SynthOptions& options) {
    TFormMain& form = workspace.Form();
    SetUpMixer(form, options);
    form.SynthesizeAndPlay();
    return form.mixActive;
}

int RunSynth(const SynthOptions& options, std::ostream& out, std::ostream& err) {
    HeadlessWorkspace workspace(err);
    workspace.Dialogs().SetSubject(options.output);
    TFormMain& form = workspace.Form();
    if (!MixTone(workspace, options) || !form.WriteWaveFile(options.output, form.dataLen)) {
        return 1;
    }
    out << "volume: " << form.volume.Position() << std::endl;
    return out ? 0 : 1;
}

}  // namespace cli
