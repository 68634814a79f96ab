#pragma once
// The scene's own small meshes, built on the CPU by Scene::build before upload:
// the tennis ball with its seam, and flat discs for shadows and glow rings.

#include "mesh/mesh.hpp"

inline constexpr Hex BALL_COLOUR = 0xebff19;
inline constexpr Hex SEAM_COLOUR = 0xffffef;
inline constexpr Hex SHADOW_COLOUR = 0x117592;
inline constexpr Hex RING_COLOUR = 0xffff80;

// A ball of radius 0.16 centred on the origin, its seam floating 2 mm above it.
Geometry ball_geometry();
// A flat annulus in the x-z plane from radius inner to 1 (a full disc at inner 0).
Geometry disc_geometry(float inner, Hex colour);
