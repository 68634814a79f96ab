// The real game binary: frame budgets and exit status, the save file left
// alone in preview mode, keys typed into its window (each test that types
// ends the game by its own keys), and files and devices from outside that are
// not what they should be.
#include "record/record.hpp"
#include "run_game.hpp"
#include "support/cff.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

using Game = TempDirTest;

namespace {

// Presses the left button at (x, y) of the window and lets it go once the
// game has polled its events twice, so the press and the release fall in
// polls of their own, as a hand's click does.
bool click(const std::string& display, unsigned long window, int x, int y) {
    const std::string on = "DISPLAY=" + display + " ", id = std::to_string(window);
    const std::string ping = on + "'" MORVIK_X_PING "' " + id;
    const std::string command = on + "xdotool mousemove --window " + id + " " + std::to_string(x) + " " +
                                std::to_string(y) + " mousedown 1 && " + ping + " && " + ping + " && " + on +
                                "xdotool mouseup 1";
    return std::system(command.c_str()) == 0;
}

} // namespace

TEST_F(Game, ZeroFramesExitsCleanlyBeforeDrawing) {
    const GameRun run = run_game_binary({.vars = {{"KELVARO_FRAMES", "0"}, {"MORVIK_SAVE_DIR", dir.string()}}});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::is_empty(dir));
}

namespace {

const char* const FLOOR = KELVARO_BINARY_DIR "/kelvaro-floor";

// The frames a run put on its window, counted by the preloaded counter
// (e2e/count_presents.cpp).
int presented_frames(const fs::path& dir, GameOptions options) {
    const fs::path count = dir / "presents";
    fs::remove(count);
    options.vars["LD_PRELOAD"] = KELVARO_COUNT_PRESENTS;
    options.vars["PRESENT_COUNT_FILE"] = count.string();
    // An ASan build wants its runtime first among the preloads.
    const char* asan = std::getenv("ASAN_OPTIONS");
    options.vars["ASAN_OPTIONS"] = std::string(asan ? asan : "") + ":verify_asan_link_order=0";
    const GameRun run = run_game_binary(options);
    EXPECT_EQ(run.status, 0) << run.errors;
    return fs::exists(count) ? std::stoi(read_file(count)) : 0;
}

} // namespace

TEST_F(Game, TheFrameBudgetPresentsExactlyThatManyFrames) {
    // kelvaro-floor opens and closes the window as the game does, presenting one
    // empty frame in between: one less is what the window presents on its own.
    const int window_alone = presented_frames(dir, {.program = FLOOR, .unset = {"KELVARO_BENCH"}}) - 1;
    const struct {
        const char* budget;
        int frames;
    } rows[] = {{"0", 0}, {"1", 1}, {"3", 3}, {"+3", 3}, {"12", 12}};
    for (const auto& row : rows) {
        const GameOptions game{.vars = {{"KELVARO_FRAMES", row.budget}, {"MORVIK_SAVE_DIR", (dir / "save").string()}}};
        EXPECT_EQ(presented_frames(dir, game) - window_alone, row.frames) << row.budget;
    }
}

TEST_F(Game, BenchmarkModeNeitherReadsNorWritesTheSaveFile) {
    const fs::path save_dir = dir / "save";
    fs::create_directories(save_dir);
    write_file(save_dir / "career.v1", "not a number");
    const auto before = fs::last_write_time(save_dir / "career.v1");

    const GameRun run = run_game_binary({.vars = {{"KELVARO_BENCH", "5"}, {"MORVIK_SAVE_DIR", save_dir.string()}}});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(read_file(save_dir / "career.v1"), "not a number");
    EXPECT_EQ(fs::last_write_time(save_dir / "career.v1"), before);
    EXPECT_FALSE(fs::exists(save_dir / "career.tmp"));
}

// raylib's own warning is the only message, and it goes to standard error:
// standard output belongs to the preview's result lines.
TEST_F(Game, NoDisplayEndsQuietlyWithStatusZero) {
    const GameRun run = run_game_binary({.vars = {{"KELVARO_FRAMES", "3"}}, .unset = {"DISPLAY", "WAYLAND_DISPLAY"}});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.errors.find("WARNING: GLFW"), std::string::npos) << run.errors;
}

