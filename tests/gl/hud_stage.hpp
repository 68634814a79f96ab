#pragma once
// Stages Tours for the HUD pictures through the Tour's own operations (go,
// start, update with the autopilot) and renders one HUD frame of them at the
// test window's size into a snapshot.

#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "gl_window.hpp"
#include "render/scene.hpp"
#include "front/tour.hpp"
#include "ui/hud.hpp"
#include "ui/layout.hpp"

// The font the build generates into the source tree.
inline const FontSearch SOURCE_FONT{std::nullopt, AssetTree(KELVARO_SOURCE_DIR "/assets")};

// The sky the scene clears to, standing in for the 3D picture under the HUD.
inline constexpr Hex BACKDROP = 0x36c4f7;

Record language(bool cn);

// A Tour on a menu screen with the given highlighted row.
Tour on_screen(Screen screen, unsigned row, bool cn);

// A quick match just started: the player (character 1) serves against 2.
Tour in_match(bool cn, std::uint32_t seed = 91);

// Plays the staged match with the autopilot in 1/60 s frames until `until`
// holds; false when it never does within `frames`.
bool play_until(Tour& tour, const std::function<bool(const Tour&)>& until, int frames = 40000);

// A pad player's hints, A and B where the pad prints them: what most pictures show.
inline const Prompts PAD_PROMPTS{};

// A keyboard player's hints with the keys of `config`.
Prompts keyboard_prompts(const morvik_device_input::Config& config = morvik_device_input::default_config());

// One HUD frame over the backdrop for a window of width x height, seen
// through the camera the scene would use for the view's Tour.
Snapshot render(const Hud& hud, const HudView& view, int width = GL_WINDOW_WIDTH, int height = GL_WINDOW_HEIGHT);
// The same for a pad player.
Snapshot render(const Hud& hud, const Tour& tour, int width = GL_WINDOW_WIDTH, int height = GL_WINDOW_HEIGHT);

// A 1280 x 720 picture of `draw` over the backdrop, painting single HUD
// elements with a Painter fitted to that window whose button names are
// those of `prompts`: the expected look of parts of a screen.
Snapshot render_expected(const Hud& hud, const std::function<void(const Painter&)>& draw,
                         const Prompts& prompts = PAD_PROMPTS);

// One game frame: the scene drawn and presented, the HUD on top, as the main
// loop composes it, for a window of GL_WINDOW_WIDTH x GL_WINDOW_HEIGHT.
Snapshot render_over_scene(Scene& scene, const Hud& hud, const Tour& tour);

// The pixel under a layout point of the 1280 x 720 window (scale 1.5, ox 160).
Hex layout_pixel(const Snapshot& shot, float x, float y);

// True when both 1280 x 720 pictures agree on every pixel of the layout rectangle.
bool same_pixels(const Snapshot& a, const Snapshot& b, float x, float y, float w, float h);

// Leftmost and rightmost window x of the pixels within 6 of `hex` in a layout
// rectangle of a 1280 x 720 picture; {width, -1} when there are none.
std::pair<int, int> ink_extent(const Snapshot& shot, Rectangle area, Hex hex);

// Horizontal extent in pixels of the pixels within 6 of `hex` in a layout
// rectangle of a 1280 x 720 picture; 0 when there are none.
int ink_width(const Snapshot& shot, Rectangle area, Hex hex);

// Width in pixels of a label drawn at `size` layout units in a 1280 x 720 window.
float text_width(const Hud& hud, const char* label, float size);

// True when every channel of a and b is within `tolerance`.
bool near_colour(Hex a, Hex b, int tolerance);

// One Hud (its font loaded once) shared by the tests of a suite.
class HudPictures : public testing::Test {
protected:
    static void SetUpTestSuite() { hud = new Hud(SOURCE_FONT); }
    static void TearDownTestSuite() {
        delete hud;
        hud = nullptr;
    }
    static inline Hud* hud = nullptr;
};

// Artifact name suffix of a language.
inline const char* suffix(bool cn) { return cn ? "_cn" : "_en"; }
