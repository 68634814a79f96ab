// Camera, picture size and stance rules of the scene, in 32-bit float.

#include "render/scene_rules.hpp"
#include "core/units.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Budgets are in pixels of the off-screen picture; target_size turns them into rows and columns.
constexpr float MATCH_BUDGET = 150528.0f;
constexpr float MENU_BUDGET = 307200.0f;
constexpr int MAX_TARGET = 4096;

// Vertical field for a view framed at `reference` aspect: wider on narrower windows.
float fovy_for(float aspect, float reference, float half_angle) {
    // Scaling the tangent keeps the horizontal extent constant below the reference aspect. At
    // aspect 0.63 and reference 1.26 widen is 2, so a half angle of 20 degrees gives a field of
    // about 72 degrees instead of 40; wider windows keep 40.
    const float widen = std::max(reference / aspect, 1.0f);
    return 2.0f * std::atan(widen * std::tan(half_angle * DEGREES_TO_RADIANS)) * RADIANS_TO_DEGREES;
}

Camera3D camera(Vector3 position, Vector3 target, Vector3 up, float fovy) {
    Camera3D view{};
    view.position = position;
    view.target = target;
    view.up = up;
    view.fovy = fovy;
    view.projection = CAMERA_PERSPECTIVE;
    return view;
}

// Close-up beside player 0 looking back from the net while the super shot's
// hit-stop runs; progress goes from 0 to 1 over the hit-stop.
Camera3D cut_camera(const Tour& tour, float aspect, float progress) {
    const Player& player = tour.game.players[0];
    const float x = player.x, z = player.z;
    const float hand = tour.fx.hands[0]; // the camera stands on the hitting side
    const V contact = tour.fx.contact;
    const float high = std::clamp(contact.y - 1.6f, 0.0f, 1.0f); // u: a high ball lifts the camera
    // Over the hit-stop the camera moves 0.33 toward the hitting side and 0.22 closer to the
    // player. A contact at height 2.1 gives high 0.5 and so a camera height of 1.35.
    return camera({x + hand * (0.33f * progress + 0.96f - 0.92f * high), high + 0.85f, z - 4.03f + 0.22f * progress},
                  {x + hand * (0.14f - 0.64f * (std::fabs(contact.x - x) - 0.8f)), 1.14f + 0.45f * high, z},
                  {0.17f * hand, 1, 0}, fovy_for(aspect, 1.26f, (42.0f + 1.5f * high) / 2.0f));
}

// High behind the near baseline, drifting toward player 0, shaking after hits.
Camera3D match_camera(const Tour& tour, float aspect) {
    // Squaring makes the shake die away faster than the flash: at flash 0.5 only a quarter is
    // left. The calm setting removes it entirely.
    const float shake = tour.record.calm ? 0.0f : tour.fx.flash * tour.fx.flash;
    // The drift stops growing once the player is about 6.15 from the centre line.
    const float drift = std::clamp(0.13f * tour.game.players[0].x, -0.8f, 0.8f);
    const float t = tour.time;
    return camera({drift + 0.18f * shake * std::sin(170.0f * t), 12.6f + 0.15f * shake * std::cos(137.0f * t), 20.2f},
                  {0.52f * drift, 0, 0.85f}, {0, 1, 0}, fovy_for(aspect, 1.26f, 20.0f) - 1.6f * shake);
}

Camera3D menu_camera(const Tour& tour, float aspect) {
    const float bob = std::sin(0.48f * tour.time);
    const float distance = tour.screen == Screen::Guide ? 11.31f : 10.01f;
    return camera({0.09f * bob, 1.67f + 0.07f * bob, distance}, {0, 1.09f, 4.0f}, {0, 1, 0},
                  fovy_for(aspect, 1.31f, 17.5f));
}

bool in_play(const Game& game) { return game.phase.kind == Phase::Serve || game.phase.kind == Phase::Rally; }

} // namespace

bool match_group(Screen screen) { return screen == Screen::Match || screen == Screen::Pause; }

