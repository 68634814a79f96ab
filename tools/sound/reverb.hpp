#pragma once
// A warm stereo room: parallel damped comb filters into series all-passes,
// the left and right banks tuned slightly apart for width. The songs send
// their instruments into it; the fanfares and jingles use it too.

#include <vector>

#include "buffer.hpp"

namespace sound {

class Reverb {
public:
    // room 0 … 1 sets the decay, damping 0 … 1 how fast the highs die away.
    Reverb(float room, float damping);
    void run(float in, float& left, float& right);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float low = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    float comb(Comb& c, float in);
    static float all_pass(AllPass& a, float in);

    float feedback_, damping_;
    std::vector<Comb> left_combs_, right_combs_;
    std::vector<AllPass> left_passes_, right_passes_;
};

// A mono sound with the room's stereo answer mixed in at `wet`, lengthened by
// `tail` seconds so the room can ring out.
Stereo with_room(const Mono& dry, float wet, double tail, float room = 0.7f);

} // namespace sound
