#pragma once
// Short-lived match effects the scene and HUD animate: ball trail, contact
// burst, flash, bounce ring, swing poses and hit-stop; and the rumble a strike
// asks for, which the Tour posts in its outbox.
// Owned by the Tour, which advances it every simulation step and feeds it
// from the match events; a fresh Fx is made at every match start.

#include <array>
#include <cstdint>

#include "tennis/game.hpp"
#include "core/values.hpp"

// A rumble request: magnitudes 0 ... 1 and a length in milliseconds.
struct Vibration {
    float strong = 0.0f;
    float weak = 0.0f;
    std::uint32_t length = 0;

    friend bool operator==(const Vibration&, const Vibration&) = default;
};

// The feel of a strike: how hard it shows on the screen, the clock and the pad.
inline constexpr float SUPER_GAIN = 1.0f;         // strength of a super shot
inline constexpr float PERFECT_GAIN = 0.7f;       // of a perfect strike
inline constexpr float PLAIN_GAIN = 0.37f;        // of any other strike
inline constexpr float RIVAL_FLASH_SHARE = 0.46f; // the rival's strikes flash this much of the gain
inline constexpr float PERFECT_STOP = 0.053f;     // hit-stop of the player's perfect strike, s
inline constexpr float PLAIN_STOP = 0.028f;       // of the player's other strikes (and calm supers), s
inline constexpr float RIVAL_STOP = 0.014f;       // of every rival strike, s
inline constexpr float HIT_SWING_START = 0.25f;   // a hit swing starts a quarter of the way in
inline constexpr float MISS_SWING_START = 0.12f;  // a miss is a short late swing
inline constexpr float FLASH_DECAY = 3.8f;        // flash strength lost per second
inline constexpr float SWING_RATE = 2.95f;        // swing progress per second (a hit swing runs ~0.25 s)

// The rumble of the player's strike of the given gain: 0.37 gives (0.37, 0.385, 33 ms).
Vibration hit_rumble(float gain);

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

    // One simulation step of decay and swing animation.
    void advance(float dt);

    friend bool operator==(const Fx&, const Fx&) = default;
};
