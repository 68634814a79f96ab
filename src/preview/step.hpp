#pragma once
// One frame of game logic as the preview driver runs it: App::step with an
// all-zero Pad and, unless a staging asks otherwise, a sixtieth of a second.

#include "app/app.hpp"

inline constexpr float PREVIEW_FRAME_TIME = 1.0f / 60.0f;

inline void preview_step(App& app, float dt = PREVIEW_FRAME_TIME) { app.step(Pad{}, dt, true); }
