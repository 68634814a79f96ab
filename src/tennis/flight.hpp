#pragma once
// The ball-flight model over the court of tennis/court.hpp: how a strike
// shapes a flight and where the ball is at any moment of it. Used by the Game
// (strike, rally step) and read by the scene and HUD through Game::flight.

#include <cstdint>

#include "core/values.hpp"
#include "tennis/court.hpp"

// A point or velocity on the ground plane (x lateral, z along the court).
struct Flat {
    float x = 0.0f;
    float z = 0.0f;

    friend bool operator==(const Flat&, const Flat&) = default;
};

enum class Shot : std::uint8_t { Drive, Slice, Lob, Super, Serve };

// Ball centre height when it touches the ground; every flight ends here.
inline constexpr float BALL_REST = 0.14f;

// The ball from the last strike on.
struct Flight {
    V from;                  // ball position at the strike
    Flat to;                 // landing point, at height BALL_REST
    float time = 0.0f;       // T: seconds from the strike to the bounce
    float height = 0.0f;     // upward bulge at mid-flight
    float curve = 0.0f;      // sideways bulge at mid-flight
    float kick = 0.0f;       // upward speed just after the bounce
    Flat skid;               // horizontal velocity after the bounce
    float reach = 0.0f;      // time from the strike at which the receiver should meet the ball
    Flat spot;               // where the receiver should stand for that
    Shot kind = Shot::Serve; // Serve before the first strike of a match

    friend bool operator==(const Flight&, const Flight&) = default;
};

// Shapes the flight of a ball struck at `from` towards `to` with speed
// multiplier `v`; reach and spot are worked out for the receiver at `receiver`.
Flight build_flight(V from, Flat to, float v, Shot kind, Flat receiver);

// The ball centre `t` seconds after the strike (before or after the bounce).
V ball_at(const Flight& flight, float t);
