// The computer side: plan odds per level, the draw order, the serve and rally
// timing of its controls, and the autopilot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "tennis/game.hpp"
#include "tennis/random.hpp"

namespace {

// Shares of the plans made for side 1 over many seeds, in a fixed situation.
struct Odds {
    // Each field first counts plans and becomes a share once divided by N. full_away counts drives
    // only, so it can't exceed drive.
    double drive = 0, slice = 0, lob = 0, full_away = 0;
};

// The game is built once with seed 1, and make_plan leaves g.seed advanced, so the 20000 plans
// follow one random sequence and the shares are the same on every run.
Odds plan_odds(unsigned level, float energy, float opponent_x, float opponent_z, Phase phase, Shot incoming) {
    // With 20000 plans a share near 0.35 scatters by about 0.0034 (one standard deviation), so the
    // 0.01 tolerance in the tests below leaves roughly three of those. A smaller N would need a
    // wider tolerance.
    constexpr int N = 20000;
    Odds odds;
    Game g(1, {0, 1}, level, 5);
    for (int i = 0; i < N; ++i) {
        // The whole situation is written again before each plan, so nothing left by the round
        // before can tilt the odds; only the seed carries over.
        g.phase = phase;
        g.flight.kind = incoming;
        g.players[1].energy = energy;
        g.players[0].x = opponent_x;
        g.players[0].z = opponent_z;
        g.make_plan(1);
        odds.drive += g.plan.drive;
        odds.slice += g.plan.slice;
        odds.lob += g.plan.lob;
        // Away from a player at +x means towards -x, at full width.
        odds.full_away += g.plan.drive && g.plan.stick.x == -std::copysign(1.0f, opponent_x);
    }
    odds.drive /= N;
    odds.slice /= N;
    odds.lob /= N;
    odds.full_away /= N;
    return odds;
}

TEST(TennisPlan, FullEnergyAceAimsItsSuperAwayFromThePlayer) {
    Odds odds = plan_odds(2, 1.0f, 1.5f, 7.0f, Phase::rally(), Shot::Drive);
    // Exact equality is meant: with a full meter, a single slice or lob among the 20000 plans
    // fails the test.
    EXPECT_EQ(odds.drive, 1.0);
    EXPECT_NEAR(odds.full_away, 0.86, 0.01);
    // The same situation mirrored: with the opponent at -1.5 the stick that counts as full width
    // away is +1, so a plan that favoured one fixed side would fail here.
    EXPECT_NEAR(plan_odds(2, 1.0f, -1.5f, 7.0f, Phase::rally(), Shot::Drive).full_away, 0.86, 0.01);
}

TEST(TennisPlan, ShotChoiceFollowsTheOpponentsDepth) {
    struct Case { float z; Phase phase; Shot incoming; double lob, slice; };
    // The rows work as pairs. The second differs from the fourth only in the incoming slice, which
    // lifts lobs from 0.07 to 0.35; the last differs from the first only in the phase, which
    // brings them back to 0.07.
    for (Case c : {Case{4.0f, Phase::rally(), Shot::Drive, 0.35, 0.0},   // player at the net
                   Case{7.0f, Phase::rally(), Shot::Slice, 0.35, 0.0},   // answering a slice
                   Case{8.0f, Phase::rally(), Shot::Lob, 0.07, 0.39},    // player deep
                   Case{7.0f, Phase::rally(), Shot::Drive, 0.07, 0.25},
                   Case{4.0f, Phase::serve(), Shot::Drive, 0.07, 0.25}}) { // serves never bait lobs
        // Energy 0.3 keeps the meter well below full, where the choice would collapse to drives
        // only.
        Odds odds = plan_odds(1, 0.3f, 0.0f, c.z, c.phase, c.incoming);
        EXPECT_NEAR(odds.lob, c.lob, 0.01) << c.z;
        EXPECT_NEAR(odds.slice, c.slice, 0.01) << c.z;
        // A plan holds one kind of shot, so drives take what is left: 1 - 0.07 - 0.39 = 0.54 for
        // the deep player.
        EXPECT_NEAR(odds.drive, 1.0 - c.lob - c.slice, 0.01) << c.z;
    }
}

// Plans recorded for fixed random states. The number of draws shows the order
// by hand: a centred opponent costs a side draw, then aim, width, kind,
// timing, depth, reaction and rush; a mistimed plan also draws its lead.
struct RecordedPlan {
    const char* what;
    float opponent_x, energy;
    std::uint32_t state;
    // Compared for exact equality. Nine significant digits are enough to pin down one float, so
    // these literals lose nothing.
    Plan plan;
    int draws;
};

// Seven draws are the base. An opponent at 0.6 still counts as centred and costs an eighth, while
// one at 0.7 does not; the fourth row gets its eighth from the mistimed lead. Rows sharing a state
// show how one extra draw shifts every later value, so changing the order of draws in make_plan
// breaks them.
const RecordedPlan RECORDED_PLANS[] = {
    {"centred, well timed, slice", 0.6f, 0.5f, 0x12345678u,
     {0.221429914f, 0.38f, 0.045f, {-0.66767627f, -0.378120005f}, false, true, false, false}, 8},
    {"centred, well timed, rushing drive", 0.6f, 0.5f, 7u,
     {0.166098505f, 0.38f, 0.045f, {0.848871708f, -0.333675325f}, true, false, false, true}, 8},
    {"off-centre right, slice away to the left", 0.7f, 0.5f, 0x12345678u,
     {0.218541324f, 0.38f, 0.045f, {-0.922592521f, 0.17148006f}, false, true, false, false}, 7},
    {"off-centre left, mistimed drive", -0.7f, 0.5f, 7u,
     {0.215578347f, 0.32356447f, -1.0f, {0.966262341f, 0.875988245f}, true, false, false, true}, 8},
    {"off-centre left, full meter: full width away", -0.7f, 1.0f, 99u,
     {0.194518328f, 0.38f, 0.045f, {1.0f, 0.403644741f}, true, false, false, true}, 7},
};

TEST(TennisPlan, RecordedPlansForFixedStates) {
    for (const RecordedPlan& c : RECORDED_PLANS) {
        SCOPED_TRACE(c.what);
        Game g(1, {0, 1}, 2, 5);
        g.players[0].x = c.opponent_x;
        g.players[0].z = 6.0f;
        g.players[1].energy = c.energy;
        g.phase = Phase::rally();
        g.flight.kind = Shot::Drive;
        g.seed = c.state;
        g.make_plan(1);
        EXPECT_EQ(g.plan, c.plan);
        // The seed is replayed by hand for the expected number of draws. This catches a draw that
        // was added or dropped even where the plan itself still matches.
        std::uint32_t state = c.state;
        for (int i = 0; i < c.draws; ++i) state = next_seed(state);
        EXPECT_EQ(g.seed, state);
    }
}

// The rival's rally controls for one step, with its plan and the flight's reach and spot.
struct RallyControlCase {
    const char* what;
    float clock;
    Flat to_spot; // spot minus the rival's position
    bool rush, dead;
    // Seconds before contact at which the controls are let go; a negative value means they stay
    // held through it.
    float release;
    Controls want; // stick (0.4, -0.3) with lob is the plan's swing
};

TEST(TennisCpu, RallyControlsFollowThePlansClock) {
    const Controls swing{0.4f, -0.3f, false, false, true, false};
    const Controls swing_dash{0.4f, -0.3f, false, false, true, true};
    // Contact is at 1.0 s, so the time left is 1 - clock. The swing starts once that is below 0.38
    // + 0.14 = 0.52: 0.50 left swings, 0.53 left still runs. A dash needs more than two thirds of
    // 9.6 m/s, which is 6.4: 2.6 m in 0.45 s asks for 5.8 and does not dash, 2.6 m in 0.38 s asks
    // for 6.8 and does.
    const RallyControlCase cases[] = {
        {"reacting: nothing", 0.19f, {3, 0}, true, false, 0.045f, {}},
        {"far from contact: run to the spot", 0.3f, {3, 0}, true, false, 0.045f, {1, 0, false, false, false, false}},
        {"near the spot: a shorter stick", 0.3f, {0.3f, 0.4f}, false, false, 0.045f,
         {0.3f / 0.68f, 0.4f / 0.68f, false, false, false, false}},
        {"within lead + 0.14: the swing", 0.5f, {0.3f, 0.4f}, false, false, 0.045f, swing},
        {"still 0.52 out: no swing yet", 0.47f, {0.3f, 0.4f}, false, false, 0.045f,
         {0.3f / 0.68f, 0.4f / 0.68f, false, false, false, false}},
        {"within release: let go of everything", 0.96f, {3, 0}, true, false, 0.045f, {}},
        {"release -1 holds past the contact", 1.5f, {0.3f, 0.4f}, false, false, -1.0f, swing},
        {"too far for two thirds of speed: dash", 0.8f, {3, 0}, true, false, 0.045f, swing_dash},
        {"2.6 away with 0.45 s left: reachable", 0.55f, {2.6f, 0}, true, false, 0.045f, swing},
        {"2.6 away with 0.38 s left: dash", 0.62f, {2.6f, 0}, true, false, 0.045f, swing_dash},
        {"within 2.5: no dash", 0.8f, {2.4f, 0}, true, false, 0.045f, swing},
        {"no rush in the plan: no dash", 0.8f, {3, 0}, false, false, 0.045f, swing},
        {"dead ball: nothing", 0.8f, {3, 0}, true, true, 0.045f, {}},
    };
    for (const RallyControlCase& c : cases) {
        Game g(1, {0, 1}, 1, 5); // the rival is MIO, 9.6 m/s
        g.phase = Phase::rally();
        g.turn = 1;
        g.dead = c.dead;
        g.clock = c.clock;
        g.players[1].x = -1.0f;
        g.players[1].z = -6.0f;
        g.flight.reach = 1.0f;
        // The spot is given relative to a rival standing away from the origin, so controls that
        // steered by the absolute spot would fail.
        g.flight.spot = {-1.0f + c.to_spot.x, -6.0f + c.to_spot.z};
        g.plan = Plan{0.2f, 0.38f, c.release, {0.4f, -0.3f}, false, false, true, c.rush};
        const Controls got = g.cpu(1);
        // The stick needs a tolerance because adding the offset to the position and subtracting it
        // again loses bits. The buttons are compared exactly below, with the stick zeroed on both
        // sides.
        EXPECT_NEAR(got.x, c.want.x, 1e-6f) << c.what;
        EXPECT_NEAR(got.z, c.want.z, 1e-6f) << c.what;
        EXPECT_EQ((Controls{0, 0, got.drive, got.slice, got.lob, got.dash}),
                  (Controls{0, 0, c.want.drive, c.want.slice, c.want.lob, c.want.dash}))
            << c.what;
        EXPECT_EQ(g.cpu(0), Controls{}) << "not side 0's ball: " << c.what;
    }
}

TEST(TennisCpu, RivalServesAfterReactingAndReleasesAtLead) {
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        Game g(seed, {0, 1}, 1, 5);
        g.server = 1;
        // The constructor sets up side 0 to serve, so changing the server takes effect only after
        // reset lays the point out again.
        g.reset();
        Plan plan = g.plan;
        float clock_before = 0.0f, toss_before = 0.0f;
        while (g.toss == 0.0f) {
            // Clock and toss are saved before each tick, because the controls are decided from the
            // state at the start of the step. Each pair of bounds below then pins the decision to
            // one single step.
            clock_before = g.clock;
            ASSERT_FALSE(g.tick(STEP, {}));
        }
        // The press comes in the first step that begins past react + 0.21.
        EXPECT_GT(clock_before, plan.react + 0.21f);
        EXPECT_LE(clock_before - STEP, plan.react + 0.21f);
        std::optional<Event> hit;
        while (!hit) {
            toss_before = g.toss;
            hit = g.tick(STEP, {});
        }
        EXPECT_EQ(hit->kind, Event::Hit);
        EXPECT_EQ(hit->shot, Shot::Serve);
        EXPECT_GE(toss_before, plan.lead);
        EXPECT_LT(toss_before - STEP, plan.lead);
        // A well-timed plan lets go at the toss apex: a perfect serve.
        EXPECT_TRUE(plan.lead != 0.38f || hit->perfect);
    }
}

