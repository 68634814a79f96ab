// Loading the HUD font from files that are not what they should be: each gives
// raylib's built-in font and one line naming the file, and none may crash or
// hang the game (the sanitizer build runs these too). The game's own font
// loads with every glyph, and a font of TrueType outlines with the glyphs it has.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <vector>

#include "front/labels.hpp"
#include "support/cff.hpp"
#include "support/temp_dir.hpp"
#include "ui/font_load.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<int> glyphs() {
    std::vector<int> out;
    for (char32_t c : label_codepoints()) out.push_back(static_cast<int>(c));
    return out;
}

using HudFontLoad = TempDirTest;

TEST_F(HudFontLoad, TheGamesFontLoadsEveryGlyph) {
    ::testing::internal::CaptureStderr();
    Font font = load_font_file(GAME_FONT, 80, glyphs());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(font.texture.id, GetFontDefault().texture.id);
    EXPECT_EQ(font.glyphCount, static_cast<int>(glyphs().size()));
    UnloadFont(font);
}

TEST_F(HudFontLoad, AFontOfTrueTypeOutlinesLoadsTheGlyphsItHas) {
    const fs::path path = dir / "sample.ttf";
    const std::string command = "/usr/bin/python3 " KELVARO_SOURCE_DIR "/tests/support/make_truetype_font.py " + path.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ::testing::internal::CaptureStderr();
    Font font = load_font_file(path.string(), 80, glyphs());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(font.glyphCount, 4);  // space, A, B and 开
    EXPECT_EQ(GetGlyphInfo(font, U'开').value, static_cast<int>(U'开'));
    EXPECT_GT(GetGlyphInfo(font, 'B').image.width, GetGlyphInfo(font, 'A').image.width);  // A twice, shifted
    UnloadFont(font);
}

TEST_F(HudFontLoad, EveryBadFileGivesTheBuiltInFontAndOneLineNamingIt) {
    const std::string good = read_file(GAME_FONT);
    ASSERT_GT(good.size(), 1000u);
    std::string pushed = good;
    pushed[12 + 8] = 0x7f;  // the first table's offset, far past the end
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"cut.ttf", [&](const fs::path& p) { write_file(p, good.substr(0, 200)); }},
        {"pushed.ttf", [&](const fs::path& p) { write_file(p, pushed); }},
        {"charstrings-far-away.ttf", [](const fs::path& p) {
             const Bytes font = charstrings_far_away();
             write_file(p, std::string(font.begin(), font.end()));
         }},
        {"empty.ttf", [&](const fs::path& p) { write_file(p, ""); }},
        {"text.ttf", [&](const fs::path& p) { write_file(p, "this is not a font at all"); }},
        {"missing.ttf", [](const fs::path&) {}},
        {"directory.ttf", [](const fs::path& p) { fs::create_directory(p); }},
        {"fifo.ttf", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"zero.ttf", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / c.name;
        c.make(path);
        ::testing::internal::CaptureStderr();
        Font font = load_font_file(path.string(), 80, glyphs());
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(font.texture.id, GetFontDefault().texture.id);
        EXPECT_TRUE(message.starts_with("Unable to load the HUD font " + path.string() + ": ")) << message;
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
        UnloadFont(font);  // leaves the built-in font alone
    }
    EXPECT_GT(GetFontDefault().texture.id, 0u);
}

} // namespace
