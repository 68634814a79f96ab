#pragma once
// The expression fragment stage of the heads: paints blinks, happy closed
// eyes, smiles and a frown over a head's atlas at draw time. The scene loads
// it once with load_program; draw_head feeds its landmarks and pose uniforms.

#include <string_view>

// Fragment text without its version line (load_program prepends it).
extern const std::string_view EXPRESSION_FRAGMENT;
