// The installed game: `cmake --install` into a temporary prefix, then the
// installed command started from another directory. In Chinese it must draw
// the shipped font's Chinese glyphs: its footer on the Home screen is compared
// with the HUD's own rendering of that footer with the installed font.

#include "app/manifest.hpp"
#include "gl/gl_window.hpp"
#include "gl/hud_stage.hpp"
#include "record/record.hpp"
#include "run_game.hpp"
#include "support/temp_dir.hpp"
#include "x_window.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The footer strip lies over the 3D scene at 95 % opacity, and the expected
// picture has the plain backdrop under it: up to 13 levels apart per channel.
constexpr int FOOTER_TOLERANCE = 20;

// Pixels of the footer strip (the bottom of the window) that differ.
int footer_differences(const Snapshot& a, const Snapshot& b) {
    const int strip = footer_strip_height(fit_frame(static_cast<float>(a.width()), static_cast<float>(a.height())).scale);
    int differences = 0;
    for (int y = a.height() - strip; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differences += !near_colour(a.at(x, y), b.at(x, y), FOOTER_TOLERANCE);
    return differences;
}

int run_command(const std::string& command) { return std::system(command.c_str()); }

Snapshot snapshot_of(const WindowPixels& pixels) {
    Image image = GenImageColor(pixels.width, pixels.height, BLANK);
    std::memcpy(image.data, pixels.rgba.data(), pixels.rgba.size());
    return Snapshot::adopt(image);
}

class InstalledGame : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        prefix = dir / "prefix";
        elsewhere = dir / "elsewhere";
        const std::string install =
            std::string(KELVARO_CMAKE) + " --install " KELVARO_BINARY_DIR " --prefix " + prefix.string() + " >/dev/null";
        ASSERT_EQ(run_command(install), 0) << install;
        fs::create_directories(elsewhere);
    }

    GameRun run_installed(GameOptions options) {
        options.program = (prefix / "bin/kelvaro-tennis").string();
        options.working_dir = elsewhere.string();
        return run_game_binary(options);
    }

    fs::path assets() const { return prefix / "share/kelvaro-tennis/assets"; }

    fs::path prefix;
    fs::path elsewhere;  // no assets/ here
};

TEST_F(InstalledGame, DrawsChineseWithTheInstalledFontAndSavesInTheDataDirectory) {
    const Hud installed(FontSearch{std::nullopt, AssetTree(assets())});
    ASSERT_EQ(GetGlyphInfo(installed.font, U'开').value, static_cast<int>(U'开')) << "the installed font lacks Chinese";
    const Hud fallback(FontSearch{std::nullopt, AssetTree(dir / "nowhere")});  // raylib's own font
    // No gamepad is connected: the footer names the keyboard's keys.
    const Prompts keys = keyboard_prompts();

    bool compared = false;
    int best = -1;
    auto check_footer = [&](const std::string& display, unsigned long window) {
        // The first frames may still be on their way to the window: look again for a while.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline && best != 0) {
            if (const std::optional<WindowPixels> pixels = capture_window(display, window)) {
                const Snapshot shot = snapshot_of(*pixels);
                const Tour home = on_screen(Screen::Home, 0, true);
                const Snapshot expected = render(installed, {home, keys}, shot.width(), shot.height());
                const int differences = footer_differences(shot, expected);
                if (best < 0 || differences < best) {
                    best = differences;
                    shot.save("installed_game_cn");
                    expected.save("installed_game_cn_expected");
                    // The comparison can tell the two fonts apart: raylib's draws other pixels.
                    EXPECT_GT(footer_differences(shot, render(fallback, {home, keys}, shot.width(), shot.height())), 500);
                }
                compared = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    };
    // Budget: a backstop; the keys end the run (Select saves English, then B, down, A: QUIT).
    const GameRun run = run_installed({.vars = {{"MORVIK_LANG", "zh_CN.UTF-8"}, {"KELVARO_FRAMES", "3600"},
                                                {"XDG_DATA_HOME", (dir / "data").string()}},
                                       .unset = {"MORVIK_SAVE_DIR", "MORVIK_FONT_DIR"},
                                       .keys = {"o", "BackSpace", "Down", "space"},
                                       .on_window = check_footer});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(compared) << "the game's window never showed";
    EXPECT_EQ(best, 0) << "footer pixels unlike the installed font's Chinese; see artifacts/installed_game_cn*.png";
    EXPECT_EQ(run.errors.find("font not found"), std::string::npos) << run.errors;
    EXPECT_EQ(read_file(dir / "data/kelvaro-tennis/career.v1"), std::to_string(Record{}.encode()));
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

// The lookup once took the first assets/ holding fonts/ for the game's tree,
// so a folder of something else stopped the game with "missing head texture".
TEST_F(InstalledGame, StartsFromAFolderWhoseAssetsFontsAreSomethingElse) {
    ASSERT_TRUE(fs::is_regular_file(assets() / MANIFEST_FILE)) << "the manifest is installed with the assets";
    fs::create_directories(elsewhere / "assets/fonts");
    fs::create_directories(elsewhere / "assets/heads");
    write_file(elsewhere / "assets/fonts" / FONT_FILE, "another program's font");
    write_file(elsewhere / "assets/heads/rin.png", "another program's picture");
    write_file(dir / "alsa.conf", "pcm.!default { type null }\n");
    const GameRun run = run_installed({.vars = {{"KELVARO_FRAMES", "3"},
                                                {"MORVIK_SAVE_DIR", dir.string()},
                                                {"ALSA_CONFIG_PATH", (dir / "alsa.conf").string()}},
                                       .unset = {"MORVIK_FONT_DIR"}});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors.find(elsewhere.string()), std::string::npos) << run.errors;
    for (const char* complaint : {"missing head texture", "Unable to load", "Refusing", "not found"})
        EXPECT_EQ(run.errors.find(complaint), std::string::npos) << complaint << ": " << run.errors;
}

TEST_F(InstalledGame, WithoutItsFontSaysWhereItLookedAndGoesOn) {
    fs::remove(assets() / "fonts" / FONT_FILE);
    const GameRun run = run_installed({.vars = {{"KELVARO_FRAMES", "3"}, {"MORVIK_SAVE_DIR", dir.string()}},
                                       .unset = {"MORVIK_FONT_DIR"}});
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::string line = "HUD font not found: " + (assets() / "fonts" / FONT_FILE).string() + " (MORVIK_FONT_DIR";
    const std::size_t at = run.errors.find(line);
    ASSERT_NE(at, std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("HUD font not found", at + 1), std::string::npos) << "said more than once";
}

} // namespace
