#pragma once
// The seven pre-bent leg meshes of each character, built by build_cast; the
// pose code picks two and reads their hip points from leg_hip.

#include "mesh/mesh.hpp"

inline constexpr int LEG_POSES = 7;

// Where a point of the straight leg goes in leg pose k (0-6): below the knee
// it follows the shin turned about the ankle, above it the thigh turned about
// the knee, blended smoothly between.
V bend_leg(int pose, V straight);
// The hip point of leg pose k: the straight leg's hip, bent.
V leg_hip(int pose);
// Sole at y = 0 under the ankle, hip at leg_hip(pose); the shoe is never bent.
Geometry leg_geometry(unsigned id, int pose);
