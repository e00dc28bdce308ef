/*
 * Analyses a batch of files into one folder so that a stopped run can be continued. All output
 * names are worked out first, then the folder is matched against the settings, and then each input
 * is either passed over or analysed into a partial file that is renamed when complete. The
 * presence of an output is what marks an input as done; the index is written afresh by each run
 * and is never read back. One failed file does not stop the others.
 */
#include "cli/output_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/analyze_command.h"
#include "cli/command_line.h"
#include "cli/name_escaping.h"
#include "cli/program_name.h"

namespace fs = std::filesystem;

namespace cli {

namespace {

constexpr const char* kIndexName = "index.csv";
constexpr const char* kPartialPrefix = ".partial-";
constexpr const char* kSettingsName = "settings.txt";

// The settings the readings depend on, one line: a folder holds the readings
// of one set of them, so that taking up a run never mixes two.
std::string SettingsLine(const AnalyzeOptions& options) {
    // ClaimFolder compares this text byte for byte, so a change in its wording or order makes
    // existing folders refuse new runs. The tuning of A4 is listed for the precise detector only,
    // so changing it does not shut out a run with the other one. The output format is left out
    // because it shows in the extension of each output.
    std::ostringstream line;
    line << "frame=" << options.frameSize << " hop=" << options.hopFrames
         << " max-freq=" << options.maxFreq
         << " detector=" << (options.detector == Detector::Precise ? "precise" : "window");
    if (options.detector == Detector::Precise) {
        line << " a4=" << options.a4Hz;
    }
    line << '\n';
    return line.str();
}

// Writes the settings into a new folder; false, told on `err`, when the
// folder holds readings made with others.
bool ClaimFolder(const fs::path& folder, const AnalyzeOptions& options, std::ostream& err) {
    const fs::path path = folder / kSettingsName;
    const std::string wanted = SettingsLine(options);
    std::ifstream existing(path, std::ios::binary);
    if (existing) {
        const std::string found((std::istreambuf_iterator<char>(existing)), {});
        if (found != wanted) {
            err << kProgramName << ": " << folder.string()
                << " holds readings made with other settings (" << path.string()
                << "); choose another folder for these" << std::endl;
            return false;
        }
        return true;
    }
    // No settings could be opened, so the folder is taken for these.
    std::ofstream written(path, std::ios::binary | std::ios::trunc);
    written << wanted;
    // Closing writes out what is still buffered, so the test that follows also sees an error that
    // comes up only then.
    written.close();
    if (!written) {
        err << kProgramName << ": cannot write " << path.string() << std::endl;
        return false;
    }
    return true;
}

std::string OutputExtension(const AnalyzeOptions& options) {
    // JSON wins when both formats are set.
    if (options.json) {
        return ".json";
    }
    return options.jsonLines ? ".jsonl" : ".csv";
}

// The output name of every input, in input order.
std::vector<std::string> OutputNames(const AnalyzeOptions& options) {
    std::vector<std::string> names;
    // The pointers lead into options.files, which outlives the map.
    std::map<std::string, const std::string*> firstInput;
    for (const std::string& file : options.files) {
        // Only the last part of the path counts: a/x.wav and b/x.wav both give x.wav.csv and
        // clash, as does the same file named twice.
        std::string name = fs::path(file).filename().string() + OutputExtension(options);
        // On a clash emplace leaves the first entry in place, so `earlier` still names the input
        // that had the output first. The map takes a copy of the name, which leaves the original
        // free to be moved below.
        const auto [earlier, fresh] = firstInput.emplace(name, &file);
        if (!fresh) {
            std::string message = "'" + *earlier->second;
            message.append("' and '").append(file).append("' would both be written to ");
            message.append(name).append(" in the output folder");
            throw UsageError(message);
        }
        names.push_back(std::move(name));
    }
    return names;
}

// Counts the frames that pass through to the writer of the output.
class CountingWriter final : public ReadingsWriter {
  public:
    explicit CountingWriter(ReadingsWriter& inner) : inner_(inner) {}
    void BeginFile(const std::string& name) override { inner_.BeginFile(name); }
    void Frame(const FrameRow& row) override {
        ++frames;
        inner_.Frame(row);
    }
    void EndFile() override { inner_.EndFile(); }

    long long frames = 0;

