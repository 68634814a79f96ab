// Pictures of the match overlay (Serve, Rally, Point) and the smash cut in
// English and Chinese at 1280 x 720, staged by playing matches with the
// autopilot, with pixel checks on the cards, the serve plate and the caption.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "hud_stage.hpp"
#include "render/to_raylib.hpp"
#include "render/scene_rules.hpp"

namespace {

using HudMatch = HudPictures;

// In a 1280 x 720 window the cards hang 22.5 pixels from the window's edges.
constexpr float LEFT_CARD = 22.5f;
constexpr float RIGHT_CARD = 1280.0f - 22.5f - 161.0f * 1.5f;

Hex card_pixel(const Snapshot& shot, float card, float x, float y) {
    return shot.at(static_cast<int>(card + x * 1.5f), static_cast<int>(y * 1.5f));
}

// Pixels of a yellow callout over a card, at the height it has risen to after `age` seconds.
int callout_pixels(const Snapshot& shot, float card, float age) {
    int count = 0;
    float mid = 135.0f - 28.0f * age;
    for (float y = mid - 14.0f; y < mid + 14.0f; y += 0.5f)
        for (float x = 20.0f; x < 132.0f; x += 0.5f) count += near_colour(card_pixel(shot, card, x, y), HUD_YELLOW, 12);
    return count;
}

void expect_cards(const Snapshot& shot) {
    // Score boxes, at a corner clear of the digits: yellow for the player, white for the rival.
    EXPECT_EQ(card_pixel(shot, LEFT_CARD, 150, 57), HUD_YELLOW);
    EXPECT_EQ(card_pixel(shot, RIGHT_CARD, 150, 57), HUD_WHITE);
    // The cards end at the window-edge margins: navy bodies on the left, the
    // rival's white score box on the right.
    EXPECT_TRUE(near_colour(card_pixel(shot, LEFT_CARD, 1, 58), HUD_NAVY, 12));
    EXPECT_EQ(card_pixel(shot, LEFT_CARD, -1, 58), BACKDROP);
    EXPECT_EQ(card_pixel(shot, RIGHT_CARD, 159.5f, 17), HUD_WHITE);
    EXPECT_EQ(card_pixel(shot, RIGHT_CARD, 162, 17), BACKDROP);
    // The centre status plate stays at the window's centre.
    EXPECT_TRUE(near_colour(layout_pixel(shot, 250, 44), HUD_NAVY, 20));
}

TEST_F(HudMatch, ServeShowsThePlayersPromptOnAYellowPlate) {
    for (bool cn : {false, true}) {
        Tour tour = in_match(cn);
        ASSERT_EQ(tour.game.phase, Phase::serve());
        ASSERT_EQ(tour.game.server, 0u);
        Snapshot shot = render(*hud, tour);
        shot.save(std::string("hud_match_serve") + suffix(cn));
        expect_cards(shot);
        EXPECT_EQ(layout_pixel(shot, 256, 312), HUD_YELLOW);
        EXPECT_TRUE(near_colour(layout_pixel(shot, 150, 466), HUD_NAVY, 20));  // controls strip at 0.90
    }
}

// The player's serve from the right half (0-0) or the left (1-1), A pressed and
// held through the toss until `toss` seconds in (holding it serves at 0.6 s).
Tour tossing(float toss, bool left_half, bool cn = false) {
    Tour tour = in_match(cn);
    if (left_half) {
        tour.game.score = {1, 1};
        tour.game.reset();
    }
    tour.update(STEP, Pad{bit(Button::A), bit(Button::A), {}});
    while (tour.game.toss < toss) tour.update(STEP, Pad{bit(Button::A), 0, {}});
    return tour;
}

// The ball's body colour, and the 2D ball as the picture shows it: the box
// around its body pixels and how much of that box's inscribed disc holds the
// body or its white highlight.
constexpr Hex BALL = 0xebff37;

struct BallInPicture {
    int width = 0;
    int height = 0;
    float filled = 0.0f;

