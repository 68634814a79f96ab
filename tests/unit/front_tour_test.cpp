/*
 * Feeds button presses and frame times into a Tour and checks the screen, highlighted row,
 * settings, seed, match state and queued cues that result. Most tests either walk the menus
 * through a Driver or jump to a screen with go() and send a single press. Match behaviour is
 * checked by advancing a separate Game with the same seed, sides, level and goal by hand and
 * comparing the whole state, so the expected number of ticks has to be exact. Cues and the save
 * request gather in tour.outbox until something clears them, so tests that care about one press
 * empty or reset it just before.
 */
#include "front/tour.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "front_driver.hpp"
#include "tennis/random.hpp"

namespace {

// Copies the queued cues out before clearing the outbox, so the next call returns only what was
// raised in between.
std::vector<Cue> take_cues(Tour& tour) {
    std::vector<Cue> cues = tour.outbox.cues;
    tour.outbox.clear();
    return cues;
}

} // namespace

TEST(Tour, NewTourStartsOnHomeWithTheDefaultChoices) {
    const Tour tour(Record{.best = 9}, 42);
    EXPECT_EQ(tour.screen, Screen::Home);
    EXPECT_EQ(tour.row, 0u);
    EXPECT_EQ(tour.hero, 0u);
    EXPECT_EQ(tour.cpu, 1u);
    EXPECT_EQ(tour.length, 1u);
    EXPECT_EQ(tour.score_to(), 5);
    EXPECT_EQ(tour.record.best, 9u);
    EXPECT_EQ(tour.seed, 42u);
    // The first game holds the given seed itself. Only start() moves on to next_seed(), which is
    // why the tests that enter a match expect the advanced value.
    EXPECT_EQ(tour.game, Game(42, {0, 1}, 0, 5));
    EXPECT_TRUE(tour.outbox.cues.empty());
    // The queue has its room reserved from the start, so the first eight cues need no allocation.
    EXPECT_GE(tour.outbox.cues.capacity(), 8u);
}

TEST(Tour, TextFollowsTheLanguageFlag) {
    Tour tour(Record{}, 1);
    EXPECT_STREQ(tour.name(3), "SORA");
    EXPECT_STREQ(tour.text(LEVEL_NAMES[2]), "ACE");
    tour.record.cn = true;
    EXPECT_STREQ(tour.name(1), "美绪");
    EXPECT_STREQ(tour.text("PAUSED", "暂停比赛"), "暂停比赛");
}

TEST(Tour, ChineseDefaultSettingsWalk) {
    // With nothing stored, the second argument decides the language. Select then turns the Chinese
    // default off, which is why cn ends up false below.
    Tour tour(Record::decode(std::nullopt, true), 7);
    Driver drive{tour};
    // Up twice from the top: past REPLAYS, the last row, to OPTIONS.
    drive.taps({Button::Select, Button::Up, Button::Up, Button::A, Button::A, Button::Down, Button::A, Button::Down,
                Button::Right, Button::B});

    EXPECT_EQ(tour.screen, Screen::Home);
    EXPECT_EQ(tour.row, 3u);
    EXPECT_TRUE(tour.outbox.save);
    EXPECT_FALSE(tour.record.cn);
    EXPECT_TRUE(tour.record.quiet);
    EXPECT_TRUE(tour.record.mute);
    EXPECT_TRUE(tour.record.calm);
    // Ten presses give nine cues: the Right that flips the third option adds none, while the A
    // presses on the first two options each add Accept.
    const std::vector<Cue> want{{Cue::Move}, {Cue::Move},   {Cue::Move}, {Cue::Accept}, {Cue::Accept},
                                {Cue::Move}, {Cue::Accept}, {Cue::Move}, {Cue::Back}};
    EXPECT_EQ(tour.outbox.cues, want);

    tour.record.best = 203;
    tour.record.crowns = 7;
    // 117469387 is 7 * 2^24 + 28672 + 203: the crowns start at bit 24, the best rally keeps the
    // low bits, and the flags account for the 28672 in between. Changing this layout would misread
    // records already saved.
    EXPECT_EQ(tour.record.encode(), 117469387u);
    // Decoding with the Chinese default on must still give cn = false: a stored choice wins over
    // the default.
    EXPECT_EQ(Record::decode(tour.record.encode(), true), tour.record);
}

