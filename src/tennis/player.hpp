#pragma once
// Players and their running: the per-side input record, the player record,
// the character table and `move`, one step of running or dashing. Called by
// Game::tick for both sides.

#include <array>

#include "tennis/flight.hpp"

// One side's input for one step. Stick in world terms: x towards +x, z towards
// side 0's baseline, for either side.
struct Controls {
    float x = 0.0f;
    float z = 0.0f;
    bool drive = false;
    bool slice = false;
    bool lob = false;
    bool dash = false;

    friend bool operator==(const Controls&, const Controls&) = default;
};

struct Player {
    float x = 0.0f;
    float z = 0.0f;
    float vx = 0.0f;
    float vz = 0.0f;
    float energy = 0.0f;   // power meter 0 ... 1, kept from point to point
    float charge = 0.0f;   // swing charge 0 ... 1
    float burst = 0.0f;    // dash time left
    float speed = 0.0f;    // character constants, from CHARACTERS
    float power = 0.0f;
    float touch = 0.0f;
    float cooldown = 0.0f; // time until the next dash may start

    friend bool operator==(const Player&, const Player&) = default;
};

struct Character {
    float speed; // m/s
    float power;
    float touch; // s
};

// Indexed by character id 0-3: RIN, MIO, KAI, SORA.
inline constexpr std::array<Character, 4> CHARACTERS{{
    {8.4f, 1.0f, 0.095f},
    {9.6f, 0.95f, 0.08f},
    {7.5f, 1.1f, 0.075f},
    {8.1f, 0.97f, 0.145f},
}};

inline constexpr float DASH_SPEED = 16.0f;
inline constexpr float DASH_TIME = 0.13f;
inline constexpr float DASH_COOLDOWN = 1.25f;
inline constexpr float RUN_ACCEL = 87.0f;
inline constexpr float DASH_MIN_STICK = 0.05f;

// One step of running for the player of `side` towards `direction`; true when
// a dash started in this step.
bool move(Player& player, unsigned side, Flat direction, bool dash, float dt);
