// The preview driver stops the program when a check fails: the whole game is
// started as the entry point starts it, and a driver of the test's own stages
// a frame that fails, then hands it to the real capture or benchmark. Each
// run is a death test: the program must end with status 1 and the message.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/app.hpp"
#include "preview/bench.hpp"
#include "preview/capture.hpp"
#include "support/temp_dir.hpp"

namespace {

const Whereabouts SOURCE_TREE{KELVARO_SOURCE_DIR, KELVARO_BINARY_DIR};

// Preview mode with its captures going to `directory`; nothing else set.
EnvLookup capturing_into(const std::filesystem::path& directory) {
    return [directory](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "KELVARO_CAPTURE") return directory.string();
        return std::nullopt;
    };
}

std::string out_dir(const EnvLookup& env) { return *env("KELVARO_CAPTURE"); }

// No draw call, or no triangle, at all: any frame of the game breaks them.
constexpr SceneBudget NO_DRAWS{.draw_calls = 0};
constexpr SceneBudget NO_TRIANGLES{.triangles = 0};

using PreviewStops = TempDirTest;

TEST_F(PreviewStops, AnIdleCaptureWithoutRinsSkirt) {
    // SORA stands on the idle stage instead, and she wears no white skirt.
    const PreviewDriver without_skirt = [](App& app, const EnvLookup& env) {
        app.tour.hero = 3;
        capture(app, out_dir(env), "idle-00", 640, 480);
    };
    EXPECT_EXIT(run_game(capturing_into(dir), SOURCE_TREE, {}, {without_skirt, nullptr}), ::testing::ExitedWithCode(1),
                "Rin's white skirt lost occlusion in idle-00: [0-9]+ navy and [0-9]+ white pixels\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "idle-00.png"));
}

TEST_F(PreviewStops, ACaptureOverTheSceneBudget) {
    const PreviewDriver too_many_draws = [](App& app, const EnvLookup& env) {
        capture(app, out_dir(env), "home", 1024, 768, NO_DRAWS);
    };
    const PreviewDriver too_many_triangles = [](App& app, const EnvLookup& env) {
        capture(app, out_dir(env), "home", 1024, 768, NO_TRIANGLES);
    };
    for (const PreviewDriver driver : {too_many_draws, too_many_triangles})
        EXPECT_EXIT(run_game(capturing_into(dir), SOURCE_TREE, {}, {driver, nullptr}), ::testing::ExitedWithCode(1),
                    "scene budget exceeded\n");
}

TEST_F(PreviewStops, ABenchmarkOverTheSceneBudget) {
    const PreviewDriver too_many_draws = [](App& app, const EnvLookup&) { run_benchmark(app, 1, NO_DRAWS); };
    const PreviewDriver too_many_triangles = [](App& app, const EnvLookup&) { run_benchmark(app, 1, NO_TRIANGLES); };
    for (const PreviewDriver driver : {too_many_draws, too_many_triangles})
        EXPECT_EXIT(run_game(capturing_into(dir), SOURCE_TREE, {}, {driver, nullptr}), ::testing::ExitedWithCode(1),
                    "scene budget exceeded\n");
}

} // namespace
