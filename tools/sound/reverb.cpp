/*
 * Feeds each mono sample to two separate banks, one per ear, where eight combs run side by side
 * and their sum passes through four all-passes in turn. The delay lines are the room's memory, so
 * samples must arrive in order and each sound needs its own Reverb.
 */
#include "reverb.hpp"

#include "dsp.hpp"

namespace sound {

namespace {
// Delay lengths in samples at 44100 Hz, mutually prime so the echoes never line up.
constexpr int COMBS[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int PASSES[] = {556, 441, 341, 225};
constexpr int SPREAD = 23;  // the right bank's extra length
} // namespace

// Feedback stays below 1 for a room up to 1, where it is 0.98, so echoes die out. The default room
// of 0.7 gives 0.896.
Reverb::Reverb(float room, float damping) : feedback_(0.7f + 0.28f * room), damping_(0.4f * damping) {
    for (int length : COMBS) {
        left_combs_.push_back({std::vector<float>(length, 0.0f)});
        right_combs_.push_back({std::vector<float>(length + SPREAD, 0.0f)});
    }
    for (int length : PASSES) {
        left_passes_.push_back({std::vector<float>(length, 0.0f)});
        right_passes_.push_back({std::vector<float>(length + SPREAD, 0.0f)});
    }
}

float Reverb::comb(Comb& c, float in) {
    const float out = c.line[c.at];
    // A low-pass inside the loop: each pass loses more of the highs than of the lows, so the
    // echoes grow darker as they fade.
    c.low = out * (1.0f - damping_) + c.low * damping_;
    c.line[c.at] = in + c.low * feedback_;
    if (++c.at == c.line.size()) c.at = 0;
    return out;
}

float Reverb::all_pass(AllPass& a, float in) {
    // Reading a slot before overwriting it makes the delay exactly the line's length.
    const float delayed = a.line[a.at];
    a.line[a.at] = in + delayed * 0.5f;
    if (++a.at == a.line.size()) a.at = 0;
    return delayed - in;
}

void Reverb::run(float in, float& left, float& right) {
    const float input = in * 0.045f;
    float l = 0.0f, r = 0.0f;
    for (Comb& c : left_combs_) l += comb(c, input);
    for (Comb& c : right_combs_) r += comb(c, input);
    for (AllPass& a : left_passes_) l = all_pass(a, l);
    for (AllPass& a : right_passes_) r = all_pass(a, r);
    left = l;
    right = r;
}

Stereo with_room(const Mono& dry, float wet, double tail, float room) {
    // Past the end of the dry sound the loop feeds in silence, and only the room's answer is
    // heard.
    Stereo out(dry.size() + static_cast<std::size_t>(samples(tail)));
    Reverb reverb(room, 0.5f);
    for (std::size_t i = 0; i < out.frames(); ++i) {
        const float in = i < dry.size() ? dry[i] : 0.0f;
        float l = 0.0f, r = 0.0f;
        reverb.run(in, l, r);
        out.left[i] = in + wet * l;
        out.right[i] = in + wet * r;
    }
    return out;
}

} // namespace sound
