#pragma once
// Sound cues: what the front end asks the audio set to play this frame.
// Tour posts them (menus, match events) in its outbox; the audio set plays
// them and App::step empties the outbox. The audio slot table follows Kind's order.

#include <cstdint>

struct Cue {
    enum Kind : std::uint8_t {
        Move, Accept, Back, Hit, Perfect, Super, Slice, Lob, Bounce, Dash, Miss, Point, Win, Lose, Voice
    };
    Kind kind = Move;
    unsigned id = 0; // Voice: the character index 0-3; 0 otherwise

    static constexpr Cue voice(unsigned id) { return {Voice, id}; }

    friend bool operator==(const Cue&, const Cue&) = default;
};
