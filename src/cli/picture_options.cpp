#include "cli/picture_options.h"

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/detector_option.h"
#include "cli/picture_file.h"

namespace cli {

namespace {

constexpr std::array<std::string_view, 7> kPlotValued{"output",   "width",    "height",  "frame",
                                                      "max-freq", "min-freq", "detector"};
constexpr std::array<std::string_view, 5> kFrameValued{"output", "offset", "at", "frame",
                                                       "max-freq"};
constexpr std::array<std::string_view, 1> kFlags{"help"};

constexpr std::int32_t kNarrowest = 200;
constexpr std::int32_t kWidest = 8000;
constexpr std::int32_t kLowest = 120;
constexpr std::int32_t kHighest = 4000;

// The options common to both commands; false for one that is not among them.
bool TakeCommonOption(PictureOptions& options, const std::string& name, const std::string& value) {
    if (name == "output") {
        options.output = value;
    } else if (name == "frame") {
        options.frameSize = ParseFrameSize(value);
    } else if (name == "max-freq") {
        options.maxFreq = ParseFrequency(name, value);
    } else if (name == "help") {
        options.help = true;
    } else {
        return false;
    }
    return true;
}

void CheckOperands(PictureOptions& options, const std::vector<std::string>& operands) {
    options.file = SingleOperand(operands, "file");
    if (options.output.empty()) {
        throw UsageError("missing option '-o OUT.svg' or '-o OUT.png'");
    }
    if (!HasExtension(options.output, ".svg") && !HasExtension(options.output, ".png")) {
        throw UsageError("output file '" + options.output + "' must end in .svg or .png");
    }
}

template <std::size_t N>
SplitArguments Split(std::span<const std::string> arguments,
                     const std::array<std::string_view, N>& valued) {
    const std::vector<std::string> expanded = WithLongOption(arguments, "-o", "output");
    return SplitCommandArguments(expanded, valued, kFlags);
}

}  // namespace

PlotOptions ParsePlotOptions(std::span<const std::string> arguments) {
    const SplitArguments split = Split(arguments, kPlotValued);
    PlotOptions options;
    for (const auto& [name, value] : split.options) {
        if (name == "width") {
            options.width = ParseWholeNumber(name, value, kNarrowest, kWidest);
        } else if (name == "height") {
            options.height = ParseWholeNumber(name, value, kLowest, kHighest);
        } else if (name == "min-freq") {
            options.minFreq = ParseFrequency(name, value);
        } else if (name == "detector") {
            options.detector = ParseDetector(value);
        } else {
            TakeCommonOption(options, name, value);
        }
    }
    if (options.help) {
        return options;
    }
    // Half an octave at least, as the overview window's zoom shows.
    if (options.minFreq && *options.minFreq * std::sqrt(2.0) > options.maxFreq) {
        throw UsageError("--min-freq must lie at least half an octave below --max-freq");
    }
    CheckOperands(options, split.operands);
    return options;
}

FrameOptions ParseFrameOptions(std::span<const std::string> arguments) {
    const SplitArguments split = Split(arguments, kFrameValued);
    FrameOptions options;
    for (const auto& [name, value] : split.options) {
        if (name == "offset") {
            options.offset = ParseWholeNumber(name, value, 0, INT32_MAX);
        } else if (name == "at") {
            options.at = ParseSeconds(name, value);
        } else {
            TakeCommonOption(options, name, value);
        }
    }
    if (options.help) {
        return options;
    }
    if (!options.offset && !options.at) {
        throw UsageError("missing option '--offset' or '--at'");
    }
    if (options.offset && options.at) {
        throw UsageError("options '--offset' and '--at' exclude each other: give one");
    }
    CheckOperands(options, split.operands);
    return options;
}

}  // namespace cli
