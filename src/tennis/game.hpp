#pragma once
// One tennis match as plain data plus its fixed-step rules. The front end
// (Tour) builds a Game per match and calls tick every STEP; the scene and HUD
// read its fields. Deterministic: same seed, sides, level, goal and controls
// give the same match.

#include <array>
#include <cstdint>
#include <optional>

#include "tennis/flight.hpp"
#include "tennis/plan.hpp"
#include "tennis/player.hpp"
#include "core/values.hpp"

// The fixed simulation step the front end and kelvaro-sim tick with.
inline constexpr float STEP = 1.0f / 120.0f;

// The simulation's version, kept in every replay. Bump it with any change that
// alters a match (a rule, a constant, the order of random draws, a float
// operation): replays of another version are refused rather than replayed
// wrongly, and the committed replay fixtures must be recorded again.
inline constexpr std::uint32_t SIMULATION_VERSION = 1;

struct Phase {
    enum Kind : std::uint8_t { Serve, Rally, Point, Won };
    Kind kind = Serve;
    unsigned winner = 0; // side index for Point and Won, 0 otherwise

    static constexpr Phase serve() { return {Serve, 0}; }
    static constexpr Phase rally() { return {Rally, 0}; }
    static constexpr Phase point(unsigned winner) { return {Point, winner}; }
    static constexpr Phase won(unsigned winner) { return {Won, winner}; }

    friend bool operator==(const Phase&, const Phase&) = default;
};

// What a step reports; at most one per step.
struct Event {
    enum Kind : std::uint8_t { Hit, Bounce, Point, Dash, Miss };
    // Four bytes, so an optional Event comes back from tick in one register.
    Kind kind = Bounce;
    std::uint8_t side = 0;    // Hit, Dash, Miss: the side; Point: the winner
    Shot shot = Shot::Drive;  // Hit: the kind as struck
    bool perfect = false;     // Hit: perfectly timed

    static constexpr Event make(Kind kind, unsigned side, Shot shot = Shot::Drive, bool perfect = false) {
        return {kind, static_cast<std::uint8_t>(side), shot, perfect};
    }
    static constexpr Event hit(unsigned side, Shot shot, bool perfect) { return make(Hit, side, shot, perfect); }
    static constexpr Event bounce() { return make(Bounce, 0); }
    static constexpr Event point(unsigned winner) { return make(Point, winner); }
    static constexpr Event dash(unsigned side) { return make(Dash, side); }
    static constexpr Event miss(unsigned side) { return make(Miss, side); }

    friend bool operator==(const Event&, const Event&) = default;
};

// Aim constants per kind of shot.
struct ShotAim {
    float width; // W
    float depth; // D
    float range; // R
};

// Indexed by Shot: Drive, Slice, Lob, Super, Serve.
inline constexpr std::array<ShotAim, 5> SHOTS{{
    {4.12f, 6.40f, 1.52f},
    {3.93f, 3.85f, 1.12f},
    {3.90f, 7.48f, 0.84f},
    {4.48f, 6.88f, 1.26f},
    {3.45f, 5.50f, 0.92f},
}};

struct Game {
    Phase phase;
    std::array<Player, 2> players{}; // index = side
    V ball;
    std::array<std::uint8_t, 2> score{};
    std::uint8_t goal = 1;
    unsigned server = 0;   // who serves the current point
    unsigned turn = 1;     // the side that must play the ball next
    std::uint32_t rally = 0;
    unsigned level = 0;    // difficulty of side 1, 0-2
    bool dead = false;     // the receiver has missed; the point follows 0.12 s later
    float dead_at = 0.0f;  // clock at the miss
    std::array<Controls, 2> last{};
    std::optional<Shot> queued;
    Flat aim;              // stick recorded while a shot button is held
    float held = 0.0f;     // time the shot button has been held, or since it was let go
    float clock = 0.0f;    // time since the flight began; Serve: the wait; Point: the pause
    float toss = 0.0f;     // time since the serve toss began; 0 = no toss yet
    Flight flight;
    Plan plan;
    std::uint32_t seed = 0; // random source state

    // sides: character ids of side 0 and side 1 (taken modulo 4); level capped
    // at 2; goal raised to at least 1.
    Game(std::uint32_t seed, std::array<unsigned, 2> sides, unsigned level, std::uint8_t goal);

    // One fixed step with side 0's controls; side 1 is played by cpu.
    std::optional<Event> tick(float dt, Controls controls);
    // What the computer logic would do for side 0 this step.
    Controls autopilot() const;

    // The match rules tick is built from, public so tests can drive them.
    void reset();
    void make_plan(unsigned side); // the rules' `plan`; the name `plan` is the field it fills
    Event strike(unsigned side, Shot kind, bool perfect);
    Controls cpu(unsigned side) const;

    friend bool operator==(const Game&, const Game&) = default;

private:
    std::optional<Event> advance(float dt, const Controls& own, const Controls& rival);
    void run_queue(unsigned side, const Controls& now, float dt);
    std::optional<Event> serve_step(float dt, const Controls& now);
    std::optional<Event> rally_step(float dt, const Controls& own, const Controls& rival);
    std::optional<Event> contact();
    bool run_side0(const Controls& own, float dt);
    bool run_side1(const Controls& rival, float dt);
    Event score_point();
};
