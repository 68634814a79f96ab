#pragma once
// Short-lived match effects the scene and HUD animate: ball trail, contact
// burst, flash, bounce ring, swing poses, hit-stop and the rumble request.
// Owned by the Tour, which advances it every simulation step and feeds it
// from the match events; a fresh Fx is made at every match start.

#include <array>
#include <cstdint>
#include <optional>

#include "tennis/game.hpp"
#include "core/values.hpp"

// A rumble request: magnitudes 0 ... 1 and a length in milliseconds.
struct Vibration {
    float strong = 0.0f;
    float weak = 0.0f;
    std::uint32_t length = 0;

    friend bool operator==(const Vibration&, const Vibration&) = default;
};

struct Fx {
    std::array<V, 10> trail{};      // recent ball positions, newest first
    V contact;                      // ball position at the last hit
    Shot shot = Shot::Serve;        // kind of the last hit
    unsigned last = 0;              // side that hit last
    bool bright = false;            // last hit was perfect or super
    float age = 10.0f;              // s since the last hit
    float flash = 0.0f;             // screen flash strength, decays
    V bounce;                       // last bounce point
    float hop = 10.0f;              // s since the last bounce
    std::array<float, 2> hands{1.0f, 1.0f}; // per side: +1 / -1, body side of the last swing
    std::array<float, 2> swings{};  // per side: swing progress, 0 = not swinging
    float point = 0.0f;             // s since the last point
    float stop = 0.0f;              // hit-stop left; the match is frozen while above 0
    std::optional<Vibration> vibration; // taken and cleared by the caller each frame

    // One simulation step of decay and swing animation.
    void advance(float dt);
};
