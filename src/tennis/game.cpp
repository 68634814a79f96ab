// The phase machine of a match: point set-up, the serve toss, the rally step
// with its movement policies and event priorities, scoring and the pause.
#include "tennis/game.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr float MISS_DELAY = 0.12f;
constexpr float POINT_PAUSE = 1.0f;
constexpr float TOSS_APEX = 0.39f;
constexpr float TOSS_EARLIEST = 0.14f;
constexpr float TOSS_LATEST = 0.6f;

bool any_shot(const Controls& c) { return c.drive || c.slice || c.lob; }

// Where the ball waits beside a server, tossed `rise` metres above its rest.
V beside(const Player& server, unsigned side, float rise) {
    float k = side == 0 ? 1.0f : -1.0f;
    return {server.x + 0.72f * k, 1.15f + rise, server.z - 0.44f * k};
}

// Heads for `target`, at `rate` of full speed when at least 0.68 away and proportionally less closer.
Flat towards(const Player& p, Flat target, float rate) {
    float dx = target.x - p.x;
    float dz = target.z - p.z;
    // At a distance of 0.34 and a rate of 0.57 the result has length 0.285, so the player slows
    // near the target; on the target itself the divisor is still 0.68, not zero.
    float scale = rate / std::max(std::sqrt(dx * dx + dz * dz), 0.68f);
    return {dx * scale, dz * scale};
}

// Chasing a lob back towards the baseline is slower: nobody backpedals at full speed.
Flat chase(const Player& p, unsigned side, const Flight& flight, float rate) {
    Flat d = towards(p, flight.spot, rate);
    bool away_from_net = side == 0 ? d.z > 0.0f : d.z < 0.0f;
    if (flight.kind == Shot::Lob && away_from_net) d.z *= 0.44f;
    return d;
}

// Between balls a side drifts back to its base, or to the net behind its own slice.
Flat recover(const Player& p, unsigned side, const Flight& flight) {
    float sgn = side == 0 ? 1.0f : -1.0f;
    float depth = flight.kind == Shot::Slice ? 3.8f : 6.65f;
    return towards(p, {0.0f, sgn * depth}, 0.49f);
}

} // namespace

Game::Game(std::uint32_t seed_in, std::array<unsigned, 2> sides, unsigned level_in, std::uint8_t goal_in) {
    for (unsigned side = 0; side < 2; ++side) {
        const Character& c = CHARACTERS[sides[side] % 4];
        players[side].speed = c.speed;
        players[side].power = c.power;
        players[side].touch = c.touch;
    }
    level = std::min(level_in, 2u);
    seed = seed_in ^ 0xA5B38961u;
    goal = std::max<std::uint8_t>(goal_in, 1);
    reset();
}

void Game::reset() {
    phase = Phase::serve();
    dead = false;
    rally = 0;
    aim = {};
    held = 0.0f;
    clock = 0.0f;
    toss = 0.0f;
    queued.reset();
    turn = 1 - server;
    players[0].cooldown = 0.0f;
    players[1].cooldown = 0.0f;

    // The serving half changes every two points.
    float m = ((score[0] + score[1]) & 2) ? -1.0f : 1.0f;
    // Point totals 0 and 1 give m = 1, totals 2 and 3 give -1, and 4 starts over.
    players[0].x = (server == 0 ? 1.25f : 0.45f) * m;
    players[0].z = server == 0 ? 8.45f : 7.15f;
    players[1].x = (server == 1 ? -1.25f : -0.45f) * m;
    players[1].z = server == 1 ? -8.45f : -7.15f;
    ball = beside(players[server], server, 0.0f);
    // Comes last because the plan reads the phase and the positions set above.
    make_plan(server);
}

std::optional<Event> Game::tick(float dt, Controls controls) {
    // Written as a negation so that a NaN dt is refused too; after a win the state stays as it is.
    if (!(dt > 0.0f) || phase.kind == Phase::Won) return std::nullopt;
    // The computer decides on the state before this step. `last` is written only after advance,
    // whose dash checks still need the previous step's controls.
    Controls rival = cpu(1);
    std::optional<Event> event = advance(dt, controls, rival);
    last[0] = controls;
    last[1] = rival;
    return event;
}

std::optional<Event> Game::advance(float dt, const Controls& own, const Controls& rival) {
    if (phase.kind == Phase::Point) {
        clock += dt;
        if (clock >= POINT_PAUSE) {
            // The serve changes hands before reset, which places the players and the ball by
            // server.
            server = 1 - server;
            reset();
        }
        return std::nullopt;
    }
    unsigned acting = phase.kind == Phase::Serve ? server : turn;
    const Controls& now = acting == 0 ? own : rival;
    run_queue(acting, now, dt);
    if (phase.kind == Phase::Serve) return serve_step(dt, now);
    return rally_step(dt, own, rival);
}

