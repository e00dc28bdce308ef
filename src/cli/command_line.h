#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cli {

// Wrong usage: the message says what was wrong; the program adds its name and
// a pointer to the help, and ends with exit status 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The arguments of one command, split into options and operands. Options are
// written "--name VALUE", "--name=VALUE" or, for flags, "--name"; a lone "--"
// ends the options, so that a file name may start with a dash.
struct SplitArguments {
    // In the order given, names without the leading dashes, values empty for flags.
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> operands;
};

// The usage errors that several commands share: "invalid value 'TEXT' for
// --OPTION: expected EXPECTED" and "missing WHAT operand".
UsageError InvalidValue(std::string_view option, std::string_view text, std::string_view expected);
UsageError MissingOperand(std::string_view what);

// The one operand a command takes, named `what` when it is missing; a second
// one is refused by name.
std::string SingleOperand(const std::vector<std::string>& operands, std::string_view what);

// Throws UsageError for an option that is not among `valued` or `flags`, a
// valued option without its value and a flag given a value.
SplitArguments SplitCommandArguments(std::span<const std::string> arguments,
                                     std::span<const std::string_view> valued,
                                     std::span<const std::string_view> flags);

// A whole number in min ... max; throws UsageError naming the option otherwise.
std::int32_t ParseWholeNumber(std::string_view option, std::string_view text, std::int32_t min,
                              std::int32_t max);

// A finite real number; throws UsageError naming the option otherwise.
double ParseRealNumber(std::string_view option, std::string_view text);

// Comma-separated values, at least one and at most `maxCount`.
std::vector<std::string_view> SplitList(std::string_view option, std::string_view text,
                                        std::size_t maxCount);

// A frame length for --frame: 256, 512, 1024 or 2048.
std::int32_t ParseFrameSize(std::string_view text);

// A frequency above 0 Hz, for --max-freq and the like.
double ParseFrequency(std::string_view option, std::string_view text);

// The arguments with every `shortName` before a lone "--" written as
// "--longName", so that "-o OUT" reads as "--output OUT".
std::vector<std::string> WithLongOption(std::span<const std::string> arguments,
                                        std::string_view shortName, std::string_view longName);

}  // namespace cli
