#pragma once
// The HUD: every 2D element drawn over the 3D scene, the menu screens and the
// match overlay, in a 640 x 480 layout frame fitted into the window. App
// creates one Hud after the window opens and, each frame after
// Scene::present, hands draw a HudView: what to draw and for whom. The Hud
// owns only its font; each draw paints through a Painter made for that frame,
// so nothing the HUD reads is written while it draws.

#include <string_view>

#include <raylib.h>
#include "ui/font.hpp"
#include "ui/layout.hpp"
#include "ui/prompts.hpp"
#include "core/values.hpp"

struct Tour;

// One frame's view of the game for the HUD.
struct HudView {
    const Tour& tour;       // the screen and all it shows, in the record's language
    const Prompts& player;  // how the player's hints name the buttons
    bool clip = false;      // frames of a replay written as a clip: no playback footer
};

class Hud {
public:
    // Loads the HUD font from the first place of `font` that holds it; needs
    // an open window.
    explicit Hud(const FontSearch& font);
    ~Hud();
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // The view's screen for a window of width x height pixels (each at least
    // 1), world marks placed with the camera the scene was drawn with.
    void draw(const HudView& view, const Camera3D& camera, int width, int height) const;

    const Font font;  // owned: unloaded with the Hud
};

// One frame of HUD drawing: the layout frame fitted to the window, the view
// drawn and the primitives every screen is composed of. Positions and sizes
// are in layout units unless the argument is a Vector2 (window pixels).
class Painter {
public:
    Painter(const Font& font, const HudView& view, int width, int height);

    // The routine of the view's screen.
    void screen(const Camera3D& camera) const;

    Vector2 pos(float x, float y) const;
    void bar(float x, float y, float w, float h, Color tint) const;
    void text(std::string_view label, float x, float y, float size, Hex hex, float alpha = 1.0f) const;
    void lettering(std::string_view label, Vector2 at, float size, Hex hex, float angle, float alpha = 1.0f) const;
    void title(std::string_view label, float x, float y, float size, Hex hex) const;
    // The player's name for a button: the pad's, or the key a keyboard player presses.
    std::string_view button(Button button) const;
    // The guide's name for the direction buttons.
    std::string_view moves(const Tour& tour) const;
    // Width in layout units of a label drawn at `size`.
    float measure(std::string_view label, float size) const;
    void ribbon(std::string_view label, float x, float y, float width, bool highlight) const;
    void band(Hex hex, float alpha) const;
    // The command strip: A's command, B's way back, the screen's second
    // commands (footer_extras) and Select's language switch (menu_items.hpp
    // says which a screen has).
    void footer(const Tour& tour, std::string_view command) const;
    void panel(float x, float y, float w, float h) const;
    void wedge(Vector2 start, Vector2 end, float half_width, Color tint) const;

    const float width;   // the window's size in pixels
    const float height;
    const float scale;   // window pixels per layout unit
    const float ox;      // window x of the layout frame's left edge
    const float oy;      // window y of its top edge

private:
    const Font& font;
    const HudView view;

    Painter(const Font& font, const HudView& view, float width, float height, const LayoutFrame& fitted);
    LayoutFrame frame() const { return {scale, ox, oy}; }

    void home(const Tour& tour) const;
    void setup(const Tour& tour) const;
    void info(const Tour& tour) const;
    void results(const Tour& tour) const;
    void replays(const Tour& tour) const;
    // The REPLAY badge and the playback's footer over the match view.
    void playback(const Tour& tour) const;
    void rally(const Tour& tour, const Camera3D& camera) const;
    void flight(const Tour& tour, const Camera3D& camera) const;
    void smash_cut(const Tour& tour, const Camera3D& camera, float progress) const;
};
