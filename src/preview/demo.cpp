/*
 * Decides, from the Tour alone, which images the current frame of the scripted match is worth.
 * Each condition is a plain test of the present state; moments() combines it with the flags and
 * counters in Demo. The same Demo must therefore serve the whole run, or images would be taken
 * again under the same names.
 */
#include "preview/demo.hpp"

#include "front/tour.hpp"

namespace {

constexpr unsigned PLAYER = 0;

bool player_hit_last(const Tour& tour) { return tour.fx.last == PLAYER; }

bool player_super(const Tour& tour) { return tour.fx.shot == Shot::Super && player_hit_last(tour); }

} // namespace

bool rally_moment(const Tour& tour) {
    return tour.game.phase.kind == Phase::Rally && tour.game.rally >= 3 && player_hit_last(tour) &&
           tour.fx.age > 0.15f && tour.fx.age < 0.24f;
}

bool exchange_moment(const Tour& tour) {
    // The window is 0.016 wide, just under a 1/60 step, so while age grows by the frame time a
    // single hit gives one exchange image at most.
    return tour.game.score[0] > 0 && tour.game.score[1] > 0 && tour.game.rally >= 3 && player_hit_last(tour) &&
           tour.fx.age >= 0.188f && tour.fx.age < 0.204f;
}

bool cut_moment(const Tour& tour) { return player_super(tour) && tour.fx.stop > 0.0f; }

bool impact_moment(const Tour& tour) {
    // cut() is the hit-stop's progress while the player's super shot freezes a match without calm.
    const std::optional<float> progress = tour.cut();
    // cut() can yield nothing, so that test must come before the value is read.
    return progress && *progress >= 0.69f && *progress < 0.76f;
}

bool smash_moment(const Tour& tour) { return player_super(tour) && tour.fx.age >= 0.065f && tour.fx.age < 0.12f; }

bool point_moment(const Tour& tour) { return tour.game.phase.kind == Phase::Point && tour.fx.point > 0.39f; }

std::vector<CaptureRequest> Demo::moments(const Tour& tour) {
    // One frame can meet several rules: with fx.age at 0.19 after the player's hit, a rally of 3
    // and both sides on the board, a first call gives rally, wide, small and exchange1, in that
    // order.
    std::vector<CaptureRequest> due;
    if (!rally && rally_moment(tour)) {
        rally = true;
        due.push_back({"rally", MATCH_WIDTH, MATCH_HEIGHT});
        due.push_back({"wide", 1280, 720});
        due.push_back({"small", SMALL_WIDTH, SMALL_HEIGHT});
    }
    if (exchanges < MOST_EXCHANGES && exchange_moment(tour)) {
        // Counted before naming, so the names run from exchange1 to exchange12.
        ++exchanges;
        due.push_back({"exchange" + std::to_string(exchanges), MATCH_WIDTH, MATCH_HEIGHT});
    }
    if (!cut && cut_moment(tour)) {
        cut = true;
        due.push_back({"cut", MATCH_WIDTH, MATCH_HEIGHT});
    }
    if (impact_moment(tour)) {
        // No flag guards this one: each frame inside the window adds an image with the next
        // number.
        ++impacts;
        due.push_back({"impact" + std::to_string(impacts), MATCH_WIDTH, MATCH_HEIGHT});
    }
    if (!smash && smash_moment(tour)) {
        smash = true;
        due.push_back({"smash", MATCH_WIDTH, MATCH_HEIGHT});
    }
    if (!point && point_moment(tour)) {
        point = true;
        due.push_back({"point", MATCH_WIDTH, MATCH_HEIGHT});
    }
    return due;
}
