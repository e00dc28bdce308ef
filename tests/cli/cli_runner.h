#pragma once

#include <string>
#include <vector>

#include "support/scratch_folder.h"

// What one run of the built quenmora-cli gave.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built program with these arguments (no shell expansion applies to them).
CliRun RunCli(const std::vector<std::string>& arguments);

// As RunCli, with standard output sent where a shell redirection says
// (">/dev/full", ">&-") after the shell commands `before` (a "ulimit -f 1", say)
// have run; `out` then stays empty.
CliRun RunCliWithOutput(const std::vector<std::string>& arguments, const std::string& redirection,
                        const std::string& before = "");

// Runs `python3 -c SCRIPT` with `input` on its standard input.
CliRun RunPython(const std::string& script, const std::string& input);

// Makes a sound file with sox: `sox ARGUMENTS...`; fails the test when sox fails.
void Sox(const std::vector<std::string>& arguments);

std::string ReadText(const std::string& path);

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

// The comma-separated fields of a CSV line.
std::vector<std::string> Fields(const std::string& line);