TEST(TennisCpu, RivalSlowsDuringItsReactionTime) {
    int checked = 0;
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        Game g(seed, {0, 1}, 0, 3);
        while (g.phase.kind != Phase::Won) {
            std::optional<Event> e = g.tick(STEP, g.autopilot());
            if (!e || e->kind != Event::Hit || e->side != 0) continue;
            float speed = std::hypot(g.players[1].vx, g.players[1].vz);
            // The next step must also begin inside the reaction time, hence clock + STEP. Without
            // it the last pass could include a step in which the rival already runs.
            while (g.phase.kind == Phase::Rally && g.clock + STEP < g.plan.react) {
                g.tick(STEP, g.autopilot());
                float now = std::hypot(g.players[1].vx, g.players[1].vz);
                ASSERT_LE(now, speed + 1e-5f);
                EXPECT_EQ(g.cpu(1), Controls{});
                speed = now;
                ++checked;
            }
        }
    }
    // Guards against passing without having tested anything, should the inner loop hardly run.
    EXPECT_GT(checked, 1000);
}

TEST(TennisCpu, ReturnsHeldToContactAreNeverPerfect) {
    int held_through = 0, timed = 0, timed_perfect = 0;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        Game g(seed, {3, 1}, 2, 5);
        while (g.phase.kind != Phase::Won) {
            // Plan and phase are read before the tick, since a hit hands the ball over and a serve
            // turns the phase into a rally. Read afterwards, a serve would be counted as a return.
            Plan plan = g.plan;
            bool rally = g.phase.kind == Phase::Rally;
            std::optional<Event> e = g.tick(STEP, g.autopilot());
            if (!e || e->kind != Event::Hit || !rally) continue;
            if (plan.release < 0.0f) {
                ++held_through;
                EXPECT_FALSE(e->perfect);
            } else {
                ++timed;
                timed_perfect += e->perfect;
            }
        }
    }
    EXPECT_GT(held_through, 100);
    // The opposite check: more than a quarter of the timed returns must be perfect, so the test
    // can't pass by perfect hits never happening.
    EXPECT_GT(timed_perfect, timed / 4);
}

} // namespace
