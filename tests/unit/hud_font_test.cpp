// The HUD font: where it is looked up, and that its glyph list holds every
// character of every label the game can show.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "front/labels.hpp"
#include "raylib.h"
#include "support/temp_dir.hpp"
#include "ui/font.hpp"

namespace {

using HudFontPath = TempDirTest;

TEST_F(HudFontPath, UnsetDirectoryUsesTheDefault) { EXPECT_EQ(font_path(nullptr), DEFAULT_FONT_PATH); }

TEST_F(HudFontPath, DirectoryHoldingTheFontIsUsed) {
    write_file(dir / FONT_FILE, "font");
    EXPECT_EQ(font_path(dir.c_str()), (dir / FONT_FILE).string());
}

TEST_F(HudFontPath, DirectoryWithoutARegularFontFileFallsBack) {
    EXPECT_EQ(font_path(dir.c_str()), DEFAULT_FONT_PATH);
    std::filesystem::create_directory(dir / FONT_FILE);  // a directory of that name is no font
    EXPECT_EQ(font_path(dir.c_str()), DEFAULT_FONT_PATH);
    EXPECT_EQ(font_path((dir / "absent").c_str()), DEFAULT_FONT_PATH);
}

TEST(HudGlyphs, ListIsAsciiThenEveryLabelCharacterSortedAndDistinct) {
    std::vector<char32_t> glyphs = label_codepoints();
    ASSERT_GE(glyphs.size(), 95u);
    for (char32_t c = 32; c <= 126; ++c) EXPECT_EQ(glyphs[c - 32], c);
    EXPECT_TRUE(std::adjacent_find(glyphs.begin(), glyphs.end(), std::greater_equal<>()) == glyphs.end());
    for (const Label& label : LABELS) {
        for (const char* text : {label.en, label.cn}) {
            int count = 0;
            int* codepoints = LoadCodepoints(text, &count);  // raylib's own UTF-8 reading
            for (int i = 0; i < count; ++i)
                EXPECT_TRUE(std::binary_search(glyphs.begin(), glyphs.end(), static_cast<char32_t>(codepoints[i])))
                    << text << " needs U+" << std::hex << codepoints[i];
            UnloadCodepoints(codepoints);
        }
    }
    // The full-width punctuation of the Chinese labels is in the set.
    for (char32_t mark : {U'，', U'。', U'！', U'？'})
        EXPECT_TRUE(std::binary_search(glyphs.begin(), glyphs.end(), mark));
}

}  // namespace
