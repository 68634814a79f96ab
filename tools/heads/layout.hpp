#pragma once
// Where the head meshes sample each character's atlas, as the painter needs to
// know it: the face landmarks the expression stage paints at and how the
// shell's profile lands on the front and back halves, both read from the
// cast's own layout. The strips the side locks and tails read are noted where
// they are painted. All positions in atlas units (780 x 390).

#include "render/cast/head/layout.hpp"
#include "sdf.hpp"

struct Layout {
    const HeadStyle& style;
    float centre_u;       // the face's vertical centre line
    float eye_v;          // the line through both eye centres
    float eye_half;       // half the distance between the eye centres
    float mouth_v;        // the line of the mouth
    float back_u;         // centre line of the back of the head
};

inline Layout layout_of(unsigned k) {
    const HeadStyle& style = HEAD_STYLES[k];
    return {style, style.landmarks[0], style.landmarks[1], style.landmarks[2], style.landmarks[3],
            style.back_centre_u};
}

// Face space: centred between the eyes, in the units of the expression stage,
// where half the eye spacing measures 50 and y grows downwards.
inline P face(const Layout& layout, float x, float y) {
    float unit = layout.eye_half / 50.0f;
    return {layout.centre_u + x * unit, layout.eye_v + y * unit};
}
inline float face_units(const Layout& layout, float length) { return length * layout.eye_half / 50.0f; }

// The front profile's (du, v) as the atlas sees them for this character.
inline P front(const Layout& layout, float du, float profile_v) {
    const AtlasPoint at = front_atlas(layout.style, du, profile_v);
    return {at.u, at.v};
}

// A place on the back half given in the unfitted back profile's (du, v), du
// counted to the right as the back is seen from behind (the character's
// right side).
inline P back(const Layout& layout, float du, float profile_v) {
    const AtlasPoint at = back_atlas(layout.style, du, profile_v);
    return {at.u, at.v};
}