TEST(Tour, QuickMatchPauseResumeAndRestart) {
    Tour tour(Record{}, 91);
    Driver drive{tour};
    // A opens Pick, Right moves the hero from 0 to 1 and so pushes the rival from 1 to 2, and A
    // opens Rival. There the level goes from 0 to 1 and the length from 1 to 2, which is 7 points,
    // and the last A starts the match.
    drive.taps({Button::A, Button::Right, Button::A, Button::Down, Button::Right, Button::Down, Button::Right,
                Button::A});
    ASSERT_EQ(tour.screen, Screen::Match);
    EXPECT_EQ(tour.hero, 1u);
    EXPECT_EQ(tour.cpu, 2u);
    EXPECT_EQ(tour.level, 1u);
    EXPECT_EQ(tour.score_to(), 7);
    EXPECT_EQ(tour.seed, next_seed(91));
    EXPECT_EQ(tour.game.phase, Phase::serve());
    EXPECT_EQ(tour.game.goal, 7);

    // One press is enough to serve: the ball is tossed and the rally begins within the idle
    // frames, with no second press.
    drive.frame(bit(Button::A));
    drive.idle(30);
    ASSERT_EQ(tour.game.phase, Phase::rally());

    // Drops the cues of the menus and the serve, so the next check sees the pause cue alone.
    take_cues(tour);
    drive.frame(bit(Button::Start));
    EXPECT_EQ(tour.screen, Screen::Pause);
    EXPECT_EQ(take_cues(tour), std::vector<Cue>{{Cue::Accept}});
    // A full copy of the game, so the comparison after 60 idle frames catches a change in any
    // compared part of the state, not just the ball.
    const Game paused = tour.game;
    drive.idle(60);
    EXPECT_EQ(tour.game.ball, paused.ball);
    EXPECT_EQ(tour.game, paused);

    drive.frame(bit(Button::B));
    EXPECT_EQ(tour.screen, Screen::Match);
    EXPECT_EQ(take_cues(tour), std::vector<Cue>{{Cue::Back}});
    drive.idle(2);
    EXPECT_NE(tour.game.ball, paused.ball);

    // The confirming A stays down for a while: the lock keeps it from serving.
    drive.taps({Button::Start, Button::Down});
    for (int i = 0; i < 20; ++i) drive.frame(bit(Button::A));
    ASSERT_EQ(tour.screen, Screen::Match);
    // Two matches have been started, the first one and the restart, and each moved the seed on
    // once. Pausing and resuming did not.
    EXPECT_EQ(tour.seed, next_seed(next_seed(91)));
    drive.idle(90);
    EXPECT_EQ(tour.game.phase, Phase::serve());
    EXPECT_EQ(tour.game.score[0], 0);
    EXPECT_EQ(tour.game.score[1], 0);
    EXPECT_EQ(tour.game.toss, 0.0f);
    // The same sides, level and length, every step with the face buttons kept out.
    Game restarted(next_seed(next_seed(91)), {1, 2}, 1, 7);
    // Of the 20 frames with A held, the first confirms RESTART and does not tick the new game. The
    // other 19 and the 90 idle ones are one step each.
    for (int step = 0; step < 19 + 90; ++step) restarted.tick(STEP, Controls{});
    EXPECT_EQ(tour.game, restarted);
}

