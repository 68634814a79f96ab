#pragma once
// Each character's racket mesh, in the outfit's colours, built by build_cast.

#include "mesh/mesh.hpp"

// Grip at the origin, along +x, the face in the x-y plane, head centre near x = 0.735.
Geometry racket_geometry(unsigned id);
