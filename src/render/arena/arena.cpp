// Builds the arena's geometry piece by piece, uploads it, and places the
// three meshes each frame: the stadium still, the crowd bobbing, the boat
// drifting far out at sea.

#include "render/arena/arena.hpp"

#include <cmath>
#include <utility>

#include "render/arena/parts.hpp"

// Collects the builders' shapes into three CPU geometries, moves each into its own GPU mesh, and
// draws them with placements recomputed from the arguments on each call, so no motion state is
// kept. The split follows movement: what moves together shares a mesh. A new builder must write
// into the geometry whose motion it needs.
ArenaGeometry build_arena_geometry() {
    ArenaGeometry g;
    add_court(g.static_mesh);
    add_net(g.static_mesh);
    add_walls(g.static_mesh);
    add_stands(g.static_mesh, g.crowd);
    add_flags(g.static_mesh);
    add_planters(g.static_mesh);
    add_palms(g.static_mesh);
    add_shore(g.static_mesh);
    add_beach(g.static_mesh);
    add_sea(g.static_mesh);
    add_island(g.static_mesh);
    add_far_scenery(g.static_mesh);
    add_boat(g.boat);
    return g;
}

Arena build_arena() {
    ArenaGeometry g = build_arena_geometry();
    Arena arena;
    arena.static_mesh = upload(std::move(g.static_mesh));
    arena.crowd = upload(std::move(g.crowd));
    arena.boat = upload(std::move(g.boat));
    return arena;
}

ArenaPlacements place_arena(bool reversed, V offset, float t) {
    V turn = reversed ? V{0, 180, 0} : V{};
    ArenaPlacements p;
    p.static_mesh = {reversed ? offset : V{}, turn};
    // The crowd takes just x and z from the offset, because its height is the bob, within 0.045 of
    // zero; the static mesh takes y as well.
    p.crowd = {{reversed ? offset.x : 0.0f, 0.045f * std::sin(5.2f * t), reversed ? offset.z : 0.0f}, turn};
    if (!reversed) {
        // One swell drives both heave and roll: at its peak of 1 the boat rides at y -0.705,
        // rolled by 2 degrees.
        float swell = std::sin(1.7f * t);
        p.boat = Placement{{2.36f + 1.2f * std::sin(0.16f * t), -0.77f + 0.065f * swell, -76.5f}, {0, -14, 2 * swell}};
    }
    return p;
}

void draw_arena(const Arena& arena, bool reversed, V offset, float t) {
    constexpr V ONE{1, 1, 1};
    ArenaPlacements p = place_arena(reversed, offset, t);
    draw_mesh(arena.static_mesh, p.static_mesh.translation, p.static_mesh.rotation, ONE);
    draw_mesh(arena.crowd, p.crowd.translation, p.crowd.rotation, ONE);
    if (p.boat) draw_mesh(arena.boat, p.boat->translation, p.boat->rotation, ONE);
}
