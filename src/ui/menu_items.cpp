#include "ui/menu_items.hpp"

#include <array>

#include "front/tour.hpp"
#include "ui/layout.hpp"

namespace {

// The menu items' rectangles in layout units, as the screen routines draw them.
class Items {
public:
    Items(float window_width, float window_height)
        : frame(fit_frame(window_width, window_height)), width(window_width), height(window_height) {}

    void add(float x, float y, float w, float h, MenuPress press) {
        list.push_back({{frame.ox + x * frame.scale, frame.oy + y * frame.scale, w * frame.scale, h * frame.scale},
                        press});
    }

    // The strip across the window's bottom, split between its three hints
    // halfway from one hint's usual centre to the next (long key names push
    // the hints right of these centres by a few units at most).
    void footer(bool back) {
        const std::array<float, 3> centre = footer_centres({0.0f, 0.0f, 0.0f});
        const float top = height - static_cast<float>(footer_strip_height(frame.scale));
        const float first = frame.ox + (centre[0] + centre[1]) / 2.0f * frame.scale;
        const float second = frame.ox + (centre[1] + centre[2]) / 2.0f * frame.scale;
        list.push_back({{0.0f, top, first, height - top}, {std::nullopt, Button::A}});
        if (back) list.push_back({{first, top, second - first, height - top}, {std::nullopt, Button::B}});
        list.push_back({{second, top, width - second, height - top}, {std::nullopt, Button::Select}});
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
    if (tour.screen == Screen::Match) return {};
    Items items(width, height);
    items.footer(footer_has_back(tour));
    switch (tour.screen) {
        case Screen::Home:
            for (unsigned i = 0; i < HOME_ROWS.size(); ++i) {
                const Vector2 corner = home_ribbon_corner(i, tour.row);
                items.add(corner.x, corner.y, 230.0f, 38.0f, {i, Button::A});
            }
            break;
        case Screen::Pick: items.arrows(11.0f, 128.0f, 295.0f, 59.0f, std::nullopt); break;
        case Screen::Rival:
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
        case Screen::Draw:
        case Screen::Guide:
        case Screen::Result:       // the footer's hints alone
        case Screen::Match: break; // no items at all, returned above
    }
    return items.list;
}

std::optional<MenuPress> menu_press(const Tour& tour, Vector2 point, float width, float height) {
    for (const MenuItem& item : menu_items(tour, width, height)) {
        const Rectangle& a = item.area;
        if (point.x >= a.x && point.x < a.x + a.width && point.y >= a.y && point.y < a.y + a.height) return item.press;
    }
    return std::nullopt;
}

bool footer_has_back(const Tour& tour) { return tour.screen != Screen::Home || tour.can_quit; }
