/*
 * Turns the arguments of the analyze command into checked options. SplitCommandArguments()
 * separates names, values and operands; the loop then converts each value, and whatever depends on
 * several options is settled after it, so the order on the command line does not matter there.
 */
#include "cli/analyze_options.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "cli/command_line.h"

namespace cli {

namespace {

constexpr std::array<std::string_view, 7> kValued{"frame",    "hop", "max-freq",  "threads",
                                                  "detector", "a4",  "output-dir"};
constexpr std::array<std::string_view, 3> kFlags{"json", "jsonl", "help"};
constexpr std::int32_t kMostThreads = 1024;

}  // namespace

AnalyzeOptions ParseAnalyzeOptions(std::span<const std::string> arguments) {
    const SplitArguments split = SplitCommandArguments(arguments, kValued, kFlags);
    AnalyzeOptions options;
    // Kept apart from options so that a value that was given can be told from a default.
    std::optional<std::int32_t> hop;
    std::optional<double> a4Hz;
    // An option given twice keeps its last value.
    for (const auto& [name, value] : split.options) {
        if (name == "frame") {
            options.frameSize = ParseFrameSize(value);
        } else if (name == "hop") {
            hop = ParseWholeNumber(name, value, 1, INT32_MAX);
        } else if (name == "max-freq") {
            options.maxFreq = ParseFrequency(name, value);
        } else if (name == "threads") {
            // Zero is allowed here because ThreadsToUse() turns it into the processor count.
            options.threads = ParseWholeNumber(name, value, 0, kMostThreads);
        } else if (name == "detector") {
            options.detector = ParseDetector(value);
        } else if (name == "a4") {
            a4Hz = ParseA4(value);
        } else if (name == "json") {
            options.json = true;
        } else if (name == "jsonl") {
            options.jsonLines = true;
        } else if (name == "output-dir") {
            // An empty outputDir means no folder was asked for, so an empty value would otherwise
            // be ignored silently.
            if (value.empty()) {
                throw InvalidValue(name, value, "a folder");
            }
            options.outputDir = value;
        } else if (name == "help") {
            options.help = true;
        }
    }
    if (options.json && options.jsonLines) {
        throw UsageError("--json and --jsonl cannot be given together");
    }
    // Worked out after the loop because --hop may precede --frame: --frame 512 alone gives a hop
    // of 256.
    options.hopFrames = hop.value_or(options.frameSize / 2);
    if (a4Hz && options.detector != Detector::Precise) {
        throw UsageError("--a4 names notes, which only --detector precise gives");
    }
    options.a4Hz = a4Hz.value_or(pitch::kDefaultA4Hz);
    options.files = split.operands;
    // Help needs no file, though bad values and conflicting options are still refused before this
    // point.
    if (!options.help && options.files.empty()) {
        throw MissingOperand("file");
    }
    return options;
}

}  // namespace cli
