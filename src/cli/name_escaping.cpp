/*
 * Turns file names and messages into text that CSV and JSON readers take back unchanged. The CSV
 * side only adds quotes, while the JSON side walks the name one UTF-8 sequence at a time and
 * escapes what JSON cannot hold. Utf8SequenceLength decides for each step whether the bytes ahead
 * are kept or escaped singly.
 */
#include "cli/name_escaping.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace cli {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0:
// no overlong forms, no surrogates, nothing beyond U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text) {
    // The text must not be empty; JsonName asks only while bytes are left.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 and above would lie beyond U+10FFFF,
    // so they fall through to 0 along with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        low = 0x80;
        high = 0x7FF;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = 0x800;
        high = 0xFFFF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = 0x10000;
        high = 0x10FFFF;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and
    // 4. For E2 82 AC the code grows from 0x2 to 0x82 to 0x20AC.
    std::uint32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(byte)) {
            return 0;
        }
        code = code << 6 | (byte & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // The lower bound catches overlong forms the lead byte lets through: E0 80 80 decodes to 0,
    // below 0x800. The upper bound catches F4 90 80 80, which is 0x110000.
    return code >= low && code <= high && !surrogate ? length : 0;
}

void AppendUnicodeEscape(std::string& out, unsigned code) {
    // Six characters and the terminating null fit as long as the code has at most four hex digits;
    // the callers pass nothing above 0xDCFF.
    std::array<char, 8> escape{};
    std::snprintf(escape.data(), escape.size(), "\\u%04x", code);
    out += escape.data();
}

}  // namespace

std::string CsvRecord(const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        return field;
    }
    std::string quoted = "\"";
    for (const char c : field) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

std::string JsonName(const std::string& name) {
    constexpr unsigned kEscapedByteBase = 0xDC00;
    std::string quoted = "\"";
    std::string_view rest = name;
    while (!rest.empty()) {
        const auto byte = static_cast<unsigned char>(rest.front());
        const std::size_t length = Utf8SequenceLength(rest);
        if (length == 0) {
            AppendUnicodeEscape(quoted, kEscapedByteBase + byte);
            rest.remove_prefix(1);
            continue;
        }
        // Looking at the first byte is enough, since a byte below 0x80 is a whole sequence by
        // itself.
        if (byte == '"' || byte == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(byte);
        } else if (byte < 0x20) {
            AppendUnicodeEscape(quoted, byte);
        } else {
            quoted += rest.substr(0, length);
        }
        rest.remove_prefix(length);
    }
    return quoted + '"';
}

}  // namespace cli
