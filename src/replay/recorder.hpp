#pragma once
// Records a match while it is played. The match driver makes one with the
// match's settings when the match starts and calls step after every
// Game::tick; finish gives the replay, for encode and write_replay_file.
// Everything is reserved when the recorder is made, so a step never
// allocates, and a step costs a comparison and a copy of the Game.

#include <cstddef>
#include <cstdint>
#include <string>

#include "replay/replay.hpp"

// Room for this many runs per human side: over two hours of the autopilot's
// controls, about half an hour of a stick that never rests.
inline constexpr std::size_t RECORD_RUNS = std::size_t{1} << 16;

class Recorder {
public:
    explicit Recorder(const Settings& settings, std::size_t runs = RECORD_RUNS);

    // After a Game::tick of this match, with the game it stepped. The step's
    // controls are read from the game itself (the `last` it keeps for press
    // edges), so the recording holds exactly what the game was given.
    void step(const Game& game);

    // Once MAX_STEPS steps are held or a side has used its runs, later steps
    // are not recorded: the replay ends there and still verifies.
    bool full() const { return full_; }
    std::uint32_t steps() const { return replay_.ending.steps; }

    // The replay of the steps recorded so far; date and names are the list's.
    Replay finish(std::int64_t date, const std::array<std::string, 2>& names) const;

private:
    Replay replay_;
    std::size_t runs_;
    Game last_;                    // the state after the last recorded step
    std::uint32_t point_from_ = 0; // steps before the current point was set up
    bool full_ = false;
};
