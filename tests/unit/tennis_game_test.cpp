// Match rules through Game::tick: set-up, serve toss, the shot queue, strikes,
// misses, scoring and the end of the match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "tennis/game.hpp"

namespace {

const Controls IDLE{};
// The fields run stick x, stick z, drive, slice, lob, dash.
const Controls DRIVE{0.0f, 0.0f, true, false, false, false};

// Ticks with `controls` until an event of `kind` comes, at most `limit` steps; returns the steps taken.
int until(Game& g, Event::Kind kind, Controls controls = IDLE, int limit = 2000) {
    // Counting starts at 1 so that the result includes the step that brought the event. Events of
    // other kinds on the way are dropped, and the game is left just after the matching tick.
    for (int step = 1; step <= limit; ++step) {
        std::optional<Event> e = g.tick(STEP, controls);
        if (e && e->kind == kind) return step;
    }
    // Callers assert a result above 0, so running out of steps fails there instead of passing as a
    // count.
    return -1;
}

Game rival_serves(std::uint32_t seed = 7) {
    Game g(seed, {0, 1}, 1, 5);
    g.server = 1;
    g.reset();
    return g;
}

TEST(TennisGame, NewGameClampsItsArguments) {
    // Level 7 is cut to 2 and a goal of 0 is raised to 1.
    Game g(5, {0, 1}, 7, 0);
    EXPECT_EQ(g.goal, 1);
    EXPECT_EQ(g.level, 2u);
    for (unsigned id = 0; id < 4; ++id) {
        // Character ids wrap around at four: id 5 gives the same player as id 1.
        Game wrapped(5, {id + 4, id + 4}, 0, 5);
        for (const Player& p : wrapped.players) {
            EXPECT_EQ(p.speed, CHARACTERS[id].speed);
            EXPECT_EQ(p.power, CHARACTERS[id].power);
            EXPECT_EQ(p.touch, CHARACTERS[id].touch);
        }
    }
}

TEST(TennisGame, NewGameIsSetForThePlayersServe) {
    Game g(113, {0, 1}, 0, 5);
    EXPECT_EQ(g.phase, Phase::serve());
    EXPECT_EQ(g.server, 0u);
    // During a serve the turn already belongs to the receiver, so it is 1 - server.
    EXPECT_EQ(g.turn, 1u);
    EXPECT_EQ(g.flight.kind, Shot::Serve);
    EXPECT_FALSE(g.queued);
    EXPECT_EQ(g.players[0].x, 1.25f);
    EXPECT_EQ(g.players[0].z, 8.45f);
    EXPECT_EQ(g.players[1].x, -0.45f);
    EXPECT_EQ(g.players[1].z, -7.15f);
    // The held ball follows from the server's position: 0.72 to the side and 0.44 towards the net
    // at height 1.15, here (1.97, 1.15, 8.01).
    EXPECT_EQ(g.ball, (V{1.25f + 0.72f, 1.15f, 8.45f - 0.44f}));
}

TEST(TennisGame, ServeLayoutMirrorsEveryTwoPoints) {
    struct Case { std::uint8_t a, b; unsigned server; float x0, x1; };
    // The side depends on the points played divided by two, rounded down: 0-1 gives 0 and the
    // normal layout, 1-1 and 2-1 give 1 and the mirrored one, 3-1 gives 2 and the normal one
    // again. The server stands 1.25 from the centre and the receiver 0.45.
    for (Case c : {Case{0, 1, 1, 0.45f, -1.25f}, Case{1, 1, 0, -1.25f, 0.45f}, Case{2, 0, 0, -1.25f, 0.45f},
                   Case{2, 1, 1, -0.45f, 1.25f}, Case{3, 1, 0, 1.25f, -0.45f}}) {
        Game g(1, {0, 1}, 0, 7);
        g.score = {c.a, c.b};
        g.server = c.server;
        g.reset();
        // The scores are 8-bit integers, which a stream would print as characters; the casts make
        // the failure message show numbers.
        EXPECT_EQ(g.players[0].x, c.x0) << int(c.a) << "-" << int(c.b);
        EXPECT_EQ(g.players[1].x, c.x1) << int(c.a) << "-" << int(c.b);
        EXPECT_EQ(g.turn, 1 - c.server);
    }
}

TEST(TennisGame, WithoutInputThePlayerNeverServes) {
    Game g(113, {0, 1}, 2, 5);
    for (int i = 0; i < 20000; ++i) ASSERT_FALSE(g.tick(STEP, IDLE));
    EXPECT_EQ(g.phase, Phase::serve());
    EXPECT_EQ(g.score[0] + g.score[1], 0);
    EXPECT_EQ(g.toss, 0.0f);
}

TEST(TennisGame, NonPositiveStepChangesNothing) {
    Game g(3, {0, 1}, 1, 5);
    // One real step with the button down moves the game off its fresh state, so the comparison
    // also covers a press in progress.
    g.tick(STEP, DRIVE);
    Game before = g;
    EXPECT_FALSE(g.tick(0.0f, DRIVE));
    EXPECT_FALSE(g.tick(-STEP, DRIVE));
    EXPECT_EQ(g, before);
}

TEST(TennisGame, ServerShufflesSidewaysBeforeTheToss) {
    Game g(3, {0, 1}, 1, 5);
    Controls right{1.0f, -1.0f, false, false, false, false};
    // The stick also pushes towards the net, yet z must stay at 8.45. Sideways the server goes
    // from 1.25 to 3.2 and stops there, with the ball carried along.
    for (int i = 0; i < 240; ++i) g.tick(STEP, right);
    EXPECT_FLOAT_EQ(g.players[0].x, 3.2f);
    EXPECT_EQ(g.players[0].z, 8.45f);
    EXPECT_EQ(g.ball, (V{3.2f + 0.72f, 1.15f, 8.45f - 0.44f}));
}

// How the toss ends for a given hold: the toss at the serve and its timing.
struct ServeCase {
    int hold_steps; // steps the drive button is held from the first press
    float toss_low, toss_high;
    bool perfect;
};

class TennisServe : public testing::TestWithParam<ServeCase> {};

TEST_P(TennisServe, TossEndsInTheServe) {
    ServeCase c = GetParam();
    Game g(11, {0, 1}, 1, 5);
    std::optional<Event> hit;
    int step = 0;
    // The cap of 100 steps only ends a serve that never comes. It is far below the 1000 hold steps
    // of the last case, so there the button is never let go.
    while (!hit && step < 100) {
        hit = g.tick(STEP, step < c.hold_steps ? DRIVE : IDLE);
        ++step;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(*hit, Event::hit(0, Shot::Serve, c.perfect));
    EXPECT_GE(g.toss, c.toss_low);
    EXPECT_LT(g.toss, c.toss_high);
    EXPECT_EQ(g.phase, Phase::rally());
    EXPECT_EQ(g.rally, 1u);
    EXPECT_EQ(g.turn, 1u);
    // Side 1 plays at negative z, so the serve has to land beyond the net.
    EXPECT_LT(g.flight.to.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Holds, TennisServe,
                         testing::Values(ServeCase{1, 0.14f, 0.14f + STEP, false},  // tap: serves at 0.14 s
                                         ServeCase{46, 0.39f - 0.095f, 0.39f + 0.095f, true}, // release near the apex
                                         ServeCase{1000, 0.6f, 0.6f + STEP, false}));        // held through: 0.6 s

TEST(TennisGame, UnreturnedBallIsMissedThenScored) {
    Game g = rival_serves();
    ASSERT_GT(until(g, Event::Hit), 0);
    EXPECT_EQ(g.flight.kind, Shot::Serve);
    ASSERT_GT(until(g, Event::Bounce), 0);
    std::vector<Event> between;
    std::optional<Event> e;
    // The empty case is tested first, so e->kind is read only when there is an event. Anything
    // between bounce and miss is collected and must turn out to be nothing.
    while (!(e = g.tick(STEP, IDLE)) || e->kind != Event::Miss) {
        if (e) between.push_back(*e);
    }
    EXPECT_TRUE(between.empty());
    EXPECT_EQ(e->side, 0u);
    const Player& p = g.players[0];
    // A miss comes in two ways: the ball is down on the ground again, or it is more than 0.72
    // behind the player.
    EXPECT_TRUE(g.ball.y <= BALL_REST || std::fabs(g.ball.z) > std::fabs(p.z) + 0.72f);
    EXPECT_TRUE(g.dead);
    // Taken after the miss but before the point, so the 0.1 checked below is what the loser of the
    // point receives.
    float energy = g.players[0].energy;
    int steps = until(g, Event::Point);
    EXPECT_EQ(steps, 15); // 0.12 s later
    EXPECT_EQ(g.phase, Phase::point(1));
    EXPECT_EQ(g.score[1], 1);
    EXPECT_FLOAT_EQ(g.players[0].energy, energy + 0.1f);
    EXPECT_EQ(g.players[0].vx, 0.0f);
    EXPECT_EQ(g.players[1].vz, 0.0f);
    // One second of pause, then the other side serves.
    int paused = 0;
    while (g.phase == Phase::point(1)) {
        g.tick(STEP, IDLE);
        ++paused;
    }
    // The pause ends on a whole step, so the count may be off from one second by a step; the extra
    // 1 % absorbs rounding.
    EXPECT_NEAR(paused * STEP, 1.0f, 1.01f * STEP);
    EXPECT_EQ(g.phase, Phase::serve());
    EXPECT_EQ(g.server, 0u);
}

TEST(TennisGame, MatchPointEndsTheMatchForGood) {
    Game g = rival_serves();
    // The goal is 5, so the unreturned serve gives the rival its last point.
    g.score = {0, 4};
    ASSERT_GT(until(g, Event::Point), 0);
    EXPECT_EQ(g.phase, Phase::won(1));
    Game after = g;
    for (int i = 0; i < 500; ++i) ASSERT_FALSE(g.tick(STEP, DRIVE));
    // Equality covers the whole game, so after the end a tick with a pressed button may not even
    // advance the clock or the seed.
    EXPECT_EQ(g, after);
}

// A rally state right after the rival's serve, with side 0 to play.
Game awaiting_return() {
    Game g = rival_serves();
    // Stops right after the serve is struck, before the receiver has had a step of its own. The
    // default seed makes it the same serve in each test.
    until(g, Event::Hit);
    return g;
}

TEST(TennisQueue, ReleasedShotLapsesAfter023Seconds) {
    Game g = awaiting_return();
    g.tick(STEP, DRIVE);
    ASSERT_EQ(g.queued, Shot::Drive);
    float charge = g.players[0].charge;
    // A full charge takes 0.48 s of holding, and the step of the press already counts.
    EXPECT_FLOAT_EQ(charge, STEP / 0.48f);
    int steps = 0;
    while (g.queued) {
        g.tick(STEP, IDLE);
        ++steps;
        // Releasing freezes the charge while the shot waits in the queue; it is dropped to zero
        // only when the shot lapses.
        EXPECT_TRUE(!g.queued || g.players[0].charge == charge);
    }
    EXPECT_EQ(steps, 29); // the release step, then the first step with held above 0.23
    EXPECT_EQ(g.players[0].charge, 0.0f);
}

TEST(TennisQueue, LobWinsOverSliceAndSwitchingKeepsTheCharge) {
    Game g = awaiting_return();
    Controls both{0.3f, -0.5f, true, true, false, false};
    for (int i = 0; i < 30; ++i) g.tick(STEP, both);
    EXPECT_EQ(g.queued, Shot::Slice);
    // The step of the press leaves held at 0, so 30 steps give 29. The charge counts that step
    // too, which is why it stands at 31 after the switch to the lob.
    EXPECT_NEAR(g.held, 29 * STEP, 1e-5f);
    EXPECT_EQ(g.aim, (Flat{0.3f, -0.5f}));
    Controls lob{0.0f, 0.0f, true, true, true, false};
    g.tick(STEP, lob);
    EXPECT_EQ(g.queued, Shot::Lob);
    // Held restarts with the new kind of shot while the charge runs on.
    EXPECT_EQ(g.held, 0.0f);
    EXPECT_NEAR(g.players[0].charge, 31 * STEP / 0.48f, 1e-5f);
}

TEST(TennisQueue, PressHeldFromBeforeTheServeChargesButCannotBePerfect) {
    Game g = rival_serves();
    std::optional<Event> e;
    while (!(e = g.tick(STEP, DRIVE)) || e->kind != Event::Hit) {
        ASSERT_EQ(g.players[0].charge, 0.0f) << "nothing charges while the rival plays";
    }
    ASSERT_EQ(e->side, 1);
    g.tick(STEP, DRIVE);
    EXPECT_EQ(g.queued, Shot::Drive) << "queued the moment the ball turns towards the player";
    // Starts at 1 for the tick above, which already ran with the ball on its way to the player.
    int steps = 1;
    while (!(e = g.tick(STEP, DRIVE)) || e->kind != Event::Hit) ++steps;
    // Makes sure the hold was long enough for a full charge, which the flight time below relies
    // on.
    ASSERT_GT(steps * STEP, 0.48f);
    EXPECT_EQ(*e, Event::hit(0, Shot::Drive, false));
    // Held past touch: the ball had to come within 0.55 in front of the player.
    float ahead = g.players[0].z - g.flight.from.z;
    EXPECT_LE(ahead, 0.55f);
    EXPECT_GE(ahead, -0.68f);
    // The speed is 19.6 times power 1, times 0.89 plus 0.14 for the full charge, times 1 + 0.008
    // for a rally count of 1. The flight time has a floor of 0.43 s.
    EXPECT_FLOAT_EQ(g.flight.time, std::max((std::hypot(g.flight.to.z - g.flight.from.z,
                                                        0.55f * (g.flight.to.x - g.flight.from.x)) + 1.45f) /
                                                (19.6f * 1.0f * (0.89f + 0.14f) * 1.008f),
                                            0.43f))
        << "fully charged: speed multiplier 1.03 at rally 1";
}

TEST(TennisGame, DashPressReportsADashOnce) {
    Game g = awaiting_return();
    Controls dash{-1.0f, 0.0f, false, false, false, true};
    EXPECT_EQ(g.tick(STEP, dash), Event::dash(0));
    EXPECT_FLOAT_EQ(g.players[0].vx, -16.0f);
    EXPECT_FALSE(g.tick(STEP, dash)) << "a held button is no new press";
    // The button is let go for a step so that the next press is a new one; it is then refused by
    // the cooldown and not for being held.
    g.tick(STEP, IDLE);
    EXPECT_FALSE(g.tick(STEP, dash)) << "still cooling down";
}

TEST(TennisStrike, FullEnergyTurnsOnlyDrivesIntoSupers) {
    struct Case { Shot asked, struck; float energy_after; };
    // A super spends the whole meter. Slices and lobs leave it at 1.0, since their own gain can't
    // lift it past full.
    for (Case c : {Case{Shot::Drive, Shot::Super, 0.0f}, Case{Shot::Slice, Shot::Slice, 1.0f},
                   Case{Shot::Lob, Shot::Lob, 1.0f}}) {
        Game g = awaiting_return();
        g.players[0].energy = 1.0f;
        EXPECT_EQ(g.strike(0, c.asked, false), Event::hit(0, c.struck, false));
        EXPECT_EQ(g.flight.kind, c.struck);
        EXPECT_EQ(g.players[0].energy, c.energy_after);
    }
}

TEST(TennisStrike, EnergyGainsPerStrike) {
    struct Case { unsigned side; Shot kind; bool perfect; float gain; };
    for (Case c : {Case{0, Shot::Drive, false, 0.15f}, Case{0, Shot::Lob, true, 0.24f},
                   Case{1, Shot::Serve, false, 0.06f}, Case{1, Shot::Serve, true, 0.15f}}) {
        Game g = c.side == 1 ? rival_serves() : awaiting_return();
        // Half a meter leaves room for the largest gain, so the cap doesn't hide it, and keeps the
        // drive from becoming a super.
        g.players[c.side].energy = 0.5f;
        g.strike(c.side, c.kind, c.perfect);
        EXPECT_FLOAT_EQ(g.players[c.side].energy, 0.5f + c.gain);
        EXPECT_EQ(g.turn, 1 - c.side);
        EXPECT_EQ(g.clock, 0.0f);
        EXPECT_FALSE(g.queued);
    }
}

TEST(TennisStrike, PerfectShotHasNoRandomError) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        Game g = awaiting_return();
        g.seed = seed;
        g.aim = {0.5f, -0.5f};
        g.strike(0, Shot::Drive, true);
        // Perfect timing widens the reach by 0.25, so half a stick lands at 2.185. A stick of -0.5
        // in z adds depth: 6.40 + 0.76 = 7.16.
        EXPECT_FLOAT_EQ(g.flight.to.x, (4.12f + 0.25f) * 0.5f);
        EXPECT_FLOAT_EQ(g.flight.to.z, -(6.40f + 1.52f * 0.5f));
    }
}

TEST(TennisStrike, UntimedUnchargedErrorScalesWithTouch) {
    // KAI (touch 0.075): up to 0.065 / 0.075 / 2 = 0.433 m off in x and depth.
    float widest = 0.0f;
    for (std::uint32_t seed = 0; seed < 400; ++seed) {
        Game g(seed, {2, 0}, 0, 5);
        g.server = 1;
        g.reset();
        until(g, Event::Hit);
        g.aim = {0.5f, 0.0f};
        g.players[0].charge = 0.0f;
        g.strike(0, Shot::Drive, false);
        float off_x = g.flight.to.x - 4.12f * 0.5f;
        float off_depth = -g.flight.to.z - 6.40f;
        // The bound sits just above 0.4333 to allow for rounding. Without perfect timing the width
        // is the plain 4.12, so the aimed point is 2.06 across and 6.40 deep.
        ASSERT_LE(std::fabs(off_x), 0.4334f);
        ASSERT_LE(std::fabs(off_depth), 0.4334f);
        widest = std::max(widest, std::fabs(off_x));
    }
    // Over 400 seeds the error must also come close to its limit; otherwise a much smaller one
    // would pass unnoticed.
    EXPECT_GT(widest, 0.42f);
}

TEST(TennisStrike, SmallStickAimCountsAsNone) {
    auto landing_x = [](float aim_x, float own_x, float rival_x) {
        Game g = awaiting_return();
        g.players[0].x = own_x;
        g.players[1].x = rival_x;
        g.aim = {aim_x, 0.0f};
        // Struck perfectly, so no random error blurs the landing point.
        g.strike(0, Shot::Drive, true);
        return g.flight.to.x;
    };
    // Automatic aim, away from both players: clamp(-0.16 P.x - 0.1 O.x, -0.64, 0.64).
    EXPECT_EQ(landing_x(0.1f, 2.0f, -1.0f), landing_x(0.0f, 2.0f, -1.0f));
    // -0.32 + 0.1 = -0.22 of the width of 4.37, about -0.96. In the next case -0.64 - 0.1 = -0.74
    // is clamped to -0.64. A stick of 0.12 is used as it is, while 0.1 is still ignored.
    EXPECT_FLOAT_EQ(landing_x(0.0f, 2.0f, -1.0f), (4.12f + 0.25f) * (-0.16f * 2.0f + 0.1f));
    EXPECT_FLOAT_EQ(landing_x(0.0f, 4.0f, 1.0f), (4.12f + 0.25f) * -0.64f);
    EXPECT_FLOAT_EQ(landing_x(0.12f, 2.0f, -1.0f), (4.12f + 0.25f) * 0.12f);
}

TEST(TennisStrike, SpeedGrowsWithChargeTimingAndTheRallyUpToTwelve) {
    struct Case { float charge; bool perfect; std::uint32_t rally; float v; };
    // The multiplier is 0.89 + 0.14 * charge, plus 0.1 if perfect, times 1 + 0.008 * rally. The
    // last two rows expect the same speed for 12 and 40, as the rally's share stops at twelve.
    for (Case c : {Case{0.0f, false, 0, 0.89f}, Case{1.0f, false, 0, 1.03f},
                   Case{0.5f, true, 5, (0.89f + 0.07f + 0.1f) * 1.04f}, Case{0.0f, false, 12, 0.89f * 1.096f},
                   Case{0.0f, false, 40, 0.89f * 1.096f}}) {
        Game g = awaiting_return(); // RIN: power 1
        g.ball = {0.0f, 1.0f, 7.0f};
        g.players[0].charge = c.charge;
        g.rally = c.rally;
        g.aim = {0.5f, 0.0f};
        g.strike(0, Shot::Drive, c.perfect);
        const Flight& f = g.flight;
        // The distance is measured to where the ball really lands, so the random error of the
        // untimed shots doesn't disturb the check. Sideways distance counts at 0.55.
        const float d = std::hypot(f.to.z - f.from.z, 0.55f * (f.to.x - f.from.x));
        EXPECT_NEAR(f.time, (d + 1.45f) / (19.6f * c.v), 1e-5f) << c.rally;
        EXPECT_EQ(g.rally, c.rally + 1);
    }
}

TEST(TennisStrike, SuperWithoutAimGoesAwayFromTheOpponent) {
    for (float ox : {-2.0f, 0.0f, 2.0f}) {
        Game g = awaiting_return();
        g.players[0].energy = 1.0f;
        g.players[1].x = ox;
        g.strike(0, Shot::Drive, true);
        // An opponent exactly in the centre counts as being on the right, so the ball goes left:
        // -(4.73 * 0.88), about -4.16.
        EXPECT_FLOAT_EQ(g.flight.to.x, ox < 0.0f ? (4.48f + 0.25f) * 0.88f : -(4.48f + 0.25f) * 0.88f);
    }
}

TEST(TennisGame, SameInputsReplayTheSameMatch) {
    auto play = [](std::uint32_t seed) {
        Game g(seed, {1, 3}, 2, 3);
        std::vector<std::optional<Event>> events;
        for (int i = 0; i < 6000; ++i) {
            Controls c = g.autopilot();
            c.dash = c.dash || (i % 97 == 0); // a few extra dash presses
            // Steps without an event are stored too, so the comparison covers when things happen
            // and not just their order.
            events.push_back(g.tick(STEP, c));
        }
        return std::make_pair(events, g);
    };
    auto a = play(99);
    auto b = play(99);
    EXPECT_EQ(a.first, b.first);
    EXPECT_TRUE(a.second == b.second);
    // Another seed has to play out differently; otherwise the equalities above would hold even if
    // the seed were ignored.
    EXPECT_NE(a.first, play(100).first);
}

} // namespace
