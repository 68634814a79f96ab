#pragma once
// The items of the menu screens that a click or a tap can press: where the
// HUD draws each row and footer hint, in window pixels, and what a press on it
// means to the front end, the row it chooses and the button it stands for.
// The App hit-tests a pointer press against them each frame (with_pointer);
// the screen routines (home.cpp, setup.cpp, info.cpp) and the footer draw the
// same items at the same places.

#include <optional>
#include <vector>

#include "front/pad.hpp"
#include <raylib.h>

struct Tour;

// A press on an item: its row is chosen first, then its button pressed.
struct MenuPress {
    std::optional<unsigned> row;
    Button button;
};

struct MenuItem {
    Rectangle area;  // window pixels
    MenuPress press;
};

// The items of the tour's screen in a width x height window, the footer's
// hints first; none during a match.
std::vector<MenuItem> menu_items(const Tour& tour, float width, float height);

// What a press at `point` (window pixels) does on the tour's screen, when it
// lands on an item.
std::optional<MenuPress> menu_press(const Tour& tour, Vector2 point, float width, float height);

// The footer shows its back hint everywhere but on Home when the menus
// cannot quit.
bool footer_has_back(const Tour& tour);
