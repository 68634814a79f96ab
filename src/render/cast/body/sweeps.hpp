#pragma once
// The sweeps the cast's bodies are built from: faceted bands of revolution for
// clothes, shoes and the racket, and smooth skin rings for bare arms and legs.
// Used by the torso, leg, arm and racket builders that build_cast calls.

#include <functional>
#include <span>

#include "mesh/mesh.hpp"

enum class Axis { Vertical, AlongX };

// One ring of a sweep: an ellipse at a height (or an x) along the axis, its
// half width and half depth about the centre's depth; the colour is that of
// the band that starts at it.
struct Ring {
    float along;      // a
    float half_width; // r1
    float half_depth; // r2
    float centre;     // c: the ellipse's centre in z
    Hex colour = 0;
};

// Where a modelled point really goes: the legs bend theirs, the rest keep them.
using Warp = std::function<V(V)>;

// The ring's point at angle theta: vertical (r1 sin, a, c + r2 cos), along x
// (a, -r1 sin, c + r2 cos). Angle 0 faces +z.
V ring_point(Axis axis, const Ring& ring, float theta);

// Lit panels between consecutive rings in the colour of the lower ring; a ring
// that collapses to a point closes its band with triangles.
void revolve(Geometry& g, int segments, Axis axis, std::span<const Ring> rings, const Warp& warp = {});

// The colour of skin at ring angle theta: lit from the front and the side the
// sun comes from, shaded under the back.
Hex skin_tone(Hex skin, float theta);

// Smooth-shaded rings of `points` vertices each in skin_tone, joined band by
// band with shared vertices (the rings' colours are unused).
void skin_rings(Geometry& g, int points, Axis axis, std::span<const Ring> rings, Hex skin, const Warp& warp = {});

// The point of a band of vertical rings at height y and angle theta, its
// radii interpolated between the rings around y and lifted by `lift`: where
// trim is laid on a body. The rings must rise in height.
V on_rings(std::span<const Ring> rings, float y, float theta, float lift);
