#include "render/cast/head/face.hpp"

#include <algorithm>
#include <cmath>

#include "render/cast/head/style.hpp"

namespace {

constexpr float BLINK_PERIOD = 3.69f;

} // namespace

float blink(unsigned k, float time) {
    float c = std::fmod(time + 0.33f * static_cast<float>(k) + 0.47f, BLINK_PERIOD);
    if (c < 0.0f) c += BLINK_PERIOD;
    return std::clamp(1.55f - 17.0f * std::fabs(c - 0.11f), 0.0f, 1.0f);
}

Face choose_face(unsigned k, float e, float time) {
    const float skin = head_style(k).skin_tone;
    if (e > 1.3f) return {{0, 1.0f, 0, skin}, true};
    if (e > 0.33f) return {{1, 0.75f, 1, skin}, true};
    const float b = blink(k, time);
    if (e >= -0.3f) return {{b, 0, 0, skin}, b > 0.0f};
    return {{b, -1, 0, skin}, true};
}

TailPlacement place_tail(unsigned k, V r, float e, float time) {
    const V sway{4.0f * std::sin(6.3f * time), 4.0f * std::cos(4.1f * time), 4.0f * std::cos(5.6f * time)};
    const bool flipped = k == 0 && r.z > 0.0f && e > 1.3f;
    return {r + sway, {flipped ? -HEAD_SCALE : HEAD_SCALE, HEAD_SCALE, HEAD_SCALE}};
}
