// Frame composition: picture size, sky, the three cameras, arena, shadows,
// rings and ball, then the upscale onto the window.

#include "render/scene.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/fatal.hpp"
#include "render/expression.hpp"
#include "render/to_raylib.hpp"
#include <rlgl.h>
#include "render/scene_meshes.hpp"
#include "render/scene_rules.hpp"

namespace {

constexpr Color CLEAR{54, 196, 247, 255};
constexpr Color SKY_TOP{8, 121, 236, 255};
constexpr Color SKY_BOTTOM{178, 255, 255, 255};
constexpr V NO_TURN{0, 0, 0};
constexpr V UNIT{1, 1, 1};

// Shows a dash or a full power meter under a player's feet.
bool glowing(const Player& player) { return player.burst > 0.0f || player.energy >= 0.999f; }

} // namespace

Color shot_color(Shot shot) {
    switch (shot) {
    case Shot::Slice: return color(0x49faff);
    case Shot::Lob: return color(0xfa80ff);
    case Shot::Super: return color(0xff7036);
    default: return color(0xf9ff59);
    }
}

Scene Scene::build(bool no_arena, const AssetTree& assets) {
    Scene scene;
    scene.no_arena = no_arena;
    scene.base = load_program(std::nullopt);
    scene.expression = load_program(EXPRESSION_FRAGMENT);
    scene.expression.landmarks = rlGetLocationUniform(scene.expression.id, "landmarks");
    scene.expression.pose = rlGetLocationUniform(scene.expression.id, "pose");
    scene.arena.emplace(build_arena());
    for (unsigned id = 0; id < CAST_COUNT; ++id) scene.casts[id] = build_cast(id, assets);
    scene.ball = upload(ball_geometry());
    scene.shadow = upload(disc_geometry(0.0f, SHADOW_COLOUR));
    scene.ring = upload(disc_geometry(0.87f, RING_COLOUR));
    return scene;
}

Scene::~Scene() { release_in_order(base, expression, arena, casts, shadow, ring, ball, target); }

void Scene::ensure_target(int width, int height) {
    if (target.texture.id != 0 && target.width() == width && target.height() == height) return;
    RenderTarget fresh(width, height);
    if (!fresh.valid()) fatal("assertion failed: rl::IsRenderTextureValid(target)");
    SetTextureFilter(fresh.texture.texture, TEXTURE_FILTER_BILINEAR);
    target = std::move(fresh); // the previous target goes now
}

Camera3D Scene::draw(const Tour& tour, int width, int height) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const bool match = match_view(tour.screen);
    const std::optional<float> cut = tour.cut();
    const Camera3D camera = scene_camera(tour, aspect);
    const TargetSize size = target_size(width, height, match);
    ensure_target(size.width, size.height);

    BeginTextureMode(target.texture);
    ClearBackground(CLEAR);
    // In the match view the clear colour is the sky.
    if (!match || cut) DrawRectangleGradientV(0, 0, size.width, size.height, SKY_TOP, SKY_BOTTOM);
    begin_pass(base, camera, near_plane(tour));
    if (!no_arena) {
        // The close-up looks back toward +z, so the arena turns half a turn behind player 0.
        const V offset = cut ? V{0, 0, std::min(tour.game.players[0].z - 5.7f, 0.0f)} : V{};
        draw_arena(*arena, cut.has_value(), offset, tour.time);
        submit_pass(); // the arena renders while the characters are recorded
    }
    if (match) {
        draw_match(tour, cut.has_value());
    } else {
        draw_stage(tour, aspect);
    }
    end_pass();
    EndTextureMode();
    return camera;
}

void Scene::draw_stage(const Tour& tour, float aspect) const {
    const float x0 = stage_x(aspect);
    draw_mesh(shadow, {x0 + 0.13f, 0.037f, 4.4f}, NO_TURN, {0.9f, 1, 0.58f});
    draw_player(casts[stage_character(tour)], {x0, 0, 4.5f}, stage_stance(tour), std::nullopt, programs(),
                stage_yaw(tour.time));
}

void Scene::draw_match(const Tour& tour, bool cut) const {
    const Game& game = tour.game;
    // Marks where the ball will land until it bounces.
    if (game.phase.kind == Phase::Rally && !cut && game.clock < game.flight.time) {
        const float pulse = 0.55f + 0.055f * std::sin(14.0f * tour.time);
        draw_mesh(ring, {game.flight.to.x, 0.045f, game.flight.to.z}, NO_TURN, {pulse, 1, pulse});
    }
    draw_cast(tour, cut);
    if (game.phase.kind == Phase::Serve || game.phase.kind == Phase::Rally) {
        const float spread = std::max(0.24f - 0.015f * game.ball.y, 0.12f); // shrinks as the ball rises
        draw_mesh(shadow, {game.ball.x, 0.05f, game.ball.z}, NO_TURN, {spread, 1, spread});
        draw_mesh(ball, game.ball, cut ? V{0, 0, 29} : NO_TURN, UNIT);
    }
}

// Each player right after its shadow, with a glow ring at its feet; the close-up
// shows player 0 alone.
void Scene::draw_cast(const Tour& tour, bool cut) const {
    const Player& near = tour.game.players[0];
    const Player& far = tour.game.players[1];
    float width = 0.74f, slide = 0.0f;
    if (cut) {
        // The close-up stretches the shadow and slides it away from the hitting hand.
        width = 0.98f;
        slide = std::clamp((near.x - tour.fx.contact.x) - 1.14f * tour.fx.hands[0], -0.64f, 0.64f);
    }
    draw_mesh(shadow, {near.x + 0.13f - slide, 0.037f, near.z - 0.07f}, NO_TURN, {width, 1, 0.52f});
    draw_side(tour, 0);
    if (cut) return; // the far player is out of the close-up
    submit_pass();
    if (glowing(near)) draw_mesh(ring, {near.x, 0.05f, near.z}, NO_TURN, {0.84f, 1, 0.6f});
    draw_mesh(shadow, {far.x + 0.13f, 0.037f, far.z - 0.07f}, NO_TURN, {0.74f, 1, 0.52f});
    draw_side(tour, 1);
    if (glowing(far)) draw_mesh(ring, {far.x, 0.05f, far.z}, NO_TURN, {0.84f, 1, 0.6f});
}

void Scene::draw_side(const Tour& tour, unsigned side) const {
    const Player& player = tour.game.players[side];
    const unsigned character = side == 0 ? tour.hero : tour.cpu;
    draw_player(casts[character], {player.x, 0, player.z}, match_stance(tour, side), match_reach(tour, side),
                programs(), match_yaw(tour.game, side));
}

void Scene::present(int width, int height) const {
    if (target.texture.id == 0) fatal("Scene::present called before Scene::draw");
    const Texture2D& texture = target.texture.texture;
    // No clear: the opaque picture covers every pixel of the window.
    rlDisableColorBlend();
    // The negative source height flips the render texture upright.
    DrawTexturePro(texture, {0, 0, static_cast<float>(texture.width), -static_cast<float>(texture.height)},
                   {0, 0, static_cast<float>(width), static_cast<float>(height)}, {0, 0}, 0.0f, WHITE);
    rlDrawRenderBatchActive();
    rlEnableColorBlend();
}
