#pragma once
// The four characters' outfits and builds: the colours and proportions every
// body-part builder of this folder dresses its part in. build_cast checks the
// character id through outfit() before anything is built.

#include <array>

#include "core/fatal.hpp"
#include "core/values.hpp"

inline constexpr unsigned CAST_COUNT = 4; // RIN, MIO, KAI, SORA
inline constexpr Hex WHITE_KIT = 0xfffdf9;

// A character's outfit and build.
struct Outfit {
    bool skirt;        // pleated skirt and bare arms; otherwise short sleeves
    Hex skirt_colour;  // only with a skirt
    Hex skin;
    Hex main;
    Hex dark;
    Hex accent;
    Hex chest_band;
    Hex belt;
    Hex hand;
    float waist;       // half width at the waist
    float chest;       // half width at the chest
};

inline constexpr std::array<Outfit, CAST_COUNT> OUTFITS{{
    {true, 0xfffdf9, 0xffdcc4, 0x00baa9, 0x114968, 0xffdc32, 0x00baa9, 0xfffdf9, 0xffe4cf, 0.178f, 0.238f},
    {true, 0xff498e, 0xffe0c8, 0xff4085, 0x931b5c, 0xffbc49, 0xff78a0, 0xfffdf9, 0xffe4cf, 0.178f, 0.238f},
    {false, 0, 0xf39f70, 0x8146ea, 0x311d68, 0xffce2a, 0x5427bf, 0xffce2a, 0xffb481, 0.215f, 0.283f},
    {false, 0, 0xffe0c8, 0xacf12e, 0x142f62, 0x03c9e2, 0x142f62, 0xfffdf9, 0xffe4cf, 0.215f, 0.283f},
}};

// The outfit of character id; an id of 4 or more stops the program.
inline const Outfit& outfit(unsigned id) {
    if (id >= CAST_COUNT) fatal("character id out of range");
    return OUTFITS[id];
}
