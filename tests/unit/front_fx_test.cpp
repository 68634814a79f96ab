#include "fx.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "front_driver.hpp"
#include "tour.hpp"

namespace {

bool has(const std::vector<Cue>& cues, Cue::Kind kind) {
    return std::any_of(cues.begin(), cues.end(), [kind](const Cue& cue) { return cue.kind == kind; });
}

bool has_hit(const std::vector<Cue>& cues) {
    for (Cue::Kind kind : {Cue::Hit, Cue::Perfect, Cue::Super, Cue::Slice, Cue::Lob})
        if (has(cues, kind)) return true;
    return false;
}

// Plays frames of one step each until `done` holds after a frame, emptying the
// cues and the rumble request before every frame as the main loop does.
bool play_until(Driver& drive, const std::function<bool(const Tour&)>& done, int frames = 20000) {
    for (int i = 0; i < frames; ++i) {
        drive.tour.cues.clear();
        drive.tour.fx.vibration.reset();
        drive.frame(0);
        if (done(drive.tour)) return true;
    }
    return false;
}

} // namespace

TEST(Fx, FreshValues) {
    const Fx fx;
    EXPECT_EQ(fx.shot, Shot::Serve);
    EXPECT_EQ(fx.age, 10.0f);
    EXPECT_EQ(fx.hop, 10.0f);
    EXPECT_EQ(fx.hands, (std::array<float, 2>{1.0f, 1.0f}));
    EXPECT_FALSE(fx.vibration);
}

TEST(Fx, AdvanceAgesDecaysAndRunsTheSwings) {
    Fx fx;
    fx.age = 0.0f;
    fx.flash = 0.02f;
    fx.swings = {0.25f, 0.0f};
    fx.advance(0.01f);
    EXPECT_FLOAT_EQ(fx.age, 0.01f);
    EXPECT_FLOAT_EQ(fx.hop, 10.01f);
    EXPECT_FLOAT_EQ(fx.point, 0.01f);
    EXPECT_EQ(fx.flash, 0.0f) << "the flash never fades below 0";
    EXPECT_FLOAT_EQ(fx.swings[0], 0.25f + 0.0295f);
    EXPECT_EQ(fx.swings[1], 0.0f) << "a side that is not swinging stays still";

    fx.flash = 1.0f;
    fx.advance(0.1f);
    EXPECT_FLOAT_EQ(fx.flash, 1.0f - 0.38f);
}

TEST(Fx, HitSwingRunsAboutAQuarterSecond) {
    Fx fx;
    fx.swings[0] = 0.25f;
    int steps = 0;
    while (fx.swings[0] > 0.0f && steps < 1000) {
        fx.advance(STEP);
        ASSERT_LT(fx.swings[0], 1.0f);
        ++steps;
    }
    EXPECT_EQ(steps, 31);
}

TEST(Fx, ASwingThatReachesExactlyOneEndsInThatAdvance) {
    Fx fx;
    fx.swings[1] = 0.5f;
    const float dt = 0.5f / 2.95f;
    ASSERT_EQ(0.5f + 2.95f * dt, 1.0f);
    fx.advance(dt);
    EXPECT_EQ(fx.swings[1], 0.0f);
}

TEST(MatchEffects, PlayerSuperShotCutAndRumbleDependOnCalm) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "calm" : "full motion");
        Tour tour(Record{.calm = calm}, 29);
        tour.start();
        tour.autopilot = true;
        tour.game.players[0].energy = 1.0f;
        Driver drive{tour};
        ASSERT_TRUE(play_until(drive, [](const Tour& t) { return has(t.cues, Cue::Super); }));

        EXPECT_EQ(tour.fx.shot, Shot::Super);
        EXPECT_EQ(tour.fx.last, 0u);
        EXPECT_TRUE(tour.fx.bright);
        EXPECT_EQ(tour.fx.flash, 1.0f);
        EXPECT_EQ(tour.smashes, 1u);
        EXPECT_EQ(tour.fx.contact, tour.game.ball);
        const Game frozen = tour.game;
        if (calm) {
            EXPECT_TRUE(tour.fx.stop == 0.053f || tour.fx.stop == 0.028f) << tour.fx.stop;
            EXPECT_FALSE(tour.fx.vibration);
            EXPECT_FALSE(tour.cut());
        } else {
            EXPECT_EQ(tour.fx.stop, CUT_TIME);
            EXPECT_EQ(tour.fx.vibration, (Vibration{1.0f, 0.7f, 90}));
            EXPECT_EQ(tour.cut(), 0.0f);
            drive.frame(0, 0.1f);
            ASSERT_TRUE(tour.cut());
            EXPECT_FLOAT_EQ(*tour.cut(), 0.1f / CUT_TIME);
            EXPECT_EQ(tour.game, frozen) << "the match is frozen during the cut";
        }
    }
}

TEST(MatchEffects, RivalHitFreezesBrieflyWithoutRumble) {
    Tour tour(Record{}, 29);
    tour.start();
    tour.autopilot = true;
    Driver drive{tour};
    ASSERT_TRUE(play_until(drive, [](const Tour& t) { return has_hit(t.cues) && t.fx.last == 1; }));

    EXPECT_EQ(tour.fx.stop, 0.014f);
    EXPECT_FALSE(tour.fx.vibration);
    EXPECT_EQ(tour.fx.age, 0.0f);
    EXPECT_EQ(tour.fx.swings[1], 0.25f);
    const float gain = tour.fx.bright ? 0.7f : 0.37f;
    EXPECT_FLOAT_EQ(tour.fx.flash, gain * 0.46f);
    for (const V& spot : tour.fx.trail) EXPECT_EQ(spot, tour.game.ball) << "the trail restarts at the contact";

    const Game frozen = tour.game;
    drive.frame(0, 1.0f / 60.0f);
    EXPECT_EQ(tour.game, frozen);
    drive.frame(0, 1.0f / 60.0f);
    EXPECT_NE(tour.game.ball, frozen.ball);
    EXPECT_EQ(tour.fx.trail[1], frozen.ball) << "the trail shifts before every step";
}

