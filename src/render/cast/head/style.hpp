#pragma once
// A character's head style looked up with its id checked, for the head
// builders and the face choice (the atlas painter reads the table directly).

#include "core/fatal.hpp"
#include "render/cast/head/layout.hpp"

// The style of character k; k of 4 or more stops the program.
inline const HeadStyle& head_style(unsigned k) {
    if (k >= HEAD_STYLES.size()) fatal("character id out of range");
    return HEAD_STYLES[k];
}