    // All of the disc shows: the box is round and the disc inside it whole.
    bool whole() const { return width >= 8 && std::abs(width - height) <= 2 && filled > 0.9f; }
};

BallInPicture ball_in(const Snapshot& shot) {
    int left = shot.width(), right = -1, top = shot.height(), bottom = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (near_colour(shot.at(x, y), BALL, 12)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    BallInPicture ball{right - left + 1, bottom - top + 1, 0.0f};
    int disc = 0, showing = 0;
    const float cx = 0.5f * static_cast<float>(left + right), cy = 0.5f * static_cast<float>(top + bottom);
    const float r = 0.5f * static_cast<float>(std::min(ball.width, ball.height)) - 1.0f;  // inside the outline
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
            if (dx * dx + dy * dy > r * r) continue;
            ++disc;
            const Hex pixel = shot.at(x, y);
            showing += near_colour(pixel, BALL, 12) || near_colour(pixel, HUD_WHITE, 12);
        }
    ball.filled = disc ? static_cast<float>(showing) / static_cast<float>(disc) : 0.0f;
    return ball;
}

// From either half the ball rises to where the plate bobs; from the left half
// it used to vanish behind it just when a perfect serve must be timed.
TEST_F(HudMatch, TheServePlateGetsOutOfTheTossedBallsWay) {
    for (bool left : {false, true}) {
        for (float toss : {0.14f, 0.2f, 0.3f, 0.39f, 0.5f, 0.58f}) {
            SCOPED_TRACE(std::string(left ? "left" : "right") + " half, toss " + std::to_string(toss));
            Tour tour = tossing(toss, left);
            ASSERT_EQ(tour.game.phase, Phase::serve());
            Snapshot shot = render(*hud, tour);
            if (toss == 0.39f) shot.save(std::string("hud_match_toss_apex_") + (left ? "left" : "right"));
            const BallInPicture ball = ball_in(shot);
            EXPECT_TRUE(ball.whole()) << ball.width << " x " << ball.height << " px, " << ball.filled << " filled";
            EXPECT_EQ(layout_pixel(shot, 256, 312), BACKDROP);  // the plate has gone
        }
    }
}

TEST_F(HudMatch, BeforeTheTossThePlateStandsAndEarlyInItFades) {
    Tour waiting = in_match(false);
    ASSERT_EQ(waiting.game.toss, 0.0f);
    EXPECT_EQ(layout_pixel(render(*hud, waiting), 256, 312), HUD_YELLOW);
    Tour early = tossing(0.05f, true);
    Hex plate = layout_pixel(render(*hud, early), 256, 312);
    EXPECT_NE(plate, HUD_YELLOW);
    EXPECT_NE(plate, BACKDROP);
}

TEST_F(HudMatch, SwappedButtonsRenameAAndBInThePromptsAndTheControlsStrip) {
    const Prompts swapped{.swap = true};
    Tour tour = in_match(false);
    tour.game.players[0].energy = 1.0f;  // raises the smash prompt too
    Snapshot shot = render(*hud, {tour, swapped});
    float left = 15.0f - 160.0f / 1.5f;
    float top = 293.0f + 2.0f * std::sin(5.0f * tour.time);
    Snapshot expected = render_expected(*hud, [&](const Painter& paint) {
        paint.bar(left, 78.0f, 140.0f, 24.0f, color(HUD_YELLOW));
        paint.text("B  SMASH!", left + 70.0f, 89.0f, 18.0f, HUD_NAVY);
        paint.bar(244.0f, top, 152.0f, 34.0f, color(HUD_YELLOW));
        paint.text("B   SERVE", 320.0f, top + 16.0f, 23.0f, HUD_NAVY);
        paint.bar(142.0f, 443.0f, 356.0f, 29.0f, fade(HUD_NAVY, 0.90f));
        paint.text("B  DRIVE    A  SLICE    X  LOB    R  DASH", 320.0f, 456.0f, 17.0f, HUD_WHITE);
    });
    EXPECT_TRUE(same_pixels(shot, expected, left, 78.0f, 140.0f, 24.0f));
    EXPECT_TRUE(same_pixels(shot, expected, 244.0f, top, 152.0f, 34.0f));
    EXPECT_TRUE(same_pixels(shot, expected, 142.0f, 443.0f, 356.0f, 29.0f));
}

TEST_F(HudMatch, RivalServeReadsGetReadyOnANavyPlate) {
    Tour tour = in_match(false);
    ASSERT_TRUE(play_until(tour, [](const Tour& t) {
        return t.game.phase == Phase::serve() && t.game.server == 1 && t.fx.point > 0.5f;
    }));
    Snapshot shot = render(*hud, tour);
    shot.save("hud_match_rival_serve_en");
    EXPECT_EQ(layout_pixel(shot, 256, 312), HUD_NAVY);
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
        EXPECT_TRUE(near_colour(layout_pixel(shot, 160, 238), HUD_NAVY, 16));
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
        EXPECT_FALSE(near_colour(card_pixel(shot, LEFT_CARD, 40, 55), HUD_NAVY, 40));
        EXPECT_FALSE(near_colour(card_pixel(shot, RIGHT_CARD, 40, 55), HUD_NAVY, 40));
        bool overhead = tour.fx.contact.y > 1.27f;
        float anchor = 320.0f + tour.fx.hands[0] * (overhead ? -192.0f : 179.0f);
        float top = overhead ? 427.0f + 6.0f * *tour.cut() : 72.0f - 8.0f * *tour.cut();
        EXPECT_EQ(layout_pixel(shot, anchor - 116.0f, top + 14.0f), HUD_PEACH);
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
            EXPECT_TRUE(near_colour(shot.at(static_cast<int>(middle.x), static_cast<int>(middle.y)), HUD_WHITE, 40))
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
    EXPECT_GT(callout_pixels(shot, LEFT_CARD, tour.fx.age), 20);
}

// A match in Rally with its meters, scores and last hit set by hand, as the
// preview driver stages scenes.
Tour in_rally() {
    Tour tour = in_match(false);
    EXPECT_TRUE(play_until(tour, [](const Tour& t) { return t.game.phase == Phase::rally(); }));
    tour.fx.age = 10.0f;  // no callout unless a case asks for one
    tour.fx.hop = 10.0f;
    tour.game.players[0].charge = 0.0f;
    return tour;
}

TEST_F(HudMatch, SuperShotWithoutTheCutCallsOutOverTheHittersCard) {
    struct Case {
        bool calm;
        unsigned side;
    };
    for (Case c : {Case{true, 0}, Case{false, 1}, Case{true, 1}}) {
        Tour tour = in_rally();
        tour.record.calm = c.calm;
        tour.fx.shot = Shot::Super;
        tour.fx.bright = true;
        tour.fx.last = c.side;
        tour.fx.age = 0.1f;
        tour.fx.stop = 0.1f;  // its hit-stop is still running
        ASSERT_FALSE(tour.cut().has_value());
        Snapshot shot = render(*hud, tour);
        float hitter = c.side == 0 ? LEFT_CARD : RIGHT_CARD;
        float other = c.side == 0 ? RIGHT_CARD : LEFT_CARD;
        EXPECT_GT(callout_pixels(shot, hitter, tour.fx.age), 20) << c.calm << " " << c.side;
        EXPECT_EQ(callout_pixels(shot, other, tour.fx.age), 0) << c.calm << " " << c.side;
    }
}

// How many pixels of two pictures of one size differ.
int differing_pixels(const Snapshot& a, const Snapshot& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.at(x, y) != b.at(x, y);
    return count;
}

// Each of the rally's timed effects shows while its clock is within its life
// and not from then on: a lob's callout 0.53 s, the hit burst 0.30 s, the
// bounce ring 0.22 s. Seen against the same moment with every effect long over.
TEST_F(HudMatch, EachRallyEffectShowsForItsLifeAndNoLonger) {
    struct Case {
        const char* effect;
        Shot shot;  // a drive raises no callout
        float age;  // since the hit
        float hop;  // since the bounce
        bool shows;
    };
    const Case cases[] = {
        {"callout", Shot::Lob, 0.52f, 10.0f, true},  {"callout", Shot::Lob, 0.53f, 10.0f, false},
        {"burst", Shot::Drive, 0.29f, 10.0f, true},  {"burst", Shot::Drive, 0.30f, 10.0f, false},
        {"ring", Shot::Drive, 10.0f, 0.21f, true},   {"ring", Shot::Drive, 10.0f, 0.22f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.effect << " at " << std::min(c.age, c.hop) << " s");
        Tour tour = in_rally();
        tour.fx.shot = c.shot;
        tour.fx.bright = false;
        const Snapshot over = render(*hud, tour);
        tour.fx.age = c.age;
        tour.fx.hop = c.hop;
        const int differ = differing_pixels(render(*hud, tour), over);
        if (c.shows) EXPECT_GT(differ, 0);
        else EXPECT_EQ(differ, 0);
    }
}

TEST_F(HudMatch, MetersFillPastTwoPercentAndTheFullOneOffersTheSmash) {
    struct Case {
        float energy;
        Hex fill;
    };
    // Sampled 1.5 units into the fill, which even 0.03 reaches; at 0.02 the bare track shows.
    const Case cases[] = {{0.0f, HUD_NAVY}, {0.02f, HUD_NAVY}, {0.03f, HUD_MINT}, {0.99f, HUD_MINT}, {1.0f, HUD_YELLOW}};
    for (const Case& c : cases) {
        for (unsigned side : {0u, 1u}) {
            SCOPED_TRACE(std::to_string(c.energy) + " side " + std::to_string(side));
            Tour tour = in_rally();
            tour.game.players[0].energy = 0.0f;
            tour.game.players[1].energy = 0.0f;
            tour.game.players[side].energy = c.energy;
            Snapshot shot = render(*hud, tour);
            float card = side == 0 ? LEFT_CARD : RIGHT_CARD;
            EXPECT_EQ(card_pixel(shot, card, 3.5f, 69.5f), c.fill);
            // Only the player's full meter raises the prompt plate under the left card.
            bool prompt = side == 0 && c.energy > 0.99f;
            EXPECT_EQ(card_pixel(shot, LEFT_CARD, 12, 90), prompt ? HUD_YELLOW : BACKDROP);
        }
    }
}

TEST_F(HudMatch, CentreStatusNamesTheTargetTheRallyOrTheMatchPoint) {
    constexpr Rectangle STATUS{247.0f, 20.0f, 146.0f, 23.0f};  // inside the centre plate
    struct Case {
        std::uint8_t mine, theirs;
        std::uint32_t rally;
        const char* words;  // null for the yellow match point
    };
    // First to 5: four points is one short, whoever has them.
    const Case cases[] = {
        {0, 0, 0, "FIRST TO  5"}, {2, 1, 1, "FIRST TO  5"}, {2, 1, 2, "RALLY  2"}, {3, 3, 17, "RALLY  17"},
        {4, 0, 0, nullptr},       {1, 4, 9, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mine) + "-" + std::to_string(c.theirs) + " rally " + std::to_string(c.rally));
        Tour tour = in_rally();
        ASSERT_EQ(tour.score_to(), 5);
        tour.game.score = {c.mine, c.theirs};
        tour.game.rally = c.rally;
        Snapshot shot = render(*hud, tour);
        if (c.words == nullptr) {
            EXPECT_GT(ink_width(shot, STATUS, HUD_YELLOW), 0);
            EXPECT_EQ(ink_width(shot, STATUS, HUD_WHITE), 0);
            continue;
        }
        EXPECT_EQ(ink_width(shot, STATUS, HUD_YELLOW), 0);
        // The label drawn is as wide as the words expected, give or take the antialiased rims.
        EXPECT_NEAR(ink_width(shot, STATUS, HUD_WHITE), text_width(*hud, c.words, 20.0f), 6.0f);
    }
}

