#pragma once
// CPU-side mesh builder: every 3D object is generated in code into a Geometry,
// an indexed list of coloured vertices with lighting baked in by `shade`.
// Built by the scene, arena, cast and heads at start-up, then handed to upload.

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "core/values.hpp"

// One interleaved vertex exactly as the GPU reads it (20 bytes, no padding).
struct Vertex {
    float position[3];
    std::uint8_t colour[4];    // r, g, b, a; a is always 255
    std::uint16_t texcoord[2]; // u, v, normalised by the GPU
};
static_assert(sizeof(Vertex) == 20);
static_assert(offsetof(Vertex, position) == 0);
static_assert(offsetof(Vertex, colour) == 12);
static_assert(offsetof(Vertex, texcoord) == 16);

// Exact bit pattern of a vertex: positions, 24-bit colour, packed texcoord.
struct VertexKey {
    std::uint32_t x, y, z, colour, texcoord;
    friend bool operator==(const VertexKey&, const VertexKey&) = default;
};

struct VertexKeyHash {
    std::size_t operator()(const VertexKey& k) const noexcept;
};

// The baked lighting: base colour lit from the fixed sun direction for unit normal n.
Hex shade(Hex colour, V n);

// A mesh under construction; consumed by upload.
struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices; // every three form one triangle
    std::unordered_map<VertexKey, std::uint16_t, VertexKeyHash> lookup;

    // Index of the identical vertex already stored, or of a newly appended one.
    // texcoord holds u in the low and v in the high 16 bits.
    std::uint16_t vertex(V position, Hex colour, std::uint32_t texcoord = 0);

    // Two triangles, i0 i1 i2 and i0 i2 i3, over vertices already stored.
    void join(std::uint16_t i0, std::uint16_t i1, std::uint16_t i2, std::uint16_t i3);

    void triangle(V p0, V p1, V p2, Hex colour);       // lit
    void panel(V p0, V p1, V p2, V p3, Hex colour);    // lit; normal from p0, p1, p2
    void quad(V p0, V p1, V p2, V p3, Hex colour);     // flat
    void fan(std::span<const V> points, Hex colour);   // flat convex polygon
    void block(V centre, V size, Hex colour);          // lit axis-aligned box
    // Lit, wound so that the normal points along `outward`, for faces whose
    // corners are easier to list in reading order.
    void facing_panel(V p0, V p1, V p2, V p3, Hex colour, V outward);
    void facing_triangle(V p0, V p1, V p2, Hex colour, V outward);
    void tube(V a, V b, Hex colour, int segments, float radius_a, float radius_b);
    void globe(V centre, V radii, Hex colour, int segments, int rings);

private:
    void emit(std::uint16_t i0, std::uint16_t i1, std::uint16_t i2);
};
