// The real game binary under a display: frame budgets, exit status and the
// save file left alone in preview mode.
#include "record/record.hpp"
#include "run_game.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

using Game = TempDirTest;

TEST_F(Game, ZeroFramesExitsCleanlyBeforeDrawing) {
    const GameRun run = run_game_binary({.vars = {{"KELVARO_FRAMES", "0"}, {"MORVIK_SAVE_DIR", dir.string()}}});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(Game, ThreeFramesExitCleanly) {
    for (const char* budget : {"3", "+3"}) {
        const GameRun run = run_game_binary({.vars = {{"KELVARO_FRAMES", budget}, {"MORVIK_SAVE_DIR", dir.string()}}});
        EXPECT_EQ(run.status, 0) << budget << ": " << run.errors;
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

TEST_F(Game, NoDisplayEndsQuietlyWithStatusZero) {
    const GameRun run = run_game_binary({.vars = {{"KELVARO_FRAMES", "3"}}, .unset = {"DISPLAY", "WAYLAND_DISPLAY"}});
    EXPECT_EQ(run.status, 0) << run.errors;
}

TEST_F(Game, SelectSwitchesTheLanguageAndSavesIt) {
    write_file(dir / "career.v1", std::to_string(Record{.best = 12}.encode()));
    // About five seconds at 60 frames per second: time for the window to come up and the key to land.
    const GameRun run = run_game_binary({.vars = {{"KELVARO_FRAMES", "300"}, {"MORVIK_SAVE_DIR", dir.string()}},
                                         .keys = {"o"}});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(read_file(dir / "career.v1"), std::to_string(Record{.best = 12, .cn = true}.encode()));
}

TEST_F(Game, QuitOnTheExitScreenEndsTheGame) {
    // No frame budget: only the Exit screen's QUIT can end the run before the time limit.
    const GameRun run = run_game_binary({.vars = {{"MORVIK_SAVE_DIR", dir.string()}},
                                         .unset = {"KELVARO_FRAMES"},
                                         .keys = {"BackSpace", "Down", "space"}});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(dir / "career.v1"));
}
