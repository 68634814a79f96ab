#pragma once
// The pure half of drawing a head: which face the expression shader paints
// for a mood and the clock (blinks, happy closed eyes, smiles, a frown), and
// how the tail sways. draw_head applies these; tests read them without GL.

#include <array>

#include "core/values.hpp"

// The expression shader's pose: eyes shut (0-1), mouth (1 wide smile,
// 0.75 smile, 0 the painted mouth, -1 frown), eye arch (1 happy closed eyes)
// and skin tone; painted says whether the expression program is needed at all.
struct Face {
    std::array<float, 4> pose{};
    bool painted = false;

    friend bool operator==(const Face&, const Face&) = default;
};

// How far character k's eyes are shut at this time: once every 3.69 s, the
// four characters 0.33 s apart.
float blink(unsigned k, float time);

// The face for mood e (above 1.3 a wide smile, above 0.33 happy closed eyes,
// below -0.3 a frown, otherwise the painted face with its blinks).
Face choose_face(unsigned k, float expression, float time);

// The tail's own sway on top of the head's rotation, and its scale; RIN's
// ponytail flips to the other side while she beams with her head tilted.
struct TailPlacement {
    V rotation;
    V scale;
};
TailPlacement place_tail(unsigned k, V head_rotation, float expression, float time);

inline constexpr float HEAD_SCALE = 0.963f;
