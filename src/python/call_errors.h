#pragma once

#include <string>

namespace python {

// What the program told its error stream, as the text of an exception: one
// message per line, without the program's name in front.
std::string MessagesOf(const std::string& told);

}  // namespace python
