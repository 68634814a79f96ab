#pragma once
// A character's palette and face style, and the painting steps every head
// shares: skin, eyes, brows, cheeks, nose, side locks and the back of the
// head. characters.cpp holds the four looks and each one's own hair.

#include <cstddef>

#include "canvas.hpp"
#include "layout.hpp"

enum class Mouth { Grin, Smile, Smirk, Calm };

struct Look {
    Rgb skin;  // exactly the skin the expression stage paints over shut eyes
    Rgb skin_shade;
    Rgb blush;
    Rgb hair;
    Rgb hair_shade;
    Rgb hair_light;
    Rgb hair_line;
    Rgb iris_top;
    Rgb iris_bottom;
    Rgb pupil;
    Rgb lash;
    Rgb brow;
    // Eye half width and half height in face units; shut eyes cover up to
    // about 23 x 24 of it, outline included.
    P eye;
    // Brow ends relative to the eye centre, inner end first, in face units.
    P brow_inner;
    P brow_outer;
    float brow_weight;  // half thickness at the inner end, face units
    Mouth mouth;
};

// The expression stage's painted-over skin for skin tones 0 and 1.
inline constexpr Rgb FAIR_SKIN{1.0f, 0.90f, 0.84f};
inline constexpr Rgb TAN_SKIN{0.975f, 0.645f, 0.47f};
inline constexpr Rgb WHITE{1.0f, 1.0f, 1.0f};

// A region given as a lambda over atlas points with its box.
Shape region(Box box, std::function<float(P)> distance);
// Everything from v down to the bottom of the atlas.
Shape below(float v);

// The shell's front outline on the atlas from profile row first_row down to the chin.
Shape front_outline(const Layout& layout, std::size_t first_row);

void paint_skin(Canvas& canvas, const Layout& layout, const Look& look);
void paint_eyes(Canvas& canvas, const Layout& layout, const Look& look);
void paint_brows(Canvas& canvas, const Layout& layout, const Look& look);
void paint_cheeks(Canvas& canvas, const Layout& layout, const Look& look);
void paint_mouth(Canvas& canvas, const Layout& layout, const Look& look);
// The hair falling at both sides of the face, which the side lock meshes read.
void paint_side_locks(Canvas& canvas, const Layout& layout, const Look& look);
// The back half: shading, the shine band, strand lines and the nape.
void paint_back(Canvas& canvas, const Layout& layout, const Look& look);
// A band of shine across the hair in short lens-shaped pieces, centred on
// `middle` and dipping towards the sides of the head.
void paint_shine(Canvas& canvas, const Look& look, P middle, float half_width, float thickness);
// Hair colour darkening from the temples down, the same on the front and
// the back halves so the two meet without a seam at the sides of the head.
Brush hair_brush(const Look& look);
// Hair laid with a thin darker edge, so shapes read at a distance.
void paint_hair(Canvas& canvas, const Shape& shape, const Look& look, float edge = 1.4f);
