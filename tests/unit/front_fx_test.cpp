/*
 * Checks how a match looks, sounds and feels around its events: first the Fx timers alone, then
 * whole Tour matches driven frame by frame through Driver. The autopilot plays until a wanted cue
 * turns up in the outbox, and the test then reads the effects, the cues and the rumble that this
 * one frame left behind. Since strikes freeze the game for a moment, several tests copy the Game
 * and tick the copy by hand to prove how many steps really ran. The seeds are fixed, so each run
 * meets the same rallies.
 */
#include "front/fx.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "front_driver.hpp"
#include "front/tour.hpp"

namespace {

bool has(const std::vector<Cue>& cues, Cue::Kind kind) {
    return std::any_of(cues.begin(), cues.end(), [kind](const Cue& cue) { return cue.kind == kind; });
}

// Exactly the cues found in the strike table below, so this is true for a strike by either side. A
// perfect slice or lob sounds Perfect instead of its own cue, which is why all five kinds must be
// looked for.
bool has_hit(const std::vector<Cue>& cues) {
    for (Cue::Kind kind : {Cue::Hit, Cue::Perfect, Cue::Super, Cue::Slice, Cue::Lob})
        if (has(cues, kind)) return true;
    return false;
}

// Plays frames of one step each until `done` holds after a frame, emptying the
// cues and the rumble request before every frame as the main loop does.
bool play_until(Driver& drive, const std::function<bool(const Tour&)>& done, int frames = 20000) {
    for (int i = 0; i < frames; ++i) {
        // Emptied before the frame and not after it, so when `done` holds the caller can still
        // read the cues and the rumble of that very frame.
        drive.tour.outbox.clear();
        drive.frame(0);
        if (done(drive.tour)) return true;
    }
    // The frame limit turns an event that never comes into a failed assertion instead of an
    // endless loop.
    return false;
}

} // namespace

// The flash fades by 3.8 per second: 0.02 would drop by 0.038 in 0.01 s and is held at 0, while
// 1.0 loses 0.38 in 0.1 s. A swing runs at 2.95 per second, hence the 0.0295. The hop timer is not
// set here, so 10.01 also pins its starting value of 10.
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

// A hit starts its swing at 0.25, leaving 0.75 to run at 2.95 per second, about 0.254 s. With 120
// steps to the second that is 30.5 steps, so the swing ends in the 31st and goes back to 0 without
// ever showing 1 or more.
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
    // Guards the test itself: the product has to round to exactly 1 in float, or the advance below
    // would not land on the boundary.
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
        // Full energy from the start lets the autopilot bring out a super shot early in the match.
        tour.game.players[0].energy = 1.0f;
        Driver drive{tour};
        ASSERT_TRUE(play_until(drive, [](const Tour& t) { return has(t.outbox.cues, Cue::Super); }));

        EXPECT_EQ(tour.fx.shot, Shot::Super);
        EXPECT_EQ(tour.fx.last, 0u);
        EXPECT_TRUE(tour.fx.bright);
        EXPECT_EQ(tour.fx.flash, 1.0f);
        EXPECT_EQ(tour.smashes, 1u);
        EXPECT_EQ(tour.fx.contact, tour.game.ball);
        const Game frozen = tour.game;
        if (calm) {
            // Calm swaps the long super stop for that of an ordinary strike, 0.053 if it was
            // perfect or 0.028 if not, and drops both the rumble and the cut. The flash checked
            // above stays at full strength.
            EXPECT_TRUE(tour.fx.stop == 0.053f || tour.fx.stop == 0.028f) << tour.fx.stop;
            EXPECT_FALSE(tour.outbox.vibration);
            EXPECT_FALSE(tour.cut());
        } else {
            EXPECT_EQ(tour.fx.stop, 0.235f);
            EXPECT_EQ(tour.outbox.vibration, (Vibration{1.0f, 0.7f, 90}));
            // cut() is the elapsed share of the 0.235 s stop: present and 0 at the strike, about
            // 0.43 after 0.1 s, and empty when there is no cut to show.
            EXPECT_EQ(tour.cut(), 0.0f);
            drive.frame(0, 0.1f);
            ASSERT_TRUE(tour.cut());
            EXPECT_FLOAT_EQ(*tour.cut(), 0.1f / 0.235f);
            EXPECT_EQ(tour.game, frozen) << "the match is frozen during the cut";
            drive.frame(bit(Button::Start));
            ASSERT_EQ(tour.screen, Screen::Pause);
            EXPECT_FALSE(tour.cut()) << "the pause screen shows no cut";
        }
    }
}

