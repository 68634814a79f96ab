/*
 * Loads the HUD font once and draws each frame's 2D screen with it. Hud::draw makes a temporary
 * Painter, whose constructor fits the layout frame; screen then picks the routine for the tour's
 * current screen, which composes the primitives. Primitives such as bar, text and panel take
 * layout units and convert them to window pixels as they draw. Both text and title draw through
 * lettering, and measure uses the same sizes, so widths match what appears. Later calls paint over
 * earlier ones, so their order matters.
 */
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
#include "ui/menu_items.hpp"

namespace {

// The glyphs are rasterised once at this size; all text is scaled down from it.
constexpr int FONT_PIXELS = 80;
// Space between letters, as a share of the letter height.
constexpr float LETTER_SPACING = 0.024f;

// A label copied into a zero-filled fixed buffer: a terminated string for raylib without allocating.
struct Terminated {
    // The copy adds no terminator: it relies on the zero fill, which happens before this body
    // runs, and on a label shorter than LABEL_LIMIT. Callers must check label_fits first; a label
    // of 383 bytes still leaves one zero.
    explicit Terminated(std::string_view label) { std::memcpy(text, label.data(), label.size()); }
    char text[LABEL_LIMIT] = {};
};

// Without its file the HUD says so once (unless the asset check already has)
// and draws with raylib's own font, so labels still measure and centre
// (Chinese ones as question marks).
Font load_hud_font(const FontSearch& search) {
    const std::optional<std::filesystem::path> path = find_font(search);
    if (!path) {
        if (const std::optional<std::string> line = font_not_found(search)) std::fprintf(stderr, "%s\n", line->c_str());
        return GetFontDefault();
    }
    std::vector<int> glyphs;
    // Only these codepoints are rasterised, so a character missing from label_codepoints has no
    // glyph of its own when drawn.
    for (char32_t codepoint : label_codepoints()) glyphs.push_back(static_cast<int>(codepoint));
    Font font = load_font_file(path->string(), FONT_PIXELS, glyphs);
    SetTextureFilter(font.texture, TEXTURE_FILTER_BILINEAR);
    return font;
}

} // namespace

Hud::Hud(const FontSearch& font_search) : font(load_hud_font(font_search)) {}

Hud::~Hud() { UnloadFont(font); }  // leaves raylib's own font alone

void Hud::draw(const HudView& view, const Camera3D& camera, int width, int height) const {
    Painter(font, view, width, height).screen(camera);
}

// Delegating lets fit_frame run once and fill three const members. A 1280 x 720 window gives scale
// 1.5, ox 160 and oy 0.
Painter::Painter(const Font& hud_font, const HudView& hud_view, int window_width, int window_height)
    : Painter(hud_font, hud_view, static_cast<float>(window_width), static_cast<float>(window_height),
              fit_frame(static_cast<float>(window_width), static_cast<float>(window_height))) {}

// The font is held by reference, and the copied view itself holds references to the tour and the
// prompts, so a Painter must not outlive any of them.
Painter::Painter(const Font& hud_font, const HudView& hud_view, float window_width, float window_height,
                 const LayoutFrame& fitted)
    : width(window_width),
      height(window_height),
      scale(fitted.scale),
      ox(fitted.ox),
      oy(fitted.oy),
      font(hud_font),
      view(hud_view) {}

void Painter::screen(const Camera3D& camera) const {
    const Tour& tour = view.tour;
    // There is no default case, so a Screen value added without one here draws nothing.
    switch (tour.screen) {
        case Screen::Home: home(tour); break;
        case Screen::Pick:
        case Screen::Rival:
        case Screen::Draw: setup(tour); break;
        case Screen::Match: rally(tour, camera); break;
        case Screen::Watch:
            rally(tour, camera);
            playback(tour);
            break;
        case Screen::Replays: replays(tour); break;
        case Screen::Result: results(tour); break;
        case Screen::Guide:
        case Screen::Settings:
        case Screen::Pause:
        case Screen::Exit: info(tour); break;
    }
}

Vector2 Painter::pos(float x, float y) const { return {ox + x * scale, oy + y * scale}; }

void Painter::bar(float x, float y, float w, float h, Color tint) const {
    // raylib's default texture is a single white pixel, so the vertex colour comes through
    // unchanged and all four corners can share one texture coordinate.
    rlSetTexture(rlGetTextureIdDefault());
    rlBegin(RL_QUADS);
    rlColor4ub(tint.r, tint.g, tint.b, tint.a);
    // The corners arrive counter-clockwise as seen on screen. Reversing them would make the quad a
    // back face, which raylib culls by default.
    for (Vector2 corner : bar_corners(frame(), x, y, w, h)) {
        rlTexCoord2f(0.0f, 0.0f);
        rlVertex2f(corner.x, corner.y);
    }
    rlEnd();
    rlSetTexture(0);
}

void Painter::text(std::string_view label, float x, float y, float size, Hex hex, float alpha) const {
    lettering(label, {x, y}, size, hex, 0.0f, alpha);
}

// Here `at` is in layout units although it is a Vector2, since pos converts it. Half the measured
// size serves as the origin, so the label is centred on that point and also turns about it.
void Painter::lettering(std::string_view label, Vector2 at, float size, Hex hex, float angle, float alpha) const {
    // A label that is too long is dropped whole, not cut short, which could split a multi-byte
    // character.
    if (!label_fits(label)) return;
    const Terminated terminated(label);
    float pixels = size * scale;
    float spacing = pixels * LETTER_SPACING;
    Vector2 m = MeasureTextEx(font, terminated.text, pixels, spacing);
    DrawTextPro(font, terminated.text, pos(at.x, at.y), {m.x / 2.0f, m.y / 2.0f}, angle, pixels, spacing,
                fade(hex, alpha));
}

