#pragma once
// The 3D scene: owns every mesh, program and the off-screen picture, and turns
// the Tour into one picture per frame. App builds it once after the window
// opens; each frame it calls draw (which returns the camera the HUD projects
// with), then present between BeginDrawing and the HUD.

#include <array>
#include <optional>

#include "render/arena/arena.hpp"
#include "render/cast/cast.hpp"
#include "render/gpu.hpp"
#include "core/asset_tree.hpp"
#include <raylib.h>
#include "tennis/flight.hpp"
#include "front/tour.hpp"

// Tint of a shot kind, shared with the HUD.
Color shot_color(Shot shot);

class Scene {
public:
    // Needs an open window and GL context. With no_arena the arena is built but
    // never drawn. The characters' head atlases come from the asset tree's heads/.
    static Scene build(bool no_arena, const AssetTree& assets);

    Scene(Scene&&) = default;
    Scene& operator=(Scene&&) = delete;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // Renders the Tour off-screen for a window of width x height pixels (each at least 1).
    Camera3D draw(const Tour& tour, int width, int height);
    // Stretches the last picture over the window; only after a draw.
    void present(int width, int height) const;
    // The last picture drawn (render textures are stored bottom-up); id 0 before the first draw.
    const RenderTexture2D& picture() const { return target.texture; }

private:
    Scene() = default;
    void ensure_target(int width, int height);
    void draw_stage(const Tour& tour, float aspect) const;
    void draw_match(const Tour& tour, bool cut) const;
    void draw_cast(const Tour& tour, bool cut) const;
    void draw_side(const Tour& tour, unsigned side) const;
    Programs programs() const { return {base, expression}; }

    bool no_arena = false;
    Program base;
    Program expression;
    std::optional<Arena> arena;
    std::array<Cast, CAST_COUNT> casts; // by character id
    GpuMesh shadow;
    GpuMesh ring;
    GpuMesh ball;
    RenderTarget target; // none until the first draw
};
