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
    double drive = 0, slice = 0, lob = 0, full_away = 0;
};

Odds plan_odds(unsigned level, float energy, float opponent_x, float opponent_z, Phase phase, Shot incoming) {
    constexpr int N = 20000;
    Odds odds;
    Game g(1, {0, 1}, level, 5);
    for (int i = 0; i < N; ++i) {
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
    EXPECT_EQ(odds.drive, 1.0);
    EXPECT_NEAR(odds.full_away, 0.86, 0.01);
    EXPECT_NEAR(plan_odds(2, 1.0f, -1.5f, 7.0f, Phase::rally(), Shot::Drive).full_away, 0.86, 0.01);
}

TEST(TennisPlan, ShotChoiceFollowsTheOpponentsDepth) {
    struct Case { float z; Phase phase; Shot incoming; double lob, slice; };
    for (Case c : {Case{4.0f, Phase::rally(), Shot::Drive, 0.35, 0.0},   // player at the net
                   Case{7.0f, Phase::rally(), Shot::Slice, 0.35, 0.0},   // answering a slice
                   Case{8.0f, Phase::rally(), Shot::Lob, 0.07, 0.39},    // player deep
                   Case{7.0f, Phase::rally(), Shot::Drive, 0.07, 0.25},
                   Case{4.0f, Phase::serve(), Shot::Drive, 0.07, 0.25}}) { // serves never bait lobs
        Odds odds = plan_odds(1, 0.3f, 0.0f, c.z, c.phase, c.incoming);
        EXPECT_NEAR(odds.lob, c.lob, 0.01) << c.z;
        EXPECT_NEAR(odds.slice, c.slice, 0.01) << c.z;
        EXPECT_NEAR(odds.drive, 1.0 - c.lob - c.slice, 0.01) << c.z;
    }
}

TEST(TennisPlan, DrawsComeInTheListedOrder) {
    Game g(1, {0, 1}, 2, 5);
    g.players[0].x = 0.2f; // centred opponent: the direction is drawn too
    g.players[0].z = 6.0f;
    g.players[1].energy = 0.5f;
    g.phase = Phase::rally();
    g.flight.kind = Shot::Drive;
    std::uint32_t state = 0x12345678u;
    g.seed = state;
    g.make_plan(1);

    float u0 = draw(state), u_aim = draw(state), u_width = draw(state), u_kind = draw(state);
    float u_timing = draw(state), u_depth = draw(state), u_react = draw(state);
    const Level& lv = LEVELS[2];
    Plan want;
    if (u_timing < lv.timing) {
        want.lead = 0.38f;
        want.release = 0.045f;
    } else {
        want.lead = 0.19f + 0.37f * draw(state);
        want.release = -1.0f;
    }
    want.rush = draw(state) < lv.rush;
    float s = u0 < 0.5f ? -1.0f : 1.0f;
    want.stick = {(u_aim <= lv.aim_true ? s : -s) * (lv.width_base + lv.width_spread * u_width),
                  -(1.5f * u_depth - 0.95f)};
    want.lob = u_kind < 0.07f;
    want.slice = !want.lob && u_kind < 0.32f;
    want.drive = !want.lob && !want.slice;
    want.react = lv.reaction + 0.1f * u_react;
    EXPECT_EQ(g.plan, want);
    EXPECT_EQ(g.seed, state);
}

TEST(TennisCpu, RivalServesAfterReactingAndReleasesAtLead) {
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        Game g(seed, {0, 1}, 1, 5);
        g.server = 1;
        g.reset();
        Plan plan = g.plan;
        float clock_before = 0.0f, toss_before = 0.0f;
        while (g.toss == 0.0f) {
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
    EXPECT_GT(checked, 1000);
}

TEST(TennisCpu, ReturnsHeldToContactAreNeverPerfect) {
    int held_through = 0, timed = 0, timed_perfect = 0;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        Game g(seed, {3, 1}, 2, 5);
        while (g.phase.kind != Phase::Won) {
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
    EXPECT_GT(timed_perfect, timed / 4);
}

} // namespace
