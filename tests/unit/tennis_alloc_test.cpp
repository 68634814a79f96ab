// Proof that a simulation step never allocates: this binary replaces the
// global allocation functions with counting ones and plays whole matches.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "tennis/game.hpp"
#include "tennis/random.hpp"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(TennisAlloc, StepsNeverAllocate) {
    std::uint32_t seed = 113;
    long steps = 0;
    long before = allocations.load();
    for (unsigned match = 0; match < 30; ++match) {
        Game g(seed, {match % 4, (match + 1) % 4}, match % 3, 5);
        while (g.phase.kind != Phase::Won) {
            g.tick(STEP, g.autopilot());
            ++steps;
        }
        seed = next_seed(seed);
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(steps, 30 * 3000);
    // The counter is live: an allocation in this binary is seen.
    ::operator delete(::operator new(4));
    EXPECT_EQ(allocations.load() - before, 1);
}

} // namespace