// Plays a whole cup through the same presses a player would make, with the autopilot only taking
// over the strokes. Lost rounds are repeated, so the number of matches is not fixed; what must
// hold is the order of rivals, the state after each match and the single crown at the end.
TEST(Tour, IslandCupPlayedByTheAutopilotToTheTrophy) {
    Tour tour(Record{}, 113);
    Driver drive{tour};
    drive.taps({Button::Down, Button::A, Button::Right, Button::Right, Button::A});
    ASSERT_EQ(tour.screen, Screen::Draw);
    ASSERT_TRUE(tour.cup);
    EXPECT_EQ(tour.hero, 2u);
    EXPECT_EQ(tour.cpu, 3u);

    tour.autopilot = true;
    const float frame = 1.0f / 60.0f;
    std::vector<unsigned> opponents;
    drive.frame(bit(Button::A), frame);
    // The loop normally ends when A on the final's result leads Home. The limit of 200 only stops
    // a cup that is never won from running forever.
    for (int match = 0; match < 200 && tour.screen == Screen::Match; ++match) {
        const unsigned round = tour.round;
        // A replayed round meets the same rival again, so only a change is written down and the
        // list ends up with one entry per round.
        if (opponents.empty() || opponents.back() != tour.cpu) opponents.push_back(tour.cpu);
        EXPECT_EQ(tour.game.level, round);
        int frames = 0;
        // Cleared before the match so that a save request left from an earlier one cannot satisfy
        // the check after it.
        tour.outbox.save = false;
        while (tour.screen == Screen::Match && frames < 20000) {
            // Emptied before each frame, so after the loop the outbox holds only the cues of the
            // frame that ended the match.
            tour.outbox.clear();
            drive.frame(0, frame);
            ++frames;
        }
        ASSERT_EQ(tour.screen, Screen::Result) << "match " << match << " did not end";
        // Side 0 is the hero and side 1 the rival, so 1 - winner below is the loser's index.
        const unsigned winner = tour.game.phase.winner;
        EXPECT_EQ(tour.outbox.cues.back(), Cue{winner == 0 ? Cue::Win : Cue::Lose});
        EXPECT_TRUE(tour.outbox.save);
        EXPECT_EQ(tour.game.score[winner], 5);
        // Reaching 5 ends the match at once, even at 5 to 4; no lead of two points is needed.
        EXPECT_LT(tour.game.score[1 - winner], 5);
        EXPECT_GE(tour.record.best, tour.longest);
        // The crown is counted as soon as the final is won, before the player leaves the result.
        EXPECT_EQ(tour.record.crowns, tour.trophy() ? 1u : 0u);

        // 24 frames of 1/60 s are 0.4 s, enough to pass the 0.35 s during which Result refuses A.
        drive.idle(24, frame);
        drive.frame(bit(Button::A), frame);
        if (winner == 1) {
            const unsigned rival = tour.cpu;
            ASSERT_EQ(tour.screen, Screen::Match) << "a lost round is replayed";
            EXPECT_EQ(tour.round, round);
            EXPECT_EQ(tour.cpu, rival);
        } else if (round < 2) {
            ASSERT_EQ(tour.screen, Screen::Draw);
            EXPECT_EQ(tour.round, round + 1);
            // A frame with nothing held releases A, so the next one counts as a new press on Draw.
            drive.frame(0, frame);
            drive.frame(bit(Button::A), frame);
        }
    }
    EXPECT_EQ(tour.screen, Screen::Home);
    EXPECT_EQ(tour.row, 1u);
    EXPECT_EQ(tour.record.crowns, 1u);
    // The rivals follow the hero around the four characters: after hero 2 come 3, then 0, then 1.
    EXPECT_EQ(opponents, (std::vector<unsigned>{3, 0, 1}));
}

// A and B on Result act only once more than 0.35 s have passed there, so a
// press made as the match ends cannot skip the result, nor in the cup throw
// the player's progress away by going Home.
TEST(Tour, ResultIgnoresAAndBUntilTheGuardHasPassed) {
    struct Case {
        Button press;
        float waited;  // seconds on Result before the press
        Screen to;
    };
    const Case cases[] = {
        {Button::A, 0.2f, Screen::Result}, {Button::A, 0.3f, Screen::Result}, {Button::A, 0.35f, Screen::Result},
        {Button::A, 0.36f, Screen::Match},  // a lost cup match is played again
        {Button::B, 0.2f, Screen::Result}, {Button::B, 0.3f, Screen::Result}, {Button::B, 0.35f, Screen::Result},
        {Button::B, 0.36f, Screen::Home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.press == Button::A ? "A" : "B") << " after " << c.waited << " s");
        Tour tour(Record{}, 5);
        tour.cup = true;
        tour.go(Screen::Result, 0);
        Driver drive{tour};
        // The whole wait goes by in one frame and the press comes in a frame of no length, so the
        // time on Result is exactly the case's value. That matters at the edge: 0.35 is still
        // refused, 0.36 is accepted.
        drive.frame(0, c.waited);
        drive.frame(bit(c.press), 0.0f);
        EXPECT_EQ(tour.screen, c.to);
        // Checked for the refused presses as well: the guard holds back the change of screen, not
        // the cue.
        EXPECT_EQ(take_cues(tour), std::vector<Cue>{{c.press == Button::A ? Cue::Accept : Cue::Back}});
        if (c.to == Screen::Home) {
            EXPECT_EQ(tour.row, 1u) << "the cup's row";
        }
    }
}

