#pragma once
// The four characters' bodies and rackets as CPU geometry: one builder per
// rigid part, in each character's outfit. build_cast uploads what these
// return; the pose code reads the leg poses' hip points from leg_hip.

#include <array>

#include "mesh/mesh.hpp"

inline constexpr unsigned CAST_COUNT = 4; // RIN, MIO, KAI, SORA
inline constexpr int LEG_POSES = 7;
inline constexpr Hex WHITE_KIT = 0xfffdf9;

// A character's outfit and build.
struct Outfit {
    bool skirt;        // pleated skirt and bare arms; otherwise short sleeves
    Hex skirt_colour;  // only with a skirt
    Hex skin;
    Hex main;
    Hex dark;
    Hex accent;
    Hex chest_band;
    Hex belt;
    Hex hand;
    float waist;       // half width at the waist
    float chest;       // half width at the chest
};

inline constexpr std::array<Outfit, CAST_COUNT> OUTFITS{{
    {true, 0xfffdf9, 0xffdcc4, 0x00baa9, 0x114968, 0xffdc32, 0x00baa9, 0xfffdf9, 0xffe4cf, 0.178f, 0.238f},
    {true, 0xff498e, 0xffe0c8, 0xff4085, 0x931b5c, 0xffbc49, 0xff78a0, 0xfffdf9, 0xffe4cf, 0.178f, 0.238f},
    {false, 0, 0xf39f70, 0x8146ea, 0x311d68, 0xffce2a, 0x5427bf, 0xffce2a, 0xffb481, 0.215f, 0.283f},
    {false, 0, 0xffe0c8, 0xacf12e, 0x142f62, 0x03c9e2, 0x142f62, 0xfffdf9, 0xffe4cf, 0.215f, 0.283f},
}};

// The outfit of character id; an id of 4 or more stops the program.
const Outfit& outfit(unsigned id);

// Origin at the hip centre, y up, facing +z.
Geometry torso_geometry(unsigned id);

// Where a point of the straight leg goes in leg pose k (0-6): below the knee
// it follows the shin turned about the ankle, above it the thigh turned about
// the knee, blended smoothly between.
V bend_leg(int pose, V straight);
// The hip point of leg pose k: the straight leg's hip, bent.
V leg_hip(int pose);
// Sole at y = 0 under the ankle, hip at leg_hip(pose); the shoe is never bent.
Geometry leg_geometry(unsigned id, int pose);

// Shoulder at the origin, along +x, elbow at x = 0.277.
Geometry upper_arm_geometry(unsigned id);
// Elbow at the origin, along +x, wrist near x = 0.284 with the hand at the end.
Geometry forearm_geometry(unsigned id);
// Grip at the origin, along +x, the face in the x-y plane, head centre near x = 0.735.
Geometry racket_geometry(unsigned id);
