/*
 * Works out the face and the tail's placement from the character, the mood, the head's rotation
 * and the clock, keeping no state between calls.
 */
#include "render/cast/head/face.hpp"

#include <algorithm>
#include <cmath>

#include "render/cast/head/style.hpp"

namespace {

constexpr float BLINK_PERIOD = 3.69f;

} // namespace

float blink(unsigned k, float time) {
    // Seconds into this character's blink cycle; the eyes are shut at 0.11.
    float cycle = std::fmod(time + 0.33f * static_cast<float>(k) + 0.47f, BLINK_PERIOD);
    if (cycle < 0.0f) cycle += BLINK_PERIOD;
    // Fully shut within about 0.032 s of that moment and fully open from about 0.091 s away, where
    // 17 * 0.091 cancels the 1.55.
    return std::clamp(1.55f - 17.0f * std::fabs(cycle - 0.11f), 0.0f, 1.0f);
}

Face choose_face(unsigned k, float expression, float time) {
    const float skin = head_style(k).skin_tone;
    if (expression > 1.3f) return {{0, 1.0f, 0, skin}, true};
    if (expression > 0.33f) return {{1, 0.75f, 1, skin}, true};
    const float shut = blink(k, time);
    // A neutral mood needs the expression program only while a blink is under way.
    if (expression >= -0.3f) return {{shut, 0, 0, skin}, shut > 0.0f};
    return {{shut, -1, 0, skin}, true};
}

TailPlacement place_tail(unsigned k, V head_rotation, float expression, float time) {
    const V sway{4.0f * std::sin(6.3f * time), 4.0f * std::cos(4.1f * time), 4.0f * std::cos(5.6f * time)};
    const bool flipped = k == 0 && head_rotation.z > 0.0f && expression > 1.3f;
    return {head_rotation + sway, {flipped ? -HEAD_SCALE : HEAD_SCALE, HEAD_SCALE, HEAD_SCALE}};
}
