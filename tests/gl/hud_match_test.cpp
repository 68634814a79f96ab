// Pictures of the match overlay (Serve, Rally, Point) and the smash cut in
// English and Chinese at 1280 x 720, staged by playing matches with the
// autopilot, with pixel checks on the cards, the serve plate and the caption.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hud_stage.hpp"
#include "mesh_raylib.hpp"
#include "scene_rules.hpp"

namespace {

using HudMatch = HudPictures;

// In a 1280 x 720 window the cards hang 22.5 pixels from the window's edges.
constexpr float LEFT_CARD = 22.5f;
constexpr float RIGHT_CARD = 1280.0f - 22.5f - 161.0f * 1.5f;

Hex card_pixel(const Snapshot& shot, float card, float x, float y) {
    return shot.at(static_cast<int>(card + x * 1.5f), static_cast<int>(y * 1.5f));
}

void expect_cards(const Snapshot& shot) {
    // Score boxes, at a corner clear of the digits: yellow for the player, white for the rival.
    EXPECT_EQ(card_pixel(shot, LEFT_CARD, 150, 57), YELLOW);
    EXPECT_EQ(card_pixel(shot, RIGHT_CARD, 150, 57), WHITE);
    // The cards end at the window-edge margins: navy bodies on the left, the
    // rival's white score box on the right.
    EXPECT_TRUE(near_colour(card_pixel(shot, LEFT_CARD, 1, 58), NAVY, 12));
    EXPECT_EQ(card_pixel(shot, LEFT_CARD, -1, 58), BACKDROP);
    EXPECT_EQ(card_pixel(shot, RIGHT_CARD, 159.5f, 17), WHITE);
    EXPECT_EQ(card_pixel(shot, RIGHT_CARD, 162, 17), BACKDROP);
    // The centre status plate stays at the window's centre.
    EXPECT_TRUE(near_colour(layout_pixel(shot, 250, 44), NAVY, 20));
}

TEST_F(HudMatch, ServeShowsThePlayersPromptOnAYellowPlate) {
    for (bool cn : {false, true}) {
        Tour tour = in_match(cn);
        ASSERT_EQ(tour.game.phase, Phase::serve());
        ASSERT_EQ(tour.game.server, 0u);
        Snapshot shot = render(*hud, tour);
        shot.save(std::string("hud_match_serve") + suffix(cn));
        expect_cards(shot);
        EXPECT_EQ(layout_pixel(shot, 256, 312), YELLOW);
        EXPECT_TRUE(near_colour(layout_pixel(shot, 150, 466), NAVY, 20));  // controls strip at 0.90
    }
}

TEST_F(HudMatch, RivalServeReadsGetReadyOnANavyPlate) {
    Tour tour = in_match(false);
    ASSERT_TRUE(play_until(tour, [](const Tour& t) {
        return t.game.phase == Phase::serve() && t.game.server == 1 && t.fx.point > 0.5f;
    }));
    Snapshot shot = render(*hud, tour);
    shot.save("hud_match_rival_serve_en");
    EXPECT_EQ(layout_pixel(shot, 256, 312), NAVY);
}

TEST_F(HudMatch, RallyWithTrailBurstAndCalloutInBothLanguages) {
    for (bool cn : {false, true}) {
        Tour tour = in_match(cn);
        ASSERT_TRUE(play_until(tour, [](const Tour& t) {
            return t.game.phase == Phase::rally() && t.game.rally >= 2 && t.fx.bright && t.fx.age > 0.08f &&
                   t.fx.age < 0.2f && t.fx.shot != Shot::Super;
        }));
        Snapshot shot = render(*hud, tour);
        shot.save(std::string("hud_match_rally") + suffix(cn));
        expect_cards(shot);
    }
}

TEST_F(HudMatch, PointBannerInBothLanguages) {
    for (bool cn : {false, true}) {
        Tour tour = in_match(cn);
        ASSERT_TRUE(play_until(tour, [](const Tour& t) { return t.game.phase.kind == Phase::Point; }));
        Snapshot shot = render(*hud, tour);
        shot.save(std::string("hud_match_point") + suffix(cn));
        expect_cards(shot);
        EXPECT_TRUE(near_colour(layout_pixel(shot, 160, 238), NAVY, 16));
    }
}

TEST_F(HudMatch, SmashCutHidesTheCardsAndShowsOnlyItsCaption) {
    for (bool cn : {false, true}) {
        Tour tour = in_match(cn);
        ASSERT_TRUE(play_until(tour, [](const Tour& t) { return t.cut().has_value(); }));
        tour.update(CUT_TIME / 2.0f, Pad{});  // halfway through the freeze
        ASSERT_TRUE(tour.cut().has_value());
        Snapshot shot = render(*hud, tour);
        shot.save(std::string("hud_smash_cut") + suffix(cn));
        // The card bodies are navy; the cut draws no navy but the title outline.
        EXPECT_FALSE(near_colour(card_pixel(shot, LEFT_CARD, 40, 55), NAVY, 40));
        EXPECT_FALSE(near_colour(card_pixel(shot, RIGHT_CARD, 40, 55), NAVY, 40));
        bool overhead = tour.fx.contact.y > 1.27f;
        float anchor = 320.0f + tour.fx.hands[0] * (overhead ? -192.0f : 179.0f);
        float top = overhead ? 427.0f + 6.0f * *tour.cut() : 72.0f - 8.0f * *tour.cut();
        EXPECT_EQ(layout_pixel(shot, anchor - 116.0f, top + 14.0f), PEACH);
    }
}

// Where the middle of the swoosh's centre line lies, in window pixels.
Vector2 swoosh_middle(const Tour& tour) {
    Camera3D camera = scene_camera(tour, static_cast<float>(GL_WINDOW_WIDTH) / GL_WINDOW_HEIGHT);
    Vector2 centre = GetWorldToScreenEx(vector(tour.fx.contact), camera, GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
    float curve = std::sin(3.41f * 0.5f);
    bool overhead = tour.fx.contact.y > 1.27f;
    Vector2 at = overhead ? Vector2{17.0f + curve * 40.0f, 0.5f * 178.0f + 18.0f}
                          : Vector2{-0.5f * 242.0f - 21.0f, curve * 44.0f + 17.0f};
    return {centre.x + tour.fx.hands[0] * at.x * 1.5f, centre.y + at.y * 1.5f};
}

TEST_F(HudMatch, SmashCutMirrorsWithTheHittingSide) {
    for (float side : {1.0f, -1.0f}) {
        bool found = false;
        for (std::uint32_t seed = 1; seed < 60 && !found; ++seed) {
            Tour tour = in_match(false, seed);
            if (!play_until(tour, [](const Tour& t) { return t.cut().has_value(); }, 6000)) continue;
            if (tour.fx.hands[0] != side) continue;
            found = true;
            Snapshot shot = render(*hud, tour);
            shot.save(side > 0 ? "hud_smash_cut_right_en" : "hud_smash_cut_left_en");
            // The strip keeps its winding when mirrored, so its white core is filled.
            Vector2 middle = swoosh_middle(tour);
            EXPECT_TRUE(near_colour(shot.at(static_cast<int>(middle.x), static_cast<int>(middle.y)), WHITE, 40))
                << "seed " << seed;
        }
        EXPECT_TRUE(found) << "no cut struck on side " << side;
    }
}

TEST_F(HudMatch, CalmSettingShowsTheSmashCalloutInsteadOfTheCut) {
    Tour tour(language(false), 91);
    tour.record.calm = true;
    tour.start();
    ASSERT_TRUE(play_until(tour, [](const Tour& t) {
        return t.fx.shot == Shot::Super && t.fx.last == 0 && t.fx.age > 0.05f && t.fx.age < 0.2f;
    }));
    ASSERT_FALSE(tour.cut().has_value());
    Snapshot shot = render(*hud, tour);
    shot.save("hud_match_calm_smash_en");
    expect_cards(shot);
}

}  // namespace
