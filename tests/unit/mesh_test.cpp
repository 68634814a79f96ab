// Geometry builder: dedupe on exact bits, the capacity guard, the baked
// lighting arithmetic and the counts and winding of every primitive.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "mesh/mesh.hpp"

namespace {

V position_of(const Geometry& g, std::uint16_t index) {
    const auto& p = g.vertices[index].position;
    return {p[0], p[1], p[2]};
}

Hex colour_of(const Geometry& g, std::uint16_t index) {
    const auto& c = g.vertices[index].colour;
    return (Hex{c[0]} << 16) | (Hex{c[1]} << 8) | Hex{c[2]};
}

int triangle_count(const Geometry& g) { return static_cast<int>(g.indices.size() / 3); }

void expect_valid(const Geometry& g) {
    EXPECT_EQ(g.indices.size() % 3, 0u);
    for (auto index : g.indices) ASSERT_LT(index, g.vertices.size());
    for (const auto& v : g.vertices) EXPECT_EQ(v.colour[3], 255);
}

// Counts triangles whose normal points away from (positive) or toward (negative) the centre.
struct Facing {
    int outward = 0;
    int inward = 0;
};

Facing facing(const Geometry& g, V centre, std::size_t first_index = 0, std::size_t end_index = SIZE_MAX) {
    Facing f;
    end_index = std::min(end_index, g.indices.size());
    for (std::size_t i = first_index; i < end_index; i += 3) {
        V p0 = position_of(g, g.indices[i]), p1 = position_of(g, g.indices[i + 1]), p2 = position_of(g, g.indices[i + 2]);
        V n = cross(p1 - p0, p2 - p0);
        V centroid = (p0 + p1 + p2) * (1.0f / 3.0f);
        float side = dot(n, centroid - centre);
        if (side > 0) ++f.outward;
        if (side < 0) ++f.inward;
    }
    return f;
}

TEST(GeometryVertex, MergesOnlyBitIdenticalVertices) {
    Geometry g;
    auto first = g.vertex({1, 2, 3}, 0x102030);
    EXPECT_EQ(g.vertex({1, 2, 3}, 0x102030), first);
    EXPECT_NE(g.vertex({1, 2, 3}, 0x102031), first);
    EXPECT_NE(g.vertex({1, 2, 3}, 0x102030, 0x00010000), first);
    auto zero = g.vertex({0.0f, 0, 0}, 0xffffff);
    EXPECT_NE(g.vertex({-0.0f, 0, 0}, 0xffffff), zero);
    EXPECT_EQ(g.vertices.size(), 5u);
    EXPECT_TRUE(g.indices.empty());
}

TEST(GeometryVertex, StoresColourOpaqueAndTexcoordLowThenHigh) {
    Geometry g;
    auto index = g.vertex({0.5f, -1, 2}, 0xff123456, 0x0002ffff);
    const Vertex& v = g.vertices[index];
    EXPECT_EQ(position_of(g, index), (V{0.5f, -1, 2}));
    EXPECT_EQ(colour_of(g, index), 0x123456u);
    EXPECT_EQ(v.colour[3], 255);
    EXPECT_EQ(v.texcoord[0], 0xffff);
    EXPECT_EQ(v.texcoord[1], 2);
    // The high byte of a colour is not part of the vertex identity.
    EXPECT_EQ(g.vertex({0.5f, -1, 2}, 0x123456, 0x0002ffff), index);
}

TEST(GeometryVertexDeathTest, StopsPastSixteenBitCapacity) {
    Geometry g;
    std::uint16_t last = 0;
    for (int i = 0; i < 65536; ++i) last = g.vertex({static_cast<float>(i), 0, 0}, 0);
    EXPECT_EQ(last, 65535);
    EXPECT_EQ(g.vertex({0, 0, 0}, 0), 0); // an existing vertex is still found
    EXPECT_EXIT(g.vertex({-1, 0, 0}, 0), testing::ExitedWithCode(1), "^16-bit mesh capacity exceeded\n$");
}

struct ShadeCase {
    Hex colour;
    V n;
    Hex expected;
};

TEST(Shade, FollowsTheBakedLightArithmetic) {
    const float l = std::sqrt(0.46f * 0.46f + 0.78f * 0.78f + 0.42f * 0.42f);
    const V toward_light{-0.46f / l, 0.78f / l, 0.42f / l};
    const ShadeCase cases[] = {
        {0xffffff, {0, 1, 0}, 0xffffff},    // every channel clipped at 255
        {0x000000, {0, 1, 0}, 0x000005},    // no highlight, only the blue lift
        {0x000000, toward_light, 0x0e0e13}, // full highlight of about 14.4
        {0x808080, {0, 0, 0}, 0x616874},    // degenerate normal: ambient 0.84 only
        {0x808080, {0, -1, 0}, 0x555b67},   // facing down: darker, blue-shifted
        {0x204060, {1, 0, 0}, 0x183458},    // facing away from the light
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shade(c.colour, c.n), c.expected) << std::hex << c.colour << " n=(" << c.n.x << "," << c.n.y << ","
                                                    << c.n.z << ")";
    }
}

