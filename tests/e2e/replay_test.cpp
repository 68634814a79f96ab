// Replays in the real game binary: a match played with typed keys leaves a
// replay that kelvaro-sim verifies and that the REPLAYS list shows, in
// English and in Chinese, as the HUD draws its rows; --replay opens straight
// into the playback; --replay with --frames writes one PNG per frame of the
// playback and ends; a replay that cannot be played is one line and a status.

#include "app/replay_shelf.hpp"
#include "gl/gl_window.hpp"
#include "gl/hud_stage.hpp"
#include "record/record.hpp"
#include "run_game.hpp"
#include "support/temp_dir.hpp"
#include "x_window.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <regex>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr const char* SIM = KELVARO_BINARY_DIR "/kelvaro-sim";

struct Command {
    int status = -1;
    std::string output; // standard output and standard error
};

Command run_command(const std::string& command) {
    Command run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    for (int c; (c = std::fgetc(pipe)) != EOF;) run.output += static_cast<char>(c);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

Snapshot snapshot_of(const WindowPixels& pixels) {
    Image image = GenImageColor(pixels.width, pixels.height, BLANK);
    std::memcpy(image.data, pixels.rgba.data(), pixels.rgba.size());
    return Snapshot::adopt(image);
}

// Pixels of the list's rows (layout 52 ... 588 across, from 92 down, 44 a
// row) more than a few levels apart per channel. The rows' plates are opaque;
// the translucent panel around them shows the scene, which the HUD's own
// picture has not.
int row_differences(const Snapshot& a, const Snapshot& b, std::size_t rows) {
    const LayoutFrame frame = fit_frame(static_cast<float>(a.width()), static_cast<float>(a.height()));
    const auto at = [&](float layout, float origin) { return static_cast<int>(origin + layout * frame.scale); };
    int differences = 0;
    for (int y = at(92, frame.oy); y < at(92 + 44.0f * static_cast<float>(rows) - 6, frame.oy); ++y)
        for (int x = at(52, frame.ox); x < at(588, frame.ox); ++x)
            differences += !near_colour(a.at(x, y), b.at(x, y), 8);
    return differences;
}

// A replay of kelvaro-sim's autopilot match with these options.
fs::path sim_replay(const fs::path& dir, const std::string& options) {
    const fs::path file = dir / "sim.kreplay";
    run_command(std::string(SIM) + " " + options + " --record " + file.string());
    return file;
}

using GameReplays = WithHud<TempDirTest>;

// The game's list, looked at until it shows what the HUD draws for the rows
// the save directory holds (the first frames may still be on their way).
struct ListLook {
    const Hud& hud;
    fs::path save;
    bool cn;
    int best = -1; // fewest differing pixels seen
    int empty = 0; // how far the picture of an empty list is from the game's

    void operator()(const std::string& display, unsigned long window) {
        const Record record = load(save / "career.v1", false);
        Tour tour = on_screen(Screen::Replays, 0, cn);
        tour.replays = read_shelf(save / "replays", record.best);
        Tour nothing = on_screen(Screen::Replays, 0, cn);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline && best != 0) {
            if (const std::optional<WindowPixels> pixels = capture_window(display, window)) {
                const Snapshot shot = snapshot_of(*pixels);
                const Snapshot expected = render(hud, {tour, keyboard_prompts()}, shot.width(), shot.height());
                const int differences = row_differences(shot, expected, tour.replays.size());
                if (best < 0 || differences < best) {
                    best = differences;
                    shot.save(cn ? "game_replays_cn" : "game_replays_en");
                    expected.save(cn ? "game_replays_cn_expected" : "game_replays_en_expected");
                    empty =
                        row_differences(shot, render(hud, {nothing, keyboard_prompts()}, shot.width(), shot.height()),
                                        tour.replays.size());
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
};

} // namespace

// Quick play to 7 points against the default rival; in the match a serve,
// moves, strikes and a dash, then Pause, MAIN MENU; Home's last row opens the
// list, which is looked at, Select switches it to Chinese and it is looked at
// again; B, B, QUIT.
TEST_F(GameReplays, ATypedMatchLeavesAReplayThatVerifiesAndTheListShowsIt) {
    const std::vector<std::string> keys = {"space", "space", "Down", "Down",  "Right", "space", // to the match
                                           "space", "Left",  "Left", "space", "Right", "j",     "Right", "i",
                                           "e",     "k",     "p",    "Down",  "Down",  "space", "Up",    "space"};
    ListLook english{*hud, dir, false};
    ListLook chinese{*hud, dir, true};
    const GameRun run = run_game_binary(
        {.vars = {{"MORVIK_SAVE_DIR", dir.string()}, {"MORVIK_LANG", "en"}},
         .unset = {"KELVARO_FRAMES"},
         .keys = keys,
         .then = {{std::ref(english), {"o"}}, {std::ref(chinese), {"BackSpace", "BackSpace", "Down", "space"}}}});
    ASSERT_EQ(run.status, 0) << run.errors << run.typing;

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir / "replays")) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    const Command verified = run_command(std::string(SIM) + " --replay " + files[0].string());
    EXPECT_EQ(verified.status, 0) << verified.output;
    EXPECT_TRUE(
        std::regex_search(verified.output, std::regex(": score \\d-\\d, steps [1-9][0-9]+, hash [0-9a-f]{16}, ok")))
        << verified.output;
    const auto read = open_replay(files[0]);
    ASSERT_TRUE(std::holds_alternative<Replay>(read));
    const std::vector<::Run>& runs = std::get<Replay>(read).streams[0];
    EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [](const ::Run& r) { return r.controls.x < 0.0f; }))
        << "moves left";
    EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [](const ::Run& r) { return r.controls.slice; })) << "a slice";

    for (const ListLook* look : {&english, &chinese}) {
        SCOPED_TRACE(look->cn ? "Chinese" : "English");
        EXPECT_EQ(look->best, 0) << "the game's list is not the HUD's rows; see artifacts/game_replays_*.png";
        EXPECT_GT(look->empty, 2000) << "the rows do show";
    }
}

