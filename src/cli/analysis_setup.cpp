#include "cli/analysis_setup.h"

#include <bit>
#include <thread>

#include "cli/program_name.h"
#include "frames/analysis_refusal.h"

namespace cli {

namespace {

constexpr int kSmallestFrameBits = 8;  // the smallest frame is 2^8 = 256 sample frames

// The settings are put in place directly rather than through the frame-size
// and range controls, whose clicks would redraw and move the range.
void SetUpAnalysis(TFormMain& form, std::int32_t frameSize, double maxFreq) {
    // As after the first playback: the detection now derives harmonics.
    form.realSound = true;
    form.frameSize = frameSize;
    form.frameStep = std::countr_zero(static_cast<unsigned>(frameSize)) - kSmallestFrameBits;
    form.fftMaxFreq = maxFreq;
    form.FitCutBin();
    // The time grid follows the frame, as the frame-size control makes it.
    form.FitWaveGridStep();
    // The scroll bar's range follows the frame size, so that each scroll
    // can put its thumb on the frame.
    form.FitPlayRange();
}

}  // namespace

bool OpenForAnalysis(HeadlessWorkspace& workspace, const std::string& file, std::int32_t frameSize,
                     double maxFreq, std::ostream& err) {
    workspace.dialogs().setSubject(file);
    TFormMain& form = workspace.form();
    if (!form.OpenDroppedFile(file)) {
        return false;
    }
    if (const auto refusal = frames::AnalysisRefusal(form, frameSize)) {
        err << kProgramName << ": " << file << ": " << *refusal << std::endl;
        return false;
    }
    SetUpAnalysis(form, frameSize, maxFreq);
    return true;
}

int ThreadsToUse(std::int32_t requested) {
    if (requested > 0) {
        return requested;
    }
    const unsigned processors = std::thread::hardware_concurrency();
    return processors > 0 ? static_cast<int>(processors) : 1;
}

}  // namespace cli