// Whatever a match is in the middle of (a swing, a flash, a hit-stop, a
// trail), RESTART begins the next one with the effects of a Tour that never
// played, and none of them stirs before its first strike.
TEST(MatchEffects, ARestartedMatchCarriesNoEffectOver) {
    Tour tour(Record{}, 29);
    tour.start();
    tour.autopilot = true;
    Driver drive{tour};
    // Stops at a strike by the player, side 0, so that his swing, the flash and the hit-stop are
    // all running when the match is abandoned.
    ASSERT_TRUE(play_until(drive, [](const Tour& t) { return has_hit(t.outbox.cues) && t.fx.last == 0; }));
    ASSERT_GT(tour.fx.stop, 0.0f);
    ASSERT_GT(tour.fx.swings[0], 0.0f);
    ASSERT_GT(tour.fx.flash, 0.0f);

    // The autopilot must be off, or it would serve in the new match. The presses open the pause
    // menu, move down to its RESTART row and accept; the empty frame before each one makes it a
    // fresh press.
    tour.autopilot = false;
    for (Button press : {Button::Start, Button::Down, Button::A}) {
        drive.frame(0);
        drive.frame(bit(press));
    }
    ASSERT_EQ(tour.screen, Screen::Match);
    EXPECT_EQ(tour.fx, Tour(Record{}, 0).fx);

    // Drops the cues of the menu presses. The outbox is not cleared inside the loop, so the checks
    // after it cover all 120 steps, one second of waiting to serve.
    tour.outbox.clear();
    for (int step = 0; step < 120; ++step) {
        drive.frame(0);
        ASSERT_EQ(tour.game.phase, Phase::serve()) << "step " << step << ": the player has not served";
        EXPECT_EQ(tour.fx.swings, (std::array<float, 2>{})) << "step " << step;
        EXPECT_EQ(tour.fx.flash, 0.0f) << "step " << step;
        EXPECT_EQ(tour.fx.stop, 0.0f) << "step " << step;
    }
    EXPECT_EQ(tour.outbox.cues, std::vector<Cue>{});
    EXPECT_FALSE(tour.outbox.vibration);
}

TEST(MatchEffects, RivalHitFreezesBrieflyWithoutRumble) {
    Tour tour(Record{}, 29);
    tour.start();
    tour.autopilot = true;
    Driver drive{tour};
    ASSERT_TRUE(play_until(drive, [](const Tour& t) { return has_hit(t.outbox.cues) && t.fx.last == 1; }));

    EXPECT_EQ(tour.fx.stop, 0.014f);
    EXPECT_FALSE(tour.outbox.vibration);
    EXPECT_EQ(tour.fx.age, 0.0f);
    EXPECT_EQ(tour.fx.swings[1], 0.25f);
    const float gain = tour.fx.bright ? 0.7f : 0.37f;
    // A rival's flash is 0.46 of the player's for the same strike: 0.322 when bright, 0.1702
    // otherwise.
    EXPECT_FLOAT_EQ(tour.fx.flash, gain * 0.46f);
    for (const V& spot : tour.fx.trail) EXPECT_EQ(spot, tour.game.ball) << "the trail restarts at the contact";

    const Game frozen = tour.game;
    // A frame of 1/60 s outlasts the 0.014 s stop by less than 0.003 s, too little for a step of
    // 1/120 s, so the game has not moved. The next such frame holds two steps.
    drive.frame(0, 1.0f / 60.0f);
    EXPECT_EQ(tour.game, frozen);
    // The expected ball after the first of the two steps, made by ticking a copy with the controls
    // the autopilot would choose.
    Game one_step = frozen;
    one_step.tick(STEP, one_step.autopilot());
    drive.frame(0, 1.0f / 60.0f);
    EXPECT_NE(tour.game.ball, one_step.ball) << "two steps ran";
    EXPECT_EQ(tour.fx.trail[0], one_step.ball) << "the trail takes the ball before every step, newest first";
    EXPECT_EQ(tour.fx.trail[1], frozen.ball);
    // Age was 0 at the contact and counts only the two steps, so the frame spent in the hit-stop
    // did not age the effects.
    EXPECT_FLOAT_EQ(tour.fx.age, 2.0f * STEP) << "the effects advance by whole steps";
    drive.frame(0);
    EXPECT_EQ(tour.fx.trail[1], one_step.ball) << "and the older positions move down one place";
    EXPECT_EQ(tour.fx.trail[2], frozen.ball);
}

