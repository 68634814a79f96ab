#pragma once
// The pieces the arena is baked from, one builder per area, plus the small
// shapes several areas share. Only the arena's own sources include this;
// build_arena_geometry calls the builders in a fixed order.

#include <span>
#include <vector>

#include "mesh/mesh.hpp"

// The stadium's white paint and navy trim, used by every area.
inline constexpr Hex WHITE_PAINT = 0xfffff6;
inline constexpr Hex NAVY = 0x123663;

// The stadium is symmetric about x = 0: the side of sign -1 builds the x < 0
// copy, sign +1 its mirror image.
struct Side {
    float sign; // a

    V at(float x, float y, float z) const { return {sign * x, y, z}; }
    // Lit faces keep their outward normal when mirrored: the winding flips with the side.
    void panel(Geometry& g, V p0, V p1, V p2, V p3, Hex colour) const;
    void triangle(Geometry& g, V p0, V p1, V p2, Hex colour) const;
};

constexpr Side SIDES[2] = {{-1.0f}, {1.0f}};

// Foliage is seen from every side: these wind a lit face so its normal points up,
// which keeps its greens bright from any view.
void upward_panel(Geometry& g, V p0, V p1, V p2, V p3, Hex colour);
void upward_triangle(Geometry& g, V p0, V p1, V p2, Hex colour);

// A level flat rectangle at height y.
void ground(Geometry& g, float x0, float x1, float z0, float z1, float y, Hex colour);
// A level flat oval of eight strips across z, with half extents hx, hz.
void oval(Geometry& g, V centre, float hx, float hz, Hex colour);
// A flat skyline in the plane z: strip i spans the base from u_i to u_{i+1} at cy
// and reaches cy + sy h at both ends; x = cx + sx u.
struct Profile {
    float u, h;
};
void skyline(Geometry& g, std::span<const Profile> profile, float cx, float cy, float sx, float sy, float z,
             Hex colour);
// A block-letter sign of 24 flat quads filling origin + right * s + up * t, s and t in 0..1.
void lettering(Geometry& g, V origin, V right, V up, Hex colour);

// The point of shore edge `edge` (0..8) at column boundary `column` (-11..11).
V shore_point(int edge, int column);

// One seat of a stand: where the spectator sits and the seed that dresses them.
struct Seat {
    V position;
    int seed;
};
// Seats of tier (0..2) of the stand with count seats on the side of sign
// (a, -1 or +1) starting at start_z (b).
std::vector<Seat> stand_seats(int count, float sign, float start_z, int tier);

void add_court(Geometry& g);
void add_net(Geometry& g);
void add_walls(Geometry& g);
void add_stands(Geometry& still, Geometry& crowd);
void add_flags(Geometry& g);
void add_planters(Geometry& g);
void add_palms(Geometry& g);
void add_beach(Geometry& g);
void add_shore(Geometry& g);
void add_sea(Geometry& g);
void add_island(Geometry& g);
void add_far_scenery(Geometry& g);
void add_boat(Geometry& g);