TEST(MatchEffects, BouncesSetTheRingAndPointsCallTheWinnersVoice) {
    Tour tour(Record{}, 29);
    tour.hero = 2;
    tour.cpu = 3;
    tour.start();
    tour.autopilot = true;
    Driver drive{tour};
    ASSERT_TRUE(play_until(drive, [](const Tour& t) { return has_hit(t.cues); }));
    tour.autopilot = false; // the player stops playing after the serve

    ASSERT_TRUE(play_until(drive, [](const Tour& t) { return has(t.cues, Cue::Bounce); }));
    EXPECT_EQ(tour.fx.bounce, tour.game.ball);
    EXPECT_EQ(tour.fx.hop, 0.0f);

    bool rival_scored = false;
    for (int point = 0; point < 3 && !rival_scored; ++point) {
        ASSERT_TRUE(play_until(drive, [](const Tour& t) { return has(t.cues, Cue::Point); }));
        const unsigned winner = tour.game.phase.winner;
        const auto at = std::find(tour.cues.begin(), tour.cues.end(), Cue{Cue::Point});
        ASSERT_NE(at + 1, tour.cues.end());
        EXPECT_EQ(at[1], Cue::voice(winner == 0 ? 2 : 3));
        EXPECT_EQ(tour.fx.point, 0.0f);
        rival_scored = winner == 1;
    }
    EXPECT_TRUE(rival_scored);
}

TEST(MatchEffects, AHitStopDropsTheRestOfTheFramesTime) {
    Tour tour(Record{}, 29);
    tour.start();
    tour.autopilot = true;
    Driver drive{tour};
    // Step by step until the next step would be the rival's hit.
    bool next_is_hit = false;
    for (int i = 0; i < 20000 && !next_is_hit; ++i) {
        tour.cues.clear();
        Tour probe = tour;
        Driver{probe, drive.last}.frame(0);
        next_is_hit = has_hit(probe.cues) && probe.fx.last == 1;
        if (!next_is_hit) drive.frame(0);
    }
    ASSERT_TRUE(next_is_hit);

    const float long_frame = 0.075f; // nine steps' worth, the longest frame the caller passes
    drive.frame(0, long_frame);
    ASSERT_TRUE(has_hit(tour.cues));
    EXPECT_EQ(tour.game.clock, 0.0f) << "no step runs after the hit in its frame";

    drive.frame(0, long_frame); // spent on the rival's 0.014 s hit-stop
    Game reference = tour.game;
    reference.tick(STEP, reference.autopilot());
    drive.frame(0, 1.5f * STEP);
    EXPECT_EQ(tour.game, reference) << "exactly one step: the time left over at the hit was dropped";
}

TEST(MatchEffects, EveryHitAndDashOfAWholeMatchQueuesItsCue) {
    Tour tour(Record{}, 57);
    tour.start();
    tour.autopilot = true;
    Driver drive{tour};
    int hits[2] = {0, 0};
    int bright = 0; // the player's perfect or super hits
    int supers = 0;
    int rival_dashes = 0;
    while (tour.screen == Screen::Match && hits[0] + hits[1] < 5000) {
        tour.cues.clear();
        tour.fx.vibration.reset();
        drive.frame(0);
        // A dash started in this step leaves the whole dash time on its player.
        const bool player_dashed = tour.game.players[0].burst == DASH_TIME;
        EXPECT_TRUE(player_dashed || !has(tour.cues, Cue::Dash)) << "the rival's dashes are silent";
        if (tour.game.players[1].burst == DASH_TIME && !player_dashed) rival_dashes += 1;
        if (!has_hit(tour.cues)) continue;
        const Fx& fx = tour.fx;
        Cue::Kind want = Cue::Hit;
        if (fx.shot == Shot::Super) want = Cue::Super;
        else if (fx.bright) want = Cue::Perfect;
        else if (fx.shot == Shot::Slice) want = Cue::Slice;
        else if (fx.shot == Shot::Lob) want = Cue::Lob;
        EXPECT_TRUE(has(tour.cues, want)) << int(fx.shot);
        EXPECT_EQ(fx.vibration.has_value(), fx.last == 0);
        EXPECT_GT(fx.stop, 0.0f);
        hits[fx.last] += 1;
        if (fx.last == 0 && fx.bright) bright += 1;
        if (fx.last == 0 && fx.shot == Shot::Super) supers += 1;
    }
    ASSERT_EQ(tour.screen, Screen::Result);
    EXPECT_GT(hits[0], 0);
    EXPECT_GT(hits[1], 0);
    EXPECT_GT(rival_dashes, 0);
    EXPECT_EQ(tour.smashes, static_cast<unsigned>(supers));
    // A perfectly timed super counts in both.
    EXPECT_GE(tour.perfect + tour.smashes, static_cast<unsigned>(bright));
    EXPECT_GE(tour.perfect, static_cast<unsigned>(bright - supers));
}