// Autopilot play until a rally of at least `strikes`, then Start and the Pause rows.
TEST(Tour, LeavingThroughPauseKeepsTheLongestRally) {
    struct Case {
        const char* what;
        unsigned down;      // rows below RESUME
        std::uint32_t best; // the record's best before the match
        bool raised;
    };
    // The best rally is raised when a match is abandoned by MAIN MENU or RESTART. A best of 4000
    // is beyond this rally, so nothing is written, and RESUME leaves the match running, so there
    // is nothing to record yet.
    for (const Case& c : {Case{"main menu", 2, 0, true}, Case{"restart", 1, 0, true},
                          Case{"main menu, best already longer", 2, 4000, false}, Case{"resume", 0, 0, false}}) {
        SCOPED_TRACE(c.what);
        Tour tour(Record{.best = c.best}, 91);
        tour.start();
        tour.autopilot = true;
        Driver drive{tour};
        for (int frame = 0; frame < 20000 && tour.game.rally < 4; ++frame) drive.frame(0, 1.0f / 60.0f);
        ASSERT_GE(tour.longest, 4u);
        ASSERT_EQ(tour.screen, Screen::Match);
        // Copied before leaving, because RESTART starts a new match and that sets tour.longest
        // back to zero.
        const std::uint32_t longest = tour.longest;
        drive.taps({Button::Start});
        for (unsigned i = 0; i < c.down; ++i) drive.taps({Button::Down});
        // Reset right before the confirming press, so the flag checked below can only come from
        // that press.
        tour.outbox.save = false;
        drive.taps({Button::A});
        EXPECT_EQ(tour.record.best, c.raised ? longest : c.best);
        EXPECT_EQ(tour.outbox.save, c.raised);
    }
}

// The lock ignores buttons still down from the confirm. It is one lock for all of them, not one
// per button: when B is newly pressed, the A held since the menu starts to count too.
TEST(Tour, ANewFaceButtonPressEndsTheLock) {
    Tour tour(Record{}, 11);
    tour.cup = true;
    tour.go(Screen::Draw, 0);
    Driver drive{tour};
    drive.frame(bit(Button::A));
    ASSERT_EQ(tour.screen, Screen::Match);
    Game reference(next_seed(11), {0, 1}, 0, 5);
    drive.frame(bit(Button::A)); // still held from the confirm: ignored
    reference.tick(STEP, Controls{});
    EXPECT_EQ(tour.game, reference);
    drive.frame(bit(Button::A) | bit(Button::B)); // B is new: both count from now on
    reference.tick(STEP, Controls{.drive = true, .slice = true});
    EXPECT_EQ(tour.game, reference);
}

TEST(Tour, MenuChoices) {
    struct Case {
        const char* what;
        Screen screen;
        unsigned row, hero, cpu;
        Button press;
        unsigned want_hero, want_cpu;
        std::vector<Cue> cues;
    };
    // Characters wrap around at four and hero and rival may never be the same. Moving hero 1 right
    // lands on rival 2, so the rival goes on to 3; moving rival 3 right would give 0, the hero, so
    // it goes on to 1. Changing the hero plays the new character's voice, changing the rival only
    // the move sound.
    const Case cases[] = {
        {"Down changes the character", Screen::Pick, 0, 0, 2, Button::Down, 1, 2, {Cue::voice(1)}},
        {"Up changes the character", Screen::Pick, 0, 0, 2, Button::Up, 3, 2, {Cue::voice(3)}},
        {"the rival moves off the hero", Screen::Pick, 0, 1, 2, Button::Right, 2, 3, {Cue::voice(2)}},
        {"the rival skips the hero", Screen::Rival, 0, 0, 3, Button::Right, 0, 1, {{Cue::Move}}},
        {"the rival cycles left", Screen::Rival, 0, 2, 0, Button::Left, 2, 3, {{Cue::Move}}},
    };
    for (const Case& c : cases) {
        Tour tour(Record{}, 3);
        tour.hero = c.hero;
        tour.cpu = c.cpu;
        tour.go(c.screen, c.row);
        Driver{tour}.frame(bit(c.press));
        EXPECT_EQ(tour.hero, c.want_hero) << c.what;
        EXPECT_EQ(tour.cpu, c.want_cpu) << c.what;
        EXPECT_EQ(tour.outbox.cues, c.cues) << c.what;
    }
}

