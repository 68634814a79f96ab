#include "preview/sequence.hpp"

#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/app.hpp"
#include "core/fatal.hpp"
#include "preview/capture.hpp"
#include "preview/demo.hpp"
#include "preview/step.hpp"

namespace {

constexpr unsigned IDLE_FRAMES = 24;
constexpr float IDLE_STEP = 0.25f;
constexpr float MENU_ELAPSED = 0.52f;
constexpr float RESULTS_STEP = 0.59f; // one long frame into the result screen's entrance
constexpr std::int64_t PREVIEW_DATE = 1767225600; // the replay list's date: 2026-01-01 00:00 UTC

// One swing pose: where the ball is met, where the player stands, which hand side swings.
struct Pose {
    V contact;
    float x;
    float z;
    float hand;
};

// The row index becomes the last number of the file name, so pose-2-3 is character 2 in the fourth
// row.
constexpr std::array<Pose, 4> POSES{{
    {{-6.16f, 0.36f, 9.09f}, -4.7f, 8.8f, 1.0f},
    {{4.44f, 0.88f, 7.89f}, 4.3f, 8.8f, -1.0f},
    {{-4.96f, 1.68f, 1.34f}, -4.7f, 1.64f, 1.0f},
    {{5.12f, 2.31f, 1.75f}, 4.3f, 1.64f, -1.0f},
}};

void make_directory(const std::string& directory) {
    if (directory.empty()) fatal("Unable to create capture directory: KELVARO_CAPTURE is empty, but it names the directory");
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) fatal("Unable to create capture directory " + directory + ": " + error.message());
}

std::string two_digits(unsigned i) {
    char text[8];
    std::snprintf(text, sizeof text, "%02u", i);
    return text;
}

// The first screen as it idles, a quarter second apart.
void idle_captures(App& app, const std::string& directory) {
    for (unsigned i = 0; i < IDLE_FRAMES; ++i) {
        // Time is set, not stepped, so picture 5 shows 1.25 s and the last one 5.75 s.
        app.tour.time = app.tour.elapsed = IDLE_STEP * static_cast<float>(i);
        // The "idle" prefix turns on the skirt check in capture(), which also relies on the
        // 640-pixel width.
        capture(app, directory, "idle-" + two_digits(i), SMALL_WIDTH, SMALL_HEIGHT);
    }
}

void menu_capture(App& app, const std::string& directory, const char* name, Screen screen) {
    app.tour.go(screen, 0);
    // Set after go(), so the picture shows this moment whatever go() does to the field.
    app.tour.elapsed = MENU_ELAPSED;
    capture(app, directory, name, MATCH_WIDTH, MATCH_HEIGHT);
}

void menu_captures(App& app, const std::string& directory) {
    Tour& tour = app.tour;
    tour.go(Screen::Home, 0);
    tour.time = 1.91f;
    tour.elapsed = MENU_ELAPSED;
    capture(app, directory, "home", MATCH_WIDTH, MATCH_HEIGHT);
    menu_capture(app, directory, "guide", Screen::Guide);
    menu_capture(app, directory, "settings", Screen::Settings);
    menu_capture(app, directory, "select", Screen::Pick);
    menu_capture(app, directory, "rival", Screen::Rival);
    menu_capture(app, directory, "cup", Screen::Draw);
    for (unsigned k = 0; k < 4; ++k) {
        tour.go(Screen::Pick, 0);
        tour.hero = k;
        capture(app, directory, "hero" + std::to_string(k), SMALL_WIDTH, SMALL_HEIGHT);
    }
}

// The autopilot plays until the result screen shows with every moment captured,
// starting new matches while a rally or a smash is missing.
void scripted_match(App& app, const std::string& directory) {
    Demo demo;
    // The bound of 30000 steps is 500 seconds of game time at 1/60 s each, so a run that never
    // gets its moments still ends.
    for (unsigned step = 0; step < DEMO_STEPS; ++step) {
        preview_step(app);
        // No step runs between these captures, so the different sizes of one request list show the
        // same moment.
        for (const CaptureRequest& request : demo.moments(app.tour))
            capture(app, directory, request.name, request.width, request.height);
        if (app.tour.screen != Screen::Result) continue;
        if (demo.on_result() == ResultStep::Restart) {
            // demo is kept across the restart: flagged moments are not taken again, and the
            // numbering goes on.
            app.tour.start();
            continue;
        }
        preview_step(app, RESULTS_STEP);
        capture(app, directory, "results", MATCH_WIDTH, MATCH_HEIGHT);
        break;
    }
    // Also reached when the steps run out. on_result() waits for a rally and a smash only, so a
    // missing cut shows up here; a missing point or exchange is accepted.
    if (!demo.complete()) fatal("demo should reach a rally and a charged smash");
}

// The player's swing in the super-shot close-up, frozen at four contact points per character.
void pose_captures(App& app, const std::string& directory) {
    Tour& tour = app.tour;
    tour.start();
    // These values overwrite what start() set up, and nothing here steps the game afterwards, so
    // the swing stays frozen through the 16 pictures.
    tour.game.phase = Phase::rally();
    tour.fx.swings[0] = 0.25f;
    tour.fx.shot = Shot::Super;
    tour.fx.stop = 0.079f;
    tour.fx.last = 0;
    tour.fx.age = 0.0f;
    for (unsigned i = 0; i < 4; ++i) {
        for (unsigned j = 0; j < POSES.size(); ++j) {
            const Pose& pose = POSES[j];
            tour.hero = i;
            // The opponent is the next character, so it never equals the player's: 3 is paired
            // with 0.
            tour.cpu = (i + 1) % 4;
            tour.fx.contact = tour.game.ball = pose.contact;
            tour.game.players[0].x = pose.x;
            tour.game.players[0].z = pose.z;
            tour.fx.hands[0] = pose.hand;
            capture(app, directory, "pose-" + std::to_string(i) + "-" + std::to_string(j), SMALL_WIDTH,
                    SMALL_HEIGHT);
        }
    }
}

// Last, the REPLAYS list holding the scripted match, and that match's
// playback from the serve of its longest rally, once the rally is under way.
void replay_captures(App& app, const std::string& directory) {
    Tour& tour = app.tour;
    if (!tour.finished) return; // the scripted match ended without its result screen
    ReplayRow row = replay_row("scripted.kreplay", *tour.finished);
    row.date = PREVIEW_DATE;
    row.best = true;
    tour.replays = {row};
    menu_capture(app, directory, "replays", Screen::Replays);
    tour.watch(tour.finished, true);
    for (unsigned step = 0; step < DEMO_STEPS && tour.screen == Screen::Watch && tour.game.rally < 3; ++step)
        preview_step(app);
    capture(app, directory, "watch", MATCH_WIDTH, MATCH_HEIGHT);
}

} // namespace

void run_captures(App& app, const CaptureOptions& options) {
    make_directory(options.directory);
    if (options.lite) idle_captures(app, options.directory);
    menu_captures(app, options.directory);
    app.tour.hero = 0;
    app.tour.level = 1;
    app.tour.autopilot = true;
    app.tour.start();
    capture(app, options.directory, "serve", SMALL_WIDTH, SMALL_HEIGHT);
    scripted_match(app, options.directory);
    if (options.poses) pose_captures(app, options.directory);
    replay_captures(app, options.directory);
}
