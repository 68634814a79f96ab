#pragma once
// Sample buffers (32-bit float, 44100 Hz) and the few operations every
// renderer needs: mixing a sound in at a position, panning, peak and scaling.

#include <cstddef>
#include <vector>

namespace sound {

using Mono = std::vector<float>;

struct Stereo {
    Mono left, right;

    explicit Stereo(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t frames() const { return left.size(); }
};

// Adds `sound` × gain into `into` from sample `at`, growing `into` as needed.
void mix(Mono& into, const Mono& sound, std::size_t at, float gain = 1.0f);

// Adds `sound` into a loop from sample `at`, wrapping past the end to the
// start, so a note that rings over the loop's end is heard at its beginning.
// pan runs from -1 (left) to +1 (right) with constant power.
void mix_looped(Stereo& loop, const Mono& sound, std::size_t at, float gain, float pan);

// The largest absolute sample.
float peak(const Mono& sound);
float peak(const Stereo& sound);

void scale(Mono& sound, float gain);
void scale(Stereo& sound, float gain);

} // namespace sound
