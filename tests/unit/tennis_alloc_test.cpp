// Proof that a simulation step never allocates: this binary links the
// counting allocation functions and plays whole matches.
#include <gtest/gtest.h>

#include "support/counting_new.hpp"

#include <cstdint>

#include "tennis/game.hpp"
#include "tennis/random.hpp"

namespace {

TEST(TennisAlloc, StepsNeverAllocate) {
    std::uint32_t seed = 113;
    long steps = 0;
    long before = allocation_count();
    for (unsigned match = 0; match < 30; ++match) {
        Game g(seed, {match % 4, (match + 1) % 4}, match % 3, 5);
        while (g.phase.kind != Phase::Won) {
            g.tick(STEP, g.autopilot());
            ++steps;
        }
        seed = next_seed(seed);
    }
    EXPECT_EQ(allocation_count() - before, 0);
    EXPECT_GT(steps, 30 * 3000);
    // The counter is live: an allocation in this binary is seen.
    ::operator delete(::operator new(4));
    EXPECT_EQ(allocation_count() - before, 1);
}

} // namespace
