// The REPLAYS list: the kept replays newest first, a few rows at a time
// around the highlighted one, each with its date, the two characters, the
// score, its longest rally and the BEST mark; a file that cannot be watched
// shows why instead.

#include <algorithm>
#include <ctime>

#include "render/to_raylib.hpp"
#include "front/tour.hpp"
#include "ui/hud.hpp"
#include "ui/layout.hpp"
#include "ui/line.hpp"

namespace {

// The date in the player's own time zone, as 2026-11-03 14:05.
Line local_date(std::int64_t date) {
    // The dash stays in the buffer when the date cannot be converted, so the row still shows
    // something. Line copies the characters, which lets the result outlive this buffer.
    const std::time_t at = static_cast<std::time_t>(date);
    std::tm parts{};
    char text[32] = "-";
    if (localtime_r(&at, &parts) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
    return Line() << text;
}

// A wrong format and a differing simulation share one message; any fault not named here counts as
// damage.
HudLabel refusal_label(Fault fault) {
    switch (fault) {
    case Fault::Format:
    case Fault::Simulation: return REPLAY_OTHER_VERSION;
    case Fault::Unsupported: return REPLAY_UNPLAYABLE;
    default: return REPLAY_DAMAGED;
    }
}

void replay_row(const Painter& hud, const Tour& tour, const ReplayRow& row, float top, bool selected) {
    const float mid = top + 19.0f;
    hud.bar(REPLAY_ROW.x, top, REPLAY_ROW.width, REPLAY_ROW.height, color(selected ? HUD_YELLOW : HUD_BLUE));
    const Hex ink = selected ? HUD_NAVY : HUD_WHITE;
    const Hex quiet = selected ? HUD_NAVY : HUD_MINT;
    hud.text(local_date(row.date), 126.0f, mid, 17.0f, quiet);
    // A refused row ends after its date and reason, so its characters, score and rally are not
    // read.
    if (row.refused) {
        hud.text(tour.text(refusal_label(*row.refused)), 390.0f, mid, 19.0f, quiet);
        return;
    }
    // Side 0 stands left of the score and side 1 right of it, in the same order as the two score
    // numbers.
    const unsigned near = row.settings.sides[0];
    const unsigned far = row.settings.sides[1];
    hud.bar(206.0f, top + 8.0f, 7.0f, 22.0f, color(COLORS[near]));
    hud.text(tour.name(near), 250.0f, mid, 21.0f, ink);
    hud.text(Line() << unsigned{row.score[0]} << " - " << unsigned{row.score[1]}, 320.0f, mid, 23.0f, ink);
    hud.text(tour.name(far), 390.0f, mid, 21.0f, ink);
    hud.bar(428.0f, top + 8.0f, 7.0f, 22.0f, color(COLORS[far]));
    hud.text(Line() << tour.text(RALLY) << "  " << row.longest, 490.0f, mid, 17.0f, quiet);
    if (row.best) {
        hud.bar(541.0f, top + 9.0f, 42.0f, 20.0f, color(HUD_PEACH));
        hud.text(tour.text(BEST_MARK), 562.0f, mid, 13.0f, HUD_WHITE);
    }
}

} // namespace

void Painter::replays(const Tour& tour) const {
    band(HUD_NAVY, 0.63f);
    title(tour.text(HOME_ROWS[REPLAYS_ROW]), 320.0f, 48.0f, 41.0f, HUD_YELLOW);
    panel(36.0f, 80.0f, 568.0f, 340.0f);
    const auto count = static_cast<unsigned>(tour.replays.size());
    // An empty list has to leave here, since the counter at the end would otherwise read 1 / 0 for
    // row 0.
    if (count == 0) {
        text(tour.text(NO_REPLAYS), 320.0f, 224.0f, 30.0f, HUD_WHITE);
        text(tour.text(NO_REPLAYS_HINT), 320.0f, 266.0f, 20.0f, HUD_MINT);
        footer(tour, tour.text(COMMAND_WATCH));
        return;
    }
    // menu_items picks its rows with the same call and the same bound, so a press lands on the row
    // drawn there. Keep the two loops alike.
    const unsigned first = first_replay_shown(tour.row, count);
    for (unsigned i = first; i < std::min(count, first + REPLAYS_SHOWN); ++i)
        replay_row(*this, tour, tour.replays[i], replay_row_top(i - first), i == tour.row);
    // Rows count from 0, so row 0 of 12 reads 1 / 12. The addition binds tighter than << and is
    // done before the number is written.
    text(Line() << tour.row + 1 << " / " << count, 320.0f, 406.0f, 16.0f, HUD_MINT);
    footer(tour, tour.text(COMMAND_WATCH));
}
