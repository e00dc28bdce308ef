/*
 * Splits a command line into options and operands, and turns option text into checked values.
 * Callers first split by their own lists of names, then pass each value to a parser here. Bad
 * input surfaces as a UsageError whose text names the option or argument at fault. The number
 * parsers accept only text that is used up completely, so trailing characters are refused rather
 * than ignored.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace cli {

namespace {

bool Contains(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Quoted(std::string_view text) {
    std::string quoted(1, '\'');
    quoted.append(text);
    quoted.push_back('\'');
    return quoted;
}

}  // namespace

SplitArguments SplitCommandArguments(std::span<const std::string> arguments,
                                     std::span<const std::string_view> valued,
                                     std::span<const std::string_view> flags) {
    SplitArguments split;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Everything after the first bare -- is an operand, even text that starts with dashes; the
        // marker itself is dropped.
        if (argument == "--") {
            const auto rest = arguments.subspan(i + 1);
            split.operands.insert(split.operands.end(), rest.begin(), rest.end());
            break;
        }
        if (!argument.starts_with("--")) {
            // A lone - is kept as an operand, while -x is refused: short options must already have
            // been replaced, as WithLongOption() does.
            if (argument.size() > 1 && argument.starts_with("-")) {
                throw UsageError("invalid option " + Quoted(argument));
            }
            split.operands.push_back(argument);
            continue;
        }
        const std::size_t equals = argument.find('=');
        // For --frame=512 the equals sign is at 7, so 5 characters from position 2 give "frame";
        // without one, the rest of the argument is the name.
        const std::string name =
            argument.substr(2, equals == std::string::npos ? equals : equals - 2);
        if (Contains(flags, name)) {
            // Even an empty argument, as in --json=, is refused for a flag.
            if (equals != std::string::npos) {
                throw UsageError("option '--" + name + "' doesn't allow an argument");
            }
            split.options.emplace_back(name, "");
        } else if (Contains(valued, name)) {
            if (equals != std::string::npos) {
                // The value may be empty, or hold further equals signs, since only the first one
                // splits.
                split.options.emplace_back(name, argument.substr(equals + 1));
            } else if (i + 1 < arguments.size()) {
                // The next argument is taken whatever it looks like, so --hop --json makes
                // "--json" the value of hop. The increment keeps the loop from reading it again.
                split.options.emplace_back(name, arguments[++i]);
            } else {
                throw UsageError("option '--" + name + "' requires an argument");
            }
        } else {
            throw UsageError("unrecognized option " + Quoted(argument));
        }
    }
    return split;
}

// Returns the error instead of throwing it, so the throw stays visible at the place of the call.
UsageError InvalidValue(std::string_view option, std::string_view text, std::string_view expected) {
    return UsageError("invalid value " + Quoted(text) + " for --" + std::string(option) +
                      ": expected " + std::string(expected));
}

UsageError MissingOperand(std::string_view what) {
    return UsageError("missing " + std::string(what) + " operand");
}

std::string SingleOperand(const std::vector<std::string>& operands, std::string_view what) {
    if (operands.empty()) {
        throw MissingOperand(what);
    }
    if (operands.size() > 1) {
        throw UsageError("extra operand " + Quoted(operands[1]));
    }
    return operands.front();
}

std::int32_t ParseWholeNumber(std::string_view option, std::string_view text, std::int32_t min,
                              std::int32_t max) {
    // Parsed in 64 bits so that a number just beyond the 32-bit range still reaches the range
    // check; one too large even for 64 bits comes back as an error.
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12x" stops before the x, so end falls short of the text and the value is refused. Leading
    // spaces and a plus sign are refused too, as from_chars does not skip them.
    const bool whole = error == std::errc{} && end == text.data() + text.size() && !text.empty();
    if (!whole || value < min || value > max) {
        throw InvalidValue(
            option, text,
            "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    }
    // The cast cannot lose anything, since value lies between two 32-bit limits here.
    return static_cast<std::int32_t>(value);
}

double ParseRealNumber(std::string_view option, std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool real = error == std::errc{} && end == text.data() + text.size() && !text.empty();
    // from_chars accepts "inf" and "nan" as numbers, hence the separate test.
    if (!real || !std::isfinite(value)) {
        throw InvalidValue(option, text, "a number");
    }
    return value;
}

// The items are views into text, so the characters behind it must outlive the result. Empty items
// are kept: "a,,b" gives three and an empty text gives one.
std::vector<std::string_view> SplitList(std::string_view option, std::string_view text,
                                        std::size_t maxCount) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        items.push_back(
            text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    // Checked after the whole text is split, so the message can give the full count.
    if (items.size() > maxCount) {
        throw UsageError("too many values for --" + std::string(option) + ": " +
                         std::to_string(items.size()) + " given, at most " +
                         std::to_string(maxCount) + " allowed");
    }
    return items;
}

std::int32_t ParseFrameSize(std::string_view text) {
    for (const std::int32_t size : {256, 512, 1024, 2048}) {
        // Compared as text, so "0512" is refused although its value would fit.
        if (text == std::to_string(size)) {
            return size;
        }
    }
    throw InvalidValue("frame", text, "256, 512, 1024 or 2048");
}

double ParseFrequency(std::string_view option, std::string_view text) {
    const double value = ParseRealNumber(option, text);
    if (value <= 0.0) {
        throw InvalidValue(option, text, "a frequency above 0 Hz");
    }
    return value;
}

// Replaces only arguments equal to shortName, and none from -- onwards: with -h and help, "-h --
// -h" becomes "--help -- -h". It has to run before SplitCommandArguments(), which refuses the
// short form.
std::vector<std::string> WithLongOption(std::span<const std::string> arguments,
                                        std::string_view shortName, std::string_view longName) {
    std::vector<std::string> expanded;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        optionsEnded = optionsEnded || argument == "--";
        if (!optionsEnded && argument == shortName) {
            expanded.push_back("--" + std::string(longName));
        } else {
            expanded.push_back(argument);
        }
    }
    return expanded;
}

}  // namespace cli
