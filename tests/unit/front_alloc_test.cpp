// Proof that a match's frames allocate nothing while it is recorded, nor a
// replay's frames while it plays back: this binary links the counting
// allocation functions. Only starting and ending a match or a playback may.
#include <gtest/gtest.h>

#include "support/counting_new.hpp"

#include "front/tour.hpp"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Allocations made by the frames that stay on `screen`, and how many such frames ran.
struct Count {
    long allocations = 0;
    long frames = 0;
};

Count frames_on(Tour& tour, Screen screen) {
    Count count;
    const Pad idle;
    while (tour.screen == screen && count.frames < 40000) {
        const long before = allocation_count();
        tour.update(FRAME, idle);
        tour.outbox.clear();
        if (tour.screen == screen) {
            count.allocations += allocation_count() - before;
            count.frames += 1;
        }
    }
    return count;
}

TEST(FrontAlloc, RecordedMatchFramesAndPlaybackFramesNeverAllocate) {
    Tour tour(Record{}, 113);
    tour.autopilot = true;
    tour.start();
    const Count match = frames_on(tour, Screen::Match);
    ASSERT_EQ(tour.screen, Screen::Result);
    ASSERT_TRUE(tour.finished);
    EXPECT_EQ(match.allocations, 0);
    EXPECT_GT(match.frames, 1000);

    tour.watch(tour.finished, false);
    const Count playback = frames_on(tour, Screen::Watch);
    EXPECT_EQ(playback.allocations, 0);
    EXPECT_GT(playback.frames, 1000);

    // The counter is live: an allocation in this binary is seen.
    const long before = allocation_count();
    ::operator delete(::operator new(4));
    EXPECT_EQ(allocation_count() - before, 1);
}

} // namespace
