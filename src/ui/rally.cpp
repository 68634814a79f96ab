// The match overlay: score cards and meters, centre status, serve prompt and
// controls strip, point banner, shot callouts and the charge meter.

#include <cmath>

#include "render/to_raylib.hpp"
#include "front/tour.hpp"
#include "ui/hud.hpp"
#include "ui/layout.hpp"
#include "ui/line.hpp"

namespace {

// Cards hang from the window's own edges, not the layout frame's.
struct Anchors {
    // Both are in layout units and can lie outside the frame, left even below zero, when the
    // window is wider than the layout.
    float left;
    float right;
};

// px is the card's left edge, and the card's parts are all placed relative to it, so one routine
// serves both sides. Side 0 shows the hero, side 1 the cpu.
void score_card(const Painter& hud, const Tour& tour, unsigned side, float px) {
    const Game& game = tour.game;
    unsigned character = side == 0 ? tour.hero : tour.cpu;
    hud.bar(px, 15.0f, 161.0f, 46.0f, fade(HUD_NAVY, 0.96f));
    hud.bar(px + 6.0f, 19.0f, 7.0f, 37.0f, color(COLORS[character]));
    hud.text(tour.name(character), px + 60.0f, 35.0f, 24.0f, HUD_WHITE);
    hud.bar(px + 111.0f, 15.0f, 50.0f, 46.0f, color(side == 0 ? HUD_YELLOW : HUD_WHITE));
    hud.text(Line() << unsigned{game.score[side]}, px + 136.0f, 36.0f, 34.0f, HUD_NAVY);
    // DrawPoly is raylib's own and works in pixels, so the centre goes through pos and the radius
    // is scaled by hand.
    if (game.server == side) DrawPoly(hud.pos(px + 101.0f, 36.0f), 10, 4.0f * hud.scale, 0.0f, color(HUD_YELLOW));
    float energy = game.players[side].energy;
    hud.bar(px, 65.0f, 154.0f, 9.0f, color(HUD_NAVY));
    // Full energy is 150 units, 2 short of the trough at either end, so 0.5 fills 75. A sliver of
    // 0.02 or less is not drawn, and yellow starts at the same 0.99 that brings up the smash
    // prompt in rally.
    if (energy > 0.02f) hud.bar(px + 2.0f, 67.0f, 150.0f * energy, 5.0f, color(energy > 0.99f ? HUD_YELLOW : HUD_MINT));
}

void status(const Painter& hud, const Tour& tour) {
    const Game& game = tour.game;
    unsigned goal = tour.score_to();
    hud.bar(239.0f, 16.0f, 162.0f, 32.0f, fade(HUD_NAVY, 0.89f));
    // Either side one point short of the goal is enough, such as 6 with a goal of 7. This comes
    // before the rally count, which in turn hides the goal once the rally is above 1.
    if (game.score[0] + 1u == goal || game.score[1] + 1u == goal)
        hud.text(tour.text(MATCH_POINT), 320.0f, 31.0f, 20.0f, HUD_YELLOW);
    else if (game.rally > 1)
        hud.text(Line() << tour.text(RALLY) << "  " << unsigned{game.rally}, 320.0f, 31.0f, 20.0f, HUD_WHITE);
    else
        hud.text(Line() << tour.text(FIRST_TO) << "  " << goal, 320.0f, 31.0f, 20.0f, HUD_WHITE);
}

void serve_prompt(const Painter& hud, const Tour& tour) {
    bool ours = tour.game.server == 0;
    // The plate swings 2 units either way, between 291 and 295.
    float top = 293.0f + 2.0f * std::sin(5.0f * tour.time);
    // The player's own toss rises right where the plate bobs.
    float shown = ours ? serve_plate_alpha(tour.game.toss) : 1.0f;
    // A fully faded plate is skipped, but the controls strip further down is drawn regardless.
    if (shown > 0.0f) {
        const Line prompt = ours ? Line() << hud.button(Button::A) << "   " << tour.text(SERVE)
                                 : Line() << tour.text(GET_READY);
        // Button names and translations differ in length, so the plate follows the measured text.
        // The size given to measure must be the size the text is drawn at.
        float plate = plate_width(152.0f, hud.measure(prompt, 23.0f), 14.0f);
        hud.bar(320.0f - plate / 2.0f, top, plate, 34.0f, fade(ours ? HUD_YELLOW : HUD_NAVY, shown));
        hud.text(prompt, 320.0f, top + 16.0f, 23.0f, ours ? HUD_NAVY : HUD_WHITE, shown);
    }
    const Line controls = Line() << hud.button(Button::A) << "  " << tour.text(CONTROLS[0]) << "    "
                                 << hud.button(Button::B) << "  " << tour.text(CONTROLS[1]) << "    "
                                 << hud.button(Button::X) << "  " << tour.text(CONTROLS[2]) << "    "
                                 << hud.button(Button::R1) << "  " << tour.text(CONTROLS[3]);
    float strip = plate_width(356.0f, hud.measure(controls, 17.0f), 12.0f);
    hud.bar(320.0f - strip / 2.0f, 443.0f, strip, 29.0f, fade(HUD_NAVY, 0.90f));
    hud.text(controls, 320.0f, 456.0f, 17.0f, HUD_WHITE);
}

// Winner 0 is the player; the other side's point gets the plainer white title.
void point_banner(const Painter& hud, const Tour& tour, unsigned winner) {
    hud.bar(144.0f, 172.0f, 352.0f, 71.0f, fade(HUD_NAVY, 0.93f));
    if (winner == 0) hud.title(tour.text(YOUR_POINT), 320.0f, 204.0f, 44.0f, HUD_YELLOW);
    else hud.title(tour.text(RIVAL_POINT), 320.0f, 204.0f, 44.0f, HUD_WHITE);
}

// The charge meter's top edge: just above the controls strip's place, or
// above a playback's footer (its strip begins 38 units above the bottom).
constexpr float METER_TOP = 437.0f;
constexpr float METER_OVER_FOOTER = 421.0f;

void callout_and_charge(const Painter& hud, const Tour& tour, Anchors anchors, float meter_top) {
    const Fx& fx = tour.fx;
    // Ordinary shots get no word. The order of the choices below matters: a super shot takes its
    // own call, then any bright shot the perfect one, and only then do lob and slice name
    // themselves.
    if (fx.age < 0.53f && (fx.bright || fx.shot == Shot::Lob || fx.shot == Shot::Slice)) {
        // Lob and slice callouts reuse the controls strip's words.
        const Label& word = fx.shot == Shot::Super ? label(ORRA_SMASH)
                            : fx.bright             ? label(PERFECT_CALL)
                            : fx.shot == Shot::Lob  ? CONTROLS[2]
                                                    : CONTROLS[1];
        float x = fx.last == 0 ? anchors.left + 76.0f : anchors.right - 76.0f;
        // The word climbs as it ages, from 135 to about 120 when it disappears at 0.53.
        hud.title(tour.text(word), x, 135.0f - 28.0f * fx.age, 26.0f, fx.bright ? HUD_YELLOW : HUD_WHITE);
    }
    float charge = tour.game.players[0].charge;
    // Only the player on side 0 has a meter. It stays hidden up to 0.05, and a charge of 0.5 fills
    // 46.5 of its 93 units.
    if (charge > 0.05f) {
        hud.bar(anchors.left, meter_top, 99.0f, 15.0f, fade(HUD_NAVY, 0.9f));
        hud.bar(anchors.left + 3.0f, meter_top + 3.0f, 93.0f * charge, 9.0f, color(HUD_YELLOW));
    }
}

} // namespace

