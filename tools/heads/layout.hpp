#pragma once
// Where the head meshes sample each character's atlas, as the painter needs to
// know it: the face landmarks the expression stage paints at, how the shell's
// profile lands on the front and back halves, and the strips the side locks,
// spikes and tails read. All positions in atlas units (780 x 390).

#include <array>

#include "sdf.hpp"

struct Layout {
    float centre_u;       // the face's vertical centre line
    float eye_v;          // the line through both eye centres
    float eye_half;       // half the distance between the eye centres
    float mouth_v;        // the line of the mouth
    float front_u_scale;
    float front_v_scale;
    float crown_shift;    // extra lift of the crown above the front profile's v 190
    float back_u;         // centre line of the back of the head
    float back_u_scale;
    float back_v_scale;
    float spike_offset;   // the side spikes sample at back_u -/+ this
};

inline constexpr std::array<Layout, 4> LAYOUTS{{
    {195.0f, 242.5f, 49.5f, 294.0f, 1.0f, 1.0f, 0.0f, 584.0f, 1.0f, 1.0f, 96.0f},        // RIN
    {204.0f, 220.0f, 45.4f, 267.0f, 0.945f, 0.9f, -16.0f, 585.0f, 0.965f, 0.917f, 112.0f},  // MIO
    {207.0f, 239.0f, 52.0f, 297.0f, 1.015f, 1.056f, -12.0f, 565.0f, 1.026f, 1.0f, 112.0f},  // KAI
    {209.0f, 241.0f, 50.0f, 293.0f, 1.0f, 1.0f, -15.0f, 581.0f, 1.0f, 1.0f, 112.0f},     // SORA
}};

// The shell's profile from the crown (row 0) to the chin (row 15) as the atlas
// sees it, before each character's fitting: front v and half width, back v and
// half width.
struct ProfileRow {
    float front_v;
    float front_du;
    float back_v;
    float back_du;
};

inline constexpr std::array<ProfileRow, 16> PROFILE{{
    {57, 0, 65, 0},       {64, 49, 72, 46},     {78, 86, 90, 85},     {108, 116, 115, 114},
    {137, 133, 142, 129}, {172, 144, 176, 137}, {204, 143, 211, 133}, {228, 136, 230, 128},
    {248, 128, 248, 122}, {265, 119, 261, 114}, {279, 111, 275, 103}, {296, 93, 293, 92},
    {314, 71, 305, 71},   {324, 43, 316, 46},   {329, 21, 322, 21},   {331, 0, 324, 0},
}};

// Face space: centred between the eyes, in the units of the expression stage,
// where half the eye spacing measures 50 and y grows downwards.
inline P face(const Layout& l, float x, float y) {
    float unit = l.eye_half / 50.0f;
    return {l.centre_u + x * unit, l.eye_v + y * unit};
}
inline float face_units(const Layout& l, float length) { return length * l.eye_half / 50.0f; }

// The front profile's (du, v) as the atlas sees them for this character.
inline P front(const Layout& l, float du, float profile_v) {
    float v = l.eye_v + (profile_v - 242.5f) * l.front_v_scale;
    if (profile_v < 190.0f) v += l.crown_shift * (1.0f - profile_v / 190.0f);
    return {l.centre_u + l.front_u_scale * du, v};
}

// The back profile's (du, v), du counted to the right as the back half is
// seen from behind (the character's right side).
inline P back(const Layout& l, float du, float profile_v) {
    return {l.back_u + l.back_u_scale * du, profile_v * l.back_v_scale};
}
