/*
 * Writes numbers low byte first, appended or over existing bytes.
 */
#include "support/sample_bytes.h"

namespace testsupport {

void AppendLe16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void AppendLe32(Bytes& out, std::uint32_t value) {
    AppendLe16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    AppendLe16(out, static_cast<std::uint16_t>(value >> 16));
}

void AppendSample16(Bytes& out, std::int16_t sample) {
    // The cast keeps the bit pattern: -2 becomes 0xFFFE, stored as FE FF.
    AppendLe16(out, static_cast<std::uint16_t>(sample));
}

void PutSample16(Bytes& out, std::size_t at, std::int16_t sample) {
    const auto bits = static_cast<std::uint16_t>(sample);
    // Nothing grows or is checked here: at + 1 must lie inside the buffer.
    out[at] = static_cast<std::uint8_t>(bits & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(bits >> 8);
}

}  // namespace testsupport
