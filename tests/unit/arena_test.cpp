// The arena's CPU side: shore arithmetic, the seeded stands, per-frame
// placement of the three meshes, determinism and the triangle budget.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "arena.hpp"
#include "arena_parts.hpp"

namespace {

void expect_near(V actual, V expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(ArenaShore, FirstQuadOfTheDeepestBandHasItsWobbledCorners) {
    expect_near(shore_point(0, -11), {-77.987f, -0.91f, -39.587f}, 0.0015f);
    expect_near(shore_point(0, -10), {-63.677f, -0.91f, -39.927f}, 0.0015f);
    expect_near(shore_point(1, -10), {-64.799f, -0.91f, -31.986f}, 0.0015f);
    expect_near(shore_point(1, -11), {-77.259f, -0.91f, -31.312f}, 0.0015f);
}

TEST(ArenaShore, DrySandReachesUnderTheWholeStadium) {
    for (int s = -11; s <= 11; ++s) {
        EXPECT_GT(shore_point(8, s).z, 44.0f);
        EXPECT_EQ(shore_point(8, s).y, -0.32f);
    }
    EXPECT_LT(shore_point(8, -11).x, -76.0f);
    EXPECT_GT(shore_point(8, 11).x, 76.0f);
}

struct SeatCase {
    int count;
    float a, b;
    int tier, k, seed;
    V position;
};

TEST(ArenaStands, SeatSeedsAndPlacesFollowTheSeedFormula) {
    const SeatCase cases[] = {
        {9, -1, -11.6f, 0, 0, 1872, {-9.03f, 0.68f, -11.171f}},
        {6, 1, 1.85f, 2, 5, 6553, {11.13f, 1.86f, 7.8296f}},
    };
    for (const SeatCase& c : cases) {
        std::vector<Seat> seats = stand_seats(c.count, c.a, c.b, c.tier);
        ASSERT_EQ(seats.size(), static_cast<std::size_t>(c.count));
        EXPECT_EQ(seats[c.k].seed, c.seed);
        expect_near(seats[c.k].position, c.position, 0.0005f);
    }
}

TEST(ArenaStands, NinetySpectatorsSitInOrderInsideTheirStands) {
    struct Stand {
        int count;
        float b;
    };
    int total = 0;
    for (float a : {-1.0f, 1.0f}) {
        for (Stand s : {Stand{9, -11.6f}, Stand{6, 1.85f}}) {
            for (int tier = 0; tier < 3; ++tier) {
                float previous = s.b;
                for (const Seat& seat : stand_seats(s.count, a, s.b, tier)) {
                    EXPECT_GT(seat.position.z, previous);
                    EXPECT_LT(seat.position.z, s.b + 1.1f * static_cast<float>(s.count));
                    EXPECT_EQ(seat.position.x > 0, a > 0);
                    previous = seat.position.z;
                    ++total;
                }
            }
        }
    }
    EXPECT_EQ(total, 90);
}

TEST(ArenaGeometry, BuildsBitIdenticallyEveryTime) {
    ArenaGeometry first = build_arena_geometry(), second = build_arena_geometry();
    for (auto [a, b] : {std::pair{&first.static_mesh, &second.static_mesh}, std::pair{&first.crowd, &second.crowd},
                        std::pair{&first.boat, &second.boat}}) {
        ASSERT_EQ(a->vertices.size(), b->vertices.size());
        EXPECT_EQ(std::memcmp(a->vertices.data(), b->vertices.data(), a->vertices.size() * sizeof(Vertex)), 0);
        EXPECT_EQ(a->indices, b->indices);
    }
}

// Two characters, the ball, shadows and rings need the rest of the frame's 22,000 triangles.
TEST(ArenaGeometry, StaysWithinItsShareOfTheFrameBudget) {
    ArenaGeometry g = build_arena_geometry();
    std::size_t triangles = 0;
    for (const Geometry* m : {&g.static_mesh, &g.crowd, &g.boat}) {
        EXPECT_FALSE(m->indices.empty());
        EXPECT_EQ(m->indices.size() % 3, 0u);
        triangles += m->indices.size() / 3;
    }
    EXPECT_LE(triangles, 12000u);
}

TEST(ArenaGeometry, MiddleCourtIsPaintedInItsFlatBlue) {
    ArenaGeometry g = build_arena_geometry();
    int corners = 0;
    for (const Vertex& v : g.static_mesh.vertices) {
        bool blue = v.colour[0] == 0x0c && v.colour[1] == 0x9b && v.colour[2] == 0xe2;
        if (blue && std::fabs(v.position[0]) == 5.0f && std::fabs(v.position[2]) == 4.85f && v.position[1] == 0.0f) ++corners;
    }
    EXPECT_EQ(corners, 4);
}

constexpr float QUARTER_BOB = 1.5707964f / 5.2f; // a quarter period of the crowd's bob

struct PlacementCase {
    bool reversed;
    V offset;
    float t;
    Placement still, crowd;
    bool boat;
};

TEST(ArenaPlacement, TurnsMovesAndBobsEachMesh) {
    const PlacementCase cases[] = {
        {false, {}, 0, {{}, {}}, {{0, 0, 0}, {}}, true},
        {false, {}, QUARTER_BOB, {{}, {}}, {{0, 0.045f, 0}, {}}, true},
        {true, {1, 2, -3}, 0, {{1, 2, -3}, {0, 180, 0}}, {{1, 0, -3}, {0, 180, 0}}, false},
        {true, {0, 0, -1.5f}, QUARTER_BOB, {{0, 0, -1.5f}, {0, 180, 0}}, {{0, 0.045f, -1.5f}, {0, 180, 0}}, false},
    };
    for (const PlacementCase& c : cases) {
        ArenaPlacements p = place_arena(c.reversed, c.offset, c.t);
        EXPECT_EQ(p.static_mesh.translation, c.still.translation);
        EXPECT_EQ(p.static_mesh.rotation, c.still.rotation);
        expect_near(p.crowd.translation, c.crowd.translation, 1e-6f);
        EXPECT_EQ(p.crowd.rotation, c.crowd.rotation);
        EXPECT_EQ(p.boat.has_value(), c.boat);
    }
}

TEST(ArenaPlacement, BoatDriftsBobsAndRollsFarOut) {
    ArenaPlacements at_rest = place_arena(false, {}, 0);
    ASSERT_TRUE(at_rest.boat);
    EXPECT_EQ(at_rest.boat->translation, (V{2.36f, -0.77f, -76.5f}));
    EXPECT_EQ(at_rest.boat->rotation, (V{0, -14, 0}));

    float t = 1.5707964f / 1.7f; // the swell at its crest
    ArenaPlacements crest = place_arena(false, {}, t);
    ASSERT_TRUE(crest.boat);
    expect_near(crest.boat->translation, {2.36f + 1.2f * std::sin(0.16f * t), -0.705f, -76.5f}, 1e-5f);
    expect_near(crest.boat->rotation, {0, -14, 2}, 1e-5f);
}

} // namespace
