/*
 * Steps the effect clocks and derives a rumble from a strike's gain.
 */
#include "front/fx.hpp"

#include <algorithm>

void Fx::advance(float dt) {
    age += dt;
    hop += dt;
    point += dt;
    flash = std::max(flash - FLASH_DECAY * dt, 0.0f);
    for (float& swing : swings) {
        // 0 means idle: a finished swing returns there and stays until set above 0.
        if (swing <= 0.0f) continue;
        swing += SWING_RATE * dt;
        if (swing >= 1.0f) swing = 0.0f;
    }
}

Vibration hit_rumble(float gain) {
    return {gain, 0.5f * gain + 0.2f, static_cast<std::uint32_t>(gain * 90.0f)};
}
