// Running and dashing: acceleration limit, dash start and cooldown, and the
// running-area limits.
#include <gtest/gtest.h>

#include <cmath>

#include "tennis/player.hpp"

namespace {

constexpr float DT = 1.0f / 120.0f;

// Sets only position and running speed; everything else keeps the Player defaults, so the tests
// start at rest and able to dash.
Player rin_at(float x, float z) {
    Player p;
    p.x = x;
    p.z = z;
    p.speed = CHARACTERS[0].speed;
    return p;
}

TEST(TennisMove, RunningAcceleratesAtMost87PerSecondSquared) {
    // Starting near the left limit leaves room: the 41 steps below cover under 2.9 at 8.4 per
    // second, so the limit at x = 5 cannot zero the speed.
    Player p = rin_at(-4.9f, 5.0f);
    EXPECT_FALSE(move(p, 0, {1.0f, 0.0f}, false, DT));
    EXPECT_NEAR(p.vx, 87.0f * DT, 1e-5f);
    // One step adds at most 87 / 120 = 0.725, so 8.4 is reached in 12 steps and 20 more are ample.
    for (int i = 0; i < 20; ++i) move(p, 0, {1.0f, 0.0f}, false, DT);
    EXPECT_FLOAT_EQ(p.vx, 8.4f);
    // A stick pushed halfway runs at half speed.
    for (int i = 0; i < 20; ++i) move(p, 0, {0.5f, 0.0f}, false, DT);
    EXPECT_FLOAT_EQ(p.vx, 4.2f);
}

TEST(TennisMove, DashRunsAtSixteenThenCoolsDown) {
    Player p = rin_at(0.0f, 5.0f);
    // The stick is pushed only 0.3, yet the dash runs at the full 16: its length does not scale
    // the dash speed.
    EXPECT_TRUE(move(p, 0, {0.0f, -0.3f}, true, DT));
    EXPECT_FLOAT_EQ(p.vz, -16.0f);
    EXPECT_FLOAT_EQ(p.burst, 0.13f);
    // The dash cannot be steered while the burst lasts.
    move(p, 0, {1.0f, 0.0f}, false, DT);
    EXPECT_FLOAT_EQ(p.vz, -16.0f);
    EXPECT_EQ(p.vx, 0.0f);
    // A second press within 1.25 s does not start another dash.
    int started = 0;
    // With the two calls above this makes 150 steps of 1/120 s, exactly 1.25 s, during which no
    // new dash may start.
    for (int i = 0; i < 148; ++i) started += move(p, 0, {1.0f, 0.0f}, true, DT);
    EXPECT_EQ(started, 0);
    // Counts the calls made before the second dash starts, the first dash's own call included.
    int steps = 148 + 2;
    while (!move(p, 0, {1.0f, 0.0f}, true, DT)) ++steps;
    EXPECT_NEAR(steps * DT, 1.25f, 2 * DT);
}

TEST(TennisMove, CentredStickCannotStartADash) {
    Player p = rin_at(0.0f, 5.0f);
    EXPECT_FALSE(move(p, 0, {0.03f, 0.04f}, true, DT)); // length 0.05
    EXPECT_EQ(p.burst, 0.0f);
    // Length 0.057 is just enough. It starts right after the refused press, which shows that a
    // refusal does not begin the cooldown.
    EXPECT_TRUE(move(p, 0, {0.04f, 0.04f}, true, DT));
}

TEST(TennisMove, LimitsStopTheClampedAxisOnly) {
    // The want value of an axis that does not stop is a filler and is not compared.
    struct Case { unsigned side; float x, z; Flat push; float want_x, want_z; bool x_stops, z_stops; };
    for (Case c : {Case{0, 4.99f, 5.0f, {1.0f, 1.0f}, 5.0f, 0.0f, true, false},
                   Case{0, 0.0f, 1.06f, {0.3f, -1.0f}, 0.0f, 1.05f, false, true},
                   Case{1, -4.99f, -5.0f, {-1.0f, -1.0f}, -5.0f, 0.0f, true, false},
                   Case{1, 0.0f, -8.94f, {0.3f, -1.0f}, 0.0f, -8.95f, false, true}}) {
        Player p = rin_at(c.x, c.z);
        // About 8 per second moves the player some 0.06 in a step, enough to cross a limit 0.01
        // away: 4.99 would become 5.05 and is clamped to 5.
        p.vx = c.push.x * 8.0f;
        p.vz = c.push.z * 8.0f;
        move(p, c.side, c.push, false, DT);
        if (c.x_stops) {
            EXPECT_EQ(p.x, c.want_x);
        }
        if (c.z_stops) {
            EXPECT_EQ(p.z, c.want_z);
        }
        // Checked in both directions: the clamped axis loses its speed entirely, while the free
        // axis must keep some, so a player slides along the limit.
        EXPECT_EQ(p.vx == 0.0f, c.x_stops) << c.side << " " << c.x;
        EXPECT_EQ(p.vz == 0.0f, c.z_stops) << c.side << " " << c.z;
    }
}

} // namespace