std::optional<Event> Game::serve_step(float dt, const Controls& now) {
    clock += dt;
    Player& s = players[server];
    if (!queued && toss == 0.0f) {
        if (server == 0) {
            move(s, 0, {0.45f * now.x, 0.0f}, false, dt);
            s.x = std::clamp(s.x, -3.2f, 3.2f);
        }
        ball = beside(s, server, 0.0f);
        return std::nullopt;
    }
    toss += dt;
    s.vx = 0.0f;
    float tau = toss / TOSS_APEX;
    // The rise peaks at 1.35 when toss reaches 0.39; at half that time tau is 0.5 and the rise
    // about 1.01.
    ball = beside(s, server, 1.35f * tau * (2.0f - tau));
    // Holding a button delays the strike until 0.6 s, and that strike is not perfect. Letting go
    // strikes at once, but no earlier than 0.14 s.
    if (any_shot(now)) {
        if (toss >= TOSS_LATEST) return strike(server, Shot::Serve, false);
        return std::nullopt;
    }
    if (toss < TOSS_EARLIEST) return std::nullopt;
    // With a touch of 0.095, letting go between about 0.295 and 0.485 s is perfect.
    return strike(server, Shot::Serve, std::fabs(toss - TOSS_APEX) < s.touch);
}

std::optional<Event> Game::rally_step(float dt, const Controls& own, const Controls& rival) {
    // The step that would cross the landing time stops exactly on it, so the ball is placed at its
    // landing point; the rest of dt is dropped.
    bool bounced = clock < flight.time && clock + dt >= flight.time;
    clock = bounced ? flight.time : clock + dt;
    ball = ball_at(flight, clock);

    bool dash0 = run_side0(own, dt);
    bool dash1 = run_side1(rival, dt);

    if (dead) {
        if (clock - dead_at >= MISS_DELAY) return score_point();
        return std::nullopt;
    }
    // The bounce takes the step's one event, so contact waits for the next step and a dash started
    // now goes unreported.
    if (bounced) return Event::bounce();
    if (queued) {
        if (auto hit = contact()) return hit;
    }
    // Strictly after the bounce, because at the bounce ball.y equals BALL_REST and would pass for
    // a second landing. With a kick of 6 that landing comes about 0.52 s later.
    if (clock > flight.time) {
        const Player& p = players[turn];
        if (ball.y <= BALL_REST || std::fabs(ball.x) > 6.64f || std::fabs(ball.z) > std::fabs(p.z) + 0.72f) {
            dead = true;
            dead_at = clock;
            return Event::miss(turn);
        }
    }
    if (dash1) return Event::dash(1);
    if (dash0) return Event::dash(0);
    return std::nullopt;
}

bool Game::run_side0(const Controls& own, float dt) {
    Player& p = players[0];
    float m = std::sqrt(own.x * own.x + own.z * own.z);
    Flat direction;
    // While a shot is queued for side 0's own ball the stick no longer steers, and the assisted
    // run takes over.
    if (m > 0.12f && (turn == 1 || !queued)) {
        direction = {own.x, own.z};
    } else if (turn == 0) {
        // Assisted run to the spot, after a short pause unless a dash asks for haste.
        if (clock >= 0.12f || own.dash) direction = chase(p, 0, flight, 0.57f);
    } else {
        direction = recover(p, 0, flight);
    }
    // Only a fresh press dashes; keeping the button down does not start another dash when the
    // cooldown ends.
    return move(p, 0, direction, own.dash && !last[0].dash && !dead, dt);
}

bool Game::run_side1(const Controls& rival, float dt) {
    Player& p = players[1];
    Flat direction;
    if (turn == 1) {
        // Until the reaction time has passed the direction stays zero, which makes move brake side
        // 1.
        if (clock >= plan.react) direction = chase(p, 1, flight, LEVELS[level].run);
    } else {
        direction = recover(p, 1, flight);
    }
    return move(p, 1, direction, rival.dash && !last[1].dash && !dead, dt);
}

Event Game::score_point() {
    // Here turn still names the side that missed, so the other one scores.
    unsigned w = 1 - turn;
    clock = 0.0f;
    score[w] += 1;
    for (Player& p : players) {
        p.vx = p.vz = 0.0f;
        p.charge = 0.0f;
        p.burst = 0.0f;
    }
    phase = score[w] >= goal ? Phase::won(w) : Phase::point(w);
    Player& loser = players[turn];
    // reset leaves energy alone, so the loser carries this gain into the next point.
    loser.energy = std::min(loser.energy + 0.1f, 1.0f);
    return Event::point(w);
}
