/*
 * Turns the tour's current screen into pressable window rectangles and finds the one under a
 * pointer. menu_items enters the footer's hints first and the screen's own rows after them, and
 * menu_press rebuilds that list on each call and returns the press of the first rectangle that
 * holds the point, so the footer wins where areas overlap. The footer_ functions decide which
 * hints there are, and with that how the bottom strip is divided. Nothing is kept between calls.
 */
#include "ui/menu_items.hpp"

#include <algorithm>
#include <array>

#include "front/tour.hpp"
#include "ui/layout.hpp"

namespace {

// The menu items' rectangles in layout units, as the screen routines draw them.
class Items {
public:
    Items(float window_width, float window_height)
        : frame(fit_frame(window_width, window_height)), width(window_width), height(window_height) {}

    // Takes layout units and stores pixels: positions are scaled and then shifted by the frame's
    // origin, sizes are only scaled. With ox 10 and scale 2, x = 11 is stored as 32.
    void add(float x, float y, float w, float h, MenuPress press) {
        list.push_back({{frame.ox + x * frame.scale, frame.oy + y * frame.scale, w * frame.scale, h * frame.scale},
                        press});
    }

    // The strip across the window's bottom, split between its hints halfway
    // from one hint's usual centre to the next (long key names push the hints
    // right of these centres by a few units at most). Without a way back, the
    // back hint's place presses nothing.
    void footer(bool back, std::span<const FooterHint> extras, bool language) {
        // The order here is the order from left to right, so it has to match the order in which
        // the hints are drawn.
        std::vector<Button> buttons{Button::A, Button::B};
        for (const FooterHint& hint : extras) buttons.push_back(hint.button);
        if (language) buttons.push_back(Button::Select);
        // MOST_HINTS is the size of the arrays below, so a hint beyond it would get no area.
        const std::size_t count = std::min(buttons.size(), MOST_HINTS);
        const std::array<float, MOST_HINTS> widths{};
        const std::array<float, MOST_HINTS> centre = footer_centres(std::span(widths).first(count));
        const float top = height - static_cast<float>(footer_strip_height(frame.scale));
        float left = 0.0f;
        for (std::size_t i = 0; i < count; ++i) {
            // The last hint reaches to the window's right edge. Between others, centres 100 and
            // 200 meet at 150 units, which is pixel 300 at scale 2 and ox 0.
            const float right = i + 1 == count ? width : frame.ox + (centre[i] + centre[i + 1]) / 2.0f * frame.scale;
            if (back || buttons[i] != Button::B)
                list.push_back({{left, top, right - left, height - top}, {std::nullopt, buttons[i]}});
            // Moves on even when the back hint was left out, or the next hint would take over its
            // place.
            left = right;
        }
    }

    // A plate whose left half presses Left and right half Right.
    void arrows(float x, float y, float w, float h, std::optional<unsigned> row) {
        add(x, y, w / 2.0f, h, {row, Button::Left});
        add(x + w / 2.0f, y, w / 2.0f, h, {row, Button::Right});
    }

    std::vector<MenuItem> list;

private:
    LayoutFrame frame;
    float width;
    float height;
};

} // namespace

std::vector<MenuItem> menu_items(const Tour& tour, float width, float height) {
    // Returns before the footer is added, so a match has no hints to press either.
    if (tour.screen == Screen::Match) return {};
    Items items(width, height);
    items.footer(footer_has_back(tour), footer_extras(tour), footer_has_language(tour));
    switch (tour.screen) {
        case Screen::Home:
            for (unsigned i = 0; i < HOME_ROWS.size(); ++i) {
                // The corner depends on the highlighted row as well as on i, so the areas have to
                // be worked out anew when the highlight moves.
                const Vector2 corner = home_ribbon_corner(i, tour.row);
                items.add(corner.x, corner.y, 230.0f, 38.0f, {i, Button::A});
            }
            break;
        // The same rectangle as the name plate that pick draws in setup.cpp.
        case Screen::Pick: items.arrows(11.0f, 128.0f, 295.0f, 59.0f, std::nullopt); break;
        case Screen::Rival:
            // Tops fall at 159, 248 and so on, the places of quick_match's plates in setup.cpp.
            // Change both together.
            for (unsigned r = 0; r < RIVAL_ROWS.size(); ++r)
                items.arrows(38.0f, 142.0f + 89.0f * static_cast<float>(r) + 17.0f, 242.0f, 41.0f, r);
            break;
        case Screen::Settings:
            for (unsigned i = 0; i < SETTINGS_ROWS.size(); ++i)
                items.add(33.0f, 171.0f + 74.0f * static_cast<float>(i) - 24.0f, 267.0f, 49.0f, {i, Button::A});
            break;
        case Screen::Pause:
        case Screen::Exit: {
            const unsigned rows = tour.screen == Screen::Pause ? PAUSE_ROWS.size() : EXIT_ROWS.size();
            for (unsigned i = 0; i < rows; ++i)
                items.add(195.0f, 196.0f + 56.0f * static_cast<float>(i), 250.0f, 38.0f, {i, Button::A});
            break;
        }
        case Screen::Replays: {
            const auto count = static_cast<unsigned>(tour.replays.size());
            const unsigned first = first_replay_shown(tour.row, count);
            // i - first is the slot on the screen, while i itself is the row to choose: with first
            // at 3, the third slot presses row 5. An empty list gives a bound of 0 and no items.
            for (unsigned i = first; i < std::min(count, first + REPLAYS_SHOWN); ++i)
                items.add(REPLAY_ROW.x, replay_row_top(i - first), REPLAY_ROW.width, REPLAY_ROW.height, {i, Button::A});
            break;
        }
        case Screen::Draw:
        case Screen::Guide:
        case Screen::Result:
        case Screen::Watch:        // the footer's hints alone
        case Screen::Match: break; // no items at all, returned above
    }
    return items.list;
}

std::optional<MenuPress> menu_press(const Tour& tour, Vector2 point, float width, float height) {
    for (const MenuItem& item : menu_items(tour, width, height)) {
        const Rectangle& a = item.area;
        // Left and top edges count as inside, right and bottom edges do not, so a point on the
        // border of two neighbouring areas presses just one of them.
        if (point.x >= a.x && point.x < a.x + a.width && point.y >= a.y && point.y < a.y + a.height) return item.press;
    }
    return std::nullopt;
}

bool footer_has_back(const Tour& tour) { return tour.screen != Screen::Home || tour.can_quit; }

bool footer_has_language(const Tour& tour) { return tour.screen != Screen::Watch; }

std::span<const FooterHint> footer_extras(const Tour& tour) {
    // The arrays are static because the returned span only points at them and is read after this
    // function has ended.
    static constexpr std::array<FooterHint, 1> RESULT{{{Button::X, COMMAND_WATCH}}};
    static constexpr std::array<FooterHint, 1> REPLAYS{{{Button::X, BEST_RALLY}}};
    static constexpr std::array<FooterHint, 2> PLAYBACK{{{Button::X, COMMAND_SPEED}, {Button::R1, COMMAND_NEXT_POINT}}};
    switch (tour.screen) {
    case Screen::Result: return tour.finished ? std::span(RESULT) : std::span<const FooterHint>{};
    case Screen::Replays: return tour.replays.empty() ? std::span<const FooterHint>{} : std::span(REPLAYS);
    case Screen::Watch: return PLAYBACK;
    default: return {};
    }
}
