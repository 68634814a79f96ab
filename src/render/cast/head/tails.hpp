#pragma once
// The tails of the two characters that wear one, built by build_head.

#include "mesh/mesh.hpp"

// RIN's ponytail and MIO's twin tails.
bool has_tail(unsigned k);
Geometry tail_geometry(unsigned k);
