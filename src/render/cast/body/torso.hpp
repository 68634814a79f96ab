#pragma once
// The torso mesh of each character, built by build_cast.

#include "mesh/mesh.hpp"

// From the hips (the origin) up to the top of the neck, y up, facing +z: the
// body, the skirt where the outfit has one, and the outfit's trim.
Geometry torso_geometry(unsigned id);
