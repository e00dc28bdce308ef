/*
 * Runs the analyze command: each file is opened in its own workspace, cut into scheduled frames,
 * and read by either the precise walk or the window detector, with the rows going to a writer. The
 * writer is chosen once and shared by all files of a batch, while AnalyseFile() marks where each
 * file begins and ends. With an output folder set, the whole job goes to RunAnalyzeIntoFolder()
 * instead.
 */
#include "cli/analyze_command.h"

#include <memory>
#include <string>

#include "cli/analysis_setup.h"
#include "cli/frame_row.h"
#include "cli/frame_walk.h"
#include "cli/headless_workspace.h"
#include "cli/output_folder.h"
#include "cli/precise_walk.h"
#include "cli/readings_writer.h"
#include "frames/frame_schedule.h"

using workspace::TFormMain;

namespace cli {

AnalysisOpening AnalyseFile(const std::string& file, const AnalyzeOptions& options,
                            ReadingsWriter& writer, std::ostream& err) {
    // Built anew on each call, so no settings or sound carry over from the file before.
    HeadlessWorkspace workspace(err);
    if (const AnalysisOpening opening =
            OpenSoundForAnalysis(workspace, file, options.frameSize, options.maxFreq, err);
        opening != AnalysisOpening::Opened) {
        return opening;
    }
    TFormMain& form = workspace.Form();
    const auto schedule = frames::ScheduleFrames(form.dataLen, form.waveFormat.nBlockAlign,
                                                 options.frameSize, options.hopFrames);

    // Called only after the opening succeeded; both detector paths below pair it with EndFile().
    writer.BeginFile(file);
    // The precise detector has its own walk and does not look at options.threads.
    if (options.detector == Detector::Precise) {
        const std::vector<float> samples = PreciseSamples(file, form);
        WalkPreciseFrames(form, samples, *schedule, options.frameSize, options.a4Hz,
                          [&writer](const FrameRow& row) { writer.Frame(row); });
        writer.EndFile();
        return AnalysisOpening::Opened;
    }
    const FrameVisitor write = [&](std::int32_t offset) {
        writer.Frame(ReadFrameRow(form, offset));
    };
    const int threads = ThreadsToUse(options.threads);
    // Compared after ThreadsToUse() has resolved 0, so a single-processor machine also takes the
    // one-by-one walk.
    if (threads == 1) {
        WalkFramesOneByOne(form, *schedule, write);
    } else {
        WalkFramesInParallel(form, *schedule, threads, write);
    }
    writer.EndFile();
    return AnalysisOpening::Opened;
}

std::unique_ptr<ReadingsWriter> MakeReadingsWriter(const AnalyzeOptions& options, std::ostream& out,
                                                   bool headed) {
    if (options.json) {
        return MakeJsonWriter(out);
    }
    if (options.jsonLines) {
        return MakeJsonLinesWriter(out);
    }
    // Only CSV takes the heading choice and the detector; the two JSON writers get just the
    // stream.
    return MakeCsvWriter(out, headed, options.detector);
}

int RunAnalyze(const AnalyzeOptions& options, std::ostream& out, std::ostream& err) {
    if (!options.outputDir.empty()) {
        return RunAnalyzeIntoFolder(options, err);
    }
    const std::unique_ptr<ReadingsWriter> writer =
        MakeReadingsWriter(options, out, options.files.size() > 1);
    int status = 0;
    for (const std::string& file : options.files) {
        if (AnalyseFile(file, options, *writer, err) != AnalysisOpening::Opened) {
            // A failed file marks the whole run as failed, but the loop goes on to the next.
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
