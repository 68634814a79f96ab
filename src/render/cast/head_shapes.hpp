#pragma once
// The heads' geometry on the CPU: the textured shell with its side locks,
// spikes and RIN's brim, the tails, and the two sweeps they are made of.
// build_head uploads what these return; vertex colours multiply the atlas.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "mesh/mesh.hpp"
#include "render/cast/head_layout.hpp"

// The style of character k; k of 4 or more stops the program.
const HeadStyle& head_style(unsigned k);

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

// The head: 16 profile rows by 36 segments, the side locks and spikes, and for RIN the brim.
Geometry shell_geometry(unsigned k);
// RIN's ponytail and MIO's twin tails.
bool has_tail(unsigned k);
Geometry tail_geometry(unsigned k);
