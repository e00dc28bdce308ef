#pragma once

#include <string>

namespace cli {

// A whole CSV record of one field, as RFC 4180 writes it: in double quotes,
// each double quote doubled, when it holds a comma, a double quote or a line
// break; as it is otherwise. Bytes are kept as they are.
std::string CsvRecord(const std::string& field);

// A JSON string of a file name: quotes, backslashes and control characters
// escaped, and every byte that is not part of valid UTF-8 written as the lone
// surrogate U+DC00 + byte (\udc80 ... \udcff), the way Python's
// "surrogateescape" reads such bytes, so that the name can be had back exactly.
std::string JsonName(const std::string& name);

}  // namespace cli
