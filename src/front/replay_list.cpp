/*
 * Copies a replay's settings and results into a list row, leaving `refused` and `best` unset.
 */
#include "front/replay_list.hpp"

ReplayRow replay_row(std::string file, const Replay& replay) {
    ReplayRow row;
    row.file = std::move(file);
    row.date = replay.career.date;
    row.settings = replay.settings;
    row.score = replay.ending.score;
    row.longest = replay.career.longest;
    return row;
}
