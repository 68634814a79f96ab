/*
 * Turns one polled input frame into held buttons, their press edges and a match's controls. Strong
 * stick pushes are added to the direction bits before the edges are taken, so holding the stick
 * over moves a menu once, just as holding a button does.
 */
#include "front/pad.hpp"

#include <cmath>

namespace {

// A stick pushed this far also counts as the direction button.
constexpr float STICK_PRESS = 0.55f;
// Within this of centre the stick is idle and the direction buttons steer.
constexpr float STICK_IDLE = 0.08f;

} // namespace

Pad Pad::read(const morvik_device_input::Frame& frame, const Pad& last) {
    Pad pad;
    const auto& stick = frame.mapped.sticks[0];
    pad.stick = {stick.x, stick.y};
    for (Button button : Button::ALL)
        if (frame.active(button)) pad.held |= bit(button);
    if (stick.x > STICK_PRESS) pad.held |= bit(Button::Right);
    if (stick.x < -STICK_PRESS) pad.held |= bit(Button::Left);
    if (stick.y > STICK_PRESS) pad.held |= bit(Button::Down);
    if (stick.y < -STICK_PRESS) pad.held |= bit(Button::Up);
    pad.fresh = pad.held & ~last.held;
    return pad;
}

float Pad::steer(Button positive, Button negative, float axis) const {
    // Between 0.08 and 0.55 the stick steers without setting a direction bit: 0.3 returns 0.3. In
    // the idle band, opposite buttons held together cancel to 0.
    if (std::fabs(axis) > STICK_IDLE) return axis;
    return float(now(positive)) - float(now(negative));
}

Controls Pad::controls() const {
    Controls controls;
    controls.x = steer(Button::Right, Button::Left, stick.x);
    controls.z = steer(Button::Down, Button::Up, stick.y);
    controls.drive = now(Button::A);
    controls.slice = now(Button::B);
    controls.lob = now(Button::X);
    controls.dash = now(Button::R1);
    return controls;
}

PromptDevice prompt_device(const morvik_device_input::Frame& frame) {
    const bool keyboard =
        frame.keyboard_active || frame.last_device == morvik_device_input::DeviceKind::Keyboard;
    return keyboard ? PromptDevice::Keyboard : PromptDevice::Pad;
}
