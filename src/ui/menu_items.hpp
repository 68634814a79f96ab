#pragma once
// The items of the menu screens that a click or a tap can press: where the
// HUD draws each row and footer hint, in window pixels, and what a press on it
// means to the front end, the row it chooses and the button it stands for.
// The App hit-tests a pointer press against them each frame (with_pointer);
// the screen routines (home.cpp, setup.cpp, info.cpp) and the footer draw the
// same items at the same places.

#include <optional>
#include <span>
#include <vector>

#include "front/labels.hpp"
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
// hints first; none during a match (a playback has its footer's).
std::vector<MenuItem> menu_items(const Tour& tour, float width, float height);

// What a press at `point` (window pixels) does on the tour's screen, when it
// lands on an item.
std::optional<MenuPress> menu_press(const Tour& tour, Vector2 point, float width, float height);

// The footer shows its back hint everywhere but on Home when the menus
// cannot quit.
bool footer_has_back(const Tour& tour);

// The footer ends with its language hint everywhere but in playback, whose
// four commands fill it (Select switches the language there all the same).
bool footer_has_language(const Tour& tour);

// A footer hint beyond the three every footer has (A's command, B's way back,
// Select's language switch): a screen's second command and its button.
struct FooterHint {
    Button button;
    HudLabel action;
};

// The second commands of the tour's screen, drawn between the way back and
// the language switch: WATCH on Result once a match is recorded, the best
// rally on a REPLAYS list that has rows, speed and the next point in playback.
std::span<const FooterHint> footer_extras(const Tour& tour);
