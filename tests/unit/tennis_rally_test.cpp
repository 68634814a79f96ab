// The rally step through Game::tick: the contact window and its perfect
// timing for both sides, which event wins a step, and how each side runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "tennis/game.hpp"

namespace {

const Controls IDLE{};
const Controls DRIVE{0.0f, 0.0f, true, false, false, false};

// A rally with side `turn` to play and the ball hanging at `ball`: its flight
// is so slow that the ball moves by micrometres within a step.
Game hanging(V ball, unsigned turn) {
    Game g(7, {0, 1}, 2, 5);
    g.phase = Phase::rally();
    g.turn = turn;
    g.rally = 3;
    g.flight = Flight{};
    g.flight.from = ball;
    g.flight.to = {ball.x, ball.z};
    g.flight.time = 1000.0f;
    g.flight.kind = Shot::Drive;
    g.flight.reach = 100.0f;
    g.clock = 0.0f;
    g.ball = ball;
    for (Player& p : g.players) p.vx = p.vz = 0.0f;
    // The rival's plan: no dash, and the button only when a case asks for it.
    g.plan = Plan{};
    g.plan.release = -1.0f;
    g.plan.drive = true;
    return g;
}

// How the side to play holds its drive button in the contact step.
enum class Hold { Fresh, Long, Released };
enum class Outcome { None, Plain, Perfect };

struct ContactCase {
    const char* what;
    float ahead;  // ball between the player and the net by this much
    float across; // ball beside the player by this much
    float y;
    Hold hold;
    Outcome outcome;
    float depth = 7.0f; // the player's distance from the net
};

// Sets the hold up for `side` and returns side 0's controls for the step.
Controls hold_button(Game& g, unsigned side, Hold hold) {
    const bool pressed = hold != Hold::Released;
    if (hold != Hold::Fresh) {
        g.last[side] = DRIVE;
        g.queued = Shot::Drive;
        g.held = hold == Hold::Long ? 0.2f : 0.05f;
    }
    // The rival presses when the time to contact is within lead + 0.14 and lets go within release.
    g.plan.lead = 0.38f;
    g.plan.release = pressed ? -1.0f : 200.0f;
    g.flight.reach = 0.0f;
    return side == 0 && pressed ? DRIVE : IDLE;
}

TEST(TennisContact, WindowAndPerfectTimingForBothSides) {
    const ContactCase cases[] = {
        {"timely press, well in front", 0.9f, 0.0f, 1.0f, Hold::Fresh, Outcome::Perfect},
        {"timely press reaches 1.05 in front", 1.08f, 0.0f, 1.0f, Hold::Fresh, Outcome::None},
        {"long hold reaches only 0.55 in front", 0.6f, 0.0f, 1.0f, Hold::Long, Outcome::None},
        {"long hold within 0.55, never perfect", 0.5f, 0.0f, 1.0f, Hold::Long, Outcome::Plain},
        {"let go just now is still timely", 0.9f, 0.0f, 1.0f, Hold::Released, Outcome::Perfect},
        {"up to 0.38 behind can be perfect", -0.35f, 0.0f, 1.0f, Hold::Fresh, Outcome::Perfect},
        {"further behind is plain", -0.45f, 0.0f, 1.0f, Hold::Fresh, Outcome::Plain},
        {"past 0.68 behind", -0.7f, 0.0f, 1.0f, Hold::Fresh, Outcome::None},
        {"wide, between 1.38 and 1.64", 0.0f, 1.5f, 1.0f, Hold::Fresh, Outcome::Plain},
        {"beyond 1.64 sideways", 0.0f, 1.66f, 1.0f, Hold::Fresh, Outcome::None},
        {"flat distance counts both axes: 1.42", 0.9f, 1.1f, 1.0f, Hold::Fresh, Outcome::Plain},
        {"flat distance counts both axes: 1.66", 0.9f, 1.4f, 1.0f, Hold::Fresh, Outcome::None},
        {"too low", 0.5f, 0.0f, 0.30f, Hold::Fresh, Outcome::None},
        {"just high enough", 0.5f, 0.0f, 0.34f, Hold::Fresh, Outcome::Perfect},
        {"too high", 0.5f, 0.0f, 2.38f, Hold::Fresh, Outcome::None},
        {"just low enough", 0.5f, 0.0f, 2.34f, Hold::Fresh, Outcome::Perfect},
        {"ball still 0.55 from the net", 0.6f, 0.0f, 1.0f, Hold::Fresh, Outcome::None, 1.15f},
        {"ball 0.65 from the net", 0.5f, 0.0f, 1.0f, Hold::Fresh, Outcome::Perfect, 1.15f},
    };
    for (unsigned side : {0u, 1u}) {
        const float k = side == 0 ? 1.0f : -1.0f; // side 0 plays in +z
        for (const ContactCase& c : cases) {
            Game g = hanging({0.3f + c.across, c.y, k * (c.depth - c.ahead)}, side);
            g.players[side].x = 0.3f;
            g.players[side].z = k * c.depth;
            g.flight.spot = {0.3f, k * c.depth}; // nobody needs to run
            const Controls own = hold_button(g, side, c.hold);
            const std::optional<Event> e = g.tick(STEP, own);
            if (c.outcome == Outcome::None) {
                EXPECT_FALSE(e) << c.what << ", side " << side;
                EXPECT_EQ(g.queued, Shot::Drive) << c.what << ", side " << side;
            } else {
                EXPECT_EQ(e, Event::hit(side, Shot::Drive, c.outcome == Outcome::Perfect)) << c.what << ", side " << side;
            }
        }
    }
}

TEST(TennisRally, BounceStepReportsOnlyTheBounce) {
    Game g(7, {0, 1}, 1, 5);
    g.phase = Phase::rally();
    g.turn = 0;
    g.flight = build_flight({0.0f, 1.0f, -7.0f}, {1.0f, 6.0f}, 1.0f, Shot::Drive, {0.0f, 7.5f});
    g.clock = g.flight.time - 0.5f * STEP;
    const Controls dash{-1.0f, 0.0f, false, false, false, true};
    EXPECT_EQ(g.tick(STEP, dash), Event::bounce());
    EXPECT_EQ(g.clock, g.flight.time) << "the bounce step ends exactly at the landing";
    EXPECT_EQ(g.ball, (V{1.0f, BALL_REST, 6.0f}));
    EXPECT_FLOAT_EQ(g.players[0].burst, 0.13f) << "the dash started all the same";
    EXPECT_NE(g.tick(STEP, dash), Event::dash(0)) << "and is not reported later";
}

TEST(TennisRally, DashEventsOfAStep) {
    struct Case { const char* what; bool rival_dashes, player_presses, dead; std::optional<Event> event; };
    const Case cases[] = {
        {"both start: only the rival's is told", true, true, false, Event::dash(1)},
        {"the player alone", false, true, false, Event::dash(0)},
        {"the rival alone", true, false, false, Event::dash(1)},
        {"nobody dashes once the ball is dead", true, true, true, std::nullopt},
    };
    for (const Case& c : cases) {
        Game g = hanging({0.0f, 3.0f, -0.8f}, 1);
        g.players[1].x = -1.0f;
        g.players[1].z = -6.0f;
        // Spot 3 away with 0.3 s left: too far at two thirds of the rival's speed.
        g.flight.reach = 0.3f;
        g.flight.spot = {2.0f, -6.0f};
        g.plan.rush = c.rival_dashes;
        g.plan.lead = 0.0f;
        g.dead = c.dead;
        g.dead_at = 0.0f;
        const Controls own{1.0f, 0.0f, false, false, false, c.player_presses};
        EXPECT_EQ(g.tick(STEP, own), c.event) << c.what;
        EXPECT_EQ(g.players[0].burst > 0.0f, c.player_presses && !c.dead) << c.what;
        EXPECT_EQ(g.players[1].burst > 0.0f, c.rival_dashes && !c.dead) << c.what;
    }
}

// The direction `rate` of full speed towards `target`, slower within 0.68 of it.
Flat towards(Flat from, Flat target, float rate) {
    const float dx = target.x - from.x, dz = target.z - from.z;
    const float scale = rate / std::max(std::hypot(dx, dz), 0.68f);
    return {dx * scale, dz * scale};
}

Flat backpedal(Flat direction) { return {direction.x, direction.z * 0.44f}; }

constexpr Flat HOME0{1.0f, 6.0f};   // side 0's position in every case
constexpr Flat HOME1{-1.0f, -6.0f}; // side 1's position in every case

struct RunCase {
    const char* what;
    unsigned side, turn;
    Shot flight;
    float clock; // before the step
    Controls own;
    bool queued;
    Flat spot;
    Flat direction; // where the side runs, as a share of its speed
};

TEST(TennisRally, EachSideRunsByItsPolicy) {
    const Controls stick{0.5f, -0.5f, false, false, false, false};
    const Controls nudge{0.1f, 0.05f, false, false, false, false}; // length 0.11: idle
    const Controls dash_held{0.0f, 0.0f, false, false, false, true};
    const RunCase cases[] = {
        {"own ball, first 0.12 s: halt", 0, 0, Shot::Drive, 0.0f, {}, false, {3, 8}, {0, 0}},
        {"own ball, dash held: no pause", 0, 0, Shot::Drive, 0.0f, dash_held, false, {3, 8}, towards(HOME0, {3, 8}, 0.57f)},
        {"own ball: assisted run", 0, 0, Shot::Drive, 0.2f, {}, false, {3, 8}, towards(HOME0, {3, 8}, 0.57f)},
        {"own ball near the spot", 0, 0, Shot::Drive, 0.2f, {}, false, {1.3f, 6.4f}, towards(HOME0, {1.3f, 6.4f}, 0.57f)},
        {"lob behind: backpedal", 0, 0, Shot::Lob, 0.2f, {}, false, {3, 8}, backpedal(towards(HOME0, {3, 8}, 0.57f))},
        {"lob in front", 0, 0, Shot::Lob, 0.2f, {}, false, {3, 4}, towards(HOME0, {3, 4}, 0.57f)},
        {"stick steers with nothing queued", 0, 0, Shot::Drive, 0.2f, stick, false, {3, 8}, {0.5f, -0.5f}},
        {"a queued shot leaves the run to the assist", 0, 0, Shot::Drive, 0.2f, stick, true, {3, 8}, towards(HOME0, {3, 8}, 0.57f)},
        {"a nudge of 0.11 is no steering", 0, 0, Shot::Drive, 0.2f, nudge, false, {3, 8}, towards(HOME0, {3, 8}, 0.57f)},
        {"rival's ball: stick steers", 0, 1, Shot::Drive, 0.2f, stick, false, {3, 8}, {0.5f, -0.5f}},
        {"rival's ball after own slice: to the net", 0, 1, Shot::Slice, 0.2f, {}, false, {3, 8}, towards(HOME0, {0, 3.8f}, 0.49f)},
        {"rival's ball: back to base", 0, 1, Shot::Drive, 0.2f, {}, false, {3, 8}, towards(HOME0, {0, 6.65f}, 0.49f)},
        {"rival reacting: halt", 1, 1, Shot::Drive, 0.1f, {}, false, {-3, -8}, {0, 0}},
        {"rival chases at its level's run", 1, 1, Shot::Drive, 0.4f, {}, false, {-3, -8}, towards(HOME1, {-3, -8}, 0.81f)},
        {"rival backpedals for a lob", 1, 1, Shot::Lob, 0.4f, {}, false, {-3, -8}, backpedal(towards(HOME1, {-3, -8}, 0.81f))},
        {"rival runs in for a short lob", 1, 1, Shot::Lob, 0.4f, {}, false, {-3, -4}, towards(HOME1, {-3, -4}, 0.81f)},
        {"rival follows its slice", 1, 0, Shot::Slice, 0.0f, {}, false, {3, 8}, towards(HOME1, {0, -3.8f}, 0.49f)},
        {"rival back to base", 1, 0, Shot::Drive, 0.0f, {}, false, {3, 8}, towards(HOME1, {0, -6.65f}, 0.49f)},
    };
    for (const RunCase& c : cases) {
        Game g = hanging({4.5f, 3.0f, c.turn == 0 ? 0.8f : -0.8f}, c.turn); // out of reach: no contact
        g.players[0].x = HOME0.x;
        g.players[0].z = HOME0.z;
        g.players[1].x = HOME1.x;
        g.players[1].z = HOME1.z;
        g.flight.kind = c.flight;
        g.flight.spot = c.spot;
        g.clock = c.clock;
        g.plan.react = 0.3f;
        g.last[0] = c.own; // no press edges: nobody starts a dash
        if (c.queued) {
            g.queued = Shot::Drive;
            g.held = 0.05f;
        }
        // Start at the expected velocity: any other target moves it by up to 87 m/s^2 x STEP.
        Player& p = g.players[c.side];
        const float scale = p.speed / std::max(std::hypot(c.direction.x, c.direction.z), 1.0f);
        p.vx = c.direction.x * scale;
        p.vz = c.direction.z * scale;
        const Player before = p;
        g.tick(STEP, c.own);
        EXPECT_NEAR(p.vx, before.vx, 1e-4f) << c.what;
        EXPECT_NEAR(p.vz, before.vz, 1e-4f) << c.what;
        EXPECT_EQ(p.burst, 0.0f) << c.what;
    }
}

} // namespace
