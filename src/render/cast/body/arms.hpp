#pragma once
// The arm meshes of each character, built by build_cast and drawn twice a
// frame, once for each arm.

#include "mesh/mesh.hpp"

// Shoulder at the origin, along +x, elbow at x = 0.277.
Geometry upper_arm_geometry(unsigned id);
// Elbow at the origin, along +x, wrist near x = 0.284 with the hand at the end.
Geometry forearm_geometry(unsigned id);
