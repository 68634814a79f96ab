// A replay's own marks over the match view: the REPLAY badge with the speed
// (or that it is paused) under the centre status, and the playback's footer.

#include "render/to_raylib.hpp"
#include "front/tour.hpp"
#include "ui/hud.hpp"
#include "ui/layout.hpp"
#include "ui/line.hpp"

void Painter::playback(const Tour& tour) const {
    const Playback& watching = *tour.playback;
    if (!tour.cut()) { // the close-up keeps the whole picture
        const Line badge = Line() << tour.text(REPLAY_BADGE) << "   "
                                  << tour.text(watching.paused ? label(PLAYBACK_PAUSED) : SPEED_NAMES[watching.speed]);
        const float plate = plate_width(140.0f, measure(badge, 17.0f), 12.0f);
        bar(320.0f - plate / 2.0f, 52.0f, plate, 24.0f, color(HUD_PEACH));
        text(badge, 320.0f, 64.0f, 17.0f, HUD_WHITE);
    }
    if (view.clip) return;
    footer(tour, tour.text(watching.paused ? COMMAND_RESUME : COMMAND_PAUSE));
}
