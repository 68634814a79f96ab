// The Tour's replays: every match won or left is handed over as a replay that
// verifies, and the Watch screen plays one back as the match was played (the
// same effects and sounds), at its four speeds, paused, point by point or
// from the longest rally, and then gives back what it stood in for.
#include "front/tour.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "front_driver.hpp"
#include "replay/verify.hpp"
#include "tennis/state_hash.hpp"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// One frame of the main loop: the Tour's update, then the outbox emptied as
// App::step empties it, keeping what it held.
struct Loop {
    explicit Loop(Tour& played) : tour(played) {}

    Tour& tour;
    Driver drive{tour};
    std::vector<Cue> cues{};              // every cue raised, in order
    std::shared_ptr<const Replay> kept{}; // the last replay handed over
    std::optional<WatchRequest> watch{};  // the last replay asked for
    int vibrations = 0;

    void frame(std::uint32_t held = 0, float dt = FRAME) {
        drive.frame(held, dt);
        Outbox& out = tour.outbox;
        cues.insert(cues.end(), out.cues.begin(), out.cues.end());
        if (out.keep) kept = out.keep;
        if (out.watch) watch = out.watch;
        vibrations += out.vibration.has_value();
        out.clear();
    }
    void tap(Button button) {
        frame(bit(button));
        frame();
    }
    // Frames until `until` holds, at most `limit` of them; false when it never does.
    bool until(const std::function<bool(const Tour&)>& done, int limit = 40000) {
        for (int i = 0; i < limit && !done(tour); ++i) frame();
        return done(tour);
    }
};

bool on(const Tour& tour, Screen screen) { return tour.screen == screen; }

// A quick match of the autopilot, first to 3, played to its result screen.
std::shared_ptr<const Replay> played_match(Tour& tour, std::vector<Cue>* cues = nullptr) {
    tour.autopilot = true;
    tour.length = 0;
    tour.start();
    Loop loop(tour);
    EXPECT_TRUE(loop.until([](const Tour& t) { return on(t, Screen::Result); }));
    if (cues) *cues = loop.cues;
    return loop.kept;
}

unsigned points(const Game& game) { return game.score[0] + game.score[1]; }

// A quick match played to its result screen, and its replay.
class TourWatches : public testing::Test {
protected:
    void SetUp() override {
        replay = played_match(tour, &played);
        ASSERT_TRUE(replay);
    }

    Tour tour{Record{}, 23};
    std::vector<Cue> played; // every cue the match raised
    std::shared_ptr<const Replay> replay;
};

} // namespace

