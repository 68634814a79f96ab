// Whole game frames: the HUD over the real 3D scene, composed as the main
// loop does it, so the pictures show the labels against the court and sky.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "hud_stage.hpp"

namespace {

// These hide the base class's static functions of the same names, so each has to call its base
// version itself.
class HudComposed : public HudPictures {
protected:
    static void SetUpTestSuite() {
        HudPictures::SetUpTestSuite();
        scene.emplace(Scene::build(false, GAME_ASSETS));
    }
    static void TearDownTestSuite() {
        // Released here, since a static scene would otherwise last until program exit, after the
        // test environment's window.
        scene.reset();
        HudPictures::TearDownTestSuite();
    }
    static inline std::optional<Scene> scene;
};

TEST_F(HudComposed, MenusAndMatchOverTheScene) {
    for (bool cn : {false, true}) {
        SCOPED_TRACE(suffix(cn));
        Tour home = on_screen(Screen::Home, 1, cn);
        Snapshot menu = render_over_scene(*scene, *hud, home);
        menu.save(std::string("hud_scene_home") + suffix(cn));
        Vector2 corner = home_ribbon_corner(1, 1);
        EXPECT_EQ(layout_pixel(menu, corner.x + 25.0f, corner.y + 10.0f), HUD_YELLOW);
        // The last pixel of the 1280x720 window lies in the footer, navy at 0.95 opacity: the
        // scene shifts a channel by at most 0.05 * 255, about 13, hence the tolerance of 14.
        EXPECT_TRUE(near_colour(menu.at(1279, 719), HUD_NAVY, 14));

        Tour match = in_match(cn);
        ASSERT_TRUE(play_until(match, [](const Tour& t) {
            return t.game.phase == Phase::rally() && t.game.rally >= 3 && t.fx.age > 0.05f && t.fx.age < 0.25f;
        }));
        render_over_scene(*scene, *hud, match).save(std::string("hud_scene_rally") + suffix(cn));

        // Plays on from the rally above, as play_until advances the same match.
        ASSERT_TRUE(play_until(match, [](const Tour& t) { return t.cut().has_value(); }));
        // Half of CUT_TIME with an idle pad moves the picture past the cut's first frame.
        match.update(CUT_TIME / 2.0f, Pad{});
        render_over_scene(*scene, *hud, match).save(std::string("hud_scene_smash_cut") + suffix(cn));
    }
}

} // namespace
