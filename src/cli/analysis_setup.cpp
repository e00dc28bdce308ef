/*
 * Opens a sound in a headless workspace, checks that it can be analysed and only then applies the
 * settings, so a refused file leaves them untouched. It also settles how many threads an analysis
 * runs on.
 */
#include "cli/analysis_setup.h"

#include <thread>

#include "cli/program_name.h"
#include "main/analysis_refusal.h"

using workspace::TFormMain;

namespace cli {

bool OpenForAnalysis(HeadlessWorkspace& workspace, const std::string& file, std::int32_t frameSize,
                     double maxFreq, std::ostream& err) {
    return OpenSoundForAnalysis(workspace, file, frameSize, maxFreq, err) ==
           AnalysisOpening::Opened;
}

AnalysisOpening OpenSoundForAnalysis(HeadlessWorkspace& workspace, const std::string& file,
                                     std::int32_t frameSize, double maxFreq, std::ostream& err) {
    workspace.Dialogs().SetSubject(file);
    TFormMain& form = workspace.Form();
    if (!form.OpenDroppedFile(file)) {
        // Nothing is written to err here, unlike the refusal below, which prints its own message.
        return AnalysisOpening::Unreadable;
    }
    if (const auto refusal = workspace::AnalysisRefusal(form.CurrentSound(), frameSize)) {
        err << kProgramName << ": " << file << ": " << *refusal << std::endl;
        return AnalysisOpening::Unanalysable;
    }
    // The settings are put in place directly rather than through the
    // frame-size and range controls, whose clicks would redraw and move the range.
    form.ConfigureAnalysis(frameSize, maxFreq);
    return AnalysisOpening::Opened;
}

int ThreadsToUse(std::int32_t requested) {
    // Zero and negative requests both fall through to the processor count.
    if (requested > 0) {
        return requested;
    }
    const unsigned processors = std::thread::hardware_concurrency();
    // The standard library may report 0 when it cannot tell the number of processors; one thread
    // is then used.
    return processors > 0 ? static_cast<int>(processors) : 1;
}

}  // namespace cli
