// The replay screens at 1280 x 720 in English and Chinese: the REPLAYS list
// (seven rows around the highlighted one, the BEST mark, a file that cannot be
// watched, the empty list) and the playback over the match view (the REPLAY
// badge and its footer in place of the player's prompts); and Result's WATCH.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hud_stage.hpp"
#include "replay/recorder.hpp"

namespace {

using HudReplays = HudPictures;

// Twelve rows, newest first: the third can no longer be watched, the fifth
// holds the best rally.
std::vector<ReplayRow> twelve_rows() {
    std::vector<ReplayRow> rows;
    for (unsigned i = 0; i < 12; ++i) {
        ReplayRow row;
        row.file = std::to_string(i) + ".kreplay";
        row.date = 1'790'000'000 - 3600 * static_cast<std::int64_t>(i);
        row.settings.sides = {static_cast<std::uint8_t>(i % 4), static_cast<std::uint8_t>((i + 1) % 4)};
        row.score = {static_cast<std::uint8_t>(i % 6), 5};
        row.longest = 3 + i;
        row.best = i == 4;
        if (i == 2) row.refused = Fault::Simulation;
        rows.push_back(row);
    }
    return rows;
}

// What the list's text lies on: the band over the window and the panel.
void list_backing(const Painter& paint) {
    paint.band(HUD_NAVY, 0.63f);
    paint.panel(36.0f, 80.0f, 568.0f, 340.0f);
}

// The top of row `i` of the list's visible seven.
float row_top(unsigned i) { return 92.0f + 44.0f * static_cast<float>(i); }

// A quick match's replay of the autopilot, cut short at its first serve.
std::shared_ptr<const Replay> opening_replay() {
    Tour tour(language(false), 91);
    tour.hero = 1;
    tour.cpu = 2;
    tour.autopilot = true;
    tour.start();
    for (int i = 0; i < 240; ++i) tour.update(1.0f / 60.0f, Pad{});
    return std::make_shared<const Replay>(tour.recorder->finish(0, {}));
}

} // namespace

TEST_F(HudReplays, TheListKeepsTheHighlightedRowInViewInBothLanguages) {
    for (bool cn : {false, true}) {
        SCOPED_TRACE(suffix(cn));
        Tour tour = on_screen(Screen::Replays, 9, cn);
        tour.replays = twelve_rows();
        Snapshot shot = render(*hud, {tour, keyboard_prompts()});
        shot.save(std::string("hud_replays") + suffix(cn));
        // Rows 5 ... 11 show (the last seven); row 9 is the fifth of them.
        for (unsigned i = 0; i < 7; ++i)
            EXPECT_EQ(layout_pixel(shot, 70.0f, row_top(i) + 10.0f), i == 4 ? HUD_YELLOW : HUD_BLUE) << i;
        Snapshot expected = render_expected(*hud, [&](const Painter& paint) {
            list_backing(paint);
            paint.text("10 / 12", 320.0f, 406.0f, 16.0f, HUD_MINT);
        });
        EXPECT_TRUE(same_pixels(shot, expected, 280.0f, 396.0f, 80.0f, 20.0f)) << "the counter";
    }
}

TEST_F(HudReplays, TheBestMarkAndAnUnwatchableFileShowOnTheirRows) {
    Tour tour = on_screen(Screen::Replays, 0, false);
    tour.replays = twelve_rows();
    Snapshot shot = render(*hud, tour);
    shot.save("hud_replays_top_en");
    // The BEST plate on row 4 only.
    for (unsigned i = 0; i < 7; ++i)
        EXPECT_EQ(layout_pixel(shot, 546.0f, row_top(i) + 19.0f) == HUD_PEACH, i == 4) << i;
    // Row 2 says why instead of naming the players: no colour tab, the reason in mint.
    EXPECT_EQ(layout_pixel(shot, 209.0f, row_top(2) + 19.0f), HUD_BLUE);
    EXPECT_EQ(layout_pixel(shot, 209.0f, row_top(1) + 19.0f), COLORS[1]);
    EXPECT_NEAR(ink_width(shot, {250.0f, row_top(2) + 6.0f, 280.0f, 26.0f}, HUD_MINT),
                text_width(*hud, "FROM ANOTHER VERSION", 19.0f), 8.0f);
}

TEST_F(HudReplays, AnEmptyListSaysSo) {
    for (bool cn : {false, true}) {
        Tour tour = on_screen(Screen::Replays, 0, cn);
        Snapshot shot = render(*hud, tour);
        shot.save(std::string("hud_replays_empty") + suffix(cn));
        Snapshot expected = render_expected(*hud, [&](const Painter& paint) {
            list_backing(paint);
            paint.text(tour.text(NO_REPLAYS), 320.0f, 224.0f, 30.0f, HUD_WHITE);
        });
        EXPECT_TRUE(same_pixels(shot, expected, 100.0f, 205.0f, 440.0f, 38.0f)) << suffix(cn);
    }
}

