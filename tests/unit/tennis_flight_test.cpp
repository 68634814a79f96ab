// Ball flights: the random source, the net-height lift, per-kind timing and
// the bounce and slide after the landing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "tennis/flight.hpp"
#include "tennis/random.hpp"

namespace {

// Height of the flight where it crosses the net plane z = 0.
float net_height(const Flight& f) {
    float n = -f.from.z / (f.to.z - f.from.z);
    return ball_at(f, n * f.time).y;
}

TEST(TennisRandom, AdvancesThenYieldsTheTopBits) {
    EXPECT_EQ(next_seed(0), 1013904223u);
    EXPECT_EQ(next_seed(1), 1015568748u);
    std::uint32_t state = 0;
    float u = draw(state);
    EXPECT_EQ(state, 1013904223u);
    EXPECT_EQ(u, static_cast<float>(1013904223u >> 8) / 16777216.0f);
    // The state that advances to all ones gives the largest draw, still below 1.
    state = (0xFFFFFFFFu - 1013904223u) * 4276115653u; // 4276115653 = 1664525^-1 mod 2^32
    EXPECT_EQ(draw(state), 16777215.0f / 16777216.0f);
}

TEST(TennisFlight, LowStrikeIsLiftedToClearTheNetExactly) {
    // A quick drive from low and close to the net: its free parabola would clip the net.
    Flight f = build_flight({0.0f, 0.4f, 1.0f}, {0.0f, -7.5f}, 1.3f, Shot::Drive, {0.0f, -7.0f});
    EXPECT_GT(f.height, 23.0f * f.time * f.time / 8.0f);
    EXPECT_NEAR(net_height(f), NET_CLEAR, 1e-5f);
}

TEST(TennisFlight, HighFreeParabolaIsKept) {
    Flight f = build_flight({1.0f, 1.2f, 8.0f}, {-2.0f, -7.0f}, 1.0f, Shot::Drive, {0.0f, -7.0f});
    EXPECT_FLOAT_EQ(f.height, 23.0f * f.time * f.time / 8.0f);
    EXPECT_GT(net_height(f), NET_CLEAR);
}

TEST(TennisFlight, OnlyLobsFlyFasterThanTheMinimumTime) {
    struct Case { Shot kind; bool floor; };
    for (Case c : {Case{Shot::Drive, true}, Case{Shot::Serve, true}, Case{Shot::Super, true},
                   Case{Shot::Slice, true}, Case{Shot::Lob, false}}) {
        // Short and very fast: every kind but the lob is held at 0.43 s.
        Flight f = build_flight({0.0f, 1.0f, 1.0f}, {0.0f, -2.5f}, 6.0f, c.kind, {0.0f, -7.0f});
        EXPECT_EQ(f.time == 0.43f, c.floor) << static_cast<int>(c.kind);
        EXPECT_LE(f.time, 0.43f);
    }
}

TEST(TennisFlight, SliceBendsTowardsTheCentreLine) {
    Flight right = build_flight({0.0f, 1.0f, 7.0f}, {3.0f, -3.9f}, 1.0f, Shot::Slice, {0.0f, -7.0f});
    Flight left = build_flight({0.0f, 1.0f, 7.0f}, {-3.0f, -3.9f}, 1.0f, Shot::Slice, {0.0f, -7.0f});
    EXPECT_FLOAT_EQ(right.curve, -0.58f);
    EXPECT_FLOAT_EQ(left.curve, 0.58f);
    EXPECT_LT(ball_at(right, right.time / 2).x, 1.5f);
}

TEST(TennisFlight, PathStartsAtTheStrikeAndLandsAtRest) {
    V from{1.5f, 1.1f, 7.9f};
    Flight f = build_flight(from, {-2.0f, -6.0f}, 1.0f, Shot::Lob, {0.0f, -7.0f});
    EXPECT_EQ(ball_at(f, 0.0f), from);
    V land = ball_at(f, f.time);
    EXPECT_EQ(land, (V{-2.0f, BALL_REST, -6.0f}));
    EXPECT_NEAR(ball_at(f, f.time / 2).y, (1.1f + BALL_REST) / 2 + f.height, 1e-5f);
}

TEST(TennisFlight, BounceRisesWithTheKickThenSlides) {
    Flight f = build_flight({0.5f, 1.0f, 7.5f}, {1.0f, -6.5f}, 1.0f, Shot::Drive, {0.0f, -7.0f});
    float back = f.kick / 11.5f; // 0.52 s for a drive
    EXPECT_NEAR(back, 0.5217f, 1e-4f);
    V up = ball_at(f, f.time + back / 2);
    EXPECT_NEAR(up.y, BALL_REST + back / 2 * (f.kick - 11.5f * back / 2), 1e-5f);
    V down = ball_at(f, f.time + back + 0.01f);
    V later = ball_at(f, f.time + back + 0.5f);
    EXPECT_EQ(down.y, BALL_REST);
    EXPECT_EQ(later.y, BALL_REST);
    EXPECT_NEAR(later.z - down.z, f.skid.z * 0.49f, 1e-4f);
    // The ball keeps 76 % of its speed along z through a drive's bounce.
    EXPECT_NEAR(f.skid.z, (-6.5f - 7.5f) * 0.76f / f.time, 1e-4f);
}

TEST(TennisFlight, ReceiverInsideTheCourtTakesTheBallEarly) {
    // Receiver at depth 4 with the ball landing at depth 8: met in the air, 0.55 in front.
    Flight early = build_flight({0.0f, 1.0f, 7.0f}, {0.0f, -8.0f}, 1.0f, Shot::Drive, {0.0f, -4.0f});
    EXPECT_LT(early.reach, early.time);
    EXPECT_NEAR(ball_at(early, early.reach).z, -3.45f, 1e-4f);
    // A deep receiver waits for the bounce, by at most 0.135 s.
    Flight late = build_flight({0.0f, 1.0f, 7.0f}, {3.0f, -6.0f}, 1.0f, Shot::Drive, {0.0f, -7.5f});
    EXPECT_GT(late.reach, late.time);
    EXPECT_LE(late.reach, late.time + 0.135f);
    V c = ball_at(late, late.reach);
    EXPECT_FLOAT_EQ(late.spot.x, c.x - 0.76f);
    EXPECT_FLOAT_EQ(late.spot.z, c.z - 0.45f);
    // A ball passing the receiver below 0.45 or above 2.2 is also taken after the bounce.
    for (Flight pass : {build_flight({0.0f, 1.0f, 7.0f}, {0.0f, -7.32f}, 3.0f, Shot::Drive, {0.0f, -6.7f}),
                        build_flight({0.0f, 1.0f, 7.0f}, {0.0f, -8.3f}, 1.0f, Shot::Lob, {0.0f, -6.5f})}) {
        EXPECT_GT(pass.reach, pass.time) << static_cast<int>(pass.kind);
    }
}

} // namespace
