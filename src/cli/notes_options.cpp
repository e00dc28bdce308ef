/*
 * Turns the arguments of the notes command into a NotesOptions, or throws UsageError. The
 * arguments are first split into named options and operands, then each option is converted by its
 * own parser, and what depends on several options is settled after the loop. The output format is
 * not an option of its own but follows from the extension of the output.
 */
#include "cli/notes_options.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/picture_file.h"

namespace cli {

namespace {

// The names are listed without their dashes. Each needs a branch in ParseNotesOptions too, as a
// name without one would be accepted and then ignored.
constexpr std::array<std::string_view, 8> kValued{
    "output", "detector", "frame", "hop", "max-freq", "a4", "tempo", "min-confidence"};
constexpr std::array<std::string_view, 2> kFlags{"bend", "help"};
// Both limits are allowed values. The message in ParseTempo spells them out again, so the two have
// to change together.
constexpr double kSlowestTempo = 20.0;
constexpr double kFastestTempo = 400.0;

double ParseTempo(std::string_view text) {
    const double bpm = ParseRealNumber("tempo", text);
    if (bpm < kSlowestTempo || bpm > kFastestTempo) {
        throw InvalidValue("tempo", text, "20 to 400 quarters a minute");
    }
    return bpm;
}

double ParseConfidence(std::string_view text) {
    const double confidence = ParseRealNumber("min-confidence", text);
    if (confidence < 0.0 || confidence > 1.0) {
        throw InvalidValue("min-confidence", text, "a number from 0 to 1");
    }
    return confidence;
}

// HasExtension ignores the case of the output's name, so "take.MID" is a MIDI file as well.
NotesFormat FormatOf(const std::string& output) {
    if (HasExtension(output, ".mid") || HasExtension(output, ".midi")) {
        return NotesFormat::Midi;
    }
    if (HasExtension(output, ".csv")) {
        return NotesFormat::Csv;
    }
    throw UsageError("the notes are written to a .mid or a .csv file, not '" + output + "'");
}

}  // namespace

NotesOptions ParseNotesOptions(std::span<const std::string> arguments) {
    // Brings the short -o to the name "output", so that the loop has one spelling to handle.
    const std::vector<std::string> expanded = WithLongOption(arguments, "-o", "output");
    const SplitArguments split = SplitCommandArguments(expanded, kValued, kFlags);
    NotesOptions options;
    // Kept aside because the default hop depends on the frame size, and --frame may come after
    // --hop.
    std::optional<std::int32_t> hop;
    for (const auto& [name, value] : split.options) {
        if (name == "output") {
            options.output = value;
        } else if (name == "detector") {
            options.detector = ParseDetector(value);
        } else if (name == "frame") {
            options.frameSize = ParseFrameSize(value);
        } else if (name == "hop") {
            hop = ParseWholeNumber(name, value, 1, INT32_MAX);
        } else if (name == "max-freq") {
            options.maxFreq = ParseFrequency(name, value);
        } else if (name == "a4") {
            options.a4Hz = ParseA4(value);
        } else if (name == "tempo") {
            options.tempoBpm = ParseTempo(value);
        } else if (name == "min-confidence") {
            options.minConfidence = ParseConfidence(value);
        } else if (name == "bend") {
            options.pitchBend = true;
        } else if (name == "help") {
            options.help = true;
        }
    }
    // Leaves before the checks for required arguments, so that --help works without a file or an
    // output. The result is then incomplete, and callers have to look at `help` first.
    if (options.help) {
        return options;
    }
    // A frame of 2048 gives a hop of 256 unless --hop was given.
    options.hopFrames = hop.value_or(options.frameSize / 8);
    options.file = SingleOperand(split.operands, "file");
    // Tested before FormatOf, which would otherwise complain about a file with an empty name.
    if (options.output.empty()) {
        throw UsageError("missing option '-o OUT.mid' or '-o OUT.csv'");
    }
    options.format = FormatOf(options.output);
    return options;
}

}  // namespace cli
