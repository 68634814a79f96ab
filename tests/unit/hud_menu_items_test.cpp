// Where a click or tap presses on the menu screens: the item under the
// pointer, the row it chooses and the button it stands for, in wide and tall
// windows, and nothing where no item is drawn.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "front/tour.hpp"
#include "ui/menu_items.hpp"

namespace {

// A window point of the 1280 x 720 window from a layout point (scale 1.5, ox 160).
Vector2 wide(float x, float y) { return {160.0f + 1.5f * x, 1.5f * y}; }

// One row of the table: a screen with its highlighted row, a point in window pixels, and the press
// expected there.
struct PressCase {
    const char* what;
    Screen screen;
    unsigned row;  // highlighted
    Vector2 point;
    // Empty means the point presses nothing. A press whose own row is empty still carries a button
    // but chooses no row, as with the footer's hints.
    std::optional<MenuPress> expected;
};

// Two empty presses are equal. By the second line either both are empty or neither is, so testing
// a alone keeps both from being dereferenced while empty. A press without a row differs from one
// on row 0.
bool same(const std::optional<MenuPress>& a, const std::optional<MenuPress>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->row == b->row && a->button == b->button);
}

std::string describe(const std::optional<MenuPress>& press) {
    if (!press) return "nothing";
    return "row " + (press->row ? std::to_string(*press->row) : std::string("-")) + ", button " +
           std::to_string(unsigned{press->button});
}

TEST(MenuItems, APressChoosesTheItemUnderThePointer) {
    // The layout point (45, 220) is window point (227.5, 330). It misses while row 0 is
    // highlighted and hits row 0 once row 2 is, so the hit areas must follow the highlight. The
    // raw points {10, 715} and {1270, 700} lie at layout x -100 and 740, outside the 640-wide
    // frame, and show that the footer spans the whole window.
    const PressCase cases[] = {
        {"Home's second ribbon", Screen::Home, 0, wide(149, 271), MenuPress{1, Button::A}},
        {"Home's fourth ribbon", Screen::Home, 0, wide(130, 369), MenuPress{3, Button::A}},
        {"Home's last ribbon, REPLAYS", Screen::Home, 0, wide(125, 418), MenuPress{4, Button::A}},
        {"left of the highlighted ribbon, which steps right", Screen::Home, 0, wide(45, 220), std::nullopt},
        {"the same spot once another row is highlighted", Screen::Home, 2, wide(45, 220), MenuPress{0, Button::A}},
        {"beside Home's menu", Screen::Home, 0, wide(500, 250), std::nullopt},
        {"Pick's banner, left half", Screen::Pick, 0, wide(30, 150), MenuPress{std::nullopt, Button::Left}},
        {"Pick's banner, right half", Screen::Pick, 0, wide(290, 150), MenuPress{std::nullopt, Button::Right}},
        {"Rival's first row, left half", Screen::Rival, 1, wide(60, 180), MenuPress{0, Button::Left}},
        {"Rival's last row, right half", Screen::Rival, 0, wide(270, 360), MenuPress{2, Button::Right}},
        {"Rival's row label", Screen::Rival, 0, wide(159, 142), std::nullopt},
        {"the third option", Screen::Settings, 0, wide(100, 320), MenuPress{2, Button::A}},
        {"RESTART", Screen::Pause, 0, wide(320, 270), MenuPress{1, Button::A}},
        {"QUIT", Screen::Exit, 0, wide(320, 270), MenuPress{1, Button::A}},
        {"below the Exit dialog's two rows", Screen::Exit, 0, wide(320, 326), std::nullopt},
        {"the footer's command", Screen::Draw, 0, {10, 715}, MenuPress{std::nullopt, Button::A}},
        {"the footer's back hint", Screen::Result, 0, wide(236, 460), MenuPress{std::nullopt, Button::B}},
        {"the footer's language hint", Screen::Guide, 0, {1270, 700}, MenuPress{std::nullopt, Button::Select}},
        {"in a match", Screen::Match, 0, {10, 715}, std::nullopt},
        {"where an empty REPLAYS list would have its first row", Screen::Replays, 0, wide(300, 111), std::nullopt},
        {"the playback's speed", Screen::Watch, 0, wide(393, 460), MenuPress{std::nullopt, Button::X}},
        {"the playback's next point, where other footers switch the language", Screen::Watch, 0, wide(550, 460),
         MenuPress{std::nullopt, Button::R1}},
    };
    for (const PressCase& c : cases) {
        // A new Tour for each case, so that no screen or highlight carries over from the case
        // before.
        Tour tour(Record{}, 3);
        tour.go(c.screen, c.row);
        const std::optional<MenuPress> press = menu_press(tour, c.point, 1280, 720);
        EXPECT_TRUE(same(press, c.expected)) << c.what << ": " << describe(press);
    }
}

TEST(MenuItems, WhereTheMenusCannotQuitHomesFooterHasNoBackHint) {
    Tour tour(Record{}, 3);
    tour.can_quit = false;
    EXPECT_FALSE(footer_has_back(tour));
    // The same point gives Button::B on the Result screen in the table above; here the hint is
    // gone and so is its press.
    EXPECT_FALSE(menu_press(tour, wide(236, 460), 1280, 720));
    // The command beside the missing hint still answers at its place.
    EXPECT_TRUE(same(menu_press(tour, wide(86, 460), 1280, 720), MenuPress{std::nullopt, Button::A}));
    tour.go(Screen::Guide, 0);
    EXPECT_TRUE(footer_has_back(tour)) << "only Home loses it";
    EXPECT_TRUE(same(menu_press(tour, wide(236, 460), 1280, 720), MenuPress{std::nullopt, Button::B}));
}

TEST(MenuItems, ATallWindowKeepsTheFooterAtItsBottomBelowTheFrame) {
    // 480 x 640: scale 0.75, the frame 140 pixels down, the strip 29 pixels tall.
    Tour tour(Record{}, 3);
    EXPECT_TRUE(same(menu_press(tour, {10, 635}, 480, 640), MenuPress{std::nullopt, Button::A}));
    // The strip starts at 640 - 29 = 611, so y 610 is the last pixel row above it.
    EXPECT_TRUE(same(menu_press(tour, {10, 610}, 480, 640), std::nullopt)) << "just above the strip";
    // Layout point (100, 220) lands on window point (75, 305): the items move down with the frame
    // while the footer stays at the window's edge.
    EXPECT_TRUE(same(menu_press(tour, {0.75f * 100, 140 + 0.75f * 220}, 480, 640), MenuPress{0, Button::A}));
}

} // namespace
