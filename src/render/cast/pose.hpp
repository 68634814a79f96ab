#pragma once
// The cast's procedural animation as a pure function: from a character's
// Stance, optional Reach and facing to where each rigid part of its Cast goes
// this frame, the head's placement and its mood. draw_player draws the result;
// tests check the numbers without GL.

#include <array>

#include "render/scene_rules.hpp"
#include "core/values.hpp"

// Per-character rhythm and build of the animation.
struct Motion {
    float breathing;           // f: how fast the chest rises and falls, radians per second
    float hop_height;          // j: how high a cheer's first hop lifts the hips
    float half_shoulder_width; // sw: from the spine out to each shoulder
    float phase;               // offsets every cycle so the four never move in step
};

inline constexpr std::array<Motion, 4> MOTIONS{{
    {3.67f, 0.34f, 0.225f, 0},
    {4.23f, 0.41f, 0.225f, 1.51f},
    {3.05f, 0.27f, 0.262f, 3.02f},
    {4.31f, 0.31f, 0.262f, 4.53f},
}};

// One draw_mesh call: rotation in degrees as (pitch about x, yaw about y, roll about z).
struct PartPlacement {
    V translation;
    V rotation;
    V scale{1, 1, 1};
};

struct LegPlacement {
    int pose = 3; // which of the seven bent leg meshes
    PartPlacement part;
};

struct HeadPlacement {
    V centre;
    V rotation;
    float mood = 0; // the expression value handed to draw_head
};

// The parts in draw order: torso, leg A, leg B, head, then the racket arm
// (upper arm, forearm, racket) and the free arm (upper arm, forearm).
struct PlayerPose {
    PartPlacement torso;
    std::array<LegPlacement, 2> legs;
    HeadPlacement head;
    PartPlacement racket_upper_arm;
    PartPlacement racket_forearm;
    PartPlacement racket;
    PartPlacement free_upper_arm;
    PartPlacement free_forearm;
};

// The pose of character id standing at placement and facing yaw degrees about y
// (0 faces +z). An id of 4 or more stops the program.
PlayerPose pose_player(unsigned id, V placement, const Stance& stance, const Reach& reach, float yaw);
