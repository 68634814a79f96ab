#pragma once
// Plays a Tour the way the main loop does: each frame builds a Pad with
// Pad::read from an input Frame holding the given buttons, then updates.

#include <initializer_list>

#include "morvik_device_input/frame.hpp"
#include "front/pad.hpp"
#include "front/tour.hpp"

struct Driver {
    Tour& tour;
    Pad last{};

    // One frame with `held` buttons down and the left stick at (x, y).
    void frame(std::uint32_t held, float dt = STEP, float x = 0.0f, float y = 0.0f) {
        morvik_device_input::Frame input;
        for (Button button : Button::ALL) input.mapped.buttons[button] = (held & bit(button)) != 0;
        input.mapped.sticks[0] = {x, y};
        last = Pad::read(input, last);
        tour.update(dt, last);
    }
    void idle(int frames, float dt = STEP) {
        for (int i = 0; i < frames; ++i) frame(0, dt);
    }
    // Each button pressed for one frame and released for one frame.
    void taps(std::initializer_list<Button> buttons) {
        for (Button button : buttons) {
            frame(bit(button));
            frame(0);
        }
    }
};
