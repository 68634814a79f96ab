/*
 * Starts a match from recorded settings and XORs both halves of its state hash into one checkpoint
 * value.
 */
#include "replay/replay.hpp"

#include "tennis/state_hash.hpp"

Game new_game(const Settings& settings) {
    return Game(settings.seed, {settings.sides[0], settings.sides[1]}, settings.level, settings.goal);
}

std::uint32_t check_hash(const Game& game) {
    const std::uint64_t hash = state_hash(game);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}
