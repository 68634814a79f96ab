#pragma once
// One frame's button state with press edges, and the match Controls it gives.
// The main loop builds a Pad from each polled input Frame (read), and from the
// same Frame the device the prompts name; the Tour reads the Pad in update.
// Button sets are bit sets: bit n is the Button of ordinal n.

#include <cstdint>
#include <optional>

#include "morvik_device_input/frame.hpp"
#include "tennis/player.hpp"

using morvik_device_input::Button;

// The bit of `button` in a button set.
constexpr std::uint32_t bit(Button button) { return 1u << static_cast<unsigned>(button); }

// The face buttons A, B and X.
inline constexpr std::uint32_t FACE = bit(Button::A) | bit(Button::B) | bit(Button::X);

// The device a player's prompts name the buttons of.
enum class PromptDevice : std::uint8_t { Pad, Keyboard };

// The keyboard's names while no gamepad is connected, or while the keyboard spoke last.
PromptDevice prompt_device(const morvik_device_input::Frame& frame);

struct Stick {
    float x = 0.0f;
    float y = 0.0f; // positive = down
};

struct Pad {
    std::uint32_t held = 0;  // buttons down this frame
    std::uint32_t fresh = 0; // buttons down this frame that were up in the previous one
    Stick stick;             // the mapped left stick, each axis -1 ... 1
    // The menu row a click or tap chose this frame, which the menu moves to
    // before it acts on the buttons pressed with it (the press itself is in
    // held and fresh); Pad::read never sets it.
    std::optional<unsigned> row = std::nullopt;

    // The pad of this frame; `last` is the previous frame's pad.
    static Pad read(const morvik_device_input::Frame& frame, const Pad& last);

    bool now(Button button) const { return (held & bit(button)) != 0; }
    bool press(Button button) const { return (fresh & bit(button)) != 0; }
    // The stick axis when it is pushed, else the direction buttons as +1 / -1.
    float steer(Button positive, Button negative, float axis) const;
    // Side 0's match controls from this pad.
    Controls controls() const;
};
