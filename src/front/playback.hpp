#pragma once
// A replay played back in the match view. The Tour holds one while the Watch
// screen shows: the replay's controls feed Game::tick step after step in
// place of the pad's, at one of four speeds, with the match's own effects and
// sounds. The Tour's own match state waits in `before` and comes back when
// the playback ends, so watching changes neither the match just played nor
// the career record.

#include <array>
#include <cstdint>
#include <memory>

#include "front/fx.hpp"
#include "front/screen.hpp"
#include "replay/replay.hpp"
#include "replay/verify.hpp"

// Playback speeds: a share of real time, indexed by Playback::speed.
inline constexpr std::array<float, 4> SPEEDS{0.5f, 1.0f, 2.0f, 4.0f};
inline constexpr unsigned NORMAL_SPEED = 1;

// What the Tour was showing when the playback began.
struct Before {
    Game game;
    Fx fx;
    unsigned hero = 0;
    unsigned cpu = 1;
    std::uint32_t longest = 0;
    std::uint32_t perfect = 0;
    std::uint32_t smashes = 0;
    Screen screen = Screen::Home; // where the playback returns to
    unsigned row = 0;
};

struct Playback {
    // Shared, never changed: copies of a Tour play the same replay, and each
    // copy's cursor stays on a stream that lives as long as it does.
    std::shared_ptr<const Replay> replay;
    StreamCursor cursor;
    std::uint32_t played = 0;      // steps given to the game so far
    unsigned speed = NORMAL_SPEED; // index into SPEEDS
    bool paused = false;
    Before before;

    Playback(std::shared_ptr<const Replay> watched, Before saved)
        : replay(std::move(watched)), cursor(replay->streams[0]), before(saved) {}

    // Every recorded step has been played.
    bool done() const { return played >= replay->ending.steps; }
    // The controls of the next step.
    Controls next() {
        ++played;
        return cursor.next();
    }
};
