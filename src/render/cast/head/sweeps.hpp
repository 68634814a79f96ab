#pragma once
// The two textured sweeps the heads' side pieces and tails are made of, and
// how an atlas position becomes a vertex texture coordinate. The shell and
// tail builders use them; vertex colours multiply the atlas.

#include <cstdint>
#include <span>
#include <vector>

#include "mesh/mesh.hpp"

// An atlas position packed as a vertex texture coordinate (u low, v high).
std::uint32_t atlas_texcoord(float u, float v);

// An elliptical ring (centre, radii across x and z) sampling atlas row v from u - du to u + du.
struct LatheRow {
    float cx, y, cz, rx, rz, u, v, du;
};
// Rings swept round in `segments` quads; the back half is shaded a little darker.
void lathe(Geometry& g, std::span<const LatheRow> rows, int segments);

// A point of a strand's path with its radius and atlas row.
struct StrandPoint {
    float x, y, z, r, u, v, du;
};
// One pass of corner cutting: n points become 2n, the ends kept.
std::vector<StrandPoint> cut_corners(std::span<const StrandPoint> points);
// A ten-sided tube, flattened across z, swept along the smoothed path.
void strand(Geometry& g, std::span<const StrandPoint> points);
