#pragma once
// The whole front end as plain data plus logic: screens and menus, the
// choices made on them, the running Game and its recording, a replay played
// back, the career Record, the match Fx and the outbox of what this frame
// asks of the game (cues, rumble, save, replays to keep, list and watch).
// App::step feeds it one Pad and one frame time per frame (update) and then
// empties the outbox; the scene, the HUD and the preview driver read its
// fields, and the preview driver also sets them to stage scenes.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "front/cue.hpp"
#include "front/fx.hpp"
#include "front/outbox.hpp"
#include "front/labels.hpp"
#include "front/pad.hpp"
#include "front/playback.hpp"
#include "front/replay_list.hpp"
#include "front/screen.hpp"
#include "record/record.hpp"
#include "replay/recorder.hpp"
#include "tennis/game.hpp"
#include "core/values.hpp"

// Hit-stop length of the player's super shot (the super-shot cut).
inline constexpr float CUT_TIME = 0.235f;
// Character colours, indexed like NAMES.
inline constexpr std::array<Hex, 4> COLORS{0xff8732, 0xfb5791, 0x9e80ff, 0x9be450};
// Points to win a quick-play match, indexed by Tour::length.
inline constexpr std::array<std::uint8_t, 3> GOALS{3, 5, 7};
// Home's row that opens the REPLAYS list.
inline constexpr unsigned REPLAYS_ROW = 4;

struct Tour {
    Screen screen = Screen::Home;
    unsigned row = 0;       // highlighted row of the screen
    unsigned hero = 0;      // the player's character, 0-3
    unsigned cpu = 1;       // the rival's character, 0-3, never hero once chosen
    unsigned level = 0;     // quick-play difficulty, 0-2
    unsigned length = 1;    // quick-play match length, index into GOALS
    bool cup = false;       // the island cup is played rather than a quick match
    unsigned round = 0;     // current cup round, 0-2
    Game game;
    Record record;
    Fx fx;
    Outbox outbox;          // raised since the caller last emptied it
    float time = 0.0f;      // total time fed to update
    float elapsed = 0.0f;   // time since the last screen change
    std::uint32_t longest = 0; // longest rally of the current match
    std::uint32_t perfect = 0; // the player's perfect hits in the current match
    std::uint32_t smashes = 0; // the player's super shots in the current match
    bool quit = false;      // the player chose to quit; the main loop ends
    bool autopilot = false; // the player's side is played by Game::autopilot (preview driver only)
    std::uint32_t seed = 0; // advanced at every match start
    // The menus offer to quit (B on Home, the Exit screen); the browser's do
    // not, since leaving the page is closing its tab. Set by the platform.
    bool can_quit = true;
    std::optional<Recorder> recorder;       // the running match's recording, from start to its end
    std::shared_ptr<const Replay> finished; // the last match recorded, for Result's WATCH
    std::vector<ReplayRow> replays;         // the REPLAYS list, newest first, filled by the caller
    std::optional<Playback> playback;       // the replay the Watch screen plays

    Tour(Record record, std::uint32_t seed);

    // cn when the record's language is Chinese, else en.
    const char* text(const char* en, const char* cn) const;
    const char* text(const Label& label) const;
    const char* text(HudLabel name) const;
    // The character's name in the current language.
    const char* name(unsigned id) const;
    // The player has just won the cup final.
    bool trophy() const;
    // Progress 0 ... 1 of the player's super-shot cut, while it runs.
    std::optional<float> cut() const;
    // The cup opponent of round `stage`.
    unsigned rival(unsigned stage) const;
    // Points needed to win the current match, or the one watched.
    std::uint8_t score_to() const;
    // The settings of the match start() sets up, for its replay.
    Settings match_settings() const;

    void go(Screen screen, unsigned row);
    // A new match with the current sides, level and length and the next seed.
    void start();
    // Plays `replay` on the Watch screen from its first step, or from the
    // serve of its longest rally; its end, or B, returns to this screen.
    void watch(std::shared_ptr<const Replay> replay, bool best_rally);
    // One frame: language toggle, menus, the match or a playback at the fixed step.
    void update(float dt, const Pad& pad);

private:
    bool locked = false;        // face buttons held over from a screen change are ignored
    float remainder = 0.0f;     // frame time not yet consumed by whole steps
    std::uint32_t pending = 0;  // buttons seen held since the last simulation step

    // This frame's menu presses: A, B, X and the two direction axes (-1, 0, +1).
    struct MenuKeys {
        bool yes = false;
        bool back = false;
        int vertical = 0;   // +1 down
        int horizontal = 0; // +1 right
        bool second = false; // X: a screen's second command (WATCH, the best rally)
    };

    static unsigned cycle(unsigned value, int delta, unsigned count);
    static MenuKeys menu_keys(const Pad& pad);
    unsigned row_count() const;
    unsigned home_row() const; // the Home row a finished or abandoned run returns to
    // A frame on any screen but Match.
    void menu(const Pad& pad);
    // A frame of the match: pause, the face-button lock, the hit-stop, then whole steps.
    void match(float dt, const Pad& pad);
    // One step of the match played; false when the frame's steps end here
    // (the match is won, or a hit-stop began).
    bool step(const Pad& pad);
    // One simulation step with the given controls, its effects and events.
    void tick(const Controls& controls);
    // A hit just began a hit-stop: the rest of the frame's time is dropped.
    bool hit_stop_began();
    // A frame of the playback: its keys, then steps at its speed.
    void playback_frame(float dt, const Pad& pad);
    void playback_keys(const Pad& pad);
    // Runs the replay on without effects or sounds.
    void fast_forward(std::uint32_t steps);
    void skip_to_next_point();
    void stop_watching();
    void back_out();
    void home_menu(const MenuKeys& keys);
    void pick_menu(const MenuKeys& keys);
    void rival_menu(const MenuKeys& keys);
    void settings_menu(const MenuKeys& keys);
    void replays_menu(const MenuKeys& keys);
    void pause_menu(const MenuKeys& keys);
    void result_menu(const MenuKeys& keys);
    void exit_menu(const MenuKeys& keys);
    void post(Cue cue) { outbox.cues.push_back(cue); }
    void event(const Event& event);
    void hit(const Event& event);
    void finish_match();
    void keep_longest_rally();
    // Hands the recording of the match that ends or is left to the outbox.
    void keep_replay();
};
