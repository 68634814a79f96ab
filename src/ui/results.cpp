// The result screen: confetti after a win, the headline, score and match counts.

#include <array>
#include <cmath>

#include "render/to_raylib.hpp"
#include "front/tour.hpp"
#include "ui/hud.hpp"
#include "ui/layout.hpp"
#include "ui/line.hpp"

namespace {

constexpr std::array<Hex, 4> CONFETTI{HUD_YELLOW, HUD_MINT, HUD_PEACH, HUD_WHITE};

// Remainder of value / span, never negative.
float wrap(float value, float span) {
    // fmod keeps the sign of value, so -5 over 640 gives -5 and is lifted to 635. The sway in
    // confetti can push x below zero in this way.
    float r = std::fmod(value, span);
    return r < 0.0f ? r + span : r;
}

void confetti(const Painter& hud, const Tour& tour) {
    for (unsigned i = 0; i < 54; ++i) {
        float n = static_cast<float>(i);
        float x = wrap(188.7f * n + 12.0f * std::sin(2.0f * tour.time + n), 640.0f);
        // Pieces fall at five speeds, from 66 to 134 per unit of elapsed, and start again at the
        // top after 474.
        float y = wrap(64.5f * n + tour.elapsed * (66.0f + 17.0f * static_cast<float>(i % 5)), 474.0f);
        hud.bar(x, y, 7.0f, 11.0f, color(CONFETTI[i % 4]));
    }
}

} // namespace

void Painter::results(const Tour& tour) const {
    bool won = tour.game.phase == Phase::won(0);
    bool trophy = tour.trophy();
    if (won) confetti(*this, tour);
    title(tour.text(trophy ? CHAMPION : won ? VICTORY : SO_CLOSE), 173.0f, 69.0f, 53.0f, HUD_YELLOW);
    panel(28.0f, 125.0f, 285.0f, 265.0f);
    text(Line() << unsigned{tour.game.score[0]} << "  -  " << unsigned{tour.game.score[1]}, 170.0f, 177.0f, 61.0f,
         HUD_WHITE);
    // The order must follow RESULT_ROWS, as the loop pairs the two by index.
    const std::array<unsigned, 3> counts{tour.longest, tour.perfect, tour.smashes};
    for (unsigned i = 0; i < RESULT_ROWS.size(); ++i) {
        float mid = 247.0f + 49.0f * static_cast<float>(i);
        text(tour.text(RESULT_ROWS[i]), 120.0f, mid, 22.0f, HUD_MINT);
        text(Line() << counts[i], 258.0f, mid, 29.0f, HUD_YELLOW);
    }
    // The trophy is tested first, so a finished cup leads home. Only a won cup match goes on to
    // the next; a lost one offers a rematch, like a quick match.
    const HudLabel command = trophy ? COMMAND_HOME : won && tour.cup ? COMMAND_NEXT : COMMAND_REMATCH;
    footer(tour, tour.text(command));
}
