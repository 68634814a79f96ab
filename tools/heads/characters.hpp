#pragma once
// The four characters' head atlases: each one's palette, face and hair laid
// over the shared steps of look.hpp. Called by the painter's main for every
// character id 0-3 ("rin", "mio", "kai", "sora").

#include "canvas.hpp"
#include "render/cast/head/layout.hpp" // HEAD_NAMES, the atlases' file names

void paint_head(Canvas& canvas, int character);
