/*
 * Splits the text into lines, cuts the program's name off those that start with it and joins them
 * again.
 */
#include "python/call_errors.h"

#include <sstream>
#include <string_view>

#include "cli/program_name.h"

namespace python {

std::string MessagesOf(const std::string& told) {
    const std::string prefix = std::string(cli::kProgramName) + ": ";
    std::istringstream lines(told);
    std::string messages;
    for (std::string line; std::getline(lines, line);) {
        const std::string_view message = std::string_view(line).starts_with(prefix)
                                             ? std::string_view(line).substr(prefix.size())
                                             : std::string_view(line);
        // With the break put in front of a message, the text's own final line end adds none; empty
        // lines at the start vanish.
        if (!messages.empty()) {
            messages += '\n';
        }
        messages += message;
    }
    return messages;
}

}  // namespace python
