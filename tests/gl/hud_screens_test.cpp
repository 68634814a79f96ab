// Pictures of every menu screen in English and Chinese at 1280 x 720, with
// pixel checks that prove the layout: the footer strip, Home's highlighted
// ribbon, the cup bracket's current stage.

#include <gtest/gtest.h>

#include <string>

#include "hud_stage.hpp"

namespace {

using HudScreens = HudPictures;

// The strip's 38 layout units make 57 pixels at scale 1.5, so row 663 (720 - 57) is its first and
// 719 its last. Columns 0 and 1279 lie outside the layout frame, which covers 160 to 1119, and so
// prove that the strip spans the window. The tolerance of 12 allows for the backdrop shining
// through.
void expect_footer_strip(const Snapshot& shot) {
    // 57 pixels of navy at 0.95 over whatever lies below, across all 1280 columns.
    for (int x : {0, 1, 640, 1278, 1279})
        for (int y : {663, 719}) EXPECT_TRUE(near_colour(shot.at(x, y), HUD_NAVY, 12)) << x << "," << y;
}

// One picture to take: name goes into the file name and the failure trace, row is the highlighted
// entry handed to on_screen.
struct MenuCase {
    const char* name;
    Screen screen;
    unsigned row;
};

TEST_F(HudScreens, EveryMenuScreenInBothLanguages) {
    const MenuCase cases[] = {
        {"home", Screen::Home, 0},      {"pick", Screen::Pick, 0},   {"rival", Screen::Rival, 1},
        {"draw", Screen::Draw, 0},      {"guide", Screen::Guide, 0}, {"settings", Screen::Settings, 2},
        {"pause", Screen::Pause, 1},    {"exit", Screen::Exit, 1},
    };
    for (const MenuCase& c : cases) {
        for (bool cn : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + suffix(cn));
            Tour tour = on_screen(c.screen, c.row, cn);
            // on_screen does not set the cup flag itself, so it is set here, before the render
            // that reads it.
            if (c.screen == Screen::Draw) tour.cup = true;
            Snapshot shot = render(*hud, tour);
            shot.save(std::string("hud_") + c.name + suffix(cn));
            expect_footer_strip(shot);
        }
    }
}

TEST_F(HudScreens, FooterStripStartsExactly57PixelsAboveTheBottom) {
    Snapshot shot = render(*hud, on_screen(Screen::Home, 0, false));
    EXPECT_TRUE(near_colour(shot.at(1279, 663), HUD_NAVY, 12));
    EXPECT_EQ(shot.at(1279, 661), BACKDROP);
}

TEST_F(HudScreens, TallWindowPutsTheFooterAtTheWindowBottomBelowTheFrame) {
    // At 480 x 640 the width sets the scale: 480 / 640 = 0.75. The 480 units of layout height then
    // take 360 pixels, and half of the remaining 280 puts the frame's top at 140.
    Snapshot shot = render(*hud, on_screen(Screen::Home, 1, false), 480, 640);
    shot.save("hud_home_tall_en");
    // A strip of ceil(38 x 0.75) = 29 pixels over the full 480 columns.
    for (int x : {0, 240, 479}) EXPECT_TRUE(near_colour(shot.at(x, 611), HUD_NAVY, 12)) << x;
    // 640 - 29 = 611 is the strip's first row, so row 610 must still be plain backdrop.
    EXPECT_EQ(shot.at(479, 610), BACKDROP);
    // The layout frame ends at y = 140 + 480 x 0.75 = 500: nothing of Home's
    // menu lies between it and the strip.
    for (int y : {505, 560, 605}) EXPECT_EQ(shot.at(470, y), BACKDROP) << y;
}

TEST_F(HudScreens, HomeHighlightsOneRibbonInYellowClearOfItsText) {
    // Each row takes a turn as the highlighted one and all four ribbons are checked each time, so
    // a second yellow ribbon fails as well as a missing one.
    for (unsigned highlighted = 0; highlighted < 4; ++highlighted) {
        Snapshot shot = render(*hud, on_screen(Screen::Home, highlighted, false));
        for (unsigned row = 0; row < 4; ++row) {
            // The corner depends on the highlight as well as on the row, so it is asked for anew
            // for each pair.
            Vector2 corner = home_ribbon_corner(row, highlighted);
            Hex plate = layout_pixel(shot, corner.x + 25.0f, corner.y + 10.0f);
            if (row == highlighted) EXPECT_EQ(plate, HUD_YELLOW) << row;
            else EXPECT_TRUE(near_colour(plate, HUD_NAVY, 16)) << row;
        }
    }
}

