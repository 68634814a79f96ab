#pragma once
// How a head's atlas is laid out: where each character's painted face sits and
// how the shell's profile lands on the front and back halves. The head meshes
// sample the atlas by it and the atlas painter (tools/heads) paints by it, so
// the two cannot drift apart. Atlas positions are in units of a 780 x 390
// atlas, u to the right and v downwards.

#include <array>

struct HeadStyle {
    std::array<float, 4> landmarks; // face centre line u, eye line v, half eye spacing, mouth line v
    float front_u_scale, front_v_scale;
    float crown_shift;  // extra lift of the crown above profile row v 190
    float back_centre_u, back_u_scale, back_v_scale;
    float skin_tone;    // 1 paints expressions in warmer skin
    float hang;         // how far the side locks hang
    float spike_offset; // atlas column of the side spikes, from the back centre
};

inline constexpr std::array<HeadStyle, 4> HEAD_STYLES{{
    {{195, 242.5f, 49.5f, 294}, 1.0f, 1.0f, 0, 584, 1.0f, 1.0f, 0, 0.34f, 96},
    {{204, 220, 45.4f, 267}, 0.945f, 0.9f, -16, 585, 0.965f, 0.917f, 0, 0.315f, 112},
    {{207, 239, 52, 297}, 1.015f, 1.056f, -12, 565, 1.026f, 1.0f, 1, 0.232f, 112},
    {{209, 241, 50, 293}, 1.0f, 1.0f, -15, 581, 1.0f, 1.0f, 0, 0.302f, 112},
}};

inline constexpr std::array<const char*, 4> HEAD_NAMES{"rin", "mio", "kai", "sora"};

// Each atlas's size in pixels: twice its 780 x 390 units. The painter paints at
// it, and the game refuses an atlas file that declares another.
inline constexpr int ATLAS_PIXEL_WIDTH = 1560;
inline constexpr int ATLAS_PIXEL_HEIGHT = 780;

// One ring of the shell from the crown (row 0) down to the chin (row 15): its
// height, half widths and forward shift, and the atlas row and half width it
// samples on the front and on the back.
struct ShellRow {
    float y, rx, rz, z0;
    float front_v, front_du, back_v, back_du;
};

inline constexpr std::array<ShellRow, 16> SHELL_PROFILE{{
    {0.515f, 0.001f, 0.001f, -0.041f, 57, 0, 65, 0},
    {0.495f, 0.144f, 0.155f, -0.041f, 64, 49, 72, 46},
    {0.446f, 0.263f, 0.275f, -0.046f, 78, 86, 90, 85},
    {0.355f, 0.371f, 0.363f, -0.049f, 108, 116, 115, 114},
    {0.268f, 0.427f, 0.418f, -0.043f, 137, 133, 142, 129},
    {0.164f, 0.459f, 0.441f, -0.035f, 172, 144, 176, 137},
    {0.061f, 0.457f, 0.445f, -0.024f, 204, 143, 211, 133},
    {-0.023f, 0.438f, 0.434f, -0.013f, 228, 136, 230, 128},
    {-0.091f, 0.412f, 0.415f, -0.003f, 248, 128, 248, 122},
    {-0.15f, 0.388f, 0.395f, 0.009f, 265, 119, 261, 114},
    {-0.207f, 0.365f, 0.364f, 0.026f, 279, 111, 275, 103},
    {-0.267f, 0.32f, 0.324f, 0.046f, 296, 93, 293, 92},
    {-0.328f, 0.241f, 0.254f, 0.098f, 314, 71, 305, 71},
    {-0.37f, 0.161f, 0.175f, 0.146f, 324, 43, 316, 46},
    {-0.396f, 0.078f, 0.092f, 0.199f, 329, 21, 322, 21},
    {-0.404f, 0.001f, 0.001f, 0.23f, 331, 0, 324, 0},
}};

// The profile's front rows are drawn for a face with its eyes on this line;
// each character's face is fitted to them by its scales and crown shift.
inline constexpr float PROFILE_EYE_LINE = 242.5f;
inline constexpr float PROFILE_CROWN_LINE = 190.0f;

struct AtlasPoint {
    float u, v;
};

// The front half: `across` units right of the face's centre line, at profile row v.
inline AtlasPoint front_atlas(const HeadStyle& style, float across, float profile_v) {
    float v = style.landmarks[1] + (profile_v - PROFILE_EYE_LINE) * style.front_v_scale;
    if (profile_v < PROFILE_CROWN_LINE) v += style.crown_shift * (1.0f - profile_v / PROFILE_CROWN_LINE);
    return {style.landmarks[0] + style.front_u_scale * across, v};
}

// The back half: `across` units right of its centre line as the back is seen
// from behind (the character's own right), at profile row v.
inline AtlasPoint back_atlas(const HeadStyle& style, float across, float profile_v) {
    return {style.back_centre_u + style.back_u_scale * across, profile_v * style.back_v_scale};
}
