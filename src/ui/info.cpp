// The how-to-play guide, the options, and the pause and quit dialogs.

#include <array>
#include <string_view>

#include "render/to_raylib.hpp"
#include "front/tour.hpp"
#include "ui/hud.hpp"
#include "ui/layout.hpp"
#include "ui/line.hpp"

namespace {

// The buttons of the guide's rows after the first, which is the direction buttons'.
constexpr std::array<Button, 5> GUIDE_KEYS{Button::A, Button::B, Button::X, Button::R1, Button::Start};

// The band tints the scene first, then the panel and its rows go on top. Six rows would have their
// middles at 130 to 310, clear of the tip at 353.
void guide(const Painter& hud, const Tour& tour) {
    hud.band(HUD_NAVY, 0.63f);
    hud.panel(36.0f, 32.0f, 568.0f, 380.0f);
    hud.title(tour.text(HOME_ROWS[2]), 320.0f, 66.0f, 41.0f, HUD_YELLOW);
    for (unsigned i = 0; i < GUIDE_ROWS.size(); ++i) {
        float mid = 130.0f + 36.0f * static_cast<float>(i);
        // Row 0 has no entry in GUIDE_KEYS, hence the shift by one. GUIDE_ROWS may therefore hold
        // at most one row more than that array.
        std::string_view key = i == 0 ? hud.moves(tour) : hud.button(GUIDE_KEYS[i - 1]);
        // A key name 80 units wide needs 80 + 18 = 98, so the plate grows to the right from 58 and
        // the name's centre follows it. Up to 65 units the plate stays at 83.
        float plate = plate_width(83.0f, hud.measure(key, 18.0f), 9.0f);
        hud.bar(58.0f, mid - 13.0f, plate, 28.0f, color(HUD_MINT));
        hud.text(key, 58.0f + plate / 2.0f - 0.5f, mid - 1.0f, 18.0f, HUD_NAVY);
        hud.text(tour.text(GUIDE_ROWS[i]), 368.0f, mid - 1.0f, 20.0f, HUD_WHITE);
    }
    hud.text(tour.text(GUIDE_TIP), 320.0f, 353.0f, 21.0f, HUD_MINT);
    hud.text(Line() << tour.text(FULL_POWER) << "  +  " << hud.button(Button::A), 320.0f, 384.0f, 24.0f, HUD_YELLOW);
    hud.footer(tour, tour.text(COMMAND_GOT_IT));
}

void settings(const Painter& hud, const Tour& tour) {
    hud.title(tour.text(HOME_ROWS[3]), 163.0f, 68.0f, 48.0f, HUD_YELLOW);
    hud.panel(21.0f, 123.0f, 291.0f, 249.0f);
    // A set flag switches its option off.
    const std::array<bool, 3> off{tour.record.quiet, tour.record.mute, tour.record.calm};
    // The row index also picks the flag from `off`, so SETTINGS_ROWS must keep the order quiet,
    // mute, calm and have no more than three rows.
    for (unsigned i = 0; i < SETTINGS_ROWS.size(); ++i) {
        float mid = 171.0f + 74.0f * static_cast<float>(i);
        bool selected = i == tour.row;
        hud.bar(33.0f, mid - 24.0f, 267.0f, 49.0f, color(selected ? HUD_YELLOW : HUD_BLUE));
        hud.text(tour.text(SETTINGS_ROWS[i]), 109.0f, mid - 1.0f, 22.0f, selected ? HUD_NAVY : HUD_WHITE);
        hud.text(tour.text(off[i] ? SETTING_OFF : SETTING_ON), 246.0f, mid - 1.0f, 22.0f, selected ? HUD_NAVY : HUD_MINT);
    }
    hud.footer(tour, tour.text(COMMAND_TOGGLE));
}

// N comes from the row array, so dialogs of different lengths share this code. A ribbon 250 wide
// starting at 195 is centred on 320, the middle of the frame.
template <std::size_t N>
void dialog(const Painter& hud, const Tour& tour, const Label& heading, const std::array<Label, N>& rows) {
    hud.band(HUD_NAVY, 0.67f);
    hud.title(tour.text(heading), 320.0f, 125.0f, 52.0f, HUD_YELLOW);
    for (unsigned i = 0; i < N; ++i)
        hud.ribbon(tour.text(rows[i]), 195.0f, 196.0f + 56.0f * static_cast<float>(i), 250.0f, i == tour.row);
    hud.footer(tour, tour.text(COMMAND_CHOOSE));
}

} // namespace

void Painter::info(const Tour& tour) const {
    switch (tour.screen) {
        case Screen::Guide: guide(*this, tour); break;
        case Screen::Settings: settings(*this, tour); break;
        case Screen::Pause: dialog(*this, tour, label(PAUSED), PAUSE_ROWS); break;
        // Exit arrives here, as the one other screen that Painter::screen sends to info.
        default: dialog(*this, tour, label(QUIT_GAME), EXIT_ROWS); break;
    }
}
