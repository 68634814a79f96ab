// The items a click or tap presses lie on what the HUD draws: every row's item
// covers that row's plate (yellow once the row is highlighted, and no other
// row's), Pick's two halves cover its banner, and each footer hint's text lies
// wholly inside its own item, with the pad's names and the keyboard's longer
// ones, in both languages.

#include <gtest/gtest.h>

#include <string>

#include "hud_stage.hpp"
#include "ui/menu_items.hpp"

namespace {

using HudMenuItems = HudPictures;

// The share of an item's pixels within `tolerance` of `hex`.
float share(const Snapshot& shot, const Rectangle& area, Hex hex, int tolerance = 12) {
    int close = 0, all = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            close += near_colour(shot.at(x, y), hex, tolerance) ? 1 : 0;
            ++all;
        }
    return all == 0 ? 0.0f : static_cast<float>(close) / static_cast<float>(all);
}

struct RowsCase {
    Screen screen;
    unsigned rows;
};

TEST_F(HudMenuItems, EachRowsItemsCoverThatRowsPlate) {
    const RowsCase cases[] = {
        {Screen::Home, 4}, {Screen::Rival, 3}, {Screen::Settings, 3}, {Screen::Pause, 3}, {Screen::Exit, 2},
    };
    for (const RowsCase& c : cases) {
        for (unsigned highlighted = 0; highlighted < c.rows; ++highlighted) {
            const Tour tour = on_screen(c.screen, highlighted, false);
            const Snapshot shot = render(*hud, tour);
            unsigned seen = 0;
            for (const MenuItem& item : menu_items(tour, GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT)) {
                if (!item.press.row) continue;
                SCOPED_TRACE("screen " + std::to_string(int(c.screen)) + ", highlighted " +
                             std::to_string(highlighted) + ", item of row " + std::to_string(*item.press.row));
                if (*item.press.row == highlighted) EXPECT_GT(share(shot, item.area, HUD_YELLOW), 0.6f);
                else EXPECT_LT(share(shot, item.area, HUD_YELLOW), 0.05f);
                seen |= 1u << *item.press.row;
            }
            EXPECT_EQ(seen, (1u << c.rows) - 1) << "every row has an item";
        }
    }
}

TEST_F(HudMenuItems, PicksHalvesCoverItsBanner) {
    for (unsigned hero = 0; hero < 4; ++hero) {
        Tour tour = on_screen(Screen::Pick, 0, false);
        tour.hero = hero;
        const Snapshot shot = render(*hud, tour);
        for (const MenuItem& item : menu_items(tour, GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT)) {
            if (item.press.button != Button::Left && item.press.button != Button::Right) continue;
            EXPECT_GT(share(shot, item.area, COLORS[hero], 4), 0.75f) << hero;
        }
    }
}

struct FooterCase {
    Screen screen;
    bool cn, keyboard;
};

TEST_F(HudMenuItems, EachFooterHintLiesInsideItsOwnItem) {
    // The strip in layout units, from the window's left edge to its right.
    constexpr Rectangle STRIP{-106.0f, 443.0f, 852.0f, 37.0f};
    const FooterCase cases[] = {
        {Screen::Home, false, false},  {Screen::Home, true, false}, {Screen::Result, false, true},
        {Screen::Result, true, true},  {Screen::Settings, false, true},
    };
    for (const FooterCase& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.screen)) + suffix(c.cn) + (c.keyboard ? " keyboard" : " pad"));
        Tour tour = on_screen(c.screen, 0, c.cn);
        tour.elapsed = 1.0f;
        const Prompts prompts = c.keyboard ? keyboard_prompts() : PAD_PROMPTS;
        const Snapshot shot = render(*hud, HudView{tour, prompts});
        // The command in yellow, the back hint in white, the language hint in mint.
        const struct {
            Button button;
            Hex ink;
        } hints[] = {{Button::A, HUD_YELLOW}, {Button::B, HUD_WHITE}, {Button::Select, HUD_MINT}};
        for (const auto& hint : hints) {
            SCOPED_TRACE(unsigned{hint.button});
            const auto [first, last] = ink_extent(shot, STRIP, hint.ink);
            ASSERT_GE(last, 0) << "the hint is drawn";
            bool inside = false;
            for (const MenuItem& item : menu_items(tour, GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT))
                inside = inside || (item.press.button == hint.button && !item.press.row &&
                                    item.area.x <= static_cast<float>(first) &&
                                    static_cast<float>(last) < item.area.x + item.area.width);
            EXPECT_TRUE(inside) << "ink from " << first << " to " << last;
        }
    }
}

TEST_F(HudMenuItems, WithoutQuittingHomesFooterDrawsNoBackHint) {
    constexpr Rectangle STRIP{-106.0f, 443.0f, 852.0f, 37.0f};
    Tour tour = on_screen(Screen::Home, 0, false);
    tour.can_quit = false;
    const Snapshot shot = render(*hud, tour);
    shot.save("hud_home_without_quit_en");
    EXPECT_LT(ink_extent(shot, STRIP, HUD_WHITE).second, 0);
    EXPECT_GE(ink_extent(shot, STRIP, HUD_YELLOW).second, 0) << "the command stays";
    EXPECT_GE(ink_extent(shot, STRIP, HUD_MINT).second, 0) << "the language hint stays";
}

} // namespace
