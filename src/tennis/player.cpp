// Running and dashing: acceleration-limited steering towards a target
// velocity, fixed-velocity dashes, and the running-area limits.
#include "tennis/player.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Clamps one axis; a clamped axis loses its velocity.
void limit(float& position, float& velocity, float low, float high) {
    if (position < low || position > high) {
        position = std::clamp(position, low, high);
        velocity = 0.0f;
    }
}

} // namespace

bool move(Player& p, unsigned side, Flat direction, bool dash, float dt) {
    p.cooldown = std::max(p.cooldown - dt, 0.0f);
    p.burst = std::max(p.burst - dt, 0.0f);
    float len = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    bool started = false;
    if (p.cooldown == 0.0f && len > DASH_MIN_STICK && dash) {
        p.burst = DASH_TIME;
        p.cooldown = DASH_COOLDOWN;
        p.vx = direction.x / len * DASH_SPEED;
        p.vz = direction.z / len * DASH_SPEED;
        started = true;
    } else if (p.burst <= 0.0f) {
        // A stick pushed halfway runs at half speed; a dash in progress cannot be steered.
        float scale = p.speed / std::max(len, 1.0f);
        float cx = direction.x * scale - p.vx;
        float cz = direction.z * scale - p.vz;
        float change = std::sqrt(cx * cx + cz * cz);
        float share = std::min(RUN_ACCEL * dt / std::max(change, 0.001f), 1.0f);
        p.vx += cx * share;
        p.vz += cz * share;
    }
    p.x += p.vx * dt;
    p.z += p.vz * dt;
    limit(p.x, p.vx, -5.0f, 5.0f);
    if (side == 0) limit(p.z, p.vz, 1.05f, 8.95f);
    else limit(p.z, p.vz, -8.95f, -1.05f);
    return started;
}