  private:
    ReadingsWriter& inner_;
};

// One row of the index in the making. The status is written there as it stands, and a negative
// frame count means that it is not known and leaves the cell empty.
struct FileOutcome {
    std::string status;
    long long frames = 0;
    std::string message;
};

// Joins the lines with "; ", so "a" and "b" on two lines become "a; b" and the index keeps one
// line for each input.
std::string OneLine(const std::string& messages) {
    std::string line;
    std::istringstream lines(messages);
    for (std::string message; std::getline(lines, message);) {
        line += (line.empty() ? "" : "; ") + message;
    }
    return line;
}

// Writes the readings next to their final name and moves them there once
// complete, so that a stopped run never leaves an output that looks done.
FileOutcome AnalyseInto(const std::string& file, const fs::path& output,
                        const AnalyzeOptions& options, std::ostream& err) {
    // The partial file lies in the same folder as the output, so the rename need not cross file
    // systems. One left behind by a stopped run is simply overwritten.
    const fs::path partial = output.parent_path() / (kPartialPrefix + output.filename().string());
    // Collects the messages and serves as the mark of failure too: any text in it, even after a
    // successful opening, keeps the output from being put in place.
    std::ostringstream told;
    long long frames = 0;
    {
        std::ofstream stream(partial, std::ios::binary | std::ios::trunc);
        if (!stream) {
            told << kProgramName << ": cannot write " << partial.string() << '\n';
        } else {
            const auto writer = MakeReadingsWriter(options, stream, false);
            CountingWriter counted(*writer);
            if (AnalyseFile(file, options, counted, told) == AnalysisOpening::Opened) {
                // Closed by hand so that late errors, such as a full disk, show in the stream's
                // state before the rename makes the file count as done.
                stream.close();
                frames = counted.frames;
                if (!stream) {
                    told << kProgramName << ": cannot write " << partial.string() << '\n';
                }
            }
        }
    }
    std::error_code error;
    if (told.str().empty()) {
        fs::rename(partial, output, error);
        if (!error) {
            return {"analysed", frames, ""};
        }
        told << kProgramName << ": cannot write " << output.string() << ": " << error.message()
             << '\n';
    }
    // With an error code given, a failed removal does not throw; its result is not looked at,
    // since the failure is already told.
    fs::remove(partial, error);
    err << told.str() << std::flush;
    return {"failed", 0, OneLine(told.str())};
}

}  // namespace

int RunAnalyzeIntoFolder(const AnalyzeOptions& options, std::ostream& err) {
    // Comes before anything is created, so a clash of names throws with the disk untouched.
    const std::vector<std::string> names = OutputNames(options);
    const fs::path folder(options.outputDir);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        err << kProgramName << ": cannot make the output folder " << folder.string() << ": "
            << error.message() << std::endl;
        return 1;
    }
    if (!ClaimFolder(folder, options, err)) {
        return 1;
    }
    const fs::path indexPath = folder / kIndexName;
    std::ofstream index(indexPath, std::ios::binary | std::ios::trunc);
    index << "file,output,status,frames,message\n" << std::flush;

    int status = 0;
    for (std::size_t i = 0; i < options.files.size(); ++i) {
        const std::string& file = options.files[i];
        const fs::path output = folder / names[i];
        // An output already there is not read again, so its frame count is given as -1. The error
        // code keeps a failed look-up from throwing.
        const FileOutcome outcome = fs::is_regular_file(output, error)
                                        ? FileOutcome{"done before", -1, ""}
                                        : AnalyseInto(file, output, options, err);
        if (outcome.status == "failed") {
            status = 1;
        }
        // The status needs no quoting, as its three possible words hold no comma or quote.
        // Flushing each row keeps the index up to date when the run is stopped.
        index << CsvRecord(file) << ',' << CsvRecord(names[i]) << ',' << outcome.status << ','
              << (outcome.frames >= 0 ? std::to_string(outcome.frames) : "") << ','
              << CsvRecord(outcome.message) << '\n'
              << std::flush;
    }
    // A stream stays failed once it has failed, so this one test covers the opening, the heading
    // and every row.
    if (!index) {
        err << kProgramName << ": cannot write " << indexPath.string() << std::endl;
        return 1;
    }
    return status;
}

}  // namespace cli
