// The HUD font: where it is looked up, and that its glyph list holds every
// character of every label the game can show.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "front/labels.hpp"
#include <raylib.h>
#include "support/temp_dir.hpp"
#include "ui/font.hpp"

namespace {

namespace fs = std::filesystem;

// MORVIK_FONT_DIR's directory first, then the asset tree's fonts/.
using HudFontPath = TempDirTest;

TEST_F(HudFontPath, FirstPlaceHoldingTheFontAsARegularFile) {
    const std::filesystem::path own = dir / "own", assets = dir / "assets", absent = dir / "absent";
    const std::filesystem::path tree_font = assets / "fonts" / FONT_FILE;
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> font_dir;
        bool own_font;   // own/ holds the font
        bool tree_font;  // assets/fonts/ holds the font
        std::optional<std::filesystem::path> found;
    };
    const Case cases[] = {
        {"both: the variable's", own, true, true, own / FONT_FILE},
        {"variable's only", own, true, false, own / FONT_FILE},
        {"variable's directory lacks it", own, false, true, tree_font},
        {"variable names no directory", absent, false, true, tree_font},
        {"variable unset", std::nullopt, true, true, tree_font},
        {"nowhere", own, false, false, std::nullopt},
        {"nowhere, variable unset", std::nullopt, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(own);
        std::filesystem::create_directories(assets / "fonts");
        if (c.own_font) write_file(own / FONT_FILE, "font");
        if (c.tree_font) write_file(tree_font, "font");
        EXPECT_EQ(find_font({c.font_dir, AssetTree(assets)}), c.found) << c.name;
    }
}

TEST_F(HudFontPath, ADirectoryNamedLikeTheFontIsNoFont) {
    std::filesystem::create_directories(dir / FONT_FILE);
    std::filesystem::create_directories(dir / "assets/fonts" / FONT_FILE);
    EXPECT_EQ(find_font({dir, AssetTree(dir / "assets")}), std::nullopt);
}

// A tree without the font (none found, or its font refused by the asset
// check) offers nothing: MORVIK_FONT_DIR's font may still be taken, and no
// not-found line is added to the check's own.
TEST_F(HudFontPath, ATreeWithoutItsFontOffersNone) {
    write_file(dir / FONT_FILE, "font");
    const fs::path refused = fs::path("fonts") / FONT_FILE;
    for (const AssetTree& tree : {AssetTree(), AssetTree(dir / "assets", {refused})}) {
        EXPECT_EQ(tree_font({std::nullopt, tree}), std::nullopt);
        EXPECT_EQ(find_font({dir, tree}), dir / FONT_FILE);
        EXPECT_EQ(find_font({std::nullopt, tree}), std::nullopt);
        EXPECT_EQ(font_not_found({std::nullopt, tree}), std::nullopt);
    }
}

TEST(HudFontMessage, NamesThePathsTriedAndTheVariable) {
    EXPECT_EQ(font_not_found({std::nullopt, AssetTree("/game/assets")}),
              "HUD font not found: /game/assets/fonts/MorvikSans-Bold.ttf (MORVIK_FONT_DIR may name the directory "
              "holding MorvikSans-Bold.ttf); drawing with raylib's built-in font, which has no Chinese");
    EXPECT_EQ(font_not_found({"/mine", AssetTree("/game/assets")}),
              "HUD font not found: /game/assets/fonts/MorvikSans-Bold.ttf nor /mine/MorvikSans-Bold.ttf "
              "(MORVIK_FONT_DIR); drawing with raylib's built-in font, which has no Chinese");
}

TEST(HudGlyphs, ListIsAsciiThenEveryLabelCharacterSortedAndDistinct) {
    std::vector<char32_t> glyphs = label_codepoints();
    // Stops the test if the list is too short, because the loop below indexes it directly:
    // character 32 sits at index 0 and 126 at index 94, which makes 95 entries.
    ASSERT_GE(glyphs.size(), 95u);
    for (char32_t c = 32; c <= 126; ++c) EXPECT_EQ(glyphs[c - 32], c);
    // Looks for a neighbour pair whose left value is greater than or equal to the right one.
    // Finding none proves both the sorting and the absence of duplicates, and the binary searches
    // below depend on that sorting.
    EXPECT_TRUE(std::adjacent_find(glyphs.begin(), glyphs.end(), std::greater_equal<>()) == glyphs.end());
    for (const Label& label : LABELS) {
        for (const char* text : {label.en, label.cn}) {
            int count = 0;
            // The array belongs to raylib and is released by UnloadCodepoints after the loop. The
            // checks in between are EXPECT, not ASSERT, so a missing glyph does not leave the test
            // before the release.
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

} // namespace
