// The set-up screens: character pick, the cup bracket and the quick-match rival.

#include <array>

#include "render/to_raylib.hpp"
#include "front/tour.hpp"
#include "ui/hud.hpp"
#include "ui/layout.hpp"
#include "ui/line.hpp"

namespace {

// SPEED, POWER, TOUCH pips per character; display values only.
constexpr std::array<std::array<unsigned, 3>, 4> STAT_PIPS{{{4, 4, 4}, {5, 3, 4}, {3, 5, 4}, {4, 3, 5}}};
// The colour of the chips for characters that are not highlighted.
constexpr Hex IDLE_CHIP = 0x607693;

void pick(const Painter& hud, const Tour& tour) {
    unsigned h = tour.hero;
    // menu_items covers this same rectangle with its arrows for the Pick screen, the left half
    // pressing Left and the right half Right. Moving the plate means moving both.
    hud.bar(11.0f, 128.0f, 295.0f, 59.0f, color(COLORS[h]));
    hud.text("<", 38.0f, 153.0f, 34.0f, HUD_NAVY);
    hud.text(">", 279.0f, 153.0f, 34.0f, HUD_NAVY);
    hud.text(tour.name(h), 159.0f, 155.0f, 43.0f, HUD_NAVY);
    hud.text(tour.text(STYLES[h]), 159.0f, 209.0f, 24.0f, HUD_MINT);
    for (unsigned j = 0; j < STATS.size(); ++j) {
        float mid = 252.0f + 35.0f * static_cast<float>(j);
        hud.text(tour.text(STATS[j]), 83.0f, mid, 19.0f, HUD_WHITE);
        // There are always five pips, and those below the character's value are lit: a value of 3
        // gives three yellow and two blue.
        for (unsigned u = 0; u < 5; ++u)
            hud.bar(133.0f + 27.0f * static_cast<float>(u), mid - 7.0f, 24.0f, 15.0f,
                    color(u < STAT_PIPS[h][j] ? HUD_YELLOW : HUD_BLUE));
    }
    for (unsigned k = 0; k < COLORS.size(); ++k) {
        float x = 80.0f + 41.0f * static_cast<float>(k);
        // The chosen character's chip is taller, 10 units against 5, and the only one in its own
        // colour.
        if (k == h) hud.bar(x, 366.0f, 34.0f, 10.0f, color(COLORS[k]));
        else hud.bar(x, 366.0f, 34.0f, 5.0f, color(IDLE_CHIP));
    }
    hud.footer(tour, tour.text(COMMAND_CHOOSE_HERO));
}

void bracket(const Painter& hud, const Tour& tour) {
    // The round counts from 0, so the first one reads 1 / 3.
    hud.text(Line() << tour.text(ROUND) << "   " << tour.round + 1 << " / 3", 158.0f, 148.0f, 24.0f, HUD_MINT);
    for (unsigned s = 0; s < 3; ++s) {
        float top = 181.0f + 59.0f * static_cast<float>(s);
        unsigned rival = tour.rival(s);
        // Stages before the current round are marked as won, while the current and later ones show
        // their level. Only the current one has the yellow plate and so needs dark text.
        bool current = s == tour.round;
        hud.bar(33.0f, top, 252.0f, 47.0f, color(current ? HUD_YELLOW : HUD_BLUE));
        hud.bar(41.0f, top + 6.0f, 13.0f, 35.0f, color(COLORS[rival]));
        hud.text(tour.name(rival), 109.0f, top + 22.0f, 25.0f, current ? HUD_NAVY : HUD_WHITE);
        // Stage s is played at level s.
        hud.text(tour.text(s < tour.round ? label(STAGE_WON) : LEVEL_NAMES[s]), 225.0f, top + 22.0f, 20.0f,
                 current ? HUD_NAVY : HUD_MINT);
    }
    hud.text(tour.text(CUP_GOAL), 159.0f, 375.0f, 19.0f, HUD_WHITE);
    hud.footer(tour, tour.text(COMMAND_START));
}

void quick_match(const Painter& hud, const Tour& tour) {
    for (unsigned r = 0; r < RIVAL_ROWS.size(); ++r) {
        // mid is the centre of the row's heading, and the plate begins 17 units below it: headings
        // at 142 and 231 put plates at 159 and 248, where menu_items places its arrows.
        float mid = 142.0f + 89.0f * static_cast<float>(r);
        bool selected = r == tour.row;
        hud.text(tour.text(RIVAL_ROWS[r]), 159.0f, mid, 18.0f, HUD_MINT);
        hud.bar(38.0f, mid + 17.0f, 242.0f, 41.0f, color(selected ? HUD_YELLOW : HUD_BLUE));
        // The value is built in steps because its middle part differs by row: the rival's name,
        // then the level, then the goal. The arrows at both ends show that Left and Right change
        // it.
        Line value;
        value << "<    ";
        if (r == 0) value << tour.name(tour.cpu);
        else if (r == 1) value << tour.text(LEVEL_NAMES[tour.level]);
        else value << unsigned{GOALS[tour.length]};
        value << "    >";
        hud.text(value, 159.0f, mid + 36.0f, 25.0f, selected ? HUD_NAVY : HUD_WHITE);
    }
    hud.footer(tour, tour.text(COMMAND_START));
}

} // namespace

void Painter::setup(const Tour& tour) const {
    // Draw and Rival are headed by the Home row that leads to them.
    const Label& heading = tour.screen == Screen::Pick   ? label(PICK_YOUR_ACE)
                           : tour.screen == Screen::Draw ? HOME_ROWS[1]
                                                         : HOME_ROWS[0];
    title(tour.text(heading), 169.0f, 60.0f, tour.record.cn ? 54.0f : 41.0f, HUD_YELLOW);
    panel(22.0f, 112.0f, 274.0f, 288.0f);
    // Any screen other than Pick and Draw ends up in quick_match, so a new set-up screen needs its
    // own branch here and in the heading above. Each of the three draws its own footer.
    if (tour.screen == Screen::Pick) pick(*this, tour);
    else if (tour.screen == Screen::Draw) bracket(*this, tour);
    else quick_match(*this, tour);
}
