#include "front/fx.hpp"

#include <algorithm>

void Fx::advance(float dt) {
    age += dt;
    hop += dt;
    point += dt;
    flash = std::max(flash - 3.8f * dt, 0.0f);
    for (float& swing : swings) {
        if (swing <= 0.0f) continue;
        swing += 2.95f * dt;
        if (swing >= 1.0f) swing = 0.0f;
    }
}