TEST_F(HudMatch, SmashCutCaptionGoesLowOnlyAboveTheOverheadHeight) {
    struct Case {
        float height;
        bool overhead;
    };
    for (Case c : {Case{1.27f, false}, Case{1.2701f, true}, Case{0.9f, false}, Case{2.1f, true}}) {
        for (float side : {1.0f, -1.0f}) {
            SCOPED_TRACE(std::to_string(c.height) + " side " + std::to_string(side));
            Tour tour = in_rally();
            tour.fx.shot = Shot::Super;
            tour.fx.bright = true;
            tour.fx.last = 0;
            tour.fx.age = 0.0f;
            tour.fx.stop = CUT_TIME / 2.0f;  // progress 0.5
            tour.fx.hands[0] = side;
            tour.fx.contact = {0.4f, c.height, 6.0f};
            ASSERT_TRUE(tour.cut().has_value());
            Snapshot shot = render(*hud, tour);
            // The caption plate: low and toward the far side when overhead, high otherwise.
            float low_anchor = 320.0f - 192.0f * side;
            float high_anchor = 320.0f + 179.0f * side;
            bool low = layout_pixel(shot, low_anchor - 116.0f, 427.0f + 3.0f + 14.0f) == HUD_PEACH;
            bool high = layout_pixel(shot, high_anchor - 116.0f, 72.0f - 4.0f + 14.0f) == HUD_PEACH;
            EXPECT_EQ(low, c.overhead);
            EXPECT_EQ(high, !c.overhead);
        }
    }
}

} // namespace