TEST(MatchEffects, BouncesSetTheRingAndPointsCallTheWinnersVoice) {
    Tour tour(Record{}, 29);
    // Two different characters, so that the voice cue tells which side won the point.
    tour.hero = 2;
    tour.cpu = 3;
    tour.start();
    tour.autopilot = true;
    Driver drive{tour};
    ASSERT_TRUE(play_until(drive, [](const Tour& t) { return has_hit(t.outbox.cues); }));
    tour.autopilot = false; // the player stops playing after the serve

    ASSERT_TRUE(play_until(drive, [](const Tour& t) { return has(t.outbox.cues, Cue::Bounce); }));
    EXPECT_EQ(tour.fx.bounce, tour.game.ball);
    EXPECT_EQ(tour.fx.hop, 0.0f);

    bool rival_scored = false;
    // The player may win a point first, so up to three are played until the rival takes one. The
    // voice has to come directly after the Point cue, and the check before at[1] keeps that read
    // inside the list.
    for (int point = 0; point < 3 && !rival_scored; ++point) {
        ASSERT_TRUE(play_until(drive, [](const Tour& t) { return has(t.outbox.cues, Cue::Point); }));
        const unsigned winner = tour.game.phase.winner;
        const auto at = std::find(tour.outbox.cues.begin(), tour.outbox.cues.end(), Cue{Cue::Point});
        ASSERT_NE(at + 1, tour.outbox.cues.end());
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
        tour.outbox.clear();
        // Plays the coming step on a copy that has the same last Pad, so the real tour stops one
        // step short of the hit and can meet it at the start of a long frame.
        Tour probe = tour;
        Driver{probe, drive.last}.frame(0);
        next_is_hit = has_hit(probe.outbox.cues) && probe.fx.last == 1;
        if (!next_is_hit) drive.frame(0);
    }
    ASSERT_TRUE(next_is_hit);

    const float long_frame = 0.075f; // nine steps' worth, the longest frame the caller passes
    drive.frame(0, long_frame);
    ASSERT_TRUE(has_hit(tour.outbox.cues));
    EXPECT_EQ(tour.game.clock, 0.0f) << "no step runs after the hit in its frame";

    drive.frame(0, long_frame); // spent on the rival's 0.014 s hit-stop
    Game reference = tour.game;
    reference.tick(STEP, reference.autopilot());
    // One and a half steps of time allow one step. Had the eight steps' worth left over at the hit
    // been kept, more would run here and the game would differ from the reference.
    drive.frame(0, 1.5f * STEP);
    EXPECT_EQ(tour.game, reference) << "exactly one step: the time left over at the hit was dropped";
}

// What a strike shows and sounds like, by who struck it, the kind of shot and
// whether it was perfect (or super: a super shot is always bright).
struct StrikeFeel {
    unsigned side;
    Shot shot;
    bool bright;
    Cue::Kind cue;
    float flash;
    float stop;
    std::optional<Vibration> rumble;
};

// The three rumbles follow the player's flash f: strong is f, weak is 0.2 + f / 2 and length is 90
// f without its fraction. For f = 0.37 that gives 0.37, 0.385 and 33.
constexpr Vibration PLAIN_RUMBLE{0.37f, 0.385f, 33}, PERFECT_RUMBLE{0.7f, 0.55f, 63}, SUPER_RUMBLE{1.0f, 0.7f, 90};

