#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The fields of a test file's fmt chunk, with the defaults of 16-bit mono at 22050 Hz.
struct FmtFields {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint32_t byteRate = 44100;
    std::uint16_t blockAlign = 2;
    std::uint16_t bits = 16;
};

// Writes a WAV file with exactly these fmt fields and data bytes.
void WriteWave(const std::string& path, const FmtFields& fmt,
               const std::vector<std::uint8_t>& data);

struct Partial {
    double frequency;
    double amplitude;
};

// `count` 16-bit mono samples Round(sum of amplitude * sin(2 pi f n / 22050)),
// little-endian.
std::vector<std::uint8_t> Tone16(int count, const std::vector<Partial>& partials);

std::vector<std::uint8_t> Joined(const std::vector<std::vector<std::uint8_t>>& parts);
