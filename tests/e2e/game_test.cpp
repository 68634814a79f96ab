// The real game binary under a display: frame budgets, exit status and the
// save file left alone in preview mode.
#include "record.hpp"
#include "run_game.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

using Game = TempDirTest;

TEST_F(Game, ZeroFramesExitsCleanlyBeforeDrawing) {
    const GameRun run = run_game_binary({{"KELVARO_FRAMES", "0"}, {"MORVIK_SAVE_DIR", dir.string()}});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(Game, ThreeFramesExitCleanly) {
    for (const char* budget : {"3", "+3"}) {
        const GameRun run = run_game_binary({{"KELVARO_FRAMES", budget}, {"MORVIK_SAVE_DIR", dir.string()}});
        EXPECT_EQ(run.status, 0) << budget << ": " << run.errors;
    }
}

TEST_F(Game, BenchmarkModeNeitherReadsNorWritesTheSaveFile) {
    const fs::path save_dir = dir / "save";
    fs::create_directories(save_dir);
    write_file(save_dir / "career.v1", "not a number");
    const auto before = fs::last_write_time(save_dir / "career.v1");

    const GameRun run = run_game_binary({{"KELVARO_BENCH", "5"}, {"MORVIK_SAVE_DIR", save_dir.string()}});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(read_file(save_dir / "career.v1"), "not a number");
    EXPECT_EQ(fs::last_write_time(save_dir / "career.v1"), before);
    EXPECT_FALSE(fs::exists(save_dir / "career.tmp"));
}

TEST_F(Game, NoDisplayEndsQuietlyWithStatusZero) {
    const GameRun run = run_game_binary({{"KELVARO_FRAMES", "3"}}, {"DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(run.status, 0) << run.errors;
}