TEST_F(HudScreens, CupBracketInTheFinalShowsOnlyTheLastStageCurrent) {
    for (bool cn : {false, true}) {
        Tour tour = on_screen(Screen::Draw, 0, cn);
        tour.cup = true;
        // Rounds count from 0, so 2 is the final and stage 2 the current one. Its sample is at
        // layout y 181 + 59 x 2 + 4 = 303, which is window pixel (256, 454).
        tour.round = 2;
        Snapshot shot = render(*hud, tour);
        shot.save(std::string("hud_draw_final") + suffix(cn));
        for (unsigned stage = 0; stage < 3; ++stage)
            EXPECT_EQ(layout_pixel(shot, 64.0f, 181.0f + 59.0f * static_cast<float>(stage) + 4.0f),
                      stage == 2 ? HUD_YELLOW : HUD_BLUE)
                << stage;
    }
}

TEST_F(HudScreens, PauseHasAThirdRibbonAndTheExitDialogNone) {
    for (Screen screen : {Screen::Pause, Screen::Exit}) {
        Snapshot shot = render(*hud, on_screen(screen, 0, false));
        // Clear of the label, inside where row 2's plate would lie.
        Hex plate = layout_pixel(shot, 195.0f + 25.0f, 196.0f + 2.0f * 56.0f + 10.0f);
        // One comparison covers both directions: near navy must be true on Pause and false on
        // Exit. The sample, layout (220, 318), is window pixel (490, 477).
        EXPECT_EQ(near_colour(plate, HUD_NAVY, 16), screen == Screen::Pause) << static_cast<int>(screen);
    }
}

TEST_F(HudScreens, SetupTitleIsLargerInChinese) {
    for (bool cn : {false, true}) {
        Snapshot shot = render(*hud, on_screen(Screen::Pick, 0, cn));
        // The expected picture holds the title alone, so the exact match also proves that nothing
        // else of the screen reaches into this corner, window columns 160 to 669 and rows 0 to
        // 156.
        Snapshot expected = render_expected(*hud, [&](const Painter& paint) {
            paint.title(cn ? "选择球手" : "PICK YOUR ACE", 169.0f, 60.0f, cn ? 54.0f : 41.0f, HUD_YELLOW);
        });
        EXPECT_TRUE(same_pixels(shot, expected, 0.0f, 0.0f, 340.0f, 105.0f)) << suffix(cn);
    }
}

TEST_F(HudScreens, CareerPlateShowsTheRecordNotThisMatch) {
    Tour tour = on_screen(Screen::Home, 0, false);
    tour.record.best = 203;
    tour.record.crowns = 7;
    // Differs from record.best on purpose: a plate that read this value would show 99 and the
    // pictures would not match.
    tour.longest = 99;
    Snapshot shot = render(*hud, tour);
    Snapshot expected = render_expected(*hud, [&](const Painter& paint) {
        paint.bar(315.0f, 399.0f, 304.0f, 31.0f, fade(HUD_NAVY, 0.89f));
        paint.text("BEST RALLY  203    /    CUPS  7", 467.0f, 414.0f, 18.0f, HUD_WHITE);
    });
    // The rectangle is a little larger than the bar (315 to 619 across, 399 to 430 down), so the
    // bar's edges are checked against the backdrop too.
    EXPECT_TRUE(same_pixels(shot, expected, 300.0f, 395.0f, 330.0f, 40.0f));
}

// True when every pixel of `hex` in the expected picture is `hex` in the shot
// too, within the layout rectangle.
bool covers(const Snapshot& shot, const Snapshot& expected, Hex hex, Rectangle area) {
    // Counts the pixels compared, so an expected picture without the colour in this area fails
    // instead of passing with nothing checked.
    int matched = 0;
    // The end bounds are exclusive: {0, 442, 160, 38} becomes rows 663 to 719 and columns 160 to
    // 399.
    for (int y = static_cast<int>(area.y * 1.5f); y < static_cast<int>((area.y + area.height) * 1.5f); ++y)
        for (int x = static_cast<int>(160.0f + area.x * 1.5f);
             x < static_cast<int>(160.0f + (area.x + area.width) * 1.5f); ++x) {
            // Pixels of other colours are skipped, blended letter edges among them, since what
            // lies behind the letters may differ between the pictures.
            if (expected.at(x, y) != hex) continue;
            if (shot.at(x, y) != hex) return false;
            ++matched;
        }
    return matched > 0;
}

