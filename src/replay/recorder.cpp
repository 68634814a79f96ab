/*
 * Turns the game's state after each tick into runs of equal controls, periodic checkpoint hashes
 * and the longest rally. A step extends or adds one run per human side and then keeps a copy of
 * the game, from which finish takes the final score and hash. Once full_ is set, the recording
 * stays as it is.
 */
#include "replay/recorder.hpp"

#include "core/bits.hpp"
#include "tennis/state_hash.hpp"

namespace {

// Compares floats by their bits, so 0.0 and -0.0 start separate runs and a replay feeds back the
// exact values.
bool same_bits(const Controls& a, const Controls& b) {
    return float_bits(a.x) == float_bits(b.x) && float_bits(a.z) == float_bits(b.z) && a.drive == b.drive &&
           a.slice == b.slice && a.lob == b.lob && a.dash == b.dash;
}

bool continues(const std::vector<Run>& runs, const Controls& c) {
    return !runs.empty() && same_bits(runs.back().controls, c);
}

} // namespace

// Starting last_ from new_game gives the first step a phase to compare with, and finish a valid
// state even before any step.
Recorder::Recorder(const Settings& settings, std::size_t runs)
    : runs_(runs), last_(new_game(settings)) {
    replay_.settings = settings;
    for (unsigned side = 0; side < 2; ++side)
        if (settings.human[side]) replay_.streams[side].reserve(runs);
    replay_.checks.reserve(MAX_STEPS / CHECK_EVERY);
}

void Recorder::step(const Game& game) {
    if (full_) return;
    const std::array<bool, 2>& human = replay_.settings.human;
    // Both sides are checked before either is changed; otherwise one stream could gain a step that
    // the other lacks.
    for (unsigned side = 0; side < 2; ++side) {
        const std::vector<Run>& runs = replay_.streams[side];
        if (human[side] && !continues(runs, game.last[side]) && runs.size() == runs_) {
            full_ = true;
            return;
        }
    }
    for (unsigned side = 0; side < 2; ++side) {
        if (!human[side]) continue;
        std::vector<Run>& runs = replay_.streams[side];
        if (continues(runs, game.last[side])) runs.back().count += 1;
        else runs.push_back({1, game.last[side]});
    }

    const std::uint32_t steps = ++replay_.ending.steps;
    // Needs last_ from the step before, so it must run ahead of the copy below.
    if (game.phase.kind == Phase::Serve && last_.phase.kind != Phase::Serve) point_from_ = steps;
    last_ = game;
    Career& career = replay_.career;
    if (game.rally > career.longest) {
        career.longest = game.rally;
        career.longest_from = point_from_;
    }
    if (steps % CHECK_EVERY == 0) replay_.checks.push_back(check_hash(game));
    if (steps == MAX_STEPS) full_ = true;
}

Replay Recorder::finish(std::int64_t date, const std::array<std::string, 2>& names) const {
    Replay replay = replay_;
    replay.career.date = date;
    replay.career.names = names;
    replay.ending.score = last_.score;
    replay.ending.hash = state_hash(last_);
    return replay;
}
