// The Hud's font as loaded and the 384-byte label rule on screen.

#include <gtest/gtest.h>

#include <string>

#include "hud_stage.hpp"
#include "front/labels.hpp"
#include "render/to_raylib.hpp"

namespace {

using HudPrimitives = HudPictures;

// Draws the label alone on black in its own render target, so each non-black pixel counted is the
// label's ink.
int lit_pixels_of_label(const Hud& hud, const std::string& label) {
    const Tour home(Record{}, 0);
    const Painter paint(hud.font, {home, PAD_PROMPTS}, GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
    RenderTexture2D target = LoadRenderTexture(GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
    BeginTextureMode(target);
    ClearBackground(BLACK);
    paint.text(label, 320.0f, 240.0f, 3.0f, HUD_WHITE);
    EndTextureMode();
    // Read the pixels back while the target still exists; the next line frees it.
    Snapshot shot = Snapshot::of_target(target);
    UnloadRenderTexture(target);
    int lit = 0;
    // Every second row is enough, since the callers only tell no ink from plenty.
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); ++x) lit += shot.at(x, y) != 0 ? 1 : 0;
    return lit;
}

// One byte too many drops the whole label instead of cutting it short, hence exactly 0 lit pixels.
TEST_F(HudPrimitives, LabelOf383BytesIsDrawnAndOneOf384IsNot) {
    EXPECT_GT(lit_pixels_of_label(*hud, std::string(383, 'W')), 100);
    EXPECT_EQ(lit_pixels_of_label(*hud, std::string(384, 'W')), 0);
}

TEST_F(HudPrimitives, FontHoldsTheGlyphListRasterisedAt80Pixels) {
    std::vector<char32_t> glyphs = label_codepoints();
    // A mismatch must stop the test here, as the loop indexes the font's arrays by the list's
    // length.
    ASSERT_EQ(hud->font.glyphCount, static_cast<int>(glyphs.size()));
    EXPECT_EQ(hud->font.baseSize, 80);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_EQ(hud->font.glyphs[i].value, static_cast<int>(glyphs[i]));
        // A space has no ink, so its width is not checked.
        if (glyphs[i] > U' ') {
            EXPECT_GT(hud->font.recs[i].width, 0.0f) << "U+" << std::hex << static_cast<unsigned>(glyphs[i]);
        }
    }
}

} // namespace
