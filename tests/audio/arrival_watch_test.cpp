#include "audio/arrival_watch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace audio {
namespace {

constexpr std::uint32_t kBytesPerSecond = 44100;
constexpr std::int64_t kLookUs = 50'000;
constexpr std::int64_t kSecond = 1'000'000;

// The sound arrived by each moment of the wall clock, in microseconds of
// sound; the stream sends it in pieces of 50 ms, 50 ms after they were heard.
std::int64_t Steady(std::int64_t nowUs) {
    return std::max<std::int64_t>(nowUs - kLookUs, 0) / kLookUs * kLookUs;
}

struct ArrivalCase {
    const char* name;
    std::int64_t lengthUs;
    std::function<std::int64_t(std::int64_t nowUs)> arrivedUs;
    bool dropped;
};

class ArrivalWatchTest : public ::testing::TestWithParam<ArrivalCase> {};

TEST_P(ArrivalWatchTest, TellsLastingShortfallsFromLateSound) {
    const ArrivalCase& c = GetParam();
    ArrivalWatch watch(kBytesPerSecond);
    bool dropped = false;
    for (std::int64_t nowUs = 0; nowUs <= c.lengthUs; nowUs += kLookUs / 5) {
        const auto bytes =
            static_cast<std::uint64_t>(c.arrivedUs(nowUs) * kBytesPerSecond / kSecond);
        dropped = watch.SoundDropped(bytes, nowUs) || dropped;
    }
    EXPECT_EQ(dropped, c.dropped);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, ArrivalWatchTest,
    ::testing::Values(
        ArrivalCase{"Steady", 10 * kSecond, Steady, false},
        // Nothing for 2 s, then all of it at once.
        ArrivalCase{
            "LateThenCaughtUp", 10 * kSecond,
            [](std::int64_t t) { return Steady(t < kSecond || t >= 3 * kSecond ? t : kSecond); },
            false},
        // Pieces coming up to 200 ms late, now and then.
        ArrivalCase{"Jitter", 10 * kSecond,
                    [](std::int64_t t) { return Steady(t - (t / kSecond % 2) * 200'000); }, false},
        ArrivalCase{
            "HalfASecondDropped", 10 * kSecond,
            [](std::int64_t t) { return t < 2 * kSecond ? Steady(t) : Steady(t) - 500'000; }, true},
        ArrivalCase{
            "TooShortADropToTell", 10 * kSecond,
            [](std::int64_t t) { return t < 2 * kSecond ? Steady(t) : Steady(t) - 200'000; },
            false},
        // A sound card whose clock is 0.01 % slow, for an hour.
        ArrivalCase{"SlowClock", 3600 * kSecond,
                    [](std::int64_t t) { return Steady(t - t / 10'000); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace audio
