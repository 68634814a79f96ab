// Home: the bobbing tag, stripes and logo, the main menu, the career plate.

#include <cmath>

#include "render/to_raylib.hpp"
#include "front/tour.hpp"
#include "ui/hud.hpp"
#include "ui/layout.hpp"
#include "ui/line.hpp"

void Painter::home(const Tour& tour) const {
    // The tag, stripes and logo all add this offset, so they move as one, up to 2 units either way
    // and once round for each 2.73 of tour.time.
    float bob = 2.0f * std::sin(2.3f * tour.time);
    bar(17.0f, 32.0f + bob, 172.0f, 22.0f, color(HUD_NAVY));
    text("KELVARO   /   01", 102.0f, 42.0f + bob, 17.0f, HUD_MINT);
    // Starting at -20 keeps the slanted left end outside the layout frame: its skew is 0.19 x 29,
    // about 5.5 units.
    bar(-20.0f, 95.0f + bob, 333.0f, 29.0f, color(0xff6b3b));
    bar(-20.0f, 130.0f + bob, 287.0f, 15.0f, color(HUD_YELLOW));
    if (tour.record.cn) {
        title(label(LOGO_TOP).cn, 171.0f, 103.0f + bob, 83.0f, HUD_YELLOW);
        title(label(LOGO_BOTTOM).cn, 173.0f, 154.0f + bob, 32.0f, HUD_WHITE);
    } else {
        title(label(LOGO_TOP).en, 168.0f, 87.0f + bob, 68.0f, HUD_WHITE);
        title(label(LOGO_BOTTOM).en, 178.0f, 143.0f + bob, 74.0f, HUD_YELLOW);
    }
    for (unsigned i = 0; i < HOME_ROWS.size(); ++i) {
        // The same tour.row decides the step to the right here and the highlight below, so both
        // fall on one row.
        Vector2 corner = home_ribbon_corner(i, tour.row);
        ribbon(tour.text(HOME_ROWS[i]), corner.x, corner.y, 230.0f, i == tour.row);
    }
    bar(315.0f, 399.0f, 304.0f, 31.0f, fade(HUD_NAVY, 0.89f));
    text(Line() << tour.text(BEST_RALLY) << "  " << tour.record.best << "    /    " << tour.text(CUPS) << "  "
                << tour.record.crowns,
         467.0f, 414.0f, 18.0f, HUD_WHITE);
    footer(tour, tour.text(COMMAND_PLAY));
}
