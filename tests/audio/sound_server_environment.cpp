/*
 * Starts and stops the test sound server through a shell script. SetUp reads NAME=value lines from
 * the script's output, puts each into this process's environment and remembers the server's
 * directory, which TearDown passes back to stop that same server.
 */
#include "sound_server_environment.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

std::string RunForOutput(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    std::array<char, 512> chunk{};
    // Lines longer than the buffer arrive in several pieces and are joined again here.
    while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe) != nullptr) {
        output += chunk.data();
    }
    // Output of a failed command is thrown away, so callers see an empty string both for a failure
    // and for a silent success.
    if (pclose(pipe) != 0) {
        output.clear();
    }
    return output;
}

}  // namespace

void SoundServerEnvironment::SetUp() {
    // The server is given this process as its owner, so that it goes away
    // even when a test crashes before TearDown.
    const std::string output = RunForOutput(
        std::string(QUENMORA_SOUND_SERVER_SCRIPT) + " start " + std::to_string(getpid()) +
        (sources_ == Sources::monitorOnly ? " monitor-only" : ""));
    ASSERT_FALSE(output.empty()) << "the test sound server did not start";
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // The split is at the first equals sign, so a value may hold more of them: A=b=c gives the
        // name A and the value b=c.
        const auto equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        const std::string name = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        setenv(name.c_str(), value.c_str(), 1);
        if (name == "QUENMORA_SOUND_SERVER_DIR") {
            serverDir_ = value;
        }
    }
    ASSERT_FALSE(serverDir_.empty()) << output;
}

void SoundServerEnvironment::TearDown() {
    // The directory stays empty when the start failed, and then there is nothing to stop.
    if (!serverDir_.empty()) {
        RunForOutput(std::string(QUENMORA_SOUND_SERVER_SCRIPT) + " stop " + serverDir_);
    }
}
