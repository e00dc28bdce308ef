/*
 * Makes 16-bit sample bytes in memory and writes WAV files around them for the tests. The header
 * fields go to the writer as given and are not derived from the data, so a test can describe its
 * samples wrongly on purpose. A failed write throws, which ends the test at its cause.
 */
#include "wave_fixture.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "common/rounding.h"
#include "support/sample_bytes.h"
#include "wavfile/wave_writer.h"

void WriteWave(const std::string& path, const FmtFields& fmt,
               const std::vector<std::uint8_t>& data) {
    const wavfile::WaveFormat format{fmt.tag,        fmt.channels, fmt.rate, fmt.byteRate,
                                     fmt.blockAlign, fmt.bits,     0};
    const wavfile::WriteError error =
        wavfile::WriteWaveFile(path, format, data.data(), static_cast<std::uint32_t>(data.size()));
    if (error != wavfile::WriteError::None) {
        throw std::runtime_error("cannot write " + path + ": step " +
                                 std::to_string(static_cast<int>(error)) + " failed");
    }
}

std::vector<std::uint8_t> Tone16(int count, const std::vector<Partial>& partials) {
    std::vector<std::uint8_t> bytes;
    for (int n = 0; n < count; ++n) {
        double value = 0.0;
        for (const Partial& partial : partials) {
            value +=
                partial.amplitude * std::sin(2 * std::numbers::pi * partial.frequency * n / 22050);
        }
        // The cast keeps the low 16 bits, so -1 is stored as FF FF. Amplitudes must add up to at
        // most 32767, or a peak would wrap round.
        testsupport::AppendLe16(bytes, static_cast<std::uint16_t>(common::RoundEven32(value)));
    }
    return bytes;
}

std::vector<std::uint8_t> Joined(const std::vector<std::vector<std::uint8_t>>& parts) {
    std::vector<std::uint8_t> joined;
    for (const auto& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}