// The same serve, played and watched: the player's serve prompt only in the
// match, the badge only in the playback; a clip has no footer.
TEST_F(HudReplays, APlaybackShowsItsBadgeAndFooterInsteadOfThePlayersPrompts) {
    const std::shared_ptr<const Replay> replay = opening_replay();
    for (bool cn : {false, true}) {
        SCOPED_TRACE(suffix(cn));
        Tour played = in_match(cn);
        Tour watched(language(cn), 91);
        watched.watch(replay, false);
        watched.update(1.0f / 60.0f, Pad{});
        ASSERT_EQ(watched.game.phase, Phase::serve());
        ASSERT_EQ(watched.game.server, 0u);
        Snapshot match = render(*hud, played);
        Snapshot playback = render(*hud, watched);
        playback.save(std::string("hud_playback") + suffix(cn));
        const Prompts pad;
        Snapshot clip = render(*hud, {watched, pad, true});
        clip.save(std::string("hud_playback_clip") + suffix(cn));

        EXPECT_EQ(layout_pixel(match, 250.0f, 300.0f), HUD_YELLOW) << "the serve prompt";
        EXPECT_EQ(layout_pixel(playback, 250.0f, 300.0f), BACKDROP);
        EXPECT_EQ(layout_pixel(match, 262.0f, 58.0f), BACKDROP);
        EXPECT_EQ(layout_pixel(playback, 262.0f, 58.0f), HUD_PEACH) << "the badge";
        EXPECT_EQ(layout_pixel(clip, 262.0f, 58.0f), HUD_PEACH);
        EXPECT_TRUE(near_colour(playback.at(1279, 719), HUD_NAVY, 12)) << "the footer strip";
        EXPECT_EQ(clip.at(1279, 719), BACKDROP);
    }
}

TEST_F(HudReplays, APausedPlaybackSaysSoOnItsBadge) {
    Tour tour(language(false), 91);
    tour.watch(opening_replay(), false);
    const Snapshot running = render(*hud, tour);
    tour.playback->paused = true;
    const Snapshot paused = render(*hud, tour);
    paused.save("hud_playback_paused_en");
    EXPECT_TRUE(same_pixels(paused, running, 230.0f, 20.0f, 180.0f, 30.0f)) << "the status above stays";
    EXPECT_FALSE(same_pixels(paused, running, 230.0f, 52.0f, 180.0f, 24.0f)) << "the badge's words change";
    Snapshot expected = render_expected(*hud, [&](const Painter& paint) { paint.footer(tour, "PLAY"); });
    EXPECT_TRUE(same_pixels(paused, expected, 0.0f, 445.0f, 640.0f, 30.0f)) << "A plays on";
}

TEST_F(HudReplays, ResultOffersToWatchTheMatchJustPlayed) {
    Tour tour = on_screen(Screen::Result, 0, false);
    tour.game.phase = Phase::won(1);
    const Rectangle hint{340.0f, 448.0f, 110.0f, 26.0f}; // where a fourth hint sits
    EXPECT_EQ(ink_width(render(*hud, tour), hint, HUD_WHITE), 0);
    tour.finished = opening_replay();
    Snapshot shot = render(*hud, tour);
    shot.save("hud_results_watch_en");
    EXPECT_NEAR(ink_width(shot, hint, HUD_WHITE), text_width(*hud, "X  WATCH", 19.0f), 6.0f);
}

// The window rows of the charge meter's yellow fill under the player's card
// (the window's left 190 pixels, left of the footer's command, from row 600
// down): the first and the last, {-1, -1} when there are none.
std::pair<int, int> charge_rows(const Snapshot& shot) {
    std::pair<int, int> rows{-1, -1};
    for (int y = 600; y < shot.height(); ++y) {
        if (ink_width(shot, {-106.0f, static_cast<float>(y) / 1.5f, 126.0f, 1.0f / 1.5f}, HUD_YELLOW) <= 20) continue;
        if (rows.first < 0) rows.first = y;
        rows.second = y;
    }
    return rows;
}

// A charging swing in playback: its meter stands whole (a fill 9 units, 13
// pixels tall) above the footer's strip (57 pixels at the bottom of a 1280 x
// 720 window); in the match, where no footer is drawn, and in a clip, it
// keeps its place, reaching below where the strip would begin.
TEST_F(HudReplays, APlaybacksChargeMeterStaysClearOfItsFooter) {
    Tour watched(language(false), 91);
    watched.watch(opening_replay(), false);
    for (int i = 0; i < 400 && watched.game.phase != Phase::rally(); ++i) watched.update(1.0f / 60.0f, Pad{});
    ASSERT_EQ(watched.game.phase, Phase::rally());
    watched.fx.age = 10.0f; // no callout
    watched.game.players[0].charge = 0.8f;
    Tour played = in_match(false);
    ASSERT_TRUE(play_until(played, [](const Tour& t) { return t.game.phase == Phase::rally(); }));
    played.fx.age = 10.0f;
    played.game.players[0].charge = 0.8f;

    const Snapshot playback = render(*hud, watched);
    playback.save("hud_playback_charge_en");
    const Prompts pad;
    const auto in_playback = charge_rows(playback);
    const auto in_clip = charge_rows(render(*hud, {watched, pad, true}));
    const auto in_match = charge_rows(render(*hud, played));
    EXPECT_GE(in_playback.second - in_playback.first + 1, 13) << "the whole fill shows";
    EXPECT_LT(in_playback.second, 720 - 57);
    EXPECT_GE(in_match.second - in_match.first + 1, 13);
    EXPECT_GE(in_match.second, 720 - 57);
    EXPECT_EQ(in_clip, in_match);
}
