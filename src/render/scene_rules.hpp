#pragma once
// The scene's pure rules: which camera a Tour is seen through, the size of the
// off-screen picture, and the animation inputs of each visible character.
// Scene::draw applies them every frame; they read the Tour and never touch GL.

#include <optional>

#include <raylib.h>
#include "front/tour.hpp"
#include "core/values.hpp"

// Animation inputs of one character for draw_player.
struct Stance {
    float time = 0.0f;   // the Tour's clock, s
    float run = 0.0f;    // 0 ... 1
    float charge = 0.0f; // 0 ... 1
    float swing = 0.0f;  // swing progress, 0 = idle
    float hand = 1.0f;   // +1 or -1
    float cheer = 0.0f;  // 0 ... 1
    float slump = 0.0f;  // 0 ... 1
    float serve = 0.0f;  // 1 when about to serve

    friend bool operator==(const Stance&, const Stance&) = default;
};

// Where the racket reaches for the ball, when it does.
using Reach = std::optional<V>;

struct TargetSize {
    int width = 1;
    int height = 1;

    friend bool operator==(const TargetSize&, const TargetSize&) = default;
};
// The off-screen picture for a window of width x height (each at least 1):
// a fixed pixel budget at the window's aspect ratio.
TargetSize target_size(int width, int height, bool match);

// The camera for this frame: super-shot close-up, match view or menu stage.
Camera3D scene_camera(const Tour& tour, float aspect);
// Near clip distance that goes with scene_camera.
float near_plane(const Tour& tour);

// The character shown on the menu stage and how it stands there.
unsigned stage_character(const Tour& tour);
Stance stage_stance(const Tour& tour);
// The stage character's x: further out on wide windows.
float stage_x(float aspect);
float stage_yaw(float time);

// A match side's stance, racket reach and facing (degrees about y).
Stance match_stance(const Tour& tour, unsigned side);
Reach match_reach(const Tour& tour, unsigned side);
float match_yaw(const Game& game, unsigned side);