void Painter::rally(const Tour& tour, const Camera3D& camera) const {
    // While a cut is running it replaces the whole overlay, cards and status included.
    if (std::optional<float> progress = tour.cut()) {
        smash_cut(tour, camera, *progress);
        return;
    }
    const Game& game = tour.game;
    Phase::Kind phase = game.phase.kind;
    if (phase == Phase::Serve || phase == Phase::Rally) flight(tour, camera);
    // ox is in pixels, so dividing by the scale gives the side margin in layout units. With ox 160
    // and scale 2 the margin is 80 and the anchors are -65 and 705, each still 15 units inside the
    // window's edge.
    float margin = ox / scale;
    Anchors anchors{15.0f - margin, 625.0f + margin};
    score_card(*this, tour, 0, anchors.left);
    score_card(*this, tour, 1, anchors.right - 161.0f);
    status(*this, tour);
    // A replay has no player to prompt: its own footer names the keys (but
    // in a clip), and the charge meter stands clear of it.
    const bool prompts = tour.screen != Screen::Watch;
    const bool footer = !prompts && !view.clip;
    if (prompts && game.players[0].energy > 0.99f) {
        const Line smash = Line() << button(Button::A) << "  " << tour.text(SMASH_READY);
        float plate = plate_width(140.0f, measure(smash, 18.0f), 12.0f);
        bar(anchors.left, 78.0f, plate, 24.0f, color(HUD_YELLOW));
        text(smash, anchors.left + plate / 2.0f, 89.0f, 18.0f, HUD_NAVY);
    }
    // In a replay the serve phase matches none of these branches, so nothing is drawn in the
    // prompt's place.
    if (phase == Phase::Serve && prompts) serve_prompt(*this, tour);
    else if (phase == Phase::Point) point_banner(*this, tour, game.phase.winner);
    else if (phase == Phase::Rally) callout_and_charge(*this, tour, anchors, footer ? METER_OVER_FOOTER : METER_TOP);
}
