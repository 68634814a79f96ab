// Proof that posing a character never allocates: this binary links the
// counting allocation functions and poses every character through swings,
// runs, cheers and slumps.
#include <gtest/gtest.h>

#include "support/counting_new.hpp"

#include "render/cast/pose.hpp"

namespace {

TEST(CastAlloc, PosingNeverAllocates) {
    float checksum = 0;
    const long before = allocation_count();
    for (unsigned id = 0; id < 4; ++id) {
        for (int frame = 0; frame < 600; ++frame) {
            const float t = static_cast<float>(frame) / 60.0f;
            Stance stance;
            stance.time = t;
            stance.run = frame % 3 == 0 ? 1.0f : 0.0f;
            stance.swing = static_cast<float>(frame % 60) / 60.0f;
            stance.hand = frame % 120 < 60 ? 1.0f : -1.0f;
            stance.cheer = frame > 400 ? static_cast<float>(frame - 400) / 200.0f : 0.0f;
            stance.slump = frame > 500 ? 1.0f : 0.0f;
            const Reach reach = V{0.8f * stance.hand, 1.1f, 0.4f};
            checksum += pose_player(id, {1, 0, 8}, stance, reach, 180).racket.translation.y;
        }
    }
    EXPECT_EQ(allocation_count() - before, 0);
    EXPECT_GT(checksum, 0.0f); // the poses were computed
    // The counter is live: an allocation in this binary is seen.
    ::operator delete(::operator new(4));
    EXPECT_EQ(allocation_count() - before, 1);
}

} // namespace
