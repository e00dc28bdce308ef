// Wrong usage and help, as a user at a terminal meets them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "common/version.h"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// complaint is the text after the program's name on the first line of the error. helpCommand is
// what the second line tells the user to try: the command's own help once a command is recognised,
// else the program's.
struct UsageCase {
    std::vector<std::string> arguments;
    std::string complaint;
    std::string helpCommand;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// UsageCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const UsageCase& usage, std::ostream* os) {
    *os << ::testing::PrintToString(usage.arguments);
}

class WrongUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(WrongUsage, SaysWhatIsWrongAndExitsWithStatus2) {
    const CliRun run = RunCli(GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    // The complaint belongs on standard error alone; with output sent to a file or a pipe the user
    // still sees it, and the reader gets nothing.
    EXPECT_THAT(run.out, IsEmpty());
    // The full text is compared, line ends included. With no arguments it is "quenmora-cli:
    // missing command", then "Try 'quenmora-cli --help' for more information."
    EXPECT_EQ(run.err, "quenmora-cli: " + GetParam().complaint + "\nTry '" +
                           GetParam().helpCommand + "' for more information.\n");
}

// Many values lie just past a limit: 101 for 0 to 100, 301 for 0 to 300, 31 for 1 to 30, and 21
// levels where 20 are allowed. A list is judged value by value, so "100,101" complains of 101
// alone and "100,,50" of the empty value between the commas. "-5" after --max-freq has to be taken
// as its value, not as an option, and "nan" is refused although strtod would accept it. Tests are
// named by position from Case0, so a case put in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Commands, WrongUsage,
    ::testing::Values(
        UsageCase{{}, "missing command", "quenmora-cli --help"},
        UsageCase{{"play", "a.wav"}, "unknown command 'play'", "quenmora-cli --help"},
        UsageCase{{"analyze"}, "missing file operand", "quenmora-cli analyze --help"},
        UsageCase{{"analyze", "--frame", "300", "a.wav"},
                  "invalid value '300' for --frame: expected 256, 512, 1024 or 2048",
                  "quenmora-cli analyze --help"},
        UsageCase{{"analyze", "--hop", "0", "a.wav"},
                  "invalid value '0' for --hop: expected a whole number from 1 to 2147483647",
                  "quenmora-cli analyze --help"},
        UsageCase{{"analyze", "--max-freq", "-5", "a.wav"},
                  "invalid value '-5' for --max-freq: expected a frequency above 0 Hz",
                  "quenmora-cli analyze --help"},
        UsageCase{{"analyze", "--frame"},
                  "option '--frame' requires an argument",
                  "quenmora-cli analyze --help"},
        UsageCase{{"analyze", "--json=yes", "a.wav"},
                  "option '--json' doesn't allow an argument",
                  "quenmora-cli analyze --help"},
        UsageCase{{"analyze", "--json", "--jsonl", "a.wav"},
                  "--json and --jsonl cannot be given together",
                  "quenmora-cli analyze --help"},
        UsageCase{{"analyze", "--output-dir=", "a.wav"},
                  "invalid value '' for --output-dir: expected a folder",
                  "quenmora-cli analyze --help"},
        UsageCase{{"analyze", "--fast", "a.wav"},
                  "unrecognized option '--fast'",
                  "quenmora-cli analyze --help"},
        UsageCase{{"analyze", "-j", "a.wav"}, "invalid option '-j'", "quenmora-cli analyze --help"},
        UsageCase{{"synth", "out.wav"}, "missing option '--freq'", "quenmora-cli synth --help"},
        UsageCase{
            {"synth", "--freq", "440"}, "missing output file operand", "quenmora-cli synth --help"},
        UsageCase{{"synth", "--freq", "440", "a.wav", "b.wav"},
                  "extra operand 'b.wav'",
                  "quenmora-cli synth --help"},
        UsageCase{{"synth", "--freq", "0", "out.wav"},
                  "invalid value '0' for --freq: expected a whole number from 1 to 2000",
                  "quenmora-cli synth --help"},
        UsageCase{{"synth", "--freq", "440.5", "out.wav"},
                  "invalid value '440.5' for --freq: expected a whole number from 1 to 2000",
                  "quenmora-cli synth --help"},
        UsageCase{{"synth", "--freq", "440", "--levels", "100,101", "out.wav"},
                  "invalid value '101' for --levels: expected a whole number from 0 to 100",
                  "quenmora-cli synth --help"},
        UsageCase{{"synth", "--freq", "440", "--levels", "100,,50", "out.wav"},
                  "invalid value '' for --levels: expected a whole number from 0 to 100",
                  "quenmora-cli synth --help"},
        UsageCase{{"synth", "--freq", "440", "--levels",
                   "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", "out.wav"},
                  "too many values for --levels: 21 given, at most 20 allowed",
                  "quenmora-cli synth --help"},
        UsageCase{{"synth", "--freq", "440", "--phases", "0,nan", "out.wav"},
                  "invalid value 'nan' for --phases: expected a number",
                  "quenmora-cli synth --help"},
        UsageCase{{"synth", "--freq", "440", "--volume", "301", "out.wav"},
                  "invalid value '301' for --volume: expected a whole number from 0 to 300",
                  "quenmora-cli synth --help"},
        UsageCase{{"synth", "--freq", "440", "--tenths", "31", "out.wav"},
                  "invalid value '31' for --tenths: expected a whole number from 1 to 30",
                  "quenmora-cli synth --help"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The parameter is the complete argument list, so the program's help and a command's help go
// through the same checks.
class Help : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(Help, IsPrintedWithAnExample) {
    const CliRun run = RunCli(GetParam());
    // Help that was asked for is a success: status 0 and text on standard output, where wrong
    // usage gives 2 and writes to standard error.
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.err, IsEmpty());
    EXPECT_THAT(run.out, StartsWith("Usage: quenmora-cli "));
    EXPECT_THAT(run.out, HasSubstr("Example"));
}

INSTANTIATE_TEST_SUITE_P(Commands, Help,
                         ::testing::Values(std::vector<std::string>{"--help"},
                                           std::vector<std::string>{"analyze", "--help"},
                                           std::vector<std::string>{"synth", "--help"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "--help" cannot serve as one. The list of one argument becomes
                             // "Program"; the others take their command, "analyze" or "synth".
                             return info.param.size() == 1 ? std::string("Program") : info.param[0];
                         });

TEST(Version, IsTheProjectsVersionOnOneLine) {
    const CliRun run = RunCli({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.err, IsEmpty());
    // Equality with a single line end at the close rules out further lines.
    EXPECT_EQ(run.out, std::string("quenmora-cli ") + kQuenmoraVersion + "\n");
    // MatchesRegex has to match the whole string, so "1.2.3" passes while "1.2" or "1.2.3-beta"
    // does not.
    EXPECT_THAT(std::string(kQuenmoraVersion), ::testing::MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+"));
}

}  // namespace
