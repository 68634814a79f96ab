// Recording and verifying: an autopilot match recorded as the game records one
// reads back unchanged and replays to its hash; a replay that differs from its
// match is caught at the first checkpoint that sees it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <variant>
#include <vector>

#include "replay/encode.hpp"
#include "replay/read.hpp"
#include "replay/verify.hpp"
#include "replay_matches.hpp"
#include "tennis/state_hash.hpp"

namespace {

// Checks that recorded autopilot matches survive encoding and replay to the same state, and that
// altered ones are caught. Matches come from record_autopilot, pass through encode and read_replay
// in read_back, and go to verify, which reports the first step where a hash disagrees. To alter
// controls, expand turns runs into one entry per step and one_run_each makes a stream of them
// again; the rally test steps a Game itself instead.
Replay read_back(const Replay& replay) {
    std::variant<Replay, Refusal> read = read_replay(encode(replay));
    // ADD_FAILURE records the refusal and carries on, where the fatal macros need a function
    // returning void; the caller then gets an empty Replay.
    if (const Refusal* refusal = std::get_if<Refusal>(&read)) ADD_FAILURE() << refusal->message;
    return std::holds_alternative<Replay>(read) ? std::get<Replay>(read) : Replay{};
}

// Every step's controls of side 0, one run each.
std::vector<Controls> expand(const std::vector<Run>& runs, std::uint32_t steps) {
    // A run is a length and its controls, so runs {3, a} and {1, b} with steps 4 give a, a, a, b.
    StreamCursor cursor(runs);
    std::vector<Controls> all(steps);
    for (Controls& c : all) c = cursor.next();
    return all;
}

// Equal neighbours are not merged, so one step can be changed without touching the others.
std::vector<Run> one_run_each(const std::vector<Controls>& steps) {
    std::vector<Run> runs;
    for (const Controls& c : steps) runs.push_back({1, c});
    return runs;
}

struct MatchCase {
    Settings settings;
};

class ReplayRecord : public ::testing::TestWithParam<MatchCase> {};

TEST_P(ReplayRecord, RecordedMatchReadsBackAndReplaysToItsHash) {
    const Recorded match = record_autopilot(GetParam().settings);
    ASSERT_EQ(match.end.phase.kind, Phase::Won);
    const Replay& replay = match.replay;
    EXPECT_EQ(replay.ending.hash, state_hash(match.end));
    EXPECT_EQ(replay.ending.score, match.end.score);
    // The division rounds down: steps after the last full interval have no checkpoint, only the
    // ending's hash.
    EXPECT_EQ(replay.checks.size(), replay.ending.steps / CHECK_EVERY);
    EXPECT_TRUE(replay.streams[1].empty()) << "the computer side's controls are not recorded";

    EXPECT_EQ(read_back(replay), replay);
    const Verdict verdict = verify(read_back(replay));
    EXPECT_FALSE(verdict.diverged_at);
    EXPECT_EQ(verdict.hash, replay.ending.hash);
    EXPECT_EQ(verdict.score, match.end.score);
}

INSTANTIATE_TEST_SUITE_P(Matches, ReplayRecord,
                         ::testing::Values(MatchCase{quick_match(113, 0, 1, 0, 3)},
                                           MatchCase{quick_match(7, 2, 3, 2, 5)},
                                           MatchCase{quick_match(4242, 1, 1, 1, 7)},
                                           MatchCase{quick_match(31337, 3, 0, 2, 1)}));

TEST(ReplayRecordOne, StickValuesAreKeptBitForBit) {
    Replay replay = record_autopilot(quick_match(9, 0, 1, 1, 1), 40).replay;
    // A float comparison would take -0.0f for 0.0f, hence the bit_casts below; 1e-40f is
    // subnormal, and the last two values are one ulp apart.
    const float odd[] = {-0.0f, 1e-40f, -1.0f, 1.0f, 0.3f, std::nextafter(0.3f, 1.0f)};
    std::vector<Controls> steps(40);
    for (std::size_t i = 0; i < steps.size(); ++i) steps[i] = {odd[i % 6], odd[(i + 1) % 6], i % 2 == 0};
    replay.streams[0] = one_run_each(steps);
    const std::vector<Controls> back = expand(read_back(replay).streams[0], 40);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back[i].x), std::bit_cast<std::uint32_t>(steps[i].x)) << i;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back[i].z), std::bit_cast<std::uint32_t>(steps[i].z)) << i;
        EXPECT_EQ(back[i].drive, steps[i].drive) << i;
    }
}

TEST(ReplayRecordOne, DivergenceIsReportedAtTheCheckpointThatSeesIt) {
    const Replay recorded = record_autopilot(quick_match(113, 0, 1, 2, 3)).replay;
    const std::uint32_t steps = recorded.ending.steps;
    // Keeps the checkpoints at 5 and 10 intervals inside the match and its end beyond both, so the
    // three reports differ.
    ASSERT_GT(steps, 12 * CHECK_EVERY);

    // One ulp of stick at a checkpoint's own step is enough.
    Replay nudged = recorded;
    std::vector<Controls> controls = expand(recorded.streams[0], steps);
    // Steps count from zero here, so this is the last step before the tenth checkpoint; the nine
    // earlier ones still agree.
    Controls& at = controls[10 * CHECK_EVERY - 1];
    at.x = std::nextafter(at.x, 2.0f);
    nudged.streams[0] = one_run_each(controls);

    Replay wrong_check = recorded;
    // Entry i belongs to step (i + 1) * CHECK_EVERY, so entry 4 is compared at 5 * CHECK_EVERY.
    wrong_check.checks[4] ^= 1;
    Replay wrong_end = recorded;
    wrong_end.ending.hash ^= 1;

    EXPECT_EQ(verify(nudged).diverged_at, 10 * CHECK_EVERY);
    EXPECT_EQ(verify(wrong_check).diverged_at, 5 * CHECK_EVERY);
    EXPECT_EQ(verify(wrong_end).diverged_at, steps);
}

TEST(ReplayRecordOne, LongestRallyIsFoundFromTheServeOfItsPoint) {
    const Replay replay = record_autopilot(quick_match(4242, 2, 0, 2, 5)).replay;
    const Career& career = replay.career;
    ASSERT_GT(career.longest, 2u);

    Game game = new_game(replay.settings);
    StreamCursor cursor(replay.streams[0]);
    // Stops just before the point's first step; the cursor keeps its place, so the loop below goes
    // on with the right controls.
    for (std::uint32_t step = 0; step < career.longest_from; ++step) game.tick(STEP, cursor.next());
    EXPECT_EQ(game.phase.kind, Phase::Serve);
    EXPECT_EQ(game.rally, 0u);
    std::uint32_t longest = 0;
    while (game.phase.kind == Phase::Serve || game.phase.kind == Phase::Rally) {
        game.tick(STEP, cursor.next());
        // Keeps the peak, whatever the counter holds once the point is over.
        longest = std::max(longest, game.rally);
    }
    EXPECT_EQ(longest, career.longest);
}

TEST(ReplayRecordOne, FullRecorderEndsTheReplayThereAndItStillVerifies) {
    // The last argument caps the stream at 40 runs, while the match itself plays on.
    const Recorded match = record_autopilot(quick_match(7, 1, 2, 1, 5), 200000, 40);
    const Replay& replay = match.replay;
    EXPECT_EQ(replay.streams[0].size(), 40u);
    ASSERT_GT(replay.ending.steps, 0u);
    EXPECT_NE(replay.ending.hash, state_hash(match.end)) << "the match went on past the recording";
    EXPECT_FALSE(verify(read_back(replay)).diverged_at);
}

} // namespace
