/*
 * Turns the argument lists of the two picture commands into option structs. Split first separates
 * named options from operands; each parser then handles the names peculiar to its command and
 * passes the rest to TakeCommonOption. The operand and the output name are checked last, and only
 * when help was not asked for, so a request for help needs neither.
 */
#include "cli/picture_options.h"

#include <array>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/detector_option.h"
#include "cli/picture_file.h"

namespace cli {

namespace {

// A name added here also needs a branch in ParsePlotOptions or TakeCommonOption. Without one its
// value would be dropped silently, since the result of TakeCommonOption is not looked at.
constexpr std::array<std::string_view, 6> kPlotValued{"output", "width",    "height",
                                                      "frame",  "max-freq", "detector"};
constexpr std::array<std::string_view, 4> kFrameValued{"output", "offset", "frame", "max-freq"};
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
        options.maxFreq = ParseMaxFreq(value);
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
    // Comes after the test for an empty name, so that a missing option gets its own message rather
    // than one about the ending.
    if (!HasExtension(options.output, ".svg") && !HasExtension(options.output, ".png")) {
        throw UsageError("output file '" + options.output + "' must end in .svg or .png");
    }
}

// N is deduced from the table, so the six names of one command and the four of the other can share
// this function. The short -o is rewritten first because the tables list long names only.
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
        } else if (name == "detector") {
            options.detector = ParseDetector(value);
        } else {
            TakeCommonOption(options, name, value);
        }
    }
    if (!options.help) {
        CheckOperands(options, split.operands);
    }
    return options;
}

FrameOptions ParseFrameOptions(std::span<const std::string> arguments) {
    const SplitArguments split = Split(arguments, kFrameValued);
    FrameOptions options;
    // Zero is both the default offset and one a user may give, so this flag is what tells
    // `--offset 0` from no offset.
    bool offsetGiven = false;
    for (const auto& [name, value] : split.options) {
        if (name == "offset") {
            options.offset = ParseWholeNumber(name, value, 0, INT32_MAX);
            offsetGiven = true;
        } else {
            TakeCommonOption(options, name, value);
        }
    }
    if (options.help) {
        return options;
    }
    if (!offsetGiven) {
        throw UsageError("missing option '--offset'");
    }
    CheckOperands(options, split.operands);
    return options;
}

}  // namespace cli
