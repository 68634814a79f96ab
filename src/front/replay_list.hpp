#pragma once
// The REPLAYS list as the Tour keeps it and the HUD shows it: one row per
// kept replay file, newest first. The game shell reads the replay directory
// into rows when the Tour asks (Outbox::list); the Tour only moves through
// them and asks for the one to watch (Outbox::open).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "replay/read.hpp"
#include "replay/replay.hpp"

struct ReplayRow {
    std::string file;                    // its name in the replay directory
    std::int64_t date = 0;               // seconds since 1970-01-01 UTC; the file's time when refused
    std::optional<Fault> refused;        // why it cannot be watched; nothing when it can
    Settings settings;                   // who played whom, how and which sides were human
    std::array<std::uint8_t, 2> score{}; // how it ended
    std::uint32_t longest = 0;           // the match's longest rally
    bool best = false;                   // it holds the career's best rally

    friend bool operator==(const ReplayRow&, const ReplayRow&) = default;
};

// The row of a replay that reads and plays.
ReplayRow replay_row(std::string file, const Replay& replay);

// What the Tour asks to watch: a row's file, from its start or from the serve
// of its longest rally.
struct WatchRequest {
    std::string file;
    bool best_rally = false;

    friend bool operator==(const WatchRequest&, const WatchRequest&) = default;
};
