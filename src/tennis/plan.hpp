#pragma once
// The computer's plan for the next ball and the difficulty table it is drawn
// from. Made by Game::make_plan, turned into Controls each step by Game::cpu.

#include <array>

#include "tennis/flight.hpp"

struct Plan {
    float react = 0.0f;   // delay after the opponent's strike (or the point set-up) before acting
    float lead = 0.0f;    // rally: press when the time to contact is at most lead + 0.14; serve: hold while toss < lead
    float release = 0.0f; // rally: let go when the time to contact is at most this; -1 = never before contact
    Flat stick;           // stick held with the button; becomes the strike's aim
    bool drive = false;   // exactly one of drive, slice, lob is set
    bool slice = false;
    bool lob = false;
    bool rush = false;    // dashing is allowed for this ball

    friend bool operator==(const Plan&, const Plan&) = default;
};

struct Level {
    float aim_true;     // chance of keeping the chosen sideways direction
    float width_base;   // sideways stick, fixed part
    float width_spread; // sideways stick, random part
    float timing;       // chance of a well-timed swing
    float reaction;     // reaction time, fixed part (plus up to 0.1 s random)
    float rush;         // chance that dashing is allowed for a ball
    float run;          // fraction of its running speed at which side 1 chases the ball
};

// Indexed by level: 0 ROOKIE, 1 PRO, 2 ACE.
inline constexpr std::array<Level, 3> LEVELS{{
    {0.53f, 0.51f, 0.46f, 0.15f, 0.20f, 0.16f, 0.72f},
    {0.72f, 0.56f, 0.44f, 0.40f, 0.16f, 0.32f, 0.77f},
    {0.86f, 0.61f, 0.39f, 0.70f, 0.13f, 0.46f, 0.81f},
}};
