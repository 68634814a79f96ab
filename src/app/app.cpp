/*
 * Starts the game, runs its frames and takes it down. run_game settles the command line's replay,
 * the options, the window and the assets, then builds one App and hands it to the clip driver, the
 * preview driver or the interactive loop. In run_frame a poll becomes a pad, App::step advances
 * the Tour with it and carries out what the Tour left in its outbox, and draw_frame shows the
 * result. The App carries the previous pad, keys and time from frame to frame. The window opens
 * before the App is built and closes after its release.
 */
#include "app/app.hpp"

#include "app/assets.hpp"
#include "app/platform.hpp"
#include "app/window.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <raylib.h>
#include <variant>

namespace input = morvik_device_input;

namespace {

constexpr float MAX_FRAME_TIME = 0.075f;

// This frame's pad, after the full-screen keys have had their say: they toggle
// full screen, and the buttons they pressed stay away from the game.
Pad frame_pad(App& app, const input::Frame& frame) {
    Pad pad = Pad::read(frame, app.pad);
    if (toggles_full_screen(screen_keys(frame.keys, app.keys))) {
        toggle_full_screen();
        app.swallowed |= pad.fresh;
    }
    // Replaced only after the comparison above, which needs the keys of the poll before.
    app.keys = frame.keys;
    return without_swallowed(pad, app.swallowed);
}

// What the music follows: the screen and the record's two sound settings.
AudioFlags audio_flags(const Tour& tour) {
    return {
        .in_match = match_view(tour.screen),
        .paused = tour.screen == Screen::Pause || (tour.playback && tour.playback->paused),
        .music_on = !tour.record.quiet,
        .effects_on = !tour.record.mute,
    };
}

void say(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

// The mapping configuration from the document MORVIK_INPUT_CONFIG names, or
// the built-in one, with a line when a named document cannot be used at all.
input::Config load_mapping(const Options& options) {
    const std::optional<std::string>& document = options.input_config;
    input::LoadedConfig loaded = input::read_config(document ? document->c_str() : nullptr);
    if (loaded.refused)
        say("Not using the mapping document " + *document + " (MORVIK_INPUT_CONFIG): " + *loaded.refused +
            "; the built-in mapping applies");
    return std::move(loaded.config);
}

Record starting_record(const Options& options, const std::filesystem::path& save_file) {
    // A preview never reads the player's save, so what it shows does not depend on earlier play.
    if (options.preview) return Record::decode(std::nullopt, options.cn);
    return load(save_file, options.cn);
}

} // namespace

// The optionals are empty once this body ends, so the reverse-order destruction C++ adds
// afterwards finds nothing left in them to release.
App::~App() {
    input.reset();
    tour.outbox = {};
    scene.reset();
    hud.reset();
    audio.reset();
}

void run_frame(App& app) {
    const double now = GetTime();
    const double previous = app.last_time;
    app.last_time = now;
    const input::Frame& frame = app.input->poll(now);
    const Pad pad = frame_pad(app, frame);
    // Stored before with_pointer has its say, so the next frame's Pad::read compares with the
    // device's own buttons, less the swallowed ones.
    app.pad = pad;
    app.prompts.device = prompt_device(frame);
    // A window reported as 0 wide or high counts as 1, so neither the pointer mapping nor the
    // drawing gets an empty size.
    const int width = std::max(GetScreenWidth(), 1);
    const int height = std::max(GetScreenHeight(), 1);
    app.step(with_pointer(pad, app.tour, width, height), clamp_frame_time(now, previous), false);

    draw_frame(app, width, height);
    EndDrawing();
}

void draw_frame(App& app, int width, int height) {
    const Camera3D camera = app.scene->draw(app.tour, width, height);
    BeginDrawing();
    app.scene->present(width, height);
    app.hud->draw(app.hud_view(), camera, width, height);
}

// With a budget of 3, frames 0, 1 and 2 are drawn and the call with 3 ends the loop; a budget of 0
// draws none, and without one only quitting ends it.
bool another_frame(const App& app, const std::optional<std::uint64_t>& budget, std::uint64_t frames) {
    return !app.tour.quit && (!budget || frames < *budget);
}

void shut_down(std::unique_ptr<App> app) {
    app->input->stop_rumble();
    app.reset();
    CloseWindow();
}

void App::step(const Pad& frame_pad, float dt, bool preview) {
    tour.update(dt, frame_pad);
    const Outbox& out = tour.outbox;
    if (audio) {
        audio->update(audio_flags(tour), dt);
        for (const Cue& cue : out.cues) audio->play(cue);
    }
    if (out.vibration && !preview) input->rumble(out.vibration->length, out.vibration->strong, out.vibration->weak);
    // The order of the tests matters: nothing is written in a preview, and persist_saves follows
    // only a save that succeeded.
    if (out.save && !preview && save(tour.record, save_file)) persist_saves();
    if (!preview) replay_requests();
    // Comes last because `out` refers to this very outbox. Cues are dropped here too when there is
    // no audio to play them.
    tour.outbox.clear();
}

void App::replay_requests() {
    const Outbox& out = tour.outbox;
    const std::filesystem::path dir = replay_dir(save_file);
    if (out.keep) {
        shelf.keep(dir, out.keep, static_cast<std::int64_t>(std::time(nullptr)), tour.record.best);
        persist_saves();
    }
    // Listed after the keep above, so a step that asks for both does not read the folder first.
    if (out.list) tour.replays = shelf.list(dir, tour.record.best);
    if (!out.watch) return;
    std::variant<Replay, Unloaded> opened = open_replay(dir / out.watch->file);
    if (Replay* replay = std::get_if<Replay>(&opened)) {
        tour.watch(std::make_shared<const Replay>(std::move(*replay)), out.watch->best_rally);
        return;
    }
    // Changed or damaged since the list was read: its row says so from now on.
    const Unloaded& why = std::get<Unloaded>(opened);
    std::fprintf(stderr, "replay %s: %s\n", (dir / out.watch->file).c_str(), why.message.c_str());
    for (ReplayRow& row : tour.replays)
        if (row.file == out.watch->file) row.refused = why.fault;
}

bool swap_face_buttons(input::Config& config) {
    if (config.custom) return false;
    const unsigned south = *input::control_index("south");
    const unsigned east = *input::control_index("east");
    for (auto& bindings : config.gamepad) {
        for (unsigned& control : bindings) {
            // One else-if chain, so each entry changes at most once: a list of south, east becomes
            // east, south. Two separate ifs would turn south into east and straight back.
            if (control == south) control = east;
            else if (control == east) control = south;
        }
    }
    return true;
}

float clamp_frame_time(double now, double previous) {
    // Subtracted as doubles, since floats would lose the small difference once the clock has run
    // for hours. From 10.0 to 10.5 gives 0.5, cut to 0.075; a clock that steps back gives 0. Below
    // about 13 frames a second the game therefore runs slower than real time.
    return std::clamp(static_cast<float>(now - previous), 0.0f, MAX_FRAME_TIME);
}

bool open_window(bool preview) {
    // Logging and file reads are set up before the window, because raylib already logs while
    // opening it.
    route_raylib_log();
    bound_raylib_file_reads();
    create_window("Kelvaro Tennis");
    if (!IsWindowReady()) return false;
    // After the window exists, since raylib makes Escape the exit key by default when it opens
    // one.
    SetExitKey(0);
    if (!preview) pace_frames();
    return true;
}

namespace {

// The replay of the command line, or the line and status that refuse it.
std::variant<std::shared_ptr<const Replay>, int> replay_to_watch(const Arguments& arguments) {
    // A null pointer means that no replay was asked for, which is no refusal; run_game tests for
    // it before it calls watch.
    if (!arguments.replay) return std::shared_ptr<const Replay>{};
    std::variant<Replay, Unloaded> opened = open_replay(*arguments.replay);
    if (const Unloaded* why = std::get_if<Unloaded>(&opened)) {
        std::fprintf(stderr, "replay %s: %s\n", arguments.replay->c_str(), why->message.c_str());
        return why->opened ? 1 : 2;
    }
    return std::make_shared<const Replay>(std::get<Replay>(std::move(opened)));
}

} // namespace

int run_game(const EnvLookup& env, const Whereabouts& where, const Arguments& arguments, const Drivers& drivers) {
    // Settled before the window opens, so a refused replay ends with its line and status and no
    // window flashes up.
    const auto watched = replay_to_watch(arguments);
    if (const int* status = std::get_if<int>(&watched)) return *status;
    const bool clip = arguments.frames.has_value();
    const Options options = read_options(env, clip);
    if (!open_window(options.preview || clip)) return 0;
    const FoundAssets assets = find_assets(where, KELVARO_VERSION);
    for (const std::string& line : assets.lines) say(line);

    input::Config config = load_mapping(options);
    const bool swapped = options.swap_ab && swap_face_buttons(config);
    if (options.swap_ab && !swapped)
        say("MORVIK_SWAP_AB is ignored: the mapping document " + options.input_config.value_or("") +
            " (MORVIK_INPUT_CONFIG) decides which button is which");

    // The fixed seed lets a preview start from the same state each time; play takes its seed from
    // the clock.
    const std::uint32_t seed =
        options.preview ? PREVIEW_SEED : clock_seed(std::chrono::system_clock::now());
    const std::filesystem::path save_file = save_path(options.save_dir);
    auto app = std::make_unique<App>(Tour(starting_record(options, save_file), seed));
    app->tour.can_quit = offers_quit();
    app->save_file = save_file;
    app->clip = clip;
    if (options.audio) app->audio.emplace(assets.tree);
    app->input.emplace(std::move(config));
    app->scene.emplace(Scene::build(options.no_arena, assets.tree));
    app->hud.emplace(FontSearch{options.font_dir, assets.tree});
    // Key names come from the App's input, as `config` was moved into it above.
    app->prompts = {.swap = swapped, .keys = key_names(app->input->config())};
    // Read after the loading, so that the first frame is not charged for it.
    app->last_time = GetTime();
    if (const auto& replay = std::get<std::shared_ptr<const Replay>>(watched)) app->tour.watch(replay, false);

    int status = 0;
    if (clip) {
        status = drivers.clip(*app, *arguments.frames);
    } else if (options.preview) {
        drivers.preview(*app, env);
    } else {
        // Ownership goes with the call, which may return while the game still runs, as in the
        // browser. The App must not be touched after it, so this branch returns before shut_down.
        run_interactive(std::move(app), frame_budget(env));
        return 0;
    }
    shut_down(std::move(app));
    return status;
}