TEST_F(HudScreens, ResultHeadlineAndCommandFollowTheCup) {
    struct Case {
        bool cup;
        unsigned round, winner;
        const char* headline;
        const char* command;
    };
    // Only a cup win changes the command: NEXT before the final, HOME after it. Round 2 is also
    // what turns VICTORY! into CHAMPION!.
    const Case cases[] = {
        {true, 1, 1, "SO CLOSE!", "REMATCH"}, {true, 1, 0, "VICTORY!", "NEXT"}, {true, 2, 0, "CHAMPION!", "HOME"},
        {false, 0, 0, "VICTORY!", "REMATCH"}, {false, 0, 1, "SO CLOSE!", "REMATCH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.headline) + " " + c.command);
        Tour tour = on_screen(Screen::Result, 0, false);
        tour.cup = c.cup;
        tour.round = c.round;
        // The outcome is set straight on the staged screen with no update afterwards, so the HUD
        // draws just these values.
        tour.game.phase = Phase::won(c.winner);
        Snapshot shot = render(*hud, tour);
        Snapshot expected = render_expected(*hud, [&](const Painter& paint) {
            paint.title(c.headline, 173.0f, 69.0f, 53.0f, HUD_YELLOW);
            paint.footer(tour, c.command);
        });
        // After a win confetti shows between the headline's letters and faintly
        // through the footer strip, but never over the letters themselves.
        bool won = c.winner == 0;
        EXPECT_TRUE(won ? covers(shot, expected, HUD_YELLOW, {0.0f, 20.0f, 340.0f, 90.0f})
                        : same_pixels(shot, expected, 0.0f, 20.0f, 340.0f, 90.0f));
        EXPECT_TRUE(covers(shot, expected, HUD_YELLOW, {0.0f, 442.0f, 160.0f, 38.0f}));
    }
}

TEST_F(HudScreens, SettingsReadOffForASetFlagAndOnForAClearOne) {
    struct Case {
        bool quiet, mute, calm;
        unsigned row;
    };
    for (Case c : {Case{false, false, false, 0}, Case{true, false, true, 2}, Case{false, true, false, 1}}) {
        Tour tour = on_screen(Screen::Settings, c.row, false);
        tour.record.quiet = c.quiet;
        tour.record.mute = c.mute;
        tour.record.calm = c.calm;
        Snapshot shot = render(*hud, tour);
        // The order must follow the rows on the screen from the top, because i picks both the flag
        // and the height: 171, 245, 319.
        const bool off[] = {c.quiet, c.mute, c.calm};
        for (unsigned i = 0; i < 3; ++i) {
            float mid = 171.0f + 74.0f * static_cast<float>(i);
            Hex ink = i == c.row ? HUD_NAVY : HUD_MINT;
            // The width of the ink tells OFF from ON without matching pixels; the 6 pixels of
            // slack cover the difference between a label's measured width and its visible ink.
            EXPECT_NEAR(ink_width(shot, {215.0f, mid - 13.0f, 65.0f, 24.0f}, ink),
                        text_width(*hud, off[i] ? "OFF" : "ON", 22.0f), 6.0f)
                << "row " << i << " of case with row " << c.row;
        }
    }
}

TEST_F(HudScreens, PickBannerTakesTheHerosColour) {
    for (unsigned hero = 0; hero < 4; ++hero) {
        Tour tour = on_screen(Screen::Pick, 0, false);
        tour.hero = hero;
        Snapshot shot = render(*hud, tour);
        // Layout (60, 133) is window pixel (250, 199); the match is exact, so the banner must be
        // opaque there.
        EXPECT_EQ(layout_pixel(shot, 60.0f, 133.0f), COLORS[hero]) << hero;
    }
}

// cup and level set up the Tour before play; won and trophy are the outcome that stage_result
// waits for.
struct ResultCase {
    const char* name;
    bool cup;
    unsigned level;
    bool won;
    bool trophy;
};

// Plays matches (the cup through to its final) with the autopilot until the
// result screen shows the wanted outcome.
bool stage_result(Tour& tour, const ResultCase& want) {
    // Gives up after 40 matches, or sooner when one match does not reach the result screen within
    // play_until's frame limit.
    for (int match = 0; match < 40; ++match) {
        if (!play_until(tour, [](const Tour& t) { return t.screen == Screen::Result; })) return false;
        bool won = tour.game.phase == Phase::won(0);
        // Checked before anything moves the Tour on, so on success it is left standing on the
        // result screen, ready to be drawn.
        if (won == want.won && tour.trophy() == want.trophy) return true;
        // A cup match won short of the trophy has to carry on to the next round; any other
        // unwanted outcome just starts another match.
        if (tour.cup && won && !tour.trophy()) {
            // A on the result screen leads to the next round's Draw, A there starts it.
            tour.update(0.4f, Pad{});
            const Pad press{bit(Button::A), bit(Button::A), {}};
            tour.update(STEP, press);
            // A frame without buttons separates the two presses of A, one for each screen.
            tour.update(STEP, Pad{});
            tour.update(STEP, press);
        } else {
            tour.start();
        }
    }
    return false;
}

TEST_F(HudScreens, ResultWonLostAndTrophyInBothLanguages) {
    const ResultCase cases[] = {
        {"result_won", false, 0, true, false},
        {"result_lost", false, 2, false, false},
        {"result_trophy", true, 0, true, true},
    };
    for (const ResultCase& c : cases) {
        for (bool cn : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + suffix(cn));
            Tour tour(language(cn), 113);
            tour.cup = c.cup;
            tour.level = c.level;
            tour.start();
            // A failed ASSERT ends the whole test, so no picture is saved under the name of an
            // outcome that was not reached.
            ASSERT_TRUE(stage_result(tour, c));
            tour.update(0.8f, Pad{});  // let the confetti fall a little
            Snapshot shot = render(*hud, tour);
            shot.save(std::string("hud_") + c.name + suffix(cn));
            expect_footer_strip(shot);
        }
    }
}

} // namespace
