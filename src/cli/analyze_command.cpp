#include "cli/analyze_command.h"

#include <bit>
#include <memory>
#include <string>
#include <thread>

#include "cli/analysis_refusal.h"
#include "cli/frame_row.h"
#include "cli/frame_schedule.h"
#include "cli/frame_walk.h"
#include "cli/headless_workspace.h"
#include "cli/program_name.h"
#include "cli/readings_writer.h"

namespace cli {

namespace {

constexpr int kSmallestFrameBits = 8;  // the smallest frame is 2^8 = 256 sample frames

int ThreadsToUse(std::int32_t requested) {
    if (requested > 0) {
        return requested;
    }
    const unsigned processors = std::thread::hardware_concurrency();
    return processors > 0 ? static_cast<int>(processors) : 1;
}

// The settings of the analysis, put in place directly rather than through the
// frame-size and range controls, whose clicks would redraw and move the range.
void SetUpAnalysis(TFormMain& form, const AnalyzeOptions& options) {
    // As after the first playback: the detection now derives harmonics.
    form.realSound = true;
    form.frameSize = options.frameSize;
    form.frameStep =
        std::countr_zero(static_cast<unsigned>(options.frameSize)) - kSmallestFrameBits;
    form.fftMaxFreq = options.maxFreq;
    form.FitCutBin();
    // The scroll bar's range follows the frame size, so that each scroll below
    // can put its thumb on the frame.
    form.FitPlayRange();
}

bool AnalyseFile(const std::string& file, const AnalyzeOptions& options, ReadingsWriter& writer,
                 std::ostream& err) {
    HeadlessWorkspace workspace(err);
    workspace.dialogs().setSubject(file);
    TFormMain& form = workspace.form();

    if (!form.OpenDroppedFile(file)) {
        return false;
    }
    if (const auto refusal = AnalysisRefusal(form, options.frameSize)) {
        err << kProgramName << ": " << file << ": " << *refusal << std::endl;
        return false;
    }
    SetUpAnalysis(form, options);
    const auto schedule = ScheduleFrames(form.dataLen, form.waveFormat.nBlockAlign,
                                         options.frameSize, options.hopFrames);

    writer.beginFile(file);
    const FrameVisitor write = [&](std::int32_t offset) {
        writer.frame(ReadFrameRow(form, offset));
    };
    const int threads = ThreadsToUse(options.threads);
    if (threads == 1) {
        WalkFramesOneByOne(form, *schedule, write);
    } else {
        WalkFramesInParallel(form, *schedule, threads, write);
    }
    writer.endFile();
    return true;
}

}  // namespace

int RunAnalyze(const AnalyzeOptions& options, std::ostream& out, std::ostream& err) {
    const std::unique_ptr<ReadingsWriter> writer =
        options.json ? MakeJsonWriter(out) : MakeCsvWriter(out, options.files.size() > 1);
    int status = 0;
    for (const std::string& file : options.files) {
        if (!AnalyseFile(file, options, *writer, err)) {
            status = 1;
        }
        // Output that could not be written ends the batch: its cause is the
        // caller's to tell.
        if (!out) {
            return 1;
        }
    }
    return status;
}

}  // namespace cli
