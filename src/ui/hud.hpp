#pragma once
// The HUD: every 2D element drawn over the 3D scene, the menu screens and the
// match overlay, in a 640 x 480 layout frame fitted into the window. App
// creates one Hud after the window opens and calls draw after Scene::present.
// It keeps no screen state: what it shows is read from the Tour when drawing.

#include <string_view>

#include <raylib.h>
#include "ui/font.hpp"
#include "ui/frame.hpp"
#include "ui/key_names.hpp"
#include "core/values.hpp"

struct Tour;

class Hud {
public:
    // Loads the HUD font from the first place of `font` that holds it; needs
    // an open window.
    Hud(bool swap, const FontSearch& font);
    ~Hud();
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    void draw(const Tour& tour, const Camera3D& camera, int width, int height);

    // Primitives of every screen; positions and sizes in layout units unless
    // the argument is a Vector2 (window pixels).
    Vector2 pos(float x, float y) const;
    void bar(float x, float y, float w, float h, Color tint) const;
    void text(std::string_view label, float x, float y, float size, Hex hex, float alpha = 1.0f) const;
    void lettering(std::string_view label, Vector2 at, float size, Hex hex, float angle, float alpha = 1.0f) const;
    void title(std::string_view label, float x, float y, float size, Hex hex) const;
    // The name prompts give a pad button ("A", "B", "X", "R", "START", "SELECT"):
    // the pad's own (A and B exchanged when swapped), or the key a keyboard player presses.
    std::string_view button(std::string_view name) const;
    // The guide's name for the direction buttons: "+" for a pad, the keys for a keyboard.
    std::string_view moves(const Tour& tour) const;
    // Width in layout units of a label drawn at `size`.
    float measure(std::string_view label, float size) const;
    void ribbon(std::string_view label, float x, float y, float width, bool highlight) const;
    void band(Hex hex, float alpha) const;
    void footer(const Tour& tour, std::string_view command) const;
    void panel(float x, float y, float w, float h) const;
    void wedge(Vector2 start, Vector2 end, float half_width, Color tint) const;

    Font font;
    float scale = 1.0f;
    float ox = 0.0f;
    float oy = 0.0f;
    float width = LAYOUT_WIDTH;
    float height = LAYOUT_HEIGHT;
    bool swap;
    KeyNames keys = key_names(morvik_device_input::default_config());  // the active mapping's, set by App
    bool keyboard = false;  // prompts name keys rather than pad buttons; App sets it every frame

private:
    LayoutFrame frame() const { return {scale, ox, oy}; }

    void home(const Tour& tour) const;
    void setup(const Tour& tour) const;
    void info(const Tour& tour) const;
    void results(const Tour& tour) const;
    void rally(const Tour& tour, const Camera3D& camera) const;
    void flight(const Tour& tour, const Camera3D& camera) const;
    void smash_cut(const Tour& tour, const Camera3D& camera, float progress) const;
};
