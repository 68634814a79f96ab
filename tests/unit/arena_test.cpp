// The arena's CPU side: shore arithmetic, the seeded stands, per-frame
// placement of the three meshes, determinism and the triangle budget.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "render/arena/arena.hpp"
#include "render/arena/parts.hpp"

namespace {

void expect_near(V actual, V expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The four calls walk round one quad: row 0 from step -11 to -10, then row 1 back to -11. Both
// rows lie at y -0.91; the wobble shows in x and z.
TEST(ArenaShore, FirstQuadOfTheDeepestBandHasItsWobbledCorners) {
    expect_near(shore_point(0, -11), {-77.987f, -0.91f, -39.587f}, 0.0015f);
    expect_near(shore_point(0, -10), {-63.677f, -0.91f, -39.927f}, 0.0015f);
    expect_near(shore_point(1, -10), {-64.799f, -0.91f, -31.986f}, 0.0015f);
    expect_near(shore_point(1, -11), {-77.259f, -0.91f, -31.312f}, 0.0015f);
}

// Walks the 23 points of row 8. The height is compared exactly, so a wobble in y would fail here,
// while z only has to stay beyond 44.
TEST(ArenaShore, DrySandReachesUnderTheWholeStadium) {
    for (int s = -11; s <= 11; ++s) {
        EXPECT_GT(shore_point(8, s).z, 44.0f);
        EXPECT_EQ(shore_point(8, s).y, -0.32f);
    }
    EXPECT_LT(shore_point(8, -11).x, -76.0f);
    EXPECT_GT(shore_point(8, 11).x, 76.0f);
}

// count, a, b and tier are the arguments of stand_seats; k picks the seat to look at, and seed and
// position are what it must hold.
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

// Covers twelve rows: two sides, two stands, three tiers. z must grow strictly, so no two
// spectators of a row share a place, and 1.1 per seat gives the far edge: -11.6 + 9.9 = -1.7 for
// nine seats, 1.85 + 6.6 = 8.45 for six.
TEST(ArenaStands, SpectatorsSitInOrderInsideTheirStands) {
    struct Stand {
        int count;
        float b;
    };
    for (float a : {-1.0f, 1.0f}) {
        for (Stand s : {Stand{9, -11.6f}, Stand{6, 1.85f}}) {
            for (int tier = 0; tier < 3; ++tier) {
                float previous = s.b;
                for (const Seat& seat : stand_seats(s.count, a, s.b, tier)) {
                    EXPECT_GT(seat.position.z, previous);
                    EXPECT_LT(seat.position.z, s.b + 1.1f * static_cast<float>(s.count));
                    EXPECT_EQ(seat.position.x > 0, a > 0);
                    previous = seat.position.z;
                }
            }
        }
    }
}

TEST(ArenaGeometry, BuildsBitIdenticallyEveryTime) {
    ArenaGeometry first = build_arena_geometry(), second = build_arena_geometry();
    for (auto [a, b] : {std::pair{&first.static_mesh, &second.static_mesh}, std::pair{&first.crowd, &second.crowd},
                        std::pair{&first.boat, &second.boat}}) {
        // Sizes come first because memcmp reads the first mesh's length from both buffers.
        // Comparing bytes is stricter than comparing floats: 0.0 against -0.0 counts as a
        // difference.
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
        // An empty mesh would slip under the budget unnoticed.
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
        // fabs folds the four corners into one test. Positions are compared exactly, and a second
        // quad of this blue laid over the first would double the count.
        if (blue && std::fabs(v.position[0]) == 5.0f && std::fabs(v.position[2]) == 4.85f && v.position[1] == 0.0f) ++corners;
    }
    EXPECT_EQ(corners, 4);
}

bool flat(const Vertex& v, Hex colour) {
    return v.colour[0] == (colour >> 16 & 0xff) && v.colour[1] == (colour >> 8 & 0xff) && v.colour[2] == (colour & 0xff);
}

// Distinct heights, highest first, of the flat vertices of one colour near the vertical line (x, z).
std::vector<float> heights_at(const Geometry& g, Hex colour, float x, float z) {
    std::vector<float> ys;
    for (const Vertex& v : g.vertices) {
        // The z window is half the 0.006 between the strands and the band, so a query at z 0
        // cannot pick up vertices hanging at 0.006.
        if (flat(v, colour) && std::fabs(v.position[0] - x) < 0.005f && std::fabs(v.position[2] - z) < 0.003f) {
            ys.push_back(v.position[1]);
        }
    }
    std::sort(ys.begin(), ys.end(), std::greater<>());
    // unique drops only equal neighbours, hence the sort before it. Rank 0 is then the highest
    // height and back() the lowest.
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    return ys;
}

TEST(ArenaNet, StrandsBandAndTapeSagToTheirHeights) {
    constexpr Hex MESH = 0x146298, BAND = 0x123663, TAPE = 0xfffff6;
    constexpr float BAND_Z = 0.006f; // the band and tape hang just in front of the strands
    struct Case {
        const char* what;
        Hex colour;
        float x, z;
        int rank; // 0 the highest height there, 1 the next, -1 the lowest
        float y;
    };
    const Case cases[] = {
        {"top strand's upper edge at the post", MESH, 5.84f, 0, 0, 0.875f},
        {"top strand's lower edge inside the end section", MESH, 4.38f, 0, 1, 0.788f},
        {"vertical strand beside the post", MESH, 5.662f, 0, 0, 1.027f},
        {"end band bottom", BAND, -4.38f, BAND_Z, -1, 0.929f},
        {"end band top", BAND, -5.84f, BAND_Z, 0, 1.029f},
        {"end tape bottom", TAPE, 4.38f, BAND_Z, -1, 0.968f},
        {"end tape top", TAPE, 5.84f, BAND_Z, 0, 1.14f},
        {"middle band bottom", BAND, 0, BAND_Z, -1, 0.85f},
        {"middle band top", BAND, 1.46f, BAND_Z, 0, 0.898f},
        {"middle tape bottom", TAPE, 0, BAND_Z, -1, 0.889f},
        {"middle tape top", TAPE, -1.46f, BAND_Z, 0, 1.009f},
    };
    Geometry g;
    add_net(g);
    for (const Case& c : cases) {
        std::vector<float> ys = heights_at(g, c.colour, c.x, c.z);
        // Guards both reads below: rank 1 needs two heights, and rank -1 needs one for back().
        ASSERT_GT(ys.size(), static_cast<std::size_t>(c.rank < 0 ? 0 : c.rank)) << c.what;
        EXPECT_NEAR(c.rank < 0 ? ys.back() : ys[c.rank], c.y, 0.0006f) << c.what;
    }
}

TEST(ArenaNet, NinetySixStrandsAndNoneAtTheCentre) {
    Geometry g;
    add_net(g);
    int corners = 0;
    for (const Vertex& v : g.vertices) {
        if (!flat(v, 0x146298)) continue;
        ++corners;
        EXPECT_FALSE(v.position[0] != 0 && std::fabs(v.position[0]) < 0.15f) << v.position[0];
    }
    // Horizontal strands share corners across section ends; vertical ones have four each.
    EXPECT_EQ(corners, 9 * 5 * 2 + 56 * 4);
}

TEST(ArenaCourt, EmblemRaysReachOutButStayOnThePlayersHalf) {
    Geometry g;
    add_court(g);
    float reach = 0, nearest = 10;
    for (const Vertex& v : g.vertices) {
        if (!flat(v, 0x21b4ea)) continue;
        // Distance from the emblem's centre at x 0, z 1.49. A full ray of 1.6 pointing at the net
        // would end at z -0.11, so the last check shows that such rays are cut short. If no vertex
        // had this colour, reach would stay 0 and fail.
        reach = std::fmax(reach, std::hypot(v.position[0], v.position[2] - 1.49f));
        nearest = std::fmin(nearest, v.position[2]);
    }
    EXPECT_NEAR(reach, 1.6f, 1e-4f);
    EXPECT_GE(nearest, 0.0499f); // clear of the net line and its shadow up to z 0.04
}

TEST(ArenaStands, NinetySpectatorsSplitBetweenTheStillAndBobbingMeshes) {
    int wavers = 0;
    for (float a : {-1.0f, 1.0f}) {
        for (auto [count, b] : {std::pair{9, -11.6f}, std::pair{6, 1.85f}}) {
            for (int tier = 0; tier < 3; ++tier) {
                // A seed that leaves 1 when divided by 4 puts the spectator in the bobbing mesh:
                // 6553 does, 1872 leaves 0 and stays still.
                for (const Seat& seat : stand_seats(count, a, b, tier)) wavers += seat.seed % 4 == 1;
            }
        }
    }
    EXPECT_EQ(wavers, 27);
    // Every spectator has two flat navy eyes of four corners; nothing else in the stands is flat navy.
    Geometry still, crowd;
    add_stands(still, crowd);
    auto eyes = [](const Geometry& g) {
        int n = 0;
        for (const Vertex& v : g.vertices) n += flat(v, 0x123663);
        return n;
    };
    EXPECT_EQ(eyes(crowd), 8 * 27);
    EXPECT_EQ(eyes(still), 8 * (90 - 27));
}

constexpr float QUARTER_BOB = 1.5707964f / 5.2f; // a quarter period of the crowd's bob

struct PlacementCase {
    bool reversed;
    V offset;
    float t;
    Placement still, crowd;
    bool boat;
};

// The still mesh takes the offset whole, but the crowd drops its y: with offset (1, 2, -3) at time
// 0 the crowd stands at y 0. Its height is the bob alone, 0.045 at the quarter period. Reversing
// turns both meshes by 180 degrees without turning the offset, and leaves the boat out.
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

    // About 0.924 s. The boat has then risen by 0.065 and rolled by 2 degrees, while the slower
    // drift has moved it only 1.2 * sin(0.148), about 0.177, along x. Its heading of -14 stays.
    float t = 1.5707964f / 1.7f; // the swell at its crest
    ArenaPlacements crest = place_arena(false, {}, t);
    ASSERT_TRUE(crest.boat);
    expect_near(crest.boat->translation, {2.36f + 1.2f * std::sin(0.16f * t), -0.705f, -76.5f}, 1e-5f);
    expect_near(crest.boat->rotation, {0, -14, 2}, 1e-5f);
}

} // namespace
