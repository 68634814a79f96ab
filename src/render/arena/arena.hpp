#pragma once
// The island arena: court, stadium, beach, sea and sky baked at start-up into
// three meshes. Scene::build calls build_arena once; Scene::draw calls
// draw_arena inside its 3D pass with the base program bound.

#include <optional>

#include "render/gpu.hpp"
#include "mesh/mesh.hpp"

// The arena's three meshes before upload; the stands write into both the
// static and the crowd geometry.
struct ArenaGeometry {
    Geometry static_mesh; // court, stadium, beach, sea, island, far scenery
    Geometry crowd;       // the flag-waving spectators, bobbing together
    Geometry boat;        // one sailing boat modelled at the origin
};
ArenaGeometry build_arena_geometry();

// The uploaded meshes, owned by the Scene; released exactly once, in this
// order, when the owner is destroyed.
struct Arena {
    GpuMesh static_mesh;
    GpuMesh crowd;
    GpuMesh boat;

    Arena() = default;
    Arena(Arena&&) = default;
    Arena& operator=(Arena&&) = default;
    ~Arena() { release_in_order(static_mesh, crowd, boat); }
};

// Builds and uploads in the order static, crowd, boat.
Arena build_arena();

// Where each mesh goes this frame; the boat is left out when reversed.
struct Placement {
    V translation;
    V rotation; // degrees
};
struct ArenaPlacements {
    Placement static_mesh;
    Placement crowd;
    std::optional<Placement> boat;
};
ArenaPlacements place_arena(bool reversed, V offset, float t);

// Reversed turns the stadium half a turn about y and moves it by offset, for the
// close-up that looks back toward +z.
void draw_arena(const Arena& arena, bool reversed, V offset, float t);
