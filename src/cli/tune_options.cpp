/*
 * Turns the arguments of the tune command into a TuneOptions. They are first split into named
 * options and operands, then ParseTuneOptions walks the options in order, converting each value
 * and throwing at the first one it cannot take. The file and scale paths are stored as given and
 * not opened here.
 */
#include "cli/tune_options.h"

#include <array>
#include <string_view>

#include "cli/command_line.h"
#include "pitch/note_naming.h"
#include "tuning/note_spelling.h"

namespace cli {

namespace {

// A name added here also needs a branch in ParseTuneOptions, which passes over a name it does not
// know without an error.
constexpr std::array<std::string_view, 6> kValued{"seconds",   "file",  "a4",
                                                  "transpose", "scale", "scale-root"};
constexpr std::array<std::string_view, 1> kFlags{"help"};

double ParseSeconds(std::string_view text) {
    const double seconds = ParseRealNumber("seconds", text);
    if (seconds <= 0.0) {
        throw InvalidValue("seconds", text, "a number of seconds above 0");
    }
    return seconds;
}

double ParseA4(std::string_view text) {
    const double hz = ParseRealNumber("a4", text);
    if (!pitch::IsA4InRange(hz)) {
        throw InvalidValue("a4", text, "a frequency from 400 to 480 Hz");
    }
    return hz;
}

}  // namespace

TuneOptions ParseTuneOptions(std::span<const std::string> arguments) {
    const SplitArguments split = SplitCommandArguments(arguments, kValued, kFlags);
    TuneOptions options;
    // If a name occurs twice, the later value replaces the earlier one, but both must be valid.
    for (const auto& [name, value] : split.options) {
        if (name == "seconds") {
            options.seconds = ParseSeconds(value);
        } else if (name == "file") {
            options.file = value;
        } else if (name == "a4") {
            options.a4Hz = ParseA4(value);
        } else if (name == "transpose") {
            const auto transposition = tuning::ParseTransposition(value);
            if (!transposition) {
                throw InvalidValue(name, value, "C, Bb, Eb or F");
            }
            options.transposition = *transposition;
        } else if (name == "scale") {
            options.scale = value;
        } else if (name == "scale-root") {
            const auto pitchClass = tuning::ParsePitchClass(value);
            if (!pitchClass) {
                throw InvalidValue(name, value, "a note name such as C, F# or Bb");
            }
            options.scaleRoot = *pitchClass;
        } else if (name == "help") {
            options.help = true;
        }
    }
    // This waits until the loop is done so that a help flag in any position lifts the ban on
    // operands. A bad option value still throws, even with help.
    if (!split.operands.empty() && !options.help) {
        throw UsageError("extra operand '" + split.operands.front() + "'");
    }
    return options;
}

}  // namespace cli
