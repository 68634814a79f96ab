// Proof that recording costs no allocation per step: this binary links the
// counting allocation functions and records whole matches.
#include <gtest/gtest.h>

#include "support/counting_new.hpp"

#include "replay/recorder.hpp"
#include "tennis/random.hpp"

namespace {

TEST(ReplayAlloc, RecordingStepsNeverAllocate) {
    std::uint32_t seed = 113;
    long steps = 0;
    long allocations = 0;
    for (std::uint8_t match = 0; match < 8; ++match) {
        Settings settings;
        settings.seed = seed;
        settings.sides = {static_cast<std::uint8_t>(match % 4), static_cast<std::uint8_t>((match + 1) % 4)};
        settings.level = match % 3;
        settings.goal = 5;
        Recorder recorder(settings);
        Game game = new_game(settings);
        const long before = allocation_count();
        while (game.phase.kind != Phase::Won) {
            game.tick(STEP, game.autopilot());
            recorder.step(game);
            ++steps;
        }
        allocations += allocation_count() - before;
        seed = next_seed(seed);
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(steps, 8 * 3000);
    // The counter is live: an allocation in this binary is seen.
    const long before = allocation_count();
    ::operator delete(::operator new(4));
    EXPECT_EQ(allocation_count() - before, 1);
}

} // namespace
