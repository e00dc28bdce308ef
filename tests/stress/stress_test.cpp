// Random use of the whole window on the simulated devices.
//
//   STRESS_SEED=n       replays the one sequence of that seed
//   STRESS_SEQUENCES=n  runs n sequences (default kDefaultSequences)
//   STRESS_FIRST_SEED=n the seed of the first of them (default 1)
//   STRESS_STEPS=n      steps per sequence (default kDefaultSteps)

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "random_user.h"
#include "wave_pool.h"

namespace {

constexpr std::uint64_t kDefaultSequences = 750;
constexpr std::uint64_t kDefaultSteps = 250;

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::stoull(text) : fallback;
}

TEST(StressTest, RandomUseKeepsEveryInvariant) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quenmora-stress-" + std::to_string(::getpid()));
    const bool replay = std::getenv("STRESS_SEED") != nullptr;
    const std::uint64_t first =
        replay ? FromEnvironment("STRESS_SEED", 1) : FromEnvironment("STRESS_FIRST_SEED", 1);
    const std::uint64_t sequences =
        replay ? 1 : FromEnvironment("STRESS_SEQUENCES", kDefaultSequences);
    const int steps = static_cast<int>(FromEnvironment("STRESS_STEPS", kDefaultSteps));

    std::uint64_t clean = 0;
    for (std::uint64_t seed = first; seed < first + sequences; ++seed) {
        // Saving overwrites pool files, so every sequence starts from a fresh pool.
        const WavePool pool(folder);
        RandomUser user(seed, pool);
        if (const auto failure = user.Run(steps)) {
            ADD_FAILURE() << *failure;
            break;
        }
        ++clean;
    }
    std::cout << clean << " of " << sequences << " sequences of " << steps
              << " steps ran clean, seeds " << first << " to " << first + sequences - 1 << "\n";
}

}  // namespace
