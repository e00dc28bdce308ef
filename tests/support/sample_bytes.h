#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Little-endian numbers and samples as sound files and sample buffers hold them.
namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

void AppendLe16(Bytes& out, std::uint16_t value);
void AppendLe32(Bytes& out, std::uint32_t value);

// A signed 16-bit sample, low byte first.
void AppendSample16(Bytes& out, std::int16_t sample);

// The same sample written over the two bytes at `at`.
void PutSample16(Bytes& out, std::size_t at, std::int16_t sample);

}  // namespace testsupport
