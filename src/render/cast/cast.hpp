#pragma once
// A playable character on the GPU: its head and its rigid body parts, and
// draw_player, which poses and draws it each frame. The scene builds the four
// casts in id order and draws the visible ones inside its 3D pass.

#include <array>

#include "render/cast/body/legs.hpp"
#include "render/cast/body/outfit.hpp"
#include "render/cast/head/head.hpp"
#include "render/cast/pose.hpp"
#include "render/gpu.hpp"

// Move-only; releases the head, then each body mesh, once, in this order.
struct Cast {
    Head head;
    unsigned id = 0;
    GpuMesh torso;
    GpuMesh upper_arm;
    GpuMesh forearm;
    GpuMesh racket;
    std::array<GpuMesh, 7> legs; // bent in pose k, hip at leg_hip(k)

    Cast() = default;
    Cast(Cast&&) = default;
    Cast& operator=(Cast&&) = default;
    Cast(const Cast&) = delete;
    Cast& operator=(const Cast&) = delete;
    ~Cast() { release_in_order(head, torso, upper_arm, forearm, racket, legs); }
};

// Builds and uploads character id's head (its atlas from the asset tree's
// heads/), torso, seven legs, upper arm, forearm and racket, in that order.
Cast build_cast(unsigned id, const AssetTree& assets);

// Poses the character standing at placement, facing yaw degrees about y, and
// draws it: eight body parts and the head. With the base program bound.
void draw_player(const Cast& cast, V placement, const Stance& stance, const Reach& reach, const Programs& programs,
                 float yaw);
