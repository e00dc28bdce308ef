/*
 * Checks a byte ring of fixed capacity, first step by step on one thread and then with a writer
 * and a reader running at once. Write returns how many bytes it could not take and Read how many
 * it handed out, and the tests use these counts to follow what is in the ring.
 */
#include "audio/sound_ring.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>
#include <vector>

namespace audio {
namespace {

TEST(SoundRing, HandsOutInOrderAcrossItsEndAndRefusesWhatDoesNotFit) {
    SoundRing ring(10);
    std::vector<std::uint8_t> bytes(8);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{1});
    EXPECT_EQ(ring.Write(bytes), 0u);
    std::vector<std::uint8_t> out(6);
    EXPECT_EQ(ring.Read(out), 6u);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));

    // 2 waiting; 8 more fit, across the end of the storage; 2 do not.
    std::vector<std::uint8_t> more{11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    // Bytes 11 to 18 fill the 8 free places; 19 and 20 are refused and must not turn up in the
    // read below.
    EXPECT_EQ(ring.Write(more), 2u);
    EXPECT_EQ(ring.Size(), 10u);
    std::vector<std::uint8_t> all(12);
    EXPECT_EQ(ring.Read(all), 10u);
    EXPECT_EQ(std::vector<std::uint8_t>(all.begin(), all.begin() + 10),
              (std::vector<std::uint8_t>{7, 8, 11, 12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(ring.Size(), 0u);
}

TEST(SoundRing, AWriterAndAReaderOnTwoThreadsLoseAndRepeatNothing) {
    constexpr std::size_t kTotal = 1'000'000;
    SoundRing ring(4096);
    std::thread writer([&] {
        std::size_t next = 0;
        std::vector<std::uint8_t> piece(300);
        while (next < kTotal) {
            // The minimum cuts the last piece so that exactly kTotal bytes are offered.
            const std::size_t count = std::min(piece.size(), kTotal - next);
            for (std::size_t i = 0; i < count; ++i) {
                piece[i] = static_cast<std::uint8_t>(next + i);
            }
            // Only accepted bytes move next on. Refused ones are made again with the same values
            // in the next round, so a full ring costs time but no data.
            next += count - ring.Write(std::span(piece.data(), count));
        }
    });
    std::size_t got = 0;
    std::size_t wrong = 0;
    std::vector<std::uint8_t> out(257);
    while (got < kTotal) {
        const std::size_t count = ring.Read(out);
        for (std::size_t i = 0; i < count; ++i) {
            // A byte's value is its position modulo 256, so the reader can work out what it
            // expects without sharing anything but the ring.
            wrong += out[i] != static_cast<std::uint8_t>(got + i) ? 1 : 0;
        }
        got += count;
    }
    // The thread must be joined before the test returns, since destroying a joinable std::thread
    // ends the process.
    writer.join();
    EXPECT_EQ(wrong, 0u);
}

}  // namespace
}  // namespace audio
