/*
 * Parses the options of a synthesized tone for two callers: ParseSynthOptions, which also takes an
 * output file, and ParseToneOptions, which takes no operand. Both split the arguments against the
 * same tables and leave the values to ParseToneSettings, so the tone options mean the same in
 * either.
 */
#include "cli/synth_options.h"

#include <string_view>

#include "cli/command_line.h"
#include "common/harmonic_count.h"
#include "main/defaults.h"

namespace cli {

namespace {

constexpr std::array<std::string_view, 5> kValued{"freq", "levels", "phases", "volume", "tenths"};
constexpr std::array<std::string_view, 1> kFlags{"help"};

constexpr std::int32_t kLowestFrequency = 1;
constexpr std::int32_t kHighestFrequency = workspace::kHighestBaseFrequency;
constexpr std::int32_t kHighestLevel = 100;
constexpr std::int32_t kHighestVolume = 300;
constexpr std::int32_t kShortestTenths = 1;
constexpr std::int32_t kLongestTenths = 30;

// The array starts at zero, so harmonics past the end of a shorter list stay silent: "100,50" sets
// the first two and leaves the rest at 0. The loop is bounded by the items alone and relies on
// SplitList to return no more than the count it is given.
std::array<std::int32_t, common::kHarmonicCount> ParseLevels(std::string_view text) {
    std::array<std::int32_t, common::kHarmonicCount> levels{};
    const auto items = SplitList("levels", text, levels.size());
    for (std::size_t h = 0; h < items.size(); ++h) {
        levels[h] = ParseWholeNumber("levels", items[h], 0, kHighestLevel);
    }
    return levels;
}

std::array<double, common::kHarmonicCount> ParsePhases(std::string_view text) {
    std::array<double, common::kHarmonicCount> phases{};
    const auto items = SplitList("phases", text, phases.size());
    for (std::size_t h = 0; h < items.size(); ++h) {
        phases[h] = ParseRealNumber("phases", items[h]);
    }
    return phases;
}

}  // namespace

namespace {

SynthOptions ParseToneSettings(const SplitArguments& split) {
    SynthOptions options;
    // Records that the option was present, which the value in `options` alone does not show.
    bool frequencyGiven = false;
    for (const auto& [name, value] : split.options) {
        if (name == "freq") {
            options.frequency = ParseWholeNumber(name, value, kLowestFrequency, kHighestFrequency);
            frequencyGiven = true;
        } else if (name == "levels") {
            options.levels = ParseLevels(value);
        } else if (name == "phases") {
            options.phases = ParsePhases(value);
        } else if (name == "volume") {
            options.volume = ParseWholeNumber(name, value, 0, kHighestVolume);
        } else if (name == "tenths") {
            options.tenths = ParseWholeNumber(name, value, kShortestTenths, kLongestTenths);
        } else if (name == "help") {
            options.help = true;
        }
    }
    // The frequency is the one setting that must be given, except beside a request for help.
    if (!options.help && !frequencyGiven) {
        throw UsageError("missing option '--freq'");
    }
    return options;
}

}  // namespace

SynthOptions ParseSynthOptions(std::span<const std::string> arguments) {
    const SplitArguments split = SplitCommandArguments(arguments, kValued, kFlags);
    SynthOptions options = ParseToneSettings(split);
    // With help the operands are not looked at, so the output file may be missing.
    if (!options.help) {
        options.output = SingleOperand(split.operands, "output file");
    }
    return options;
}

SynthOptions ParseToneOptions(std::span<const std::string> arguments) {
    const SplitArguments split = SplitCommandArguments(arguments, kValued, kFlags);
    // Checked before the settings and whether or not help was asked for, so an operand is refused
    // even beside --help.
    if (!split.operands.empty()) {
        throw UsageError("extra operand '" + split.operands.front() + "'");
    }
    return ParseToneSettings(split);
}

}  // namespace cli