TargetSize target_size(int width, int height, bool match) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float budget = match ? MATCH_BUDGET : MENU_BUDGET;
    // Solves rows * (aspect * rows) = budget. A 1920 x 1080 window in the match view gives 290
    // rows and 516 columns, just under the budget.
    int rows = static_cast<int>(std::floor(std::sqrt(budget / aspect)));
    // Never more rows than the window has, and at least one, so the render texture is never empty.
    rows = std::clamp(std::min(rows, height), 1, MAX_TARGET);
    const int columns = std::clamp(static_cast<int>(std::round(aspect * static_cast<float>(rows))), 1, MAX_TARGET);
    return {columns, rows};
}

Camera3D scene_camera(const Tour& tour, float aspect) {
    // The close-up outranks the screen's own camera. near_plane tests in the same order, and the
    // two must agree.
    if (auto progress = tour.cut()) return cut_camera(tour, aspect, *progress);
    if (match_group(tour.screen)) return match_camera(tour, aspect);
    return menu_camera(tour, aspect);
}

float near_plane(const Tour& tour) {
    // The close-up camera stands about 4 from the player, so the match view's 7 would clip the
    // player away.
    if (tour.cut()) return 0.75f;
    return match_group(tour.screen) ? 7.0f : 3.0f;
}

unsigned stage_character(const Tour& tour) {
    switch (tour.screen) {
    case Screen::Rival: return tour.cpu;
    case Screen::Draw: return tour.rival(tour.round);
    default: return tour.hero;
    }
}

Stance stage_stance(const Tour& tour) {
    Stance stance;
    stance.time = tour.time;
    stance.hand = -1.0f;
    if (tour.screen == Screen::Result) {
        if (tour.game.phase == Phase::won(0)) {
            // Keeps only the fraction: after 2 seconds 1.44 becomes 0.44, and a new jump starts
            // about every 1.39 seconds.
            stance.cheer = 0.72f * tour.elapsed - std::floor(0.72f * tour.elapsed); // a repeating jump
        } else {
            stance.slump = 1.0f;
        }
    } else if (tour.screen == Screen::Pick) {
        // Unlike the looping cheer, this one runs once and holds at 1 after about 1.16 seconds.
        stance.cheer = std::min(0.86f * tour.elapsed, 1.0f);
    }
    return stance;
}

float stage_x(float aspect) { return aspect > 1.55f ? 1.26f : 1.075f; }

float stage_yaw(float time) { return 6.0f * std::sin(1.43f * time) - 10.0f; }

Stance match_stance(const Tour& tour, unsigned side) {
    const Game& game = tour.game;
    const Player& player = game.players[side];
    Stance stance;
    stance.time = tour.time;
    // Full running motion is reached at speed 6.3; vx 3 and vz 4 make speed 5 and a run of about
    // 0.79.
    stance.run = std::min(std::hypot(player.vx, player.vz) / 6.3f, 1.0f);
    stance.charge = player.charge;
    stance.swing = tour.fx.swings[side];
    stance.hand = tour.fx.hands[side];
    if (game.phase.kind == Phase::Point || game.phase.kind == Phase::Won) {
        const float amount = std::min(tour.fx.point, 1.0f);
        (game.phase.winner == side ? stance.cheer : stance.slump) = amount;
    }
    stance.serve = game.phase.kind == Phase::Serve && game.server == side ? 1.0f : 0.0f;
    return stance;
}

Reach match_reach(const Tour& tour, unsigned side) {
    // Only the side that hit last reaches for the contact point, and only for 0.16 after the hit.
    if (tour.fx.last == side && tour.fx.age < 0.16f) return tour.fx.contact;
    return std::nullopt;
}

float match_yaw(const Game& game, unsigned side) {
    if (!in_play(game)) return 0.0f; // facing the camera between points
    const float dx = game.ball.x - game.players[side].x;
    // The near player faces away at 180, so the sign flips to turn both toward the ball: with dx 5
    // the near yaw is 159 and the far yaw 21, and both lean to +x. The turn stops at 39 degrees,
    // when dx is about 9.3.
    return side == 0 ? 180.0f + std::clamp(-4.2f * dx, -39.0f, 39.0f) : std::clamp(4.2f * dx, -39.0f, 39.0f);
}
