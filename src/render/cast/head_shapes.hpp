#pragma once
// The heads' geometry on the CPU: the textured shell with its side locks,
// spikes and RIN's brim, the tails, and the two sweeps they are made of.
// build_head uploads what these return; vertex colours multiply the atlas.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "mesh/mesh.hpp"

// Where each character's painted face sits in its atlas, and how the shell's
// profile is fitted to it. Atlas positions are in units of a 780 x 390 atlas.
struct HeadStyle {
    std::array<float, 4> landmarks; // face centre line u, eye line v, half eye spacing, mouth line v
    float front_u_scale, front_v_scale;
    float crown_shift;
    float back_centre_u, back_u_scale, back_v_scale;
    float skin_tone;    // 1 paints expressions in warmer skin
    float hang;         // how far the side locks hang
    float spike_offset; // atlas column of the side spikes, from the back centre
};

inline constexpr std::array<HeadStyle, 4> HEAD_STYLES{{
    {{195, 242.5f, 49.5f, 294}, 1.0f, 1.0f, 0, 584, 1.0f, 1.0f, 0, 0.34f, 96},
    {{204, 220, 45.4f, 267}, 0.945f, 0.9f, -16, 585, 0.965f, 0.917f, 0, 0.315f, 112},
    {{207, 239, 52, 297}, 1.015f, 1.056f, -12, 565, 1.026f, 1.0f, 1, 0.232f, 112},
    {{209, 241, 50, 293}, 1.0f, 1.0f, -15, 581, 1.0f, 1.0f, 0, 0.302f, 112},
}};

inline constexpr std::array<const char*, 4> HEAD_NAMES{"rin", "mio", "kai", "sora"};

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
