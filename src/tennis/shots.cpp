// Swings and strikes: the shot queue that turns button presses into a queued
// shot with charge and aim, the contact window, and the strike that picks a
// landing point, builds the flight and fills the power meter.
#include "tennis/game.hpp"

#include <algorithm>
#include <cmath>

#include "tennis/random.hpp"

namespace {

constexpr float FULL_CHARGE = 0.48f;
constexpr float QUEUE_LAPSE = 0.23f;

// Lob wins over slice, slice over drive.
std::optional<Shot> asked(const Controls& c) {
    if (c.lob) return Shot::Lob;
    if (c.slice) return Shot::Slice;
    if (c.drive) return Shot::Drive;
    return std::nullopt;
}

float sign_or_plus(float value) { return value < 0.0f ? -1.0f : 1.0f; }

} // namespace

void Game::run_queue(unsigned side, const Controls& now, float dt) {
    Player& p = players[side];
    std::optional<Shot> want = asked(now);
    std::optional<Shot> before = asked(last[side]);
    if (before && want == before) {
        held += dt;
    } else if (before || want) {
        // A fresh press or a switch restarts held; a release keeps the shot queued.
        held = 0.0f;
    } else {
        held += dt;
        if (held > QUEUE_LAPSE) {
            p.charge = 0.0f;
            queued.reset();
        }
    }
    if (want) {
        queued = want;
        aim = {now.x, now.z};
        p.charge = std::min(p.charge + dt / FULL_CHARGE, 1.0f);
    }
}

std::optional<Event> Game::contact() {
    const Player& p = players[turn];
    bool own_half = turn == 0 ? ball.z >= 0.6f : ball.z <= -0.6f;
    if (!own_half || ball.y < 0.32f || ball.y > 2.36f) return std::nullopt;
    bool timely = held <= p.touch;
    float ahead = turn == 0 ? p.z - ball.z : ball.z - p.z;
    // A timely press lets the player take the ball earlier.
    if (ahead < -0.68f || ahead > (timely ? 1.05f : 0.55f)) return std::nullopt;
    float dx = p.x - ball.x;
    float dz = p.z - ball.z;
    float flat = std::sqrt(dx * dx + dz * dz);
    if (flat > 1.64f) return std::nullopt;
    return strike(turn, *queued, timely && flat <= 1.38f && ahead >= -0.38f);
}

Event Game::strike(unsigned side, Shot kind, bool perfect) {
    Player& p = players[side];
    const Player& o = players[1 - side];
    if (p.energy >= 1.0f && kind == Shot::Drive) kind = Shot::Super;
    float sgn = side == 0 ? -1.0f : 1.0f;
    float q = perfect ? 1.0f : 0.72f * p.charge;
    float e = 0.065f * (1.0f - q) / p.touch;

    float a = aim.x;
    if (std::fabs(aim.x) < 0.12f) {
        // No stick aim: a super goes to the far side from the opponent, others away from both players.
        a = kind == Shot::Super ? -0.88f * sign_or_plus(o.x) : std::clamp(-0.16f * p.x - 0.1f * o.x, -0.64f, 0.64f);
    }
    float u1 = draw(seed);
    float u2 = draw(seed);
    const ShotAim& s = SHOTS[static_cast<unsigned>(kind)];
    float x = std::clamp((s.width + 0.25f * q) * a + e * (u1 - 0.5f), -LAND_X, LAND_X);
    float depth = std::clamp(s.depth + s.range * sgn * aim.z + e * (u2 - 0.5f), LAND_NEAR, LAND_FAR);

    // Rallies speed up by 0.8 % per strike, up to 12 strikes.
    float v = p.power * (0.89f + 0.14f * p.charge + (perfect ? 0.1f : 0.0f)) *
              (1.0f + 0.008f * static_cast<float>(std::min(rally, 12u)));
    flight = build_flight(ball, {x, sgn * depth}, v, kind, {o.x, o.z});

    if (kind == Shot::Super) {
        p.energy = 0.0f;
    } else {
        float gain = (kind == Shot::Serve ? 0.06f : 0.15f) + (perfect ? 0.09f : 0.0f);
        p.energy = std::min(p.energy + gain, 1.0f);
    }
    p.charge = 0.0f;
    queued.reset();
    phase = Phase::rally();
    rally += 1;
    aim = {};
    held = 0.0f;
    turn = 1 - side;
    clock = 0.0f;
    make_plan(1 - side);
    return Event::hit(side, kind, perfect);
}