TEST_F(Game, SelectSwitchesTheLanguageAndSavesIt) {
    write_file(dir / "career.v1", std::to_string(Record{.best = 12}.encode()));
    // A link at the temporary name must be replaced, not written through.
    write_file(dir / "victim", "precious");
    fs::create_symlink(dir / "victim", dir / "career.tmp");
    // Select, then B to the Exit screen, down to QUIT and confirm.
    const GameRun run = run_game_binary({.vars = {{"MORVIK_SAVE_DIR", dir.string()}},
                                         .unset = {"KELVARO_FRAMES"},
                                         .keys = {"o", "BackSpace", "Down", "space"}});
    EXPECT_EQ(run.status, 0) << run.errors << run.typing;
    EXPECT_EQ(read_file(dir / "career.v1"), std::to_string(Record{.best = 12, .cn = true}.encode()));
    EXPECT_EQ(read_file(dir / "victim"), "precious");
}

TEST_F(Game, QuitOnTheExitScreenEndsTheGame) {
    // No frame budget: only the Exit screen's QUIT can end the run before the time limit.
    const GameRun run = run_game_binary({.vars = {{"MORVIK_SAVE_DIR", dir.string()}},
                                         .unset = {"KELVARO_FRAMES"},
                                         .keys = {"BackSpace", "Down", "space"}});
    EXPECT_EQ(run.status, 0) << run.errors << run.typing;
    EXPECT_FALSE(std::filesystem::exists(dir / "career.v1"));
}

// Each key is tapped (pressed and released at once), as a quick finger does:
// three Downs to OPTIONS, music off, back Home and out through QUIT.
TEST_F(Game, EveryQuickTapCounts) {
    const GameRun run = run_game_binary(
        {.vars = {{"MORVIK_SAVE_DIR", dir.string()}, {"MORVIK_LANG", "en"}},
         .unset = {"KELVARO_FRAMES"},
         .keys = {"Down", "Down", "Down", "space", "Right", "BackSpace", "BackSpace", "Down", "space"}});
    EXPECT_EQ(run.status, 0) << run.errors << run.typing;
    EXPECT_EQ(read_file(dir / "career.v1"), std::to_string(Record{.quiet = true}.encode()));
}

// F11 and Alt+Enter toggle full screen; the Enter of Alt+Enter must not also
// confirm QUIT, which is highlighted when it comes.
TEST_F(Game, FullScreenKeysToggleWithoutConfirming) {
    const GameRun run = run_game_binary(
        {.vars = {{"MORVIK_SAVE_DIR", dir.string()}, {"MORVIK_LANG", "en"}},
         .unset = {"KELVARO_FRAMES"},
         .keys = {"F11", "BackSpace", "Down", "alt+Return", "F11", "Up", "o", "Down", "space"}});
    EXPECT_EQ(run.status, 0) << run.errors << run.typing;
    EXPECT_EQ(read_file(dir / "career.v1"), std::to_string(Record{.cn = true}.encode()));
}

// A click on Home's OPTIONS ribbon opens the options, where the keys then
// switch the music off and leave through QUIT. The private display is
// 640 x 480, so the window's pixels are the HUD's layout units.
TEST_F(Game, AClickOnAMenuRowChoosesIt) {
    bool clicked = false;
    const GameRun run = run_game_binary(
        {.vars = {{"MORVIK_SAVE_DIR", dir.string()}, {"MORVIK_LANG", "en"}},
         .unset = {"KELVARO_FRAMES"},
         .keys = {"space", "BackSpace", "BackSpace", "Down", "space"},
         .on_window = [&](const std::string& display, unsigned long window) {
             clicked = click(display, window, 139, 369);
         }});
    EXPECT_TRUE(clicked);
    EXPECT_EQ(run.status, 0) << run.errors << run.typing;
    EXPECT_EQ(read_file(dir / "career.v1"), std::to_string(Record{.quiet = true}.encode()));
}