TEST(Tour, ConfirmOnEachScreen) {
    struct Case {
        const char* what;
        Screen screen;
        unsigned row;
        bool cup;
        Button press;
        Screen to;
        unsigned to_row;
        std::vector<Cue> cues;
    };
    // Leaving for Home returns to the row that led away: 2 for the guide, and from Pause 1 in a
    // cup or 0 in a quick match. The cup flag of the first two cases is the opposite of what the
    // choice must set, so leaving it untouched would fail.
    const Case cases[] = {
        {"quick play", Screen::Home, 0, true, Button::A, Screen::Pick, 0, {{Cue::Accept}}},
        {"island cup", Screen::Home, 1, false, Button::A, Screen::Pick, 0, {{Cue::Accept}}},
        {"the guide", Screen::Home, 2, false, Button::A, Screen::Guide, 0, {{Cue::Accept}}},
        {"the options", Screen::Home, 3, false, Button::A, Screen::Settings, 0, {{Cue::Accept}}},
        {"the replays", Screen::Home, 4, false, Button::A, Screen::Replays, 0, {{Cue::Accept}}},
        {"Home wraps down", Screen::Home, 4, false, Button::Down, Screen::Home, 0, {{Cue::Move}}},
        {"quick play picks a rival",
         Screen::Pick,
         0,
         false,
         Button::A,
         Screen::Rival,
         0,
         {{Cue::Accept}, Cue::voice(2)}},
        {"the cup shows the draw", Screen::Pick, 0, true, Button::A, Screen::Draw, 0, {{Cue::Accept}, Cue::voice(2)}},
        {"the guide returns", Screen::Guide, 0, false, Button::A, Screen::Home, 2, {{Cue::Accept}}},
        {"resume", Screen::Pause, 0, false, Button::A, Screen::Match, 0, {{Cue::Accept}}},
        {"Start resumes", Screen::Pause, 1, false, Button::Start, Screen::Match, 0, {{Cue::Back}}},
        {"main menu from the cup", Screen::Pause, 2, true, Button::A, Screen::Home, 1, {{Cue::Accept}}},
        {"main menu", Screen::Pause, 2, false, Button::A, Screen::Home, 0, {{Cue::Accept}}},
        {"stay", Screen::Exit, 0, false, Button::A, Screen::Home, 0, {{Cue::Accept}}},
        {"Exit wraps up", Screen::Exit, 0, false, Button::Up, Screen::Exit, 1, {{Cue::Move}}},
        {"Start does nothing on a menu", Screen::Home, 2, false, Button::Start, Screen::Home, 2, {}},
    };
    for (const Case& c : cases) {
        Tour tour(Record{}, 3);
        tour.hero = 2;
        tour.cpu = 0;
        tour.cup = c.cup;
        // A leftover round, so that choosing either kind of play on Home has something to reset to
        // 0.
        tour.round = 2;
        tour.go(c.screen, c.row);
        Driver{tour}.frame(bit(c.press));
        EXPECT_EQ(tour.screen, c.to) << c.what;
        EXPECT_EQ(tour.row, c.to_row) << c.what;
        EXPECT_EQ(tour.outbox.cues, c.cues) << c.what;
        if (c.screen == Screen::Home && c.to == Screen::Pick) {
            EXPECT_EQ(tour.cup, c.row == 1) << c.what;
            EXPECT_EQ(tour.round, 0u) << c.what;
        }
        EXPECT_FALSE(tour.quit) << c.what;
        // Holds for the cases that end on Match too: resuming goes back to the running game
        // without drawing a new seed.
        EXPECT_EQ(tour.seed, 3u) << c.what << ": no match started";
    }
}

TEST(Tour, RivalLevelAndLengthWrapAround) {
    Tour tour(Record{}, 3);
    Driver drive{tour};
    tour.go(Screen::Rival, 1);
    // Left takes the level from 0 around to 2. Down moves to the points row, where two Rights take
    // the length from 1 to 2 and around to 0, a match to 3.
    drive.taps({Button::Left, Button::Down, Button::Right, Button::Right});
    EXPECT_EQ(tour.level, 2u);
    EXPECT_EQ(tour.length, 0u);
    EXPECT_EQ(tour.score_to(), 3);
    EXPECT_EQ(tour.cpu, 1u) << "the opponent row was never changed";
}

