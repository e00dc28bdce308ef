#include "cli/analyze_command.h"

#include <memory>
#include <string>

#include "cli/analysis_setup.h"
#include "cli/frame_row.h"
#include "cli/frame_walk.h"
#include "cli/headless_workspace.h"
#include "cli/precise_walk.h"
#include "cli/readings_writer.h"
#include "frames/frame_schedule.h"

using workspace::TFormMain;

namespace cli {

namespace {

bool AnalyseFile(const std::string& file, const AnalyzeOptions& options, ReadingsWriter& writer,
                 std::ostream& err) {
    HeadlessWorkspace workspace(err);
    if (!OpenForAnalysis(workspace, file, options.frameSize, options.maxFreq, err)) {
        return false;
    }
    TFormMain& form = workspace.Form();
    const auto schedule = frames::ScheduleFrames(form.dataLen, form.waveFormat.nBlockAlign,
                                                 options.frameSize, options.hopFrames);

    writer.BeginFile(file);
    if (options.detector == Detector::Precise) {
        const std::vector<float> samples = PreciseSamples(file, form);
        WalkPreciseFrames(form, samples, *schedule, options.frameSize, options.a4Hz,
                          [&writer](const FrameRow& row) { writer.Frame(row); });
        writer.EndFile();
        return true;
    }
    const FrameVisitor write = [&](std::int32_t offset) {
        writer.Frame(ReadFrameRow(form, offset));
    };
    const int threads = ThreadsToUse(options.threads);
    if (threads == 1) {
        WalkFramesOneByOne(form, *schedule, write);
    } else {
        WalkFramesInParallel(form, *schedule, threads, write);
    }
    writer.EndFile();
    return true;
}

}  // namespace

int RunAnalyze(const AnalyzeOptions& options, std::ostream& out, std::ostream& err) {
    const std::unique_ptr<ReadingsWriter> writer =
        options.json ? MakeJsonWriter(out)
                     : MakeCsvWriter(out, options.files.size() > 1, options.detector);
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
