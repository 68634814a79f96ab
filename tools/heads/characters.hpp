#pragma once
// The four characters' head atlases: each one's palette, face and hair laid
// over the shared steps of look.hpp. Called by the painter's main for every
// character id 0-3 ("rin", "mio", "kai", "sora").

#include <array>
#include <string_view>

#include "canvas.hpp"

inline constexpr std::array<std::string_view, 4> HEAD_NAMES{"rin", "mio", "kai", "sora"};

void paint_head(Canvas& canvas, int character);
