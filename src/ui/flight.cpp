// The 2D ball over the 3D one, with its trail, the hit burst and the bounce ring.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/to_raylib.hpp"
#include "render/scene.hpp"
#include "front/tour.hpp"
#include "ui/hud.hpp"
#include "ui/layout.hpp"

// Every world point goes through project, which uses the panel's own width and height, so the 2D
// marks land on the 3D scene seen by the same camera. Trail, burst and ring appear during a rally
// only; the ball is drawn last, in every phase, so that it covers them.
void Painter::flight(const Tour& tour, const Camera3D& camera) const {
    const Game& game = tour.game;
    const Fx& fx = tour.fx;
    auto project = [&](V point) {
        return GetWorldToScreenEx(vector(point), camera, static_cast<int>(width), static_cast<int>(height));
    };
    Vector2 ball = project(game.ball);
    // The ball grows towards positive z: at z = 10 the factor is 5.1 + 1.2 = 6.3, while z = -12
    // gives 3.66 and is held at 4.
    float radius = scale * std::clamp(5.1f + 0.12f * game.ball.z, 4.0f, 7.0f);
    Color tint = shot_color(fx.shot);
    bool smash = fx.shot == Shot::Super;

    if (game.phase.kind == Phase::Rally) {
        Vector2 prev = ball;
        for (unsigned i = 0; i < fx.trail.size(); ++i) {
            Vector2 next = project(fx.trail[i]);
            // Segment 0 has full strength and segment 10 still 0.02; an index of 11 would turn
            // negative.
            float amount = 1.0f - 0.098f * static_cast<float>(i);
            float thickness = radius * amount;
            // Widest first, so that the narrower tint and the white core stay visible on top.
            if (fx.bright) DrawLineEx(prev, next, 4.2f * thickness, Fade(tint, 0.33f * amount));
            DrawLineEx(prev, next, 1.95f * thickness, Fade(tint, amount));
            DrawLineEx(prev, next, 0.62f * thickness, fade(HUD_WHITE, amount));
            prev = next;
        }
        if (fx.age < 0.30f) {
            Vector2 at = project(fx.contact);
            float life = fx.age / 0.30f;
            float power = smash ? 1.6f : fx.bright ? 1.12f : 0.72f;
            float burst = scale * power;
            // The square root makes the ring leap out early: at a quarter of its life the factor
            // is already 8 + 23 = 31 of a final 54.
            float ring = (8.0f + 46.0f * std::sqrt(life)) * burst;
            DrawRing(at, ring - 5.0f * scale * (1.0f - life), ring, 0.0f, 360.0f, 18, fade(HUD_WHITE, 0.8f * (1.0f - life)));
            for (unsigned k = 0; k < 12; ++k) {
                float angle = static_cast<float>(k) * 2.0f * std::numbers::pi_v<float> / 12.0f + 0.12f;
                Vector2 direction{std::cos(angle), std::sin(angle)};
                bool even = k % 2 == 0;
                float extent = burst * (12.0f + std::sqrt(life) * (38.0f + 13.0f * static_cast<float>(k % 3)));
                float tip = extent + burst * (1.0f - life) * (even ? 18.0f : 10.0f);
                wedge({at.x + extent * direction.x, at.y + extent * direction.y},
                      {at.x + tip * direction.x, at.y + tip * direction.y}, burst * (3.6f - 2.5f * life),
                      even ? fade(HUD_WHITE, 1.0f - life) : Fade(tint, 1.0f - life));
            }
        }
        if (fx.hop < 0.22f) {
            Vector2 at = project(fx.bounce);
            float life = fx.hop / 0.22f;
            float span = (6.0f + 25.0f * life) * scale;
            // The flattened ellipse reads as a circle lying on the court.
            DrawEllipseLines(static_cast<int>(at.x), static_cast<int>(at.y), span, 0.42f * span,
                             fade(HUD_WHITE, 1.0f - life));
        }
    }

    // Dark rim, then body, then highlight: each covers part of the one before.
    DrawPoly(ball, 14, radius + 1.3f * scale, 0.0f, color(0x344626));
    DrawPoly(ball, 14, radius, 0.0f, color(0xebff37));
    DrawPoly({ball.x - 0.23f * radius, ball.y - 0.29f * radius}, 8, 0.44f * radius, 0.0f, color(HUD_WHITE));
}
