/*
 * Adds mono sounds into buffers and measures or scales the result. Mixing sums without clipping,
 * so overlapping sounds may exceed 1 until a caller scales them down.
 */
#include "buffer.hpp"

#include <algorithm>
#include <cmath>

#include "dsp.hpp"

namespace sound {

void mix(Mono& into, const Mono& sound, std::size_t at, float gain) {
    if (into.size() < at + sound.size()) into.resize(at + sound.size(), 0.0f);
    for (std::size_t i = 0; i < sound.size(); ++i) into[at + i] += sound[i] * gain;
}

void mix_looped(Stereo& loop, const Mono& sound, std::size_t at, float gain, float pan) {
    const std::size_t length = loop.frames();
    // Pan -1..1 becomes an angle from 0 to a quarter turn. At the centre both cosine and sine are
    // about 0.707, and the square root of 2 brings each side back to the plain gain.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * TAU / 8.0;
    const float left = gain * static_cast<float>(std::cos(angle) * std::sqrt(2.0));
    const float right = gain * static_cast<float>(std::sin(angle) * std::sqrt(2.0));
    // The loop needs at least one frame. In a loop of 100, position 250 starts at 50.
    std::size_t to = at % length;
    for (float sample : sound) {
        loop.left[to] += sample * left;
        loop.right[to] += sample * right;
        if (++to == length) to = 0;
    }
}

float peak(const Mono& sound) {
    float top = 0.0f;
    for (float sample : sound) top = std::max(top, std::abs(sample));
    return top;
}

float peak(const Stereo& sound) { return std::max(peak(sound.left), peak(sound.right)); }

void scale(Mono& sound, float gain) {
    for (float& sample : sound) sample *= gain;
}

void scale(Stereo& sound, float gain) {
    scale(sound.left, gain);
    scale(sound.right, gain);
}

} // namespace sound
