#pragma once
// The small value types shared by the simulation, the scene and the HUD.
// Nothing here knows about raylib: conversions to raylib types live with the
// code that already includes it (render/to_raylib.hpp).

#include <cstdint>

// A point or direction in metres; y is up, the court lies in the x-z plane and
// the net is the plane z = 0 with the player's half at z > 0.
struct V {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend bool operator==(const V&, const V&) = default;
};

inline V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V operator*(V a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Colours are written as 0xRRGGBB everywhere in the game.
using Hex = std::uint32_t;
