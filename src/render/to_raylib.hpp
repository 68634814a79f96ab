#pragma once
// Conversions from the game's plain value types to raylib's, for every module
// that already draws with raylib: the scene and the HUD.

#include <raylib.h>
#include "core/values.hpp"

inline Vector3 vector(V v) { return {v.x, v.y, v.z}; }

// 0xRRGGBB to an opaque raylib colour; bits 24-31 are ignored.
inline Color color(Hex hex) {
    return {static_cast<unsigned char>((hex >> 16) & 0xff), static_cast<unsigned char>((hex >> 8) & 0xff),
            static_cast<unsigned char>(hex & 0xff), 255};
}
