/*
 * Rebuilds the match, feeds it side 0's recorded runs one step at a time and keeps the first step
 * where the state differs.
 */
#include "replay/verify.hpp"

#include "tennis/state_hash.hpp"

Controls StreamCursor::next() {
    if (run_ == runs_->size()) return {};
    const Run& run = (*runs_)[run_];
    if (++used_ == run.count) {
        ++run_;
        used_ = 0;
    }
    return run.controls;
}

Verdict verify(const Replay& replay) {
    Game game = new_game(replay.settings);
    StreamCursor side0(replay.streams[0]);
    Verdict verdict;
    for (std::uint32_t step = 1; step <= replay.ending.steps; ++step) {
        game.tick(STEP, side0.next());
        if (step % CHECK_EVERY != 0 || verdict.diverged_at) continue;
        // The first checkpoint follows step 120, so step 240 compares with checks[1]; a missing
        // entry counts as a divergence.
        const std::size_t check = step / CHECK_EVERY - 1;
        if (check >= replay.checks.size() || check_hash(game) != replay.checks[check]) verdict.diverged_at = step;
    }
    verdict.score = game.score;
    verdict.hash = state_hash(game);
    if (!verdict.diverged_at && verdict.hash != replay.ending.hash) verdict.diverged_at = replay.ending.steps;
    return verdict;
}