TEST(Primitives, TriangleAndPanelAreLitQuadIsFlat) {
    Geometry g;
    g.triangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0x808080); // normal +y
    g.panel({0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}, 0x808080);
    g.quad({0, 2, 0}, {0, 2, 1}, {1, 2, 1}, {1, 2, 0}, 0x808080);
    expect_valid(g);
    ASSERT_EQ(triangle_count(g), 5);
    const Hex lit = shade(0x808080, {0, 1, 0});
    EXPECT_EQ(colour_of(g, g.indices[0]), lit);
    EXPECT_EQ(colour_of(g, g.indices[3]), lit);
    EXPECT_EQ(colour_of(g, g.indices[9]), 0x808080u);
    // Quads emit (p0, p1, p2) and (p0, p2, p3).
    std::vector<std::uint16_t> quad(g.indices.begin() + 9, g.indices.end());
    EXPECT_EQ(quad, (std::vector<std::uint16_t>{7, 8, 9, 7, 9, 10}));
}

TEST(Primitives, FanOfTwoPointsAddsVerticesButNoTriangle) {
    Geometry g;
    const V two[] = {{0, 0, 0}, {1, 0, 0}};
    g.fan(two, 0x123456);
    EXPECT_EQ(g.vertices.size(), 2u);
    EXPECT_TRUE(g.indices.empty());

    const V five[] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 2}, {-1, 0, 1}};
    g.fan(five, 0x123456);
    expect_valid(g);
    // Points 0 and 1 already exist; the fan shares them.
    EXPECT_EQ(g.indices, (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
}

TEST(PrimitivesDeathTest, FanOfOnePointStops) {
    Geometry g;
    const V one[] = {{0, 0, 0}};
    EXPECT_EXIT(g.fan(one, 0x123456), testing::ExitedWithCode(1), "^fan needs at least two points\n$");
}

TEST(Primitives, BlockMergesOnlyTheEdgeOfTwoEquallyLitFaces) {
    Geometry g;
    const V centre{1, 2, 3};
    g.block(centre, {2, 1, 0.5f}, 0x44aa22);
    expect_valid(g);
    // The -z and +x faces both face away from the light and shade alike, so their shared edge merges.
    EXPECT_EQ(g.vertices.size(), 22u);
    EXPECT_EQ(triangle_count(g), 12);
    EXPECT_EQ(facing(g, centre).outward, 12);
    // The +y face comes last and is lit from straight above.
    EXPECT_EQ(colour_of(g, g.indices.back()), shade(0x44aa22, {0, 1, 0}));
    EXPECT_EQ(position_of(g, g.indices[0]), (V{0, 1.5f, 2.75f}));
}

TEST(Primitives, FlatBlockStillEmitsTwelveTrianglesWithZeroNormalFaces) {
    Geometry g;
    g.block({0, 0, 0}, {1, 0, 1}, 0x808080);
    expect_valid(g);
    EXPECT_EQ(triangle_count(g), 12);
    const Hex degenerate = shade(0x808080, {0, 0, 0});
    EXPECT_EQ(colour_of(g, g.indices[0]), degenerate);  // -z face has no area
    EXPECT_EQ(colour_of(g, g.indices[12]), degenerate); // -x face has no area
    EXPECT_EQ(colour_of(g, g.indices.back()), shade(0x808080, {0, 1, 0}));
}

struct TubeCase {
    float radius_a, radius_b;
    int triangles; // with 8 segments
};

TEST(Primitives, TubeCountsSidesAndCapsPerRadius) {
    const TubeCase cases[] = {
        {0.5f, 0.3f, 8 + 8 + 6 + 6}, // frustum: two side strips and two caps
        {0.5f, 0.0f, 8 + 6},         // cone: one cap at a
        {0.0f, 0.5f, 8 + 6},         // cone the other way: one cap at b
        {0.0f, -1.0f, 0},
    };
    for (const auto& c : cases) {
        Geometry g;
        g.tube({0, 0, 0}, {0, 2, 0}, 0xcc8844, 8, c.radius_a, c.radius_b);
        expect_valid(g);
        EXPECT_EQ(triangle_count(g), c.triangles) << c.radius_a << " " << c.radius_b;
    }
}

TEST(Primitives, TubeRadiusBelowZeroCollapsesIntoTheEndPoint) {
    Geometry g;
    const V a{1, 0, 0}, b{1, 2, 0};
    g.tube(a, b, 0xcc8844, 8, -0.5f, 0.5f);
    expect_valid(g);
    ASSERT_EQ(triangle_count(g), 8 + 6);
    // Every side triangle is (B_j, A_j', B_j'): its middle corner is the tip.
    for (std::size_t i = 0; i < 24; i += 3) EXPECT_EQ(position_of(g, g.indices[i + 1]), a) << i;
}

TEST(Primitives, TubeSidesFaceOutAndTheACapFacesIn) {
    Geometry g;
    const V a{1, 0, 0}, b{1, 0, 3}; // along +z, so the reference vector is +y
    g.tube(a, b, 0xcc8844, 12, 0.4f, 0.4f);
    expect_valid(g);
    ASSERT_EQ(triangle_count(g), 24 + 10 + 10);
    const V middle = (a + b) * 0.5f;
    EXPECT_EQ(facing(g, middle, 0, 72).outward, 24);
    // Both caps are wound in ring order, so both face +axis: the a cap inward, the b cap outward.
    auto a_cap = facing(g, middle, 72, 102), b_cap = facing(g, middle, 102);
    EXPECT_EQ(a_cap.inward, 10);
    EXPECT_EQ(b_cap.outward, 10);
    EXPECT_EQ(colour_of(g, g.indices[72]), shade(0xcc8844, {0, 0, -1}));
    EXPECT_EQ(colour_of(g, g.indices.back()), shade(0xcc8844, {0, 0, 1}));
}

struct GlobeCase {
    int segments, rings;
};

TEST(Primitives, GlobeCollapsesPolesAndFacesOut) {
    const GlobeCase cases[] = {{16, 9}, {8, 2}, {5, 3}};
    const V centre{0.5f, 1, -2}, radii{0.3f, 0.6f, 0.9f};
    for (const auto& c : cases) {
        Geometry g;
        g.globe(centre, radii, 0xebff19, c.segments, c.rings);
        expect_valid(g);
        EXPECT_EQ(g.vertices.size(), static_cast<std::size_t>(c.segments * (c.rings - 1) + 2));
        EXPECT_EQ(triangle_count(g), 2 * c.segments * (c.rings - 1));
        EXPECT_EQ(facing(g, centre).outward, triangle_count(g));
        for (const auto& v : g.vertices) {
            V p{(v.position[0] - centre.x) / radii.x, (v.position[1] - centre.y) / radii.y,
                (v.position[2] - centre.z) / radii.z};
            EXPECT_NEAR(dot(p, p), 1.0f, 1e-5f);
        }
    }
}

} // namespace
