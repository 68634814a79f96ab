#pragma once
// The application record and the frame loop. The entry point builds one App
// on the heap, runs the loop (or hands the App to the preview driver) and
// releases the App's fields in declaration order at shutdown.

#include "morvik_device_input.hpp"
#include "app/options.hpp"
#include "audio/audio.hpp"
#include "front/pad.hpp"
#include "render/scene.hpp"
#include "front/tour.hpp"
#include "ui/hud.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

struct App {
    // Optional so that start-up can build them in place in its own order
    // and ~App can release them in declaration order, the reverse of what
    // C++ would do by itself.
    std::optional<morvik_device_input::Input> input;
    Tour tour;
    std::optional<Scene> scene;
    std::optional<Hud> hud;
    std::optional<Audio> audio;       // absent in preview mode without KELVARO_AUDIO
    Pad pad;                          // the previous frame's pad
    Prompts prompts;                  // how the player's hints name the buttons; its device follows each poll
    morvik_device_input::KeySet keys{};  // the keys the previous poll saw
    std::uint32_t swallowed = 0;      // buttons pressed with the full-screen keys, kept from the game until let go
    double last_time = 0.0;           // GetTime at the previous frame
    std::filesystem::path save_file;  // where the record is saved

    explicit App(Tour first) : tour(std::move(first)) {}
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // One frame of game logic: the Tour, then what its outbox asks for (the
    // music and the cues, rumble, saving), and the outbox emptied.
    void step(const Pad& pad, float dt, bool preview);
    // What the HUD draws this frame and for whom.
    HudView hud_view() const { return {tour, prompts}; }
};

// Swaps the gamepad's south and east controls in every gamepad binding list
// of the built-in mapping; a custom mapping is left alone. Returns whether
// the swap was applied.
bool swap_face_buttons(morvik_device_input::Config& config);

// The frame time handed to the game: never negative, at most 75 ms, so a slow
// frame slows the game down rather than making it jump.
float clamp_frame_time(double now, double previous);

// Opens the game's one window (create_window: the display's size on the
// desktop, resizable there so a window manager may resize or maximise it; the
// page's size in the browser): raylib logs warnings and errors only, on
// standard error, and reads its files bounded; no key closes the window, and
// outside preview mode frames are paced (pace_frames). False when no window
// could be opened.
bool open_window(bool preview);

// What runs the App in preview mode instead of the frame loop; the entry
// point passes the preview driver, so the shell itself never depends on it.
using PreviewDriver = void (*)(App& app, const EnvLookup& env);

// One displayed frame: poll, pad, App::step, then the scene and the HUD.
void run_frame(App& app);

// The scene and the HUD at width x height, from the scene's own pass up to
// but not including EndDrawing, which the caller issues (the benchmark times
// the frame's end apart).
void draw_frame(App& app, int width, int height);

// Whether the interactive loop draws another frame after `frames` of them:
// the player has not quit and the KELVARO_FRAMES budget is not spent.
bool another_frame(const App& app, const std::optional<std::uint64_t>& budget, std::uint64_t frames);

// Stops rumble, releases the App's fields in declaration order and closes
// the window.
void shut_down(std::unique_ptr<App> app);

// The whole program: start-up, loop or preview driver, shutdown. Returns the
// process exit status.
int run_game(const EnvLookup& env, const Whereabouts& where, PreviewDriver preview);
