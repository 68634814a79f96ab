#pragma once
// What one frame of the front end asks of the rest of the game: the sound
// cues to play, a rumble and a save of the record. Tour::update fills the
// Tour's outbox; App::step acts on it and empties it once per step, which
// keeps the cue list's room so a frame allocates nothing.

#include <optional>
#include <vector>

#include "front/cue.hpp"
#include "front/fx.hpp"

struct Outbox {
    std::vector<Cue> cues;               // in the order raised
    std::optional<Vibration> vibration;  // the latest rumble request
    bool save = false;                   // the record changed and should be written

    void clear() {
        cues.clear();
        vibration.reset();
        save = false;
    }
};
