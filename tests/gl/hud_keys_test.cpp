// Keyboard players read their keys, not pad buttons, on every prompt, footer,
// guide row and controls strip, in both languages; a remapped key shows its
// own name, and plates widen to hold a long one. Pad players keep the pad's
// names (the other HUD tests draw with them).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "hud_stage.hpp"
#include "render/to_raylib.hpp"

namespace {

namespace input = morvik_device_input;

using HudKeys = HudPictures;

// The built-in mapping's keys.
const Prompts KEYS = keyboard_prompts();

// A plate's extent on the middle row of a layout band, and the extent of the
// text of colour `ink` drawn within it, in window x; -1 where there is none.
struct PlateText {
    int plate_first = -1, plate_last = -1;
    int ink_first = -1, ink_last = -1;
};

PlateText plate_text(const Snapshot& shot, Rectangle band, Hex plate, Hex ink) {
    PlateText found;
    const int y = static_cast<int>((band.y + band.height / 2.0f) * 1.5f);
    for (int x = static_cast<int>(160.0f + band.x * 1.5f); x < static_cast<int>(160.0f + (band.x + band.width) * 1.5f);
         ++x) {
        if (!near_colour(shot.at(x, y), plate, 24)) continue;
        if (found.plate_first < 0) found.plate_first = x;
        found.plate_last = x;
    }
    if (found.plate_first < 0) return found;
    // Short of the plate's slanted ends, where what lies behind the plate shows above and below the middle row.
    const float slant = 0.19f * band.height / 2.0f + 1.0f;
    const float x0 = (static_cast<float>(found.plate_first) - 160.0f) / 1.5f + slant;
    const float x1 = (static_cast<float>(found.plate_last) - 160.0f) / 1.5f - slant;
    auto [first, last] = ink_extent(shot, {x0, band.y, x1 - x0, band.height}, ink);
    if (last >= 0) {
        found.ink_first = first;
        found.ink_last = last;
    }
    return found;
}

// The text lies on its plate with plate showing beyond both of its ends.
bool holds(const Snapshot& shot, Rectangle band, Hex plate, Hex ink) {
    const PlateText found = plate_text(shot, band, plate, ink);
    return found.ink_first >= 0 && found.ink_first > found.plate_first + 3 && found.ink_last < found.plate_last - 3;
}

// The width in window pixels of the text drawn on the plate.
int ink_on_plate(const Snapshot& shot, Rectangle band, Hex plate, Hex ink) {
    const PlateText found = plate_text(shot, band, plate, ink);
    return found.ink_first < 0 ? 0 : found.ink_last - found.ink_first + 1;
}

TEST_F(HudKeys, TheMatchNamesTheKeysInBothLanguages) {
    struct Case {
        bool cn;
        const char* smash;
        const char* serve;
        const char* controls;
    };
    for (const Case& c : {Case{false, "SPACE  SMASH!", "SPACE   SERVE",
                                "SPACE  DRIVE    BACKSPACE  SLICE    I  LOB    E  DASH"},
                          Case{true, "SPACE  霁羽扣杀", "SPACE   发球",
                                "SPACE  平击    BACKSPACE  削球    I  挑高    E  冲刺"}}) {
        SCOPED_TRACE(suffix(c.cn));
        Tour tour = in_match(c.cn);
        tour.game.players[0].energy = 1.0f;  // raises the smash prompt too
        Snapshot shot = render(*hud, {tour, KEYS});
        shot.save(std::string("hud_keys_match") + suffix(c.cn));
        float left = 15.0f - 160.0f / 1.5f;
        float top = 293.0f + 2.0f * std::sin(5.0f * tour.time);
        // The built-in keys fit the plates as they are.
        Snapshot expected = render_expected(*hud, [&](const Painter& paint) {
            paint.bar(left, 78.0f, 140.0f, 24.0f, color(HUD_YELLOW));
            paint.text(c.smash, left + 70.0f, 89.0f, 18.0f, HUD_NAVY);
            paint.bar(244.0f, top, 152.0f, 34.0f, color(HUD_YELLOW));
            paint.text(c.serve, 320.0f, top + 16.0f, 23.0f, HUD_NAVY);
            paint.bar(142.0f, 443.0f, 356.0f, 29.0f, fade(HUD_NAVY, 0.90f));
            paint.text(c.controls, 320.0f, 456.0f, 17.0f, HUD_WHITE);
        });
        EXPECT_TRUE(same_pixels(shot, expected, left, 78.0f, 140.0f, 24.0f));
        EXPECT_TRUE(same_pixels(shot, expected, 244.0f, top, 152.0f, 34.0f));
        EXPECT_TRUE(same_pixels(shot, expected, 142.0f, 443.0f, 356.0f, 29.0f));
    }
}

TEST_F(HudKeys, FootersNameTheKeysOnEveryMenuScreen) {
    struct Case {
        Screen screen;
        bool cn;
        const char* command;
        const char* back;
        const char* language;
    };
    const Case cases[] = {
        {Screen::Home, false, "SPACE  PLAY", "BACKSPACE  QUIT", "O   中文"},
        {Screen::Home, true, "SPACE  确定", "BACKSPACE  退出", "O   EN"},
        {Screen::Settings, false, "SPACE  TOGGLE", "BACKSPACE  BACK", "O   中文"},
        {Screen::Result, false, "SPACE  REMATCH", "BACKSPACE  HOME", "O   中文"},
        {Screen::Result, true, "SPACE  再来一局", "BACKSPACE  主菜单", "O   EN"},
        {Screen::Pick, true, "SPACE  选定", "BACKSPACE  返回", "O   EN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + suffix(c.cn));
        Tour tour = on_screen(c.screen, 0, c.cn);
        Snapshot shot = render(*hud, {tour, KEYS});
        if (c.screen == Screen::Home) shot.save(std::string("hud_keys_home") + suffix(c.cn));
        // The built-in keys leave every hint where it stands for a pad.
        float mid = 460.0f;
        Snapshot expected = render_expected(*hud, [&](const Painter& paint) {
            DrawRectangle(0, 663, 1280, 57, fade(HUD_NAVY, 0.95f));
            paint.text(c.command, 86.0f, mid, 20.0f, HUD_YELLOW);
            paint.text(c.back, 236.0f, mid, 19.0f, HUD_WHITE);
            paint.text(c.language, 550.0f, mid, 17.0f, HUD_MINT);
        });
        EXPECT_TRUE(same_pixels(shot, expected, 0.0f, 450.0f, 640.0f, 20.0f));
    }
}

TEST_F(HudKeys, TheGuideNamesTheKeysOfEveryRow) {
    for (bool cn : {false, true}) {
        SCOPED_TRACE(suffix(cn));
        Tour tour = on_screen(Screen::Guide, 0, cn);
        Snapshot shot = render(*hud, {tour, KEYS});
        shot.save(std::string("hud_keys_guide") + suffix(cn));
        const char* keys[] = {cn ? "方向键" : "ARROWS", "SPACE", "BACKSPACE", "I", "E", "P"};
        for (unsigned i = 0; i < 6; ++i) {
            SCOPED_TRACE(keys[i]);
            Rectangle row{50.0f, 130.0f + 36.0f * static_cast<float>(i) - 9.0f, 110.0f, 16.0f};
            EXPECT_NEAR(ink_on_plate(shot, row, HUD_MINT, HUD_NAVY), text_width(*hud, keys[i], 18.0f), 6.0f);
            EXPECT_TRUE(holds(shot, row, HUD_MINT, HUD_NAVY));
        }
        const char* power = cn ? "能量全满  +  SPACE" : "FULL POWER  +  SPACE";
        EXPECT_NEAR(ink_width(shot, {100.0f, 372.0f, 440.0f, 24.0f}, HUD_YELLOW), text_width(*hud, power, 24.0f), 6.0f);
    }
}

// With every button the prompts mention on the longest key name there is,
// each plate widens to hold its text and the footer's hints stay apart.
TEST_F(HudKeys, PlatesWidenToHoldLongKeyNames) {
    const Prompts long_keys = keyboard_prompts(input::config_from_document(R"({"version": 1, "keyboard": {
        "a": ["Backspace"], "b": ["Backspace"], "x": ["Backspace"], "r1": ["Backspace"],
        "start": ["Backspace"], "select": ["Backspace"],
        "up": ["Digit8"], "left": ["Digit4"], "down": ["Digit5"], "right": ["Digit6"]}})"));
    for (bool cn : {false, true}) {
        SCOPED_TRACE(suffix(cn));
        Tour tour = in_match(cn);
        tour.game.players[0].energy = 1.0f;
        Snapshot match = render(*hud, {tour, long_keys});
        match.save(std::string("hud_keys_long_match") + suffix(cn));
        float left = 15.0f - 160.0f / 1.5f;
        float top = 293.0f + 2.0f * std::sin(5.0f * tour.time);
        EXPECT_TRUE(holds(match, {left, 80.0f, 300.0f, 20.0f}, HUD_YELLOW, HUD_NAVY));
        EXPECT_TRUE(holds(match, {160.0f, top + 4.0f, 320.0f, 26.0f}, HUD_YELLOW, HUD_NAVY));
        EXPECT_TRUE(holds(match, {0.0f, 447.0f, 640.0f, 20.0f}, HUD_NAVY, HUD_WHITE));

        const Tour guide_screen = on_screen(Screen::Guide, 0, cn);
        Snapshot guide = render(*hud, {guide_screen, long_keys});
        guide.save(std::string("hud_keys_long_guide") + suffix(cn));
        for (unsigned i = 0; i < 6; ++i)
            EXPECT_TRUE(holds(guide, {50.0f, 130.0f + 36.0f * static_cast<float>(i) - 9.0f, 110.0f, 16.0f}, HUD_MINT,
                              HUD_NAVY))
                << "row " << i;

        const Tour result_screen = on_screen(Screen::Result, 0, cn);
        Snapshot result = render(*hud, {result_screen, long_keys});
        result.save(std::string("hud_keys_long_result") + suffix(cn));
        Rectangle band{0.0f, 450.0f, 640.0f, 20.0f};
        auto command = ink_extent(result, band, HUD_YELLOW);
        auto back = ink_extent(result, band, HUD_WHITE);
        auto language = ink_extent(result, band, HUD_MINT);
        EXPECT_GE(command.first, 160);  // inside the layout frame
        EXPECT_LT(command.second, back.first);
        EXPECT_LT(back.second, language.first);
        EXPECT_LT(language.second, 160 + 960);
    }
}

} // namespace