TEST_F(GameReplays, ReplayOpensStraightIntoItsPlayback) {
    const fs::path replay = sim_replay(dir, "--seed 4 --goal 2");
    bool badge = false;
    auto look = [&](const std::string& display, unsigned long window) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!badge && std::chrono::steady_clock::now() < deadline) {
            if (const std::optional<WindowPixels> pixels = capture_window(display, window)) {
                // The REPLAY badge's peach plate under the centre status, left of its text.
                const Snapshot shot = snapshot_of(*pixels);
                const LayoutFrame frame =
                    fit_frame(static_cast<float>(shot.width()), static_cast<float>(shot.height()));
                badge = shot.at(static_cast<int>(frame.ox + 262 * frame.scale),
                                static_cast<int>(frame.oy + 58 * frame.scale)) == HUD_PEACH;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    };
    // B leaves the playback for Home; then B, down, A: QUIT.
    const GameRun run = run_game_binary({.args = {"--replay", replay.string()},
                                         .vars = {{"MORVIK_SAVE_DIR", (dir / "save").string()}},
                                         .unset = {"KELVARO_FRAMES"},
                                         .keys = {"BackSpace", "BackSpace", "Down", "space"},
                                         .on_window = look});
    EXPECT_EQ(run.status, 0) << run.errors << run.typing;
    EXPECT_TRUE(badge) << "no REPLAY badge in the window";
    EXPECT_FALSE(fs::exists(dir / "save" / "replays")) << "watching keeps no replay";
}

// One frame per 60th of a second of the playback, hit-stops included: as many
// as the Tour takes to play the replay through, and then the game ends.
TEST_F(GameReplays, FramesWritesEveryFrameOfThePlaybackAndEnds) {
    const fs::path replay = sim_replay(dir, "--seed 9 --goal 1 --max-steps 140");
    const auto read = open_replay(replay);
    ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<Unloaded>(read).message;
    Tour tour(Record{}, 1);
    tour.watch(std::make_shared<const Replay>(std::get<Replay>(read)), false);
    unsigned expected = 0;
    for (; expected < 10000; ++expected) {
        tour.update(1.0f / 60.0f, Pad{});
        if (tour.screen != Screen::Watch) break;
    }
    ASSERT_GE(expected, 70u) << "140 steps at two a frame";

    const fs::path frames = dir / "frames";
    const GameRun run = run_game_binary({.args = {"--replay", replay.string(), "--frames", frames.string()},
                                         .vars = {{"MORVIK_SAVE_DIR", (dir / "save").string()}}});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, std::to_string(expected) + " frames in " + frames.string() + "\n");
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(frames)) ++count;
    EXPECT_EQ(count, expected);
    for (unsigned frame : {1u, expected}) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06u.png", frame);
        Image image = LoadImage((frames / name).c_str());
        EXPECT_EQ(image.width, 1280) << name;
        EXPECT_EQ(image.height, 720) << name;
        UnloadImage(image);
    }
    EXPECT_FALSE(fs::exists(dir / "save")) << "nothing saved";
}

TEST_F(GameReplays, AReplayThatCannotBePlayedIsOneLineAndItsStatus) {
    const fs::path good = sim_replay(dir, "--seed 9 --goal 1");
    std::string bytes = read_file(good);
    bytes[bytes.size() / 2] ^= 0x10;
    write_file(dir / "damaged.kreplay", bytes);
    write_file(dir / "short.kreplay", read_file(good).substr(0, 30));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    const std::string damaged = (dir / "damaged.kreplay").string();
    const std::string missing = (dir / "missing.kreplay").string();
    const std::string cut = (dir / "short.kreplay").string();
    const Case cases[] = {
        {{"--replay", damaged}, 1, "replay " + damaged + ": damaged: its checksum does not match\n"},
        {{"--replay", cut, "--frames", (dir / "f").string()},
         1,
         "replay " + cut + ": truncated: 30 of " + std::to_string(read_file(good).size()) + " bytes\n"},
        {{"--replay", missing}, 2, "replay " + missing + ": cannot open: No such file or directory\n"},
        {{"--frames", (dir / "f").string()}, 2, "usage: kelvaro-tennis [--replay FILE [--frames DIR]]\n"},
        {{"--replay"}, 2, "usage: kelvaro-tennis [--replay FILE [--frames DIR]]\n"},
        {{"--play", damaged}, 2, "usage: kelvaro-tennis [--replay FILE [--frames DIR]]\n"},
    };
    for (const Case& c : cases) {
        const GameRun run = run_game_binary({.args = c.args, .vars = {{"MORVIK_SAVE_DIR", (dir / "save").string()}}});
        EXPECT_EQ(run.status, c.status) << c.args[0];
        EXPECT_EQ(run.errors, c.says) << "one line and no window";
        EXPECT_EQ(run.output, "");
    }
    EXPECT_FALSE(fs::exists(dir / "f"));
}
