#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/workspace.h"
#include "wave_pool.h"

// One sequence of a model-based stress run: from its seed, a user clicks,
// drags, types, opens and saves at random while the devices complete blocks
// and the timer ticks, in an order that could happen; after every step the
// workspace's invariants are checked.
class RandomUser {
  public:
    RandomUser(std::uint64_t seed, const WavePool& pool);

    // Runs the given number of steps and then closes the window; returns what
    // went wrong at the first step that broke an invariant, with the steps
    // that led there, or nothing when the sequence ran clean.
    std::optional<std::string> Run(int steps);

  private:
    struct Action {
        const char* name;
        int weight;
        std::function<std::string()> perform;
    };

    void AddUserActions();
    void AddFileActions();
    void AddWorldActions();
    std::string PerformRandomAction();
    // Inside a modal box: now and then a completion or a tick gets through.
    void RunMessageLoopOnce();
    std::optional<std::string> Failure(const std::string& step,
                                       const std::vector<std::string>& broken) const;

    int Uniform(int low, int high);
    bool Chance(double probability);
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Uniform(0, static_cast<int>(items.size()) - 1))];
    }

    std::uint64_t seed_;
    // STRESS_TRACE set: every step is printed with the state it left.
    bool trace_;
    std::mt19937_64 random_;
    const WavePool& pool_;
    testsupport::Workspace workspace_{testsupport::Waits::PassTheClock};
    workspace::TFormMain& form_ = workspace_.form;
    std::vector<Action> actions_;
    std::discrete_distribution<std::size_t> choose_;
    std::deque<std::string> recentSteps_;
};
