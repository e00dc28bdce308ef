/*
 * Builds the tone sample by sample in memory, then hands the bytes and a matching 16-bit mono
 * format to the WAV writer in one call.
 */
#include "sine_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "support/sample_bytes.h"
#include "wavfile/wave_format.h"
#include "wavfile/wave_writer.h"

void WriteSine(const QString& path, double hz) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 22050; ++i) {
        const auto sample = static_cast<std::int16_t>(
            16384.0 * std::sin(2.0 * std::numbers::pi * hz * i / 22050.0));
        testsupport::AppendSample16(bytes, sample);
    }
    // A failed ASSERT_EQ returns from this function only, so the calling test still runs on.
    ASSERT_EQ(wavfile::WriteWaveFile(path.toStdString(), wavfile::BuildWaveFormat(16, 22050, 1),
                                     bytes.data(), static_cast<std::uint32_t>(bytes.size())),
              wavfile::WriteError::None);
}