// Measures at the pixel size and spacing lettering uses, then divides by the scale to return to
// layout units. A label lettering would skip counts as zero wide. The two must change together, or
// the footer's hints and the guide's plates stop fitting their text.
float Painter::measure(std::string_view label, float size) const {
    if (!label_fits(label)) return 0.0f;
    const Terminated terminated(label);
    float pixels = size * scale;
    return MeasureTextEx(font, terminated.text, pixels, pixels * LETTER_SPACING).x / scale;
}

void Painter::title(std::string_view label, float x, float y, float size, Hex hex) const {
    // Heavier below than above, like a drop shadow.
    constexpr Vector2 OUTLINE[] = {{-2, -2}, {2, -2}, {-3, 1}, {3, 1}, {0, 4}, {-2, 4}, {2, 4}};
    constexpr float TILT = -5.0f;
    // The navy copies go down first, so the coloured passes cover their middle and leave only the
    // shifted rims visible.
    for (Vector2 offset : OUTLINE) lettering(label, {x + offset.x, y + offset.y}, size, HUD_NAVY, TILT);
    lettering(label, {x, y}, size, hex, TILT);
    lettering(label, {x + 0.9f, y}, size, hex, TILT);  // a second pass thickens the strokes
}

std::string_view Painter::button(Button button) const { return view.player.button(button); }

std::string_view Painter::moves(const Tour& tour) const { return view.player.moves(tour.text(ARROW_KEYS)); }

void Painter::ribbon(std::string_view label, float x, float y, float w, bool highlight) const {
    // The shadow comes before the plate, which then covers it except for a rim 2 units wide on the
    // right and 4 deep below.
    bar(x + 2.0f, y + 4.0f, w, 38.0f, fade(0x00162d, 0.53f));
    bar(x, y, w, 38.0f, highlight ? color(HUD_YELLOW) : fade(HUD_NAVY, 0.94f));
    bar(x + 5.0f, y + 4.0f, 6.5f, 30.0f, color(highlight ? HUD_PEACH : HUD_MINT));
    text(label, x + w / 2.0f, y + 18.0f, 25.0f, highlight ? HUD_NAVY : HUD_WHITE);
    if (highlight) text(">", x + w - 23.0f, y + 17.0f, 27.0f, HUD_NAVY);
}

// Covers the whole window in pixels, including the margins outside the layout frame.
void Painter::band(Hex hex, float alpha) const {
    DrawRectangle(0, 0, static_cast<int>(width), static_cast<int>(height), fade(hex, alpha));
}

void Painter::footer(const Tour& tour, std::string_view command) const {
    // The strip is placed in window pixels at the bottom of the window, while the hints use layout
    // units; footer_mid links the two when a tall window leaves a margin below the frame.
    int strip = footer_strip_height(scale);
    DrawRectangle(0, static_cast<int>(height) - strip, static_cast<int>(width), strip, fade(HUD_NAVY, 0.95f));
    float mid = footer_mid(height, frame());
    const HudLabel back = tour.screen == Screen::Home     ? BACK_QUIT
                          : tour.screen == Screen::Result ? BACK_HOME
                                                          : BACK;
    // The command, the way back, the screen's second commands, the language switch.
    std::array<Line, MOST_HINTS> hints;
    std::array<float, MOST_HINTS> sizes{};
    std::array<Hex, MOST_HINTS> colours{};
    std::array<float, MOST_HINTS> widths{};
    std::size_t count = 0;
    // Appends one hint to the four parallel arrays, measured at its own size. Once MOST_HINTS are
    // held further hints are dropped, so the order of the calls below decides which ones give way.
    auto add = [&](const Line& hint, float size, Hex hex) {
        if (count == MOST_HINTS) return;
        hints[count] = hint;
        sizes[count] = size;
        colours[count] = hex;
        widths[count] = measure(hint, size);
        ++count;
    };
    add(Line() << button(Button::A) << "  " << command, 20.0f, HUD_YELLOW);
    // Home offers no way out where the menus cannot quit: its place stays empty.
    add(footer_has_back(tour) ? Line() << button(Button::B) << "  " << tour.text(back) : Line(), 19.0f, HUD_WHITE);
    // These go in before the language switch because footer_centres gives the last hint the place
    // at the right end.
    for (const FooterHint& hint : footer_extras(tour))
        add(Line() << button(hint.button) << "  " << tour.text(hint.action), 19.0f, HUD_WHITE);
    if (footer_has_language(tour))
        add(Line() << button(Button::Select) << "   " << tour.text(LANGUAGE_HINT), 17.0f, HUD_MINT);
    // Longer key names push the hints to the right rather than over each other.
    const std::array<float, MOST_HINTS> at = footer_centres(std::span(widths).first(count));
    for (std::size_t i = 0; i < count; ++i) text(hints[i], at[i], mid, sizes[i], colours[i]);
}

void Painter::panel(float x, float y, float w, float h) const {
    Vector2 corner = pos(x, y);
    // raylib takes the roundness as a share of the shorter side, so it needs no scaling with the
    // window.
    DrawRectangleRounded({corner.x, corner.y, w * scale, h * scale}, 0.09f, 4, fade(HUD_NAVY, 0.94f));
}

// Both points are already in window pixels, so no scale is applied. DrawTriangle needs its corners
// counter-clockwise, the order wedge_corners returns.
void Painter::wedge(Vector2 start, Vector2 end, float half_width, Color tint) const {
    auto [left, tip, right] = wedge_corners(start, end, half_width);
    DrawTriangle(left, tip, right, tint);
}
