// quenmora-cli: the workspace of the Quenmora window, driven from the command
// line for batches of files and for scripts.

#include <unistd.h>

#include <iostream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "cli/analyze_command.h"
#include "cli/checked_output.h"
#include "cli/command_line.h"
#include "cli/help_text.h"
#include "cli/notes_command.h"
#include "cli/picture_commands.h"
#include "cli/program_name.h"
#include "cli/synth_command.h"
#include "cli/tune_command.h"
#include "common/version.h"
#include "wavfile/size_limit.h"
#ifdef QUENMORA_PNG
#include "cli/live_tune.h"
#include "ui/png_picture.h"
#endif

namespace {

// The status for a command line that makes no sense, kept apart from the 1 that stands for work
// that failed.
constexpr int kUsageStatus = 2;

#ifdef QUENMORA_PNG
const cli::RasterPictureMaker kPngPictures = ui::MakePngPicture;
const cli::LiveTuning kLiveTuning = cli::TuneLiveInput;
#else
// Both stay empty in a build without PNG support. MakePictureFor tests for an empty maker and
// refuses an output other than .svg with a message.
const cli::RasterPictureMaker kPngPictures;
const cli::LiveTuning kLiveTuning;
#endif

// The hint points to the help of the command when one is given, as in "notes --help" after the
// program name, and to the program's own help when `command` is empty.
int UsageFailure(const std::string& message, const std::string& command) {
    const std::string helpCommand =
        std::string(cli::kProgramName) + (command.empty() ? "" : " " + command) + " --help";
    std::cerr << cli::kProgramName << ": " << message << "\nTry '" << helpCommand
              << "' for more information.\n";
    return kUsageStatus;
}

int PrintHelp(const char* help, std::ostream& out) {
    out << help;
    return 0;
}

// The command's exit status, or nothing when no command has that name.
std::optional<int> RunCommand(const std::string& command, std::span<const std::string> arguments,
                              std::ostream& out) {
    // Every branch below has the same shape. The parser throws UsageError for bad arguments, which
    // Run catches, and `help` is tested before the command runs, since a parser may return early
    // for --help with the other options left unchecked.
    if (command == "analyze") {
        const cli::AnalyzeOptions options = cli::ParseAnalyzeOptions(arguments);
        return options.help ? PrintHelp(cli::kAnalyzeHelp, out)
                            : cli::RunAnalyze(options, out, std::cerr);
    }
    if (command == "plot") {
        const cli::PlotOptions options = cli::ParsePlotOptions(arguments);
        // The picture goes to the file named in the options, so `out` is needed for the help text
        // alone.
        return options.help ? PrintHelp(cli::kPlotHelp, out)
                            : cli::RunPlot(options, kPngPictures, std::cerr);
    }
    if (command == "frame") {
        const cli::FrameOptions options = cli::ParseFrameOptions(arguments);
        return options.help ? PrintHelp(cli::kFrameHelp, out)
                            : cli::RunFrame(options, kPngPictures, std::cerr);
    }
    if (command == "notes") {
        const cli::NotesOptions options = cli::ParseNotesOptions(arguments);
        return options.help ? PrintHelp(cli::kNotesHelp, out)
                            : cli::RunNotes(options, out, std::cerr);
    }
    if (command == "synth") {
        const cli::SynthOptions options = cli::ParseSynthOptions(arguments);
        return options.help ? PrintHelp(cli::kSynthHelp, out)
                            : cli::RunSynth(options, out, std::cerr);
    }
    if (command == "tune") {
        const cli::TuneOptions options = cli::ParseTuneOptions(arguments);
        return options.help ? PrintHelp(cli::kTuneHelp, out)
                            : cli::RunTune(options, kLiveTuning, out, std::cerr);
    }
    return std::nullopt;
}

int Run(const std::vector<std::string>& arguments, std::ostream& out) {
    if (arguments.empty()) {
        return UsageFailure("missing command", "");
    }
    const std::string& command = arguments.front();
    if (command == "--help") {
        out << cli::kProgramHelp;
        return 0;
    }
    if (command == "--version") {
        out << cli::kProgramName << " " << kQuenmoraVersion << "\n";
        return 0;
    }
    try {
        // The list is not empty here, so dropping the first element is valid; the parsers see only
        // what follows the command's name.
        const std::optional<int> status = RunCommand(command, std::span(arguments).subspan(1), out);
        // An empty result means that no name matched, which is a usage failure with status 2. The
        // hint then leads to the general help, as an unknown command has none of its own.
        return status ? *status : UsageFailure("unknown command '" + command + "'", "");
    } catch (const cli::UsageError& error) {
        return UsageFailure(error.what(), command);
    }
}

}  // namespace

// Prepares the process, runs the command and then checks that its output arrived. Commands write
// to `out`, which sits on CheckedOutput instead of std::cout, so a failed write to standard output
// can be told with its cause.
int main(int argc, char** argv) {
    wavfile::FailWritesPastTheSizeLimit();
    cli::HoldClosedStandardDescriptors();
    // This has to come before the first use of the standard streams; its effect after that depends
    // on the implementation.
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);

    // Declared before `out`, which uses it as its buffer and so has to be destroyed first.
    cli::CheckedOutput checked(STDOUT_FILENO);
    std::ostream out(&checked);
    const int status = Run(arguments, out);
    // Text may still be waiting in the buffer. Without this flush a write that fails at the very
    // end would be missed by the check below.
    out.flush();
    if (const std::string failure = checked.Failure(); !failure.empty()) {
        std::cerr << cli::kProgramName << ": cannot write to standard output: " << failure
                  << std::endl;
        // Replaces the command's own status: a script must not take a 0 for success when the text
        // was lost.
        return 1;
    }
    return status;
}