TEST(TourRecords, EveryMatchWonOrLeftIsHandedOverAndVerifies) {
    struct Case {
        const char* how;
        bool cup;
        unsigned leave_row; // Pause row that leaves the match; 0: played to its end
    };
    const Case cases[] = {
        {"won or lost", false, 0}, {"a cup round", true, 0}, {"restarted", false, 1}, {"left for Home", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Tour tour(Record{}, 17);
        tour.cup = c.cup;
        tour.round = c.cup ? 1 : 0;
        tour.hero = 3;
        tour.cpu = 2;
        tour.level = 2;
        tour.autopilot = true;
        tour.start();
        const std::uint32_t seed = tour.seed;
        Loop loop(tour);
        std::uint32_t longest = 0;
        if (c.leave_row == 0) {
            ASSERT_TRUE(loop.until([](const Tour& t) { return on(t, Screen::Result); }));
            longest = tour.longest;
        } else {
            ASSERT_TRUE(loop.until([](const Tour& t) { return points(t.game) == 2; }));
            longest = tour.longest;
            loop.tap(Button::Start);
            for (unsigned i = 0; i < c.leave_row; ++i) loop.tap(Button::Down);
            loop.tap(Button::A);
        }
        ASSERT_TRUE(loop.kept);
        const Replay& replay = *loop.kept;
        const Settings& s = replay.settings;
        EXPECT_EQ(s.seed, seed);
        EXPECT_EQ(s.sides, (std::array<std::uint8_t, 2>{3, static_cast<std::uint8_t>(c.cup ? tour.rival(1) : 2)}));
        EXPECT_EQ(s.level, c.cup ? 1 : 2);
        EXPECT_EQ(s.goal, 5);
        EXPECT_EQ(s.mode, c.cup ? Mode::Cup : Mode::Quick);
        EXPECT_EQ(s.round, c.cup ? 2 : 0);
        EXPECT_EQ(s.human, (std::array<bool, 2>{true, false}));
        const Verdict verdict = verify(replay);
        EXPECT_FALSE(verdict.diverged_at) << *verdict.diverged_at;
        if (c.leave_row == 0) { EXPECT_EQ(verdict.hash, state_hash(tour.game)) << "the match as it ended"; }
        EXPECT_EQ(replay.career.longest, longest);
        EXPECT_EQ(tour.finished, loop.kept);
        EXPECT_EQ(tour.recorder.has_value(), c.leave_row == 1)
            << "a recording ends with its match; a restart begins one";
    }
}

// The pad's own controls, not the autopilot's: serving, moving, shots held.
TEST(TourRecords, APlayersPressesAreWhatTheReplayHolds) {
    Tour tour(Record{}, 5);
    tour.start();
    Loop loop(tour);
    const std::uint32_t presses[] = {0,
                                     bit(Button::A),
                                     0,
                                     bit(Button::Left),
                                     bit(Button::Left) | bit(Button::B),
                                     bit(Button::R1),
                                     bit(Button::Right) | bit(Button::X),
                                     0};
    for (int round = 0; round < 40; ++round)
        for (std::uint32_t held : presses) loop.frame(held);
    loop.tap(Button::Start);
    loop.tap(Button::Down);
    loop.tap(Button::Down);
    loop.tap(Button::A);
    ASSERT_TRUE(on(tour, Screen::Home));
    ASSERT_TRUE(loop.kept);
    EXPECT_GT(loop.kept->streams[0].size(), 20u) << "runs of many different controls";
    EXPECT_FALSE(verify(*loop.kept).diverged_at);
}

TEST(TourRecords, AMatchLeftBeforeItsFirstStepLeavesNothing) {
    Tour tour(Record{}, 5);
    tour.start();
    Loop loop(tour);
    loop.frame(bit(Button::Start), 0.0f); // paused in the frame it began: no step ran
    loop.tap(Button::Down);
    loop.tap(Button::Down);
    loop.tap(Button::A);
    ASSERT_TRUE(on(tour, Screen::Home));
    EXPECT_FALSE(loop.kept);
    EXPECT_FALSE(tour.finished);
}

// The same frames give the same steps, events and sounds as the match had,
// without its rumble, and at the end the Result screen is back as it was.
TEST_F(TourWatches, APlaybackPlaysTheMatchAsItWasPlayed) {
    const Game result = tour.game;
    const Record record = tour.record;
    ASSERT_TRUE(played.back() == Cue{Cue::Win} || played.back() == Cue{Cue::Lose});
    played.pop_back();

    tour.elapsed = 1.0f;
    Loop loop(tour);
    loop.frame(bit(Button::X));
    ASSERT_TRUE(on(tour, Screen::Watch));
    loop.cues.clear(); // the Accept of X
    loop.frame();      // X let go
    ASSERT_TRUE(loop.until([](const Tour& t) { return t.playback->done(); }));
    EXPECT_EQ(state_hash(tour.game), tour.playback->replay->ending.hash);
    EXPECT_EQ(loop.cues, played);
    EXPECT_EQ(loop.vibrations, 0);

    loop.frame();
    EXPECT_TRUE(on(tour, Screen::Result));
    EXPECT_FALSE(tour.playback);
    EXPECT_EQ(tour.game, result);
    EXPECT_EQ(tour.record, record);
    EXPECT_FALSE(loop.kept) << "a playback is no match of its own";
}

TEST_F(TourWatches, ResultWatchesOnlyOnceItsGuardHasPassed) {
    Loop loop(tour);
    loop.tap(Button::X);
    EXPECT_TRUE(on(tour, Screen::Result)) << "a press left over from the match";
    tour.elapsed = 0.4f;
    loop.tap(Button::X);
    EXPECT_TRUE(on(tour, Screen::Watch));
}

// Steps per 1/60 s frame of the serve's wait, where nothing stops the clock.
TEST_F(TourWatches, SpeedsRunHalfTwiceAndFourTimesAsManySteps) {
    struct Case {
        std::vector<Button> presses; // from normal speed
        unsigned speed;
        std::uint32_t steps;
    };
    const Case cases[] = {
        {{}, 1, 2},
        {{Button::Left}, 0, 1},
        {{Button::Left, Button::Left}, 0, 1},
        {{Button::Right}, 2, 4},
        {{Button::Right, Button::Right, Button::Right}, 3, 8},
        {{Button::X}, 2, 4},
        {{Button::X, Button::X, Button::X}, 0, 1},
    };
    for (const Case& c : cases) {
        tour.watch(replay, false);
        Loop loop(tour);
        for (Button press : c.presses) {
            loop.frame(bit(press), 0.0f);
            loop.frame(0, 0.0f);
        }
        EXPECT_EQ(tour.playback->speed, c.speed);
        const std::uint32_t before = tour.playback->played;
        loop.frame();
        EXPECT_EQ(tour.playback->played - before, c.steps) << c.speed;
        EXPECT_EQ(tour.game.phase, Phase::serve());
        loop.tap(Button::B);
        ASSERT_TRUE(on(tour, Screen::Result));
    }
}

TEST_F(TourWatches, AAndStartPauseAndResume) {
    for (Button toggle : {Button::A, Button::Start}) {
        tour.watch(replay, false);
        Loop loop(tour);
        loop.tap(toggle);
        ASSERT_TRUE(tour.playback->paused);
        const Game held = tour.game;
        for (int i = 0; i < 30; ++i) loop.frame();
        EXPECT_EQ(tour.game, held);
        loop.tap(toggle);
        EXPECT_FALSE(tour.playback->paused);
        loop.frame();
        EXPECT_NE(tour.game, held);
        loop.tap(Button::B);
    }
}

// R runs on to the serve of the next point, the state as the replay's own
// controls make it; past the last point the playback ends.
TEST_F(TourWatches, RJumpsToTheServeOfTheNextPoint) {
    const unsigned total = points(tour.game);
    tour.watch(replay, false);
    Loop loop(tour);
    for (unsigned point = 1; point < total; ++point) {
        loop.frame(bit(Button::R1), 0.0f);
        loop.frame(0, 0.0f);
        ASSERT_TRUE(on(tour, Screen::Watch));
        EXPECT_EQ(points(tour.game), point);
        EXPECT_EQ(tour.game.phase, Phase::serve());

        // The same steps of the replay, one short of where the jump stopped: the serve has just begun.
        Game expected = new_game(replay->settings);
        StreamCursor controls(replay->streams[0]);
        for (std::uint32_t step = 1; step < tour.playback->played; ++step) expected.tick(STEP, controls.next());
        EXPECT_NE(expected.phase, Phase::serve());
        expected.tick(STEP, controls.next());
        EXPECT_EQ(tour.game, expected);
    }
    loop.frame(bit(Button::R1), 0.0f);
    loop.frame();
    EXPECT_TRUE(on(tour, Screen::Result)) << "no point after the last";
}

TEST_F(TourWatches, TheBestRallyStartsAtTheServeOfThatRally) {
    ASSERT_GT(replay->career.longest, 2u);
    ASSERT_GT(replay->career.longest_from, 0u) << "a later point than the first";
    tour.watch(replay, true);
    EXPECT_EQ(tour.playback->played, replay->career.longest_from);
    EXPECT_EQ(tour.game.phase, Phase::serve());
    EXPECT_EQ(tour.game.rally, 0u);
    const unsigned point = points(tour.game);
    std::uint32_t longest = 0;
    Loop loop(tour);
    while (on(tour, Screen::Watch) && points(tour.game) == point) {
        loop.frame();
        if (on(tour, Screen::Watch)) longest = std::max(longest, tour.game.rally);
    }
    EXPECT_EQ(longest, replay->career.longest);
}

// Watching from the list returns to the list on B, on the row it came from.
TEST_F(TourWatches, BLeavesForTheScreenAndRowItCameFrom) {
    tour.record = Record{.best = 7, .crowns = 2};
    tour.hero = 0;
    tour.cpu = 3;
    tour.replays.assign(3, replay_row("r.kreplay", *replay));
    tour.go(Screen::Replays, 2);
    const Game shown = tour.game;
    const Record record = tour.record;
    tour.watch(replay, false);
    EXPECT_EQ(tour.hero, replay->settings.sides[0]);
    EXPECT_EQ(tour.cpu, replay->settings.sides[1]);
    Loop loop(tour);
    for (int i = 0; i < 300; ++i) loop.frame();
    loop.tap(Button::B);
    EXPECT_TRUE(on(tour, Screen::Replays));
    EXPECT_EQ(tour.row, 2u);
    EXPECT_EQ(tour.hero, 0u);
    EXPECT_EQ(tour.cpu, 3u);
    EXPECT_EQ(tour.game, shown);
    EXPECT_EQ(tour.record, record);
    EXPECT_EQ(loop.cues.back(), Cue{Cue::Back});
}

TEST(TourReplays, TheListAsksForTheReplayToWatch) {
    Replay replay;
    ReplayRow refused = replay_row("old.kreplay", replay);
    refused.refused = Fault::Simulation;
    struct Case {
        const char* what;
        std::vector<ReplayRow> rows;
        unsigned row;
        Button press;
        std::optional<WatchRequest> asked;
    };
    const std::vector<ReplayRow> two{replay_row("b.kreplay", replay), replay_row("a.kreplay", replay)};
    const Case cases[] = {
        {"A: from the start", two, 1, Button::A, WatchRequest{"a.kreplay", false}},
        {"X: the best rally", two, 0, Button::X, WatchRequest{"b.kreplay", true}},
        {"a file that cannot be watched", {refused}, 0, Button::A, std::nullopt},
        {"an empty list", {}, 0, Button::A, std::nullopt},
    };
    for (const Case& c : cases) {
        Tour tour(Record{}, 3);
        tour.replays = c.rows;
        tour.go(Screen::Replays, c.row);
        Loop loop(tour);
        loop.frame(bit(c.press));
        EXPECT_EQ(loop.watch, c.asked) << c.what;
        EXPECT_TRUE(on(tour, Screen::Replays)) << c.what;
    }
}

TEST(TourReplays, HomeOpensTheListAndItsRowsCycle) {
    Tour tour(Record{}, 3);
    tour.go(Screen::Home, REPLAYS_ROW);
    Driver{tour}.frame(bit(Button::A));
    EXPECT_TRUE(on(tour, Screen::Replays));
    EXPECT_TRUE(tour.outbox.list);
    tour.outbox.clear();
    tour.replays.assign(3, ReplayRow{});
    Loop loop(tour);
    loop.tap(Button::Up);
    EXPECT_EQ(tour.row, 2u);
    loop.tap(Button::Down);
    EXPECT_EQ(tour.row, 0u);
}
