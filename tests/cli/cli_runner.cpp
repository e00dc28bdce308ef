/*
 * Runs programs through the shell and gives back their exit status and what they printed. Each
 * argument is quoted into a command line, the streams are redirected to files in a scratch folder,
 * and those files are read once the command has ended. Lines and Fields then take the text apart
 * for the tests.
 */
#include "cli_runner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using testsupport::ScratchFolder;

namespace {

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        // A single quote cannot stand inside single quotes, so it closes them, adds an escaped
        // quote and opens them again: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

int RunShell(const std::string& command) {
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, from which the exit code must be extracted. Anything but
    // a normal exit becomes -1, which no exit code can equal.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string CommandLine(const std::string& program, const std::vector<std::string>& arguments) {
    std::string command = ShellQuoted(program);
    for (const std::string& argument : arguments) {
        command += ' ';
        command += ShellQuoted(argument);
    }
    return command;
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& arguments) {
    const ScratchFolder streams;
    const std::string out = streams.File("out");
    // The redirection goes to the shell unquoted so that it takes effect; only the path inside it
    // is quoted.
    CliRun run = RunCliWithOutput(arguments, std::string(">").append(ShellQuoted(out)));
    run.out = ReadText(out);
    return run;
}

CliRun RunCliWithOutput(const std::vector<std::string>& arguments, const std::string& redirection,
                        const std::string& before) {
    const ScratchFolder streams;
    const std::string err = streams.File("err");
    CliRun run;
    run.status =
        RunShell((before.empty() ? "" : before + "; ") + CommandLine(QUENMORA_CLI, arguments) +
                 " " + redirection + " 2>" + ShellQuoted(err) + " </dev/null");
    run.err = ReadText(err);
    return run;
}

CliRun RunPython(const std::string& script, const std::string& input) {
    const ScratchFolder streams;
    const std::string in = streams.File("in");
    const std::string out = streams.File("out");
    const std::string err = streams.File("err");
    // The temporary stream is closed at the end of this statement, so the whole input is on disk
    // before the command starts.
    std::ofstream(in, std::ios::binary) << input;
    CliRun run;
    run.status = RunShell(CommandLine("python3", {"-c", script}) + " <" + ShellQuoted(in) + " >" +
                          ShellQuoted(out) + " 2>" + ShellQuoted(err));
    run.out = ReadText(out);
    run.err = ReadText(err);
    return run;
}

void Sox(const std::vector<std::string>& arguments) {
    // ASSERT_EQ needs a function returning void, and a failure leaves only this function.
    ASSERT_EQ(RunShell(CommandLine("sox", arguments) + " 2>/dev/null"), 0)
        << CommandLine("sox", arguments);
}

std::string ReadText(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // A line end at the close of the text adds no empty line, while blank lines in between are
    // kept.
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        // Empty fields are kept, also after a trailing comma: "a,," gives a and two empty fields.
        // Quotes have no special meaning.
        fields.push_back(line.substr(start, comma == std::string::npos ? comma : comma - start));
        if (comma == std::string::npos) {
            return fields;
        }
        start = comma + 1;
    }
}