// Eighteen rows: for each side, four shots both plain and bright, and the super, which has only a
// bright row. Brightness replaces the cue of the shot with Perfect, and each rival row has the
// same short stop and no rumble.
const StrikeFeel STRIKE_FEELS[] = {
    {0, Shot::Serve, false, Cue::Hit, 0.37f, 0.028f, PLAIN_RUMBLE},
    {0, Shot::Serve, true, Cue::Perfect, 0.7f, 0.053f, PERFECT_RUMBLE},
    {0, Shot::Drive, false, Cue::Hit, 0.37f, 0.028f, PLAIN_RUMBLE},
    {0, Shot::Drive, true, Cue::Perfect, 0.7f, 0.053f, PERFECT_RUMBLE},
    {0, Shot::Slice, false, Cue::Slice, 0.37f, 0.028f, PLAIN_RUMBLE},
    {0, Shot::Slice, true, Cue::Perfect, 0.7f, 0.053f, PERFECT_RUMBLE},
    {0, Shot::Lob, false, Cue::Lob, 0.37f, 0.028f, PLAIN_RUMBLE},
    {0, Shot::Lob, true, Cue::Perfect, 0.7f, 0.053f, PERFECT_RUMBLE},
    {0, Shot::Super, true, Cue::Super, 1.0f, 0.235f, SUPER_RUMBLE},
    {1, Shot::Serve, false, Cue::Hit, 0.1702f, 0.014f, std::nullopt},
    {1, Shot::Serve, true, Cue::Perfect, 0.322f, 0.014f, std::nullopt},
    {1, Shot::Drive, false, Cue::Hit, 0.1702f, 0.014f, std::nullopt},
    {1, Shot::Drive, true, Cue::Perfect, 0.322f, 0.014f, std::nullopt},
    {1, Shot::Slice, false, Cue::Slice, 0.1702f, 0.014f, std::nullopt},
    {1, Shot::Slice, true, Cue::Perfect, 0.322f, 0.014f, std::nullopt},
    {1, Shot::Lob, false, Cue::Lob, 0.1702f, 0.014f, std::nullopt},
    {1, Shot::Lob, true, Cue::Perfect, 0.322f, 0.014f, std::nullopt},
    {1, Shot::Super, true, Cue::Super, 0.46f, 0.014f, std::nullopt},
};

// Returns the address of the row itself, so the set of seen rows can tell them apart by pointer. A
// combination outside the table, such as a super that is not bright, gives nullptr and fails the
// caller's assertion.
const StrikeFeel* feel_of(unsigned side, Shot shot, bool bright) {
    for (const StrikeFeel& row : STRIKE_FEELS)
        if (row.side == side && row.shot == shot && row.bright == bright) return &row;
    return nullptr;
}

