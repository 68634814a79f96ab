#pragma once
// Autopilot matches recorded the way the game records one, for the replay tests.

#include <array>
#include <cstdint>
#include <string>

#include "replay/recorder.hpp"
#include "tennis/game.hpp"

struct Recorded {
    Replay replay;
    Game end; // the state the match ended in
};

inline Settings quick_match(std::uint32_t seed, std::uint8_t hero, std::uint8_t rival, std::uint8_t level,
                            std::uint8_t goal) {
    Settings s;
    s.seed = seed;
    s.sides = {hero, rival};
    s.level = level;
    s.goal = goal;
    return s;
}

// Plays the match with the autopilot on side 0 until it is won or `max_steps` have passed.
inline Recorded record_autopilot(const Settings& settings, std::uint32_t max_steps = 200000,
                                 std::size_t runs = RECORD_RUNS) {
    Recorder recorder(settings, runs);
    Game game = new_game(settings);
    for (std::uint32_t step = 0; step < max_steps && game.phase.kind != Phase::Won; ++step) {
        game.tick(STEP, game.autopilot());
        recorder.step(game);
    }
    return {recorder.finish(1767225600, {"", ""}), game};
}