// A font whose table directory is damaged used to crash raylib's reader, and
// so did one whose CFF CharStrings offset points 100 MiB away with every
// checksum right.
TEST_F(Game, ADamagedFontIsOneLineAndTheGameGoesOn) {
    const std::string font = read_file(GAME_FONT);
    ASSERT_GT(font.size(), 1000u);
    std::string pushed = font;
    pushed[12 + 8] = 0x7f;  // the first table's offset, far past the end
    const Bytes far = charstrings_far_away();
    for (const std::string& damaged : {pushed, font.substr(0, 200), std::string(far.begin(), far.end())}) {
        write_file(dir / "MorvikSans-Bold.ttf", damaged);
        const GameRun run = run_game_binary({.vars = {{"KELVARO_FRAMES", "3"},
                                                      {"MORVIK_FONT_DIR", dir.string()},
                                                      {"MORVIK_SAVE_DIR", (dir / "save").string()}}});
        EXPECT_EQ(run.status, 0) << run.errors;
        // One line names the file (the sound device may add raylib's own lines).
        const std::string file = (dir / "MorvikSans-Bold.ttf").string();
        const std::size_t at = run.errors.find("Unable to load the HUD font " + file + ": ");
        ASSERT_NE(at, std::string::npos) << run.errors;
        EXPECT_TRUE(at == 0 || run.errors[at - 1] == '\n') << run.errors;
        EXPECT_EQ(run.errors.find(file, at + file.size()), std::string::npos) << run.errors;
    }
}

// A mapping document the game cannot use is named with the reason, and so is
// the A/B swap a named document keeps from applying.
TEST_F(Game, AnUnusedMappingDocumentAndTheSwapItStopsAreEachOneLine) {
    const fs::path document = dir / "pad.json";
    write_file(document, R"({"version": 1, "sticks": {"left": {"deadzone": 1e400}}})");
    const GameRun run = run_game_binary({.vars = {{"KELVARO_FRAMES", "3"},
                                                  {"MORVIK_INPUT_CONFIG", document.string()},
                                                  {"MORVIK_SWAP_AB", "1"},
                                                  {"MORVIK_SAVE_DIR", (dir / "save").string()}}});
    EXPECT_EQ(run.status, 0) << run.errors;
    for (const std::string& line :
         {"Not using the mapping document " + document.string() +
              " (MORVIK_INPUT_CONFIG): not JSON: number overflow parsing '1e400'; the built-in mapping applies\n",
          "MORVIK_SWAP_AB is ignored: the mapping document " + document.string() +
              " (MORVIK_INPUT_CONFIG) decides which button is which\n"}) {
        const std::size_t at = run.errors.find(line);
        ASSERT_NE(at, std::string::npos) << line << run.errors;
        EXPECT_TRUE(at == 0 || run.errors[at - 1] == '\n') << run.errors;
        EXPECT_EQ(run.errors.find(line, at + 1), std::string::npos) << "said twice: " << line;
    }
}

// Directories, pipes and endless devices where the game reads its mapping
// document or its save file: the built-in mapping or the default record, and
// the game runs its frames and ends.
TEST_F(Game, FilesThatAreNotRegularNeverStopTheGame) {
    const fs::path odd = dir / "odd";
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case kinds[] = {
        {"a directory", [&] { fs::create_directory(odd); }},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(odd.c_str(), 0600), 0); }},
        {"/dev/zero", [&] { fs::create_symlink("/dev/zero", odd); }},
        {"/dev/urandom", [&] { fs::create_symlink("/dev/urandom", odd); }},
    };
    for (const Case& kind : kinds) {
        SCOPED_TRACE(kind.what);
        fs::remove_all(odd);
        kind.make();
        const GameRun as_mapping = run_game_binary({.vars = {{"KELVARO_FRAMES", "30"},
                                                             {"MORVIK_INPUT_CONFIG", odd.string()},
                                                             {"MORVIK_SAVE_DIR", (dir / "save").string()}}});
        EXPECT_EQ(as_mapping.status, 0) << as_mapping.errors;

        fs::remove_all(dir / "save");
        fs::create_directory(dir / "save");
        fs::rename(odd, dir / "save" / "career.v1");
        const GameRun as_record =
            run_game_binary({.vars = {{"KELVARO_FRAMES", "30"}, {"MORVIK_SAVE_DIR", (dir / "save").string()}}});
        EXPECT_EQ(as_record.status, 0) << as_record.errors;
        fs::rename(dir / "save" / "career.v1", odd);
    }
}
