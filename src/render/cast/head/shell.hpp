#pragma once
// The head shell of each character, built by build_head.

#include "mesh/mesh.hpp"

// The head: 16 profile rows by 36 segments mapped onto the atlas, the side
// locks and spikes, and for RIN the brim.
Geometry shell_geometry(unsigned k);