TEST(Tour, EverySettingsPressTogglesTheHighlightedOption) {
    for (Button press : {Button::Left, Button::Right, Button::A}) {
        Tour tour(Record{}, 3);
        tour.go(Screen::Settings, 1);
        Driver{tour}.frame(bit(press));
        // Comparing the whole record also shows that the other options were left alone.
        EXPECT_EQ(tour.record, (Record{.mute = true}));
        EXPECT_TRUE(tour.outbox.save);
    }
}

TEST(Tour, BackLeavesEachScreen) {
    struct Case {
        Screen from;
        bool cup;
        Screen to;
        unsigned row;
    };
    const Case cases[] = {
        {Screen::Home, false, Screen::Exit, 0},     {Screen::Pick, true, Screen::Home, 1},
        {Screen::Pick, false, Screen::Home, 0},     {Screen::Rival, false, Screen::Pick, 0},
        {Screen::Draw, true, Screen::Pick, 0},      {Screen::Guide, false, Screen::Home, 2},
        {Screen::Settings, false, Screen::Home, 3}, {Screen::Result, true, Screen::Home, 1},
        {Screen::Exit, false, Screen::Home, 0},     {Screen::Pause, false, Screen::Match, 0},
        {Screen::Replays, false, Screen::Home, 4},
    };
    for (const Case& c : cases) {
        Tour tour(Record{}, 3);
        tour.cup = c.cup;
        tour.go(c.from, 0);
        tour.elapsed = 0.4f;  // past the result's guard
        Driver{tour}.frame(bit(Button::B));
        EXPECT_EQ(tour.screen, c.to) << int(c.from);
        EXPECT_EQ(tour.row, c.row) << int(c.from);
        EXPECT_EQ(tour.outbox.cues, std::vector<Cue>{{Cue::Back}}) << int(c.from);
    }
}

// B on Home only opens Exit, with STAY highlighted. Quitting takes a move down to the second row
// and then A, so repeated B presses cannot close the game.
TEST(Tour, QuitIsConfirmedOnTheExitScreen) {
    Tour tour(Record{}, 3);
    Driver drive{tour};
    drive.taps({Button::B, Button::Down});
    EXPECT_FALSE(tour.quit);
    drive.taps({Button::A});
    EXPECT_TRUE(tour.quit);
}

TEST(Tour, WithoutQuittingBOnHomeDoesNothing) {
    Tour tour(Record{}, 3);
    tour.can_quit = false;
    Driver{tour}.taps({Button::B});
    EXPECT_EQ(tour.screen, Screen::Home);
    EXPECT_TRUE(tour.outbox.cues.empty());
    tour.go(Screen::Guide, 0);
    Driver{tour}.taps({Button::B});
    EXPECT_EQ(tour.screen, Screen::Home) << "B still leaves every other screen";
    // A single cue after both presses: the B ignored on Home left nothing in the outbox.
    EXPECT_EQ(tour.outbox.cues, std::vector<Cue>{{Cue::Back}});
}

// A click or tap on a menu item: the pad carries the item's row and the
// button the item stands for.
namespace {

// Builds the pad by hand instead of through a Driver. The button must be in both held and fresh to
// count as pressed in this very frame.
Pad pointed(unsigned row, Button press) {
    Pad pad;
    pad.held = pad.fresh = bit(press);
    pad.row = row;
    return pad;
}

} // namespace

