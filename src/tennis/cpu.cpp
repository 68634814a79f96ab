// The computer side: a plan per ball drawn from the random source in a fixed
// order, and the per-step controls that carry it out. The same logic plays
// side 0 as the autopilot, at level 1.
#include <algorithm>
#include <cmath>

#include "tennis/game.hpp"
#include "tennis/random.hpp"

void Game::make_plan(unsigned side) {
    const Player& p = players[side];
    const Player& o = players[1 - side];
    const Level& lv = LEVELS[side == 1 ? level : 1];

    // Aim away from an opponent who stands off-centre, else either way.
    float s = 0.0f;
    if (std::fabs(o.x) > 0.65f) s = o.x > 0.0f ? -1.0f : 1.0f;
    else s = draw(seed) < 0.5f ? -1.0f : 1.0f;
    float u_aim = draw(seed);
    float u_width = draw(seed);
    float u_kind = draw(seed);

    Plan next;
    if (p.energy >= 1.0f) {
        next.drive = true; // struck as a Super
    } else {
        bool lob_bait = phase.kind == Phase::Rally && (flight.kind == Shot::Slice || std::fabs(o.z) < 4.8f);
        float lob_chance = lob_bait ? 0.35f : 0.07f;
        float slice_below = std::fabs(o.z) > 7.6f ? 0.46f : 0.32f;
        if (u_kind < lob_chance) next.lob = true;
        else if (u_kind < slice_below) next.slice = true;
        else next.drive = true;
    }

    float u_timing = draw(seed);
    float u_depth = draw(seed);
    float u_react = draw(seed);
    if (u_timing < lv.timing) {
        next.lead = 0.38f;
        next.release = 0.045f;
    } else {
        next.lead = 0.19f + 0.37f * draw(seed);
        next.release = -1.0f;
    }
    next.rush = draw(seed) < lv.rush;

    float width = p.energy >= 1.0f ? 1.0f : lv.width_base + lv.width_spread * u_width;
    float z0 = 1.5f * u_depth - 0.95f;
    next.stick = {(u_aim <= lv.aim_true ? s : -s) * width, side == 0 ? z0 : -z0};
    next.react = lv.reaction + 0.1f * u_react;
    plan = next;
}

Controls Game::cpu(unsigned side) const {
    Controls c;
    auto press = [&] {
        c.x = plan.stick.x;
        c.z = plan.stick.z;
        c.drive = plan.drive;
        c.slice = plan.slice;
        c.lob = plan.lob;
    };
    if (phase.kind == Phase::Rally && turn == side && !dead && clock >= plan.react) {
        const Player& p = players[side];
        float left = flight.reach - clock;
        if (left <= plan.release) return c;
        float dx = flight.spot.x - p.x;
        float dz = flight.spot.z - p.z;
        float dist = std::sqrt(dx * dx + dz * dz);
        // Dash when the spot is too far to reach at two thirds of full speed.
        c.dash = plan.rush && dist > 2.5f && dist > left * p.speed * 0.66f;
        if (left > plan.lead + 0.14f) {
            float scale = 1.0f / std::max(dist, 0.68f);
            c.x = dx * scale;
            c.z = dz * scale;
        } else {
            press();
        }
    } else if (phase.kind == Phase::Serve && side == server && clock > plan.react + 0.21f && toss < plan.lead) {
        press();
    }
    return c;
}

Controls Game::autopilot() const { return cpu(0); }