// Every step of whole autopilot matches, each strike checked against its row
// of the table above, and every other event against its rule.
TEST(MatchEffects, WholeMatchesFollowTheStrikeTableAndTheEventRules) {
    std::set<const StrikeFeel*> seen;
    std::uint32_t seed = 57;
    int misses = 0, rival_dashes = 0;
    // The cpu's index is one behind the hero's modulo 4, so the two never match, and the twelve
    // matches take in all three levels.
    for (int match = 0; match < 12; ++match, seed += 101) {
        Tour tour(Record{}, seed);
        tour.hero = match % 4;
        tour.cpu = (match + 3) % 4;
        tour.level = match % 3;
        tour.start();
        tour.autopilot = true;
        Driver drive{tour};
        std::uint32_t longest = 0, perfect = 0, smashes = 0;
        for (int frame = 0; frame < 200000 && tour.screen == Screen::Match; ++frame) {
            // Cleared before the frame, so the outbox of the match's last frame survives the loop
            // for the checks on its closing cues.
            tour.outbox.clear();
            drive.frame(0);
            const Fx& fx = tour.fx;
            const Game& game = tour.game;
            longest = std::max(longest, game.rally);

            // A dash started in this step leaves the whole dash time on its player; the rival's takes the step.
            const bool rival_dashed = game.players[1].burst == DASH_TIME;
            const bool player_dashed = game.players[0].burst == DASH_TIME && !rival_dashed;
            rival_dashes += rival_dashed;
            EXPECT_TRUE(!has(tour.outbox.cues, Cue::Dash) || player_dashed) << "the rival's dashes are silent";
            if (has(tour.outbox.cues, Cue::Miss)) {
                EXPECT_EQ(fx.swings[game.turn], 0.12f) << "the side that missed swings late";
                misses += 1;
            }
            if (!has_hit(tour.outbox.cues)) continue;

            const StrikeFeel* row = feel_of(fx.last, fx.shot, fx.bright);
            ASSERT_NE(row, nullptr) << "side " << fx.last << " shot " << int(fx.shot);
            seen.insert(row);
            SCOPED_TRACE(testing::Message() << "side " << row->side << " shot " << int(row->shot) << " bright "
                                            << row->bright);
            EXPECT_EQ(tour.outbox.cues, std::vector<Cue>{{row->cue}});
            EXPECT_FLOAT_EQ(fx.flash, row->flash);
            EXPECT_EQ(fx.stop, row->stop);
            EXPECT_EQ(tour.outbox.vibration.has_value(), row->rumble.has_value());
            if (tour.outbox.vibration && row->rumble) {
                EXPECT_FLOAT_EQ(tour.outbox.vibration->strong, row->rumble->strong);
                EXPECT_FLOAT_EQ(tour.outbox.vibration->weak, row->rumble->weak);
                EXPECT_EQ(tour.outbox.vibration->length, row->rumble->length);
            }
            EXPECT_EQ(fx.contact, game.ball);
            EXPECT_EQ(fx.swings[row->side], 0.25f);
            // The two sides face each other, so the x difference is mirrored for the player. A
            // ball 0.5 further along x gives him -0.5 and the hand -1, but gives the rival 0.5 and
            // the hand 1; a ball dead centre counts as 1.
            const float reach = (fx.contact.x - game.players[row->side].x) * (row->side == 0 ? -1.0f : 1.0f);
            EXPECT_EQ(fx.hands[row->side], reach >= 0.0f ? 1.0f : -1.0f);
            if (row->side == 0) {
                perfect += row->cue == Cue::Perfect;
                smashes += row->cue == Cue::Super;
            }
        }
        ASSERT_EQ(tour.screen, Screen::Result);
        const unsigned winner = tour.game.phase.winner;
        const std::vector<Cue> end{{Cue::Point}, Cue::voice(winner == 0 ? tour.hero : tour.cpu),
                                   {winner == 0 ? Cue::Win : Cue::Lose}};
        EXPECT_EQ(tour.outbox.cues, end);
        EXPECT_TRUE(tour.outbox.save);
        EXPECT_EQ(tour.longest, longest);
        // The tour began with an empty Record, so the best rally on record must be the longest of
        // this one match.
        EXPECT_EQ(tour.record.best, longest);
        EXPECT_EQ(tour.smashes, smashes);
        // A super's own timing is hidden behind its brightness, so perfect supers count on top.
        EXPECT_GE(tour.perfect, perfect);
    }
    // The matches showed every kind of event worth checking and every row of the table.
    EXPECT_GT(misses, 0);
    EXPECT_GT(rival_dashes, 0);
    EXPECT_EQ(seen.size(), std::size(STRIKE_FEELS));
}

TEST(MatchEffects, ThePlayersDashIsHeard) {
    Tour tour(Record{}, 29);
    tour.start();
    tour.autopilot = true;
    Driver drive{tour};
    ASSERT_TRUE(play_until(drive, [](const Tour& t) { return has_hit(t.outbox.cues); }));
    tour.autopilot = false;
    // Waits out the hit-stop first, because the match takes no step while it is frozen and the
    // dash would not start.
    ASSERT_TRUE(play_until(drive, [](const Tour& t) { return t.fx.stop <= 0.0f; }));
    tour.outbox.clear();
    drive.frame(bit(Button::R1), STEP, 1.0f);
    EXPECT_EQ(tour.game.players[0].burst, DASH_TIME);
    EXPECT_EQ(tour.outbox.cues, std::vector<Cue>{{Cue::Dash}});
}
