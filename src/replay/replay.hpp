#pragma once
// The replay of one match, the .kreplay file in memory: what was played, the
// context the replay list shows, the per-step controls of every human side,
// state checkpoints and how it ended. A Recorder fills one while the match is
// played; encode and read_replay turn it into the file's bytes and back
// (docs/replay-format.md); verify plays it again through Game::tick.
// Needs the simulation and nothing of the game's presentation.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tennis/game.hpp"

inline constexpr std::uint16_t FORMAT_VERSION = 1;
// A checkpoint of the state after every CHECK_EVERY-th step: one second of play.
inline constexpr std::uint32_t CHECK_EVERY = 120;
// The longest stretch of a match a replay holds: four hours at 120 steps a second.
inline constexpr std::uint32_t MAX_STEPS = 120u * 60u * 60u * 4u;
// The largest replay file there is: twice what a full recording can write.
inline constexpr std::size_t MAX_REPLAY_BYTES = std::size_t{4} << 20;
inline constexpr std::size_t MAX_NAME_BYTES = 32;

enum class Mode : std::uint8_t { Quick, Cup };

struct Settings {
    std::uint32_t seed = 0;               // as given to the Game
    std::array<std::uint8_t, 2> sides{};  // character ids 0-3 of side 0 and side 1
    std::uint8_t level = 0;               // 0-2
    std::uint8_t goal = 1;                // points to win, at least 1
    Mode mode = Mode::Quick;
    std::uint8_t round = 0;               // cup round 1-3; 0 in a quick match
    std::array<bool, 2> human{true, false}; // whose controls the replay holds

    friend bool operator==(const Settings&, const Settings&) = default;
};

// What the replay list shows besides the characters and the score.
struct Career {
    std::int64_t date = 0;              // seconds since 1970-01-01 UTC
    std::array<std::string, 2> names;   // per side, UTF-8; empty: the character's own name
    std::uint32_t longest = 0;          // the match's longest rally
    std::uint32_t longest_from = 0;     // steps played before the point holding it was set up

    friend bool operator==(const Career&, const Career&) = default;
};

// `count` consecutive steps with the same controls.
struct Run {
    std::uint32_t count = 0;
    Controls controls;

    friend bool operator==(const Run&, const Run&) = default;
};

struct Ending {
    std::array<std::uint8_t, 2> score{};
    std::uint32_t steps = 0;
    std::uint64_t hash = 0; // state_hash of the state after the last step

    friend bool operator==(const Ending&, const Ending&) = default;
};

struct Replay {
    Settings settings;
    Career career;
    std::array<std::vector<Run>, 2> streams; // per side; empty for a computer side
    std::vector<std::uint32_t> checks;       // check_hash after steps CHECK_EVERY, 2 CHECK_EVERY, ...
    Ending ending;

    friend bool operator==(const Replay&, const Replay&) = default;
};

// The match the settings describe, before its first step.
Game new_game(const Settings& settings);

// The 64-bit state hash folded to the 32 bits a checkpoint keeps.
std::uint32_t check_hash(const Game& game);
