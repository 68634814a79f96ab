// Whole autopilot matches at every level: every flight lands in the court and
// clears the net, scores stay within the goal, the serve alternates, matches end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "tennis/game.hpp"
#include "tennis/random.hpp"

namespace {

constexpr int MATCHES_PER_LEVEL = 340;
constexpr int MAX_STEPS = 200000;

struct Tally {
    // Every field starts at zero, and one instance is passed by reference through every match, so
    // the closing totals cover all three levels together.
    int matches = 0, hits = 0, perfect = 0, supers = 0, points = 0;
};

// Checks one flight against the court and the net. The ASSERT macros return from this helper
// alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
void check_flight(const Flight& f) {
    ASSERT_LE(std::fabs(f.to.x), LAND_X);
    ASSERT_GE(std::fabs(f.to.z), LAND_NEAR);
    ASSERT_LE(std::fabs(f.to.z), LAND_FAR);
    // Opposite signs put the two ends on different sides of the net at z = 0, and also keep the
    // divisor in the next step away from zero.
    ASSERT_LT(f.from.z * f.to.z, 0.0f) << "every flight crosses the net";
    // The share of the flight flown on reaching z = 0, taking z as linear in time: from -7 to 6 it
    // is 7 / 13, about 0.54.
    float n = -f.from.z / (f.to.z - f.from.z);
    ASSERT_GE(ball_at(f, n * f.time).y, NET_CLEAR - 1e-4f);
}

void play_match(std::uint32_t seed, unsigned level, Tally& tally) {
    std::array<unsigned, 2> sides{seed % 4, (seed / 4) % 4};
    // The goal is 3, 5 or 7. Seed 113 gives 113 % 3 = 2, so 7, with characters 1 and 0.
    std::uint8_t goal = static_cast<std::uint8_t>(3 + 2 * (seed % 3));
    Game g(seed, sides, level, goal);
    unsigned expected_server = 0;
    int steps = 0;
    while (g.phase.kind != Phase::Won && steps < MAX_STEPS) {
        // Read before the tick, because a serve that is struck may change the phase the event is
        // compared with.
        bool serving = g.phase.kind == Phase::Serve;
        Controls c = g.autopilot();
        bool side0_idle = g.phase.kind == Phase::Point || (g.phase.kind == Phase::Rally && g.turn == 1) ||
                          (serving && g.server == 1);
        if (side0_idle && !(c == Controls{})) FAIL() << "the autopilot only acts when side 0 plays";
        std::optional<Event> e = g.tick(STEP, c);
        ++steps;
        if (!e) continue;
        if (e->kind == Event::Hit) {
            ++tally.hits;
            tally.perfect += e->perfect;
            tally.supers += e->shot == Shot::Super;
            ASSERT_EQ(e->shot == Shot::Serve, serving);
            if (serving) {
                ASSERT_EQ(g.server, expected_server) << "serve alternates every point";
                ASSERT_EQ(e->side, g.server);
                // Flips on each serve struck, starting from side 0, so two serves in a row by one
                // side fail the check above.
                expected_server = 1 - expected_server;
            }
            ASSERT_NO_FATAL_FAILURE(check_flight(g.flight));
        } else if (e->kind == Event::Point) {
            ++tally.points;
            ASSERT_LE(g.score[e->side], g.goal);
        }
    }
    // The loop also ends at MAX_STEPS, so this tells a finished match from one cut off.
    ASSERT_EQ(g.phase.kind, Phase::Won) << "seed " << seed << " level " << level;
    ASSERT_EQ(g.score[g.phase.winner], g.goal);
    ASSERT_LT(g.score[1 - g.phase.winner], g.goal);
    ++tally.matches;
}

TEST(TennisInvariants, AutopilotMatchesAtEveryLevel) {
    Tally tally;
    std::uint32_t seed = 113;
    for (unsigned level = 0; level < 3; ++level) {
        for (int i = 0; i < MATCHES_PER_LEVEL; ++i) {
            ASSERT_NO_FATAL_FAILURE(play_match(seed, level, tally));
            // The seed chain is not restarted between levels, so each level continues from where
            // the last one stopped.
            seed = next_seed(seed);
        }
    }
    EXPECT_EQ(tally.matches, 3 * MATCHES_PER_LEVEL);
    // The matches are real tennis: several strikes per point, some perfect, some supers.
    EXPECT_GT(tally.hits, 3 * tally.points);
    EXPECT_GT(tally.perfect, 0);
    EXPECT_GT(tally.supers, 0);
}

} // namespace
