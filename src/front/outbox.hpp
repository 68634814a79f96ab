#pragma once
// What one frame of the front end asks of the rest of the game: the sound
// cues to play, a rumble, a save of the record, a replay to keep, the replay
// list to read and a replay to watch. Tour::update fills the Tour's outbox;
// App::step acts on it and empties it once per step, which keeps the cue
// list's room so a frame allocates nothing.

#include <memory>
#include <optional>
#include <vector>

#include "front/cue.hpp"
#include "front/fx.hpp"
#include "front/replay_list.hpp"

struct Outbox {
    std::vector<Cue> cues;               // in the order raised
    std::optional<Vibration> vibration;  // the latest rumble request
    bool save = false;                   // the record changed and should be written
    std::shared_ptr<const Replay> keep;  // a match just finished or left, to be written as a file
    bool list = false;                   // the REPLAYS list opened: fill Tour::replays
    std::optional<WatchRequest> watch;   // a replay of the list to load and hand to Tour::watch

    void clear() {
        cues.clear();
        vibration.reset();
        save = false;
        keep.reset();
        list = false;
        watch.reset();
    }
};
