// The items a click or tap presses lie on what the HUD draws: every row's item
// covers that row's plate (yellow once the row is highlighted, and no other
// row's), the REPLAYS list's items only its rows in view, Pick's two halves
// cover its banner, and each footer hint's text lies wholly inside its own
// item, with the pad's names and the keyboard's longer ones, in both
// languages, on footers of three hints and of more.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hud_stage.hpp"
#include "replay/recorder.hpp"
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
        {Screen::Home, 5}, {Screen::Rival, 3}, {Screen::Settings, 3}, {Screen::Pause, 3}, {Screen::Exit, 2},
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

// Twelve replays: the items are those of the seven rows in view around the
// highlighted one, and a press on one chooses that row.
TEST_F(HudMenuItems, TheReplayListsItemsAreItsRowsInView) {
    const struct { unsigned highlighted, first; } cases[] = {{0, 0}, {3, 0}, {4, 1}, {9, 5}, {11, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE("highlighted " + std::to_string(c.highlighted));
        Tour tour = on_screen(Screen::Replays, c.highlighted, false);
        tour.replays.resize(12);
        const Snapshot shot = render(*hud, tour);
        unsigned seen = 0;
        for (const MenuItem& item : menu_items(tour, GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT)) {
            if (!item.press.row) continue;
            const unsigned row = *item.press.row;
            EXPECT_EQ(item.press.button, Button::A);
            EXPECT_GT(share(shot, item.area, row == c.highlighted ? HUD_YELLOW : HUD_BLUE), 0.6f) << row;
            seen |= 1u << row;
        }
        EXPECT_EQ(seen, ((1u << 7) - 1) << c.first);
    }
}

// A match's replay of the autopilot, cut short after its first serve.
std::shared_ptr<const Replay> short_replay() {
    Tour tour(language(false), 91);
    tour.autopilot = true;
    tour.start();
    for (int i = 0; i < 120; ++i) tour.update(1.0f / 60.0f, Pad{});
    return std::make_shared<const Replay>(tour.recorder->finish(0, {}));
}

// The hint's ink: the command yellow, the language switch mint, the rest white.
Hex hint_ink(Button button) {
    return button == Button::A ? HUD_YELLOW : button == Button::Select ? HUD_MINT : HUD_WHITE;
}

struct FooterCase {
    Screen screen;
    bool cn, keyboard;
    std::vector<Button> hints; // left to right
};

TEST_F(HudMenuItems, EachFooterHintLiesInsideItsOwnItem) {
    // The strip's text line in layout units, from the window's left edge to its right.
    constexpr Rectangle STRIP{-106.0f, 443.0f, 852.0f, 37.0f};
    using enum Screen;
    const std::vector<Button> menu{Button::A, Button::B, Button::Select};
    const std::vector<Button> second{Button::A, Button::B, Button::X, Button::Select};
    const std::vector<Button> playback{Button::A, Button::B, Button::X, Button::R1};
    const FooterCase cases[] = {
        {Home, false, false, menu},     {Home, true, false, menu},      {Result, false, true, second},
        {Result, true, true, second},   {Settings, false, true, menu},  {Replays, false, true, second},
        {Replays, true, false, second}, {Watch, false, true, playback}, {Watch, true, true, playback},
        {Watch, true, false, playback},
    };
    const std::shared_ptr<const Replay> replay = short_replay();
    for (const FooterCase& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.screen)) + suffix(c.cn) + (c.keyboard ? " keyboard" : " pad"));
        Tour tour = on_screen(c.screen == Screen::Watch ? Screen::Home : c.screen, 0, c.cn);
        tour.elapsed = 1.0f;
        tour.finished = replay;
        tour.replays.resize(3);
        if (c.screen == Screen::Watch) tour.watch(replay, false);
        const Prompts prompts = c.keyboard ? keyboard_prompts() : PAD_PROMPTS;
        const Snapshot shot = render(*hud, HudView{tour, prompts});
        std::vector<MenuItem> hints;
        for (const MenuItem& item : menu_items(tour, GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT))
            if (!item.press.row) hints.push_back(item);
        std::sort(hints.begin(), hints.end(), [](const MenuItem& a, const MenuItem& b) { return a.area.x < b.area.x; });
        ASSERT_EQ(hints.size(), c.hints.size());
        for (std::size_t i = 0; i < hints.size(); ++i) EXPECT_EQ(hints[i].press.button, c.hints[i]) << i;
        for (const MenuItem& item : hints) {
            SCOPED_TRACE(unsigned{item.press.button});
            // All of the hint's own ink, seen across the whole strip, lies inside its item.
            const Rectangle own{(item.area.x - 160.0f) / 1.5f, STRIP.y, item.area.width / 1.5f, STRIP.height};
            const auto [first, last] = ink_extent(shot, own, hint_ink(item.press.button));
            ASSERT_GE(last, 0) << "the hint is drawn";
            EXPECT_GT(static_cast<float>(first), item.area.x);
            EXPECT_LT(static_cast<float>(last) + 1.0f, item.area.x + item.area.width);
            // Nor does any hint's ink run across the item's left edge.
            const Rectangle edge{(item.area.x - 161.0f) / 1.5f, STRIP.y, 2.0f / 1.5f, STRIP.height};
            if (item.area.x > 0.0f) {
                for (const Hex ink : {HUD_YELLOW, HUD_WHITE, HUD_MINT})
                    EXPECT_LT(ink_extent(shot, edge, ink).second, 0);
            }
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
