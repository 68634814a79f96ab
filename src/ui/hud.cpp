#include "ui/hud.hpp"

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "front/labels.hpp"
#include "render/to_raylib.hpp"
#include <rlgl.h>
#include "front/tour.hpp"
#include "ui/font.hpp"
#include "ui/font_load.hpp"
#include "ui/layout.hpp"
#include "ui/line.hpp"

namespace {

// The glyphs are rasterised once at this size; all text is scaled down from it.
constexpr int FONT_PIXELS = 80;
// Space between letters, as a share of the letter height.
constexpr float LETTER_SPACING = 0.024f;

// A label copied into a zero-filled fixed buffer: a terminated string for raylib without allocating.
struct Terminated {
    explicit Terminated(std::string_view label) { std::memcpy(text, label.data(), label.size()); }
    char text[LABEL_LIMIT] = {};
};

// Without its file the HUD says so once and draws with raylib's own font, so
// labels still measure and centre (Chinese ones as question marks).
Font load_hud_font(const FontSearch& search) {
    const std::optional<std::filesystem::path> path = find_font(search);
    if (!path) {
        std::fprintf(stderr, "%s\n", font_not_found(search).c_str());
        return GetFontDefault();
    }
    std::vector<int> glyphs;
    for (char32_t codepoint : label_codepoints()) glyphs.push_back(static_cast<int>(codepoint));
    Font font = load_font_file(path->string(), FONT_PIXELS, glyphs);
    SetTextureFilter(font.texture, TEXTURE_FILTER_BILINEAR);
    return font;
}

} // namespace

Hud::Hud(bool swap_ab, const FontSearch& font_search) : font(load_hud_font(font_search)), swap(swap_ab) {}

Hud::~Hud() { UnloadFont(font); }  // leaves raylib's own font alone

void Hud::draw(const Tour& tour, const Camera3D& camera, int window_width, int window_height) {
    width = static_cast<float>(window_width);
    height = static_cast<float>(window_height);
    LayoutFrame fitted = fit_frame(width, height);
    scale = fitted.scale;
    ox = fitted.ox;
    oy = fitted.oy;
    switch (tour.screen) {
        case Screen::Home: home(tour); break;
        case Screen::Pick:
        case Screen::Rival:
        case Screen::Draw: setup(tour); break;
        case Screen::Match: rally(tour, camera); break;
        case Screen::Result: results(tour); break;
        case Screen::Guide:
        case Screen::Settings:
        case Screen::Pause:
        case Screen::Exit: info(tour); break;
    }
}

Vector2 Hud::pos(float x, float y) const { return {ox + x * scale, oy + y * scale}; }

void Hud::bar(float x, float y, float w, float h, Color tint) const {
    rlSetTexture(rlGetTextureIdDefault());
    rlBegin(RL_QUADS);
    rlColor4ub(tint.r, tint.g, tint.b, tint.a);
    for (Vector2 corner : bar_corners(frame(), x, y, w, h)) {
        rlTexCoord2f(0.0f, 0.0f);
        rlVertex2f(corner.x, corner.y);
    }
    rlEnd();
    rlSetTexture(0);
}

void Hud::text(std::string_view label, float x, float y, float size, Hex hex, float alpha) const {
    lettering(label, {x, y}, size, hex, 0.0f, alpha);
}

void Hud::lettering(std::string_view label, Vector2 at, float size, Hex hex, float angle, float alpha) const {
    if (!label_fits(label)) return;
    const Terminated terminated(label);
    float pixels = size * scale;
    float spacing = pixels * LETTER_SPACING;
    Vector2 m = MeasureTextEx(font, terminated.text, pixels, spacing);
    DrawTextPro(font, terminated.text, pos(at.x, at.y), {m.x / 2.0f, m.y / 2.0f}, angle, pixels, spacing,
                fade(hex, alpha));
}

float Hud::measure(std::string_view label, float size) const {
    if (!label_fits(label)) return 0.0f;
    const Terminated terminated(label);
    float pixels = size * scale;
    return MeasureTextEx(font, terminated.text, pixels, pixels * LETTER_SPACING).x / scale;
}

void Hud::title(std::string_view label, float x, float y, float size, Hex hex) const {
    // Heavier below than above, like a drop shadow.
    constexpr Vector2 OUTLINE[] = {{-2, -2}, {2, -2}, {-3, 1}, {3, 1}, {0, 4}, {-2, 4}, {2, 4}};
    constexpr float TILT = -5.0f;
    for (Vector2 offset : OUTLINE) lettering(label, {x + offset.x, y + offset.y}, size, NAVY, TILT);
    lettering(label, {x, y}, size, hex, TILT);
    lettering(label, {x + 0.9f, y}, size, hex, TILT);  // a second pass thickens the strokes
}

std::string_view Hud::button(std::string_view name) const {
    return keyboard ? key_name(keys, name) : button_name(name, swap);
}

std::string_view Hud::moves(const Tour& tour) const {
    if (!keyboard) return "+";
    if (keys.moves.empty()) return tour.text(ARROW_KEYS);
    return keys.moves;
}

void Hud::ribbon(std::string_view label, float x, float y, float w, bool highlight) const {
    bar(x + 2.0f, y + 4.0f, w, 38.0f, fade(0x00162d, 0.53f));
    bar(x, y, w, 38.0f, highlight ? color(YELLOW) : fade(NAVY, 0.94f));
    bar(x + 5.0f, y + 4.0f, 6.5f, 30.0f, color(highlight ? PEACH : MINT));
    text(label, x + w / 2.0f, y + 18.0f, 25.0f, highlight ? NAVY : WHITE);
    if (highlight) text(">", x + w - 23.0f, y + 17.0f, 27.0f, NAVY);
}

void Hud::band(Hex hex, float alpha) const {
    DrawRectangle(0, 0, static_cast<int>(width), static_cast<int>(height), fade(hex, alpha));
}

void Hud::footer(const Tour& tour, std::string_view command) const {
    int strip = footer_strip_height(scale);
    DrawRectangle(0, static_cast<int>(height) - strip, static_cast<int>(width), strip, fade(NAVY, 0.95f));
    float mid = footer_mid(height, frame());
    const HudLabel back = tour.screen == Screen::Home     ? BACK_QUIT
                          : tour.screen == Screen::Result ? BACK_HOME
                                                          : BACK;
    const Line confirm = Line() << button("A") << "  " << command;
    const Line leave = Line() << button("B") << "  " << tour.text(back);
    const Line language = Line() << button("SELECT") << "   " << tour.text(LANGUAGE_HINT);
    // Longer key names push the hints to the right rather than over each other.
    const std::array<float, 3> at =
        footer_centres({measure(confirm, 20.0f), measure(leave, 19.0f), measure(language, 17.0f)});
    text(confirm, at[0], mid, 20.0f, YELLOW);
    text(leave, at[1], mid, 19.0f, WHITE);
    text(language, at[2], mid, 17.0f, MINT);
}

void Hud::panel(float x, float y, float w, float h) const {
    Vector2 corner = pos(x, y);
    DrawRectangleRounded({corner.x, corner.y, w * scale, h * scale}, 0.09f, 4, fade(NAVY, 0.94f));
}

void Hud::wedge(Vector2 start, Vector2 end, float half_width, Color tint) const {
    auto [left, tip, right] = wedge_corners(start, end, half_width);
    DrawTriangle(left, tip, right, tint);
}