TEST(Tour, APointedRowIsChosenBeforeItsPressActs) {
    struct Case {
        const char* what;
        Screen screen;
        unsigned row;     // highlighted before
        unsigned pointed;
        Button press;
        Screen to;
        unsigned to_row;
    };
    // Home's rows run from 0 to 4, so pointing at 5 leaves the highlight on row 0 and A opens
    // quick play. In the STAY case the highlight starts on the quitting row, and the pointed row
    // has to replace it before A acts.
    const Case cases[] = {
        {"Home's third row", Screen::Home, 0, 2, Button::A, Screen::Guide, 0},
        {"Home's fourth row", Screen::Home, 1, 3, Button::A, Screen::Settings, 0},
        {"Home's fifth row", Screen::Home, 0, 4, Button::A, Screen::Replays, 0},
        {"a row past the menu's end is ignored", Screen::Home, 0, 5, Button::A, Screen::Pick, 0},
        {"Rival's points row, right", Screen::Rival, 0, 2, Button::Right, Screen::Rival, 2},
        {"Rival's level row, left", Screen::Rival, 2, 1, Button::Left, Screen::Rival, 1},
        {"the sound option", Screen::Settings, 0, 1, Button::A, Screen::Settings, 1},
        {"MAIN MENU", Screen::Pause, 0, 2, Button::A, Screen::Home, 0},
        {"STAY", Screen::Exit, 1, 0, Button::A, Screen::Home, 0},
    };
    for (const Case& c : cases) {
        Tour tour(Record{}, 3);
        tour.go(c.screen, c.row);
        tour.update(STEP, pointed(c.pointed, c.press));
        EXPECT_EQ(tour.screen, c.to) << c.what;
        EXPECT_EQ(tour.row, c.to_row) << c.what;
    }
    // The screen and row alone would not show which row the press acted on, so these two check the
    // values: the length goes from 1 to 2 while the rival under the old highlight stays 1.
    Tour rival(Record{}, 3);
    rival.go(Screen::Rival, 0);
    rival.update(STEP, pointed(2, Button::Right));
    EXPECT_EQ(rival.length, 2u) << "the pointed row's value changed";
    EXPECT_EQ(rival.cpu, 1u) << "the highlighted row's did not";
    Tour settings(Record{}, 3);
    settings.go(Screen::Settings, 0);
    settings.update(STEP, pointed(1, Button::A));
    EXPECT_EQ(settings.record, (Record{.mute = true}));
}

TEST(Tour, SelectTogglesTheLanguageDuringAMatch) {
    Tour tour(Record{}, 3);
    tour.start();
    Driver{tour}.frame(bit(Button::Select));
    EXPECT_EQ(tour.screen, Screen::Match);
    EXPECT_TRUE(tour.record.cn);
    EXPECT_TRUE(tour.outbox.save);
    EXPECT_EQ(tour.outbox.cues, std::vector<Cue>{{Cue::Move}});
}

TEST(Tour, OneStepPerFrameOfExactlyStepAndNoneForAZeroFrame) {
    Tour tour(Record{}, 17);
    tour.start();
    // Copied after start(), so both games set out from the same state and must stay equal tick by
    // tick.
    Game reference = tour.game;
    Driver drive{tour};
    for (int i = 0; i < 5; ++i) {
        drive.frame(0);
        reference.tick(STEP, Controls{});
        ASSERT_EQ(tour.game, reference) << "frame " << i;
    }
    // A press seen in a frame with no time acts in the next step.
    drive.frame(bit(Button::A), 0.0f);
    EXPECT_EQ(tour.game, reference);
    // Nothing is held any more, yet the step still sees the drive: the press waited for the first
    // frame with time in it, so short taps are not lost between steps.
    drive.frame(0);
    reference.tick(STEP, Controls{.drive = true});
    EXPECT_EQ(tour.game, reference);
    EXPECT_GT(tour.game.toss, 0.0f);
}

TEST(Tour, StartAdvancesTheSeedAndSetsUpTheCupRound) {
    Tour tour(Record{}, 113);
    tour.cup = true;
    tour.hero = 2;
    tour.round = 1;
    // Leftovers of the previous match.
    tour.fx.stop = 0.1f;
    tour.fx.age = 0.0f;
    tour.longest = 9;
    tour.perfect = 3;
    tour.smashes = 2;
    tour.elapsed = 4.0f;
    tour.start();
    EXPECT_EQ(tour.seed, next_seed(113));
    // In the cup start() picks the rival itself: hero 2 in round 1 meets 0, replacing the default
    // 1. The round also becomes the game's level.
    EXPECT_EQ(tour.cpu, 0u);
    EXPECT_EQ(tour.game, Game(next_seed(113), {2, 0}, 1, 5));
    EXPECT_EQ(tour.screen, Screen::Match);
    EXPECT_EQ(tour.fx.stop, 0.0f);
    EXPECT_EQ(tour.fx.age, 10.0f);
    // The counters are unsigned and small here, so their sum is zero only if each of them is.
    EXPECT_EQ(tour.longest + tour.perfect + tour.smashes, 0u);
    EXPECT_EQ(tour.elapsed, 0.0f);
}
