// The scripted match's moments over staged Tours: each window's edges, which
// moments are taken once and which repeat, and what the result screen does.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "front/tour.hpp"
#include "preview/demo.hpp"
#include "preview/preview.hpp"

namespace {

// Drops the sizes and keeps the order, for tests that care only about which captures are asked
// for.
std::vector<std::string> names(const std::vector<CaptureRequest>& requests) {
    std::vector<std::string> result;
    for (const CaptureRequest& request : requests) result.push_back(request.name);
    return result;
}

// Late in a rally the player has just struck a plain drive.
Tour rallying(float age) {
    Tour tour(Record{}, 113);
    tour.start();
    // The staged fields are written after start(), so they hold whatever start() left in them.
    tour.game.phase = Phase::rally();
    // Three strokes are enough for the rally moment; the table below shows that two are not.
    tour.game.rally = 3;
    // 0 is the player and 1 the rival; a rival's stroke gives neither the rally nor the smash
    // moment.
    tour.fx.last = 0;
    tour.fx.shot = Shot::Drive;
    tour.fx.age = age;
    return tour;
}

// A rally in which both sides have scored. With the rival still on 0 the exchange moment does not
// come.
Tour exchanging(float age) {
    Tour tour = rallying(age);
    tour.game.score = {1, 2};
    return tour;
}

// The player's super shot, its hit-stop at the given progress of the cut.
Tour cutting(float progress) {
    Tour tour = rallying(0.0f);
    tour.fx.shot = Shot::Super;
    // fx.stop is the time left, so it shrinks as progress grows: a progress of 0.7 leaves 0.3 of
    // CUT_TIME.
    tour.fx.stop = (1.0f - progress) * CUT_TIME;
    return tour;
}

// A super shot with no hit-stop staged, which is what separates the smash moment from the cut.
Tour smashing(float age) {
    Tour tour = rallying(age);
    tour.fx.shot = Shot::Super;
    return tour;
}

// A staged Tour and the answer expected from each of the six moment functions, in the order in
// which the loop below asks them.
struct MomentRow {
    const char* what;
    Tour tour;
    bool rally, exchange, cut, impact, smash, point;
};

// Takes the Tour by value and returns the changed copy, so a variation never touches the Tour it
// was made from. The callable has to take a Tour&; one taking a Tour would change a copy that is
// then lost.
Tour with(Tour tour, auto change) {
    change(tour);
    return tour;
}

TEST(DemoMoments, EachWindowHoldsItsLowerEdgeOnlyWhereTheRulesSay) {
    // Each window is probed on both sides of an edge: the rally moment is absent at 0.15, present
    // at 0.2 and gone at 0.24. The exchange window closes earlier, so age 0.204 is still a rally
    // but no exchange. Calm mode and the pause screen suppress the impact and leave the cut alone.
    // The point rows use an age of 5, far beyond the rally and smash windows, so that only
    // fx.point matters.
    const MomentRow rows[] = {
        {"rally 0.15", rallying(0.15f), false, false, false, false, false, false},
        {"rally 0.2", rallying(0.2f), true, false, false, false, false, false},
        {"rally 0.24", rallying(0.24f), false, false, false, false, false, false},
        {"rally 2 strokes", with(rallying(0.2f), [](Tour& t) { t.game.rally = 2; }), false, false, false, false, false, false},
        {"rival hit last", with(rallying(0.2f), [](Tour& t) { t.fx.last = 1; }), false, false, false, false, false, false},
        {"serve phase", with(rallying(0.2f), [](Tour& t) { t.game.phase = Phase::serve(); }), false, false, false, false, false, false},
        {"exchange 0.188", exchanging(0.188f), true, true, false, false, false, false},
        {"exchange 0.204", exchanging(0.204f), true, false, false, false, false, false},
        {"exchange, rival on 0", with(exchanging(0.19f), [](Tour& t) { t.game.score = {1, 0}; }), true, false, false, false, false, false},
        {"cut 0.5", cutting(0.5f), false, false, true, false, false, false},
        {"impact 0.69", cutting(0.69f), false, false, true, true, false, false},
        {"impact 0.76", cutting(0.76f), false, false, true, false, false, false},
        {"impact calm", with(cutting(0.7f), [](Tour& t) { t.record.calm = true; }), false, false, true, false, false, false},
        {"impact paused", with(cutting(0.7f), [](Tour& t) { t.screen = Screen::Pause; }), false, false, true, false, false, false},
        {"smash 0.065", smashing(0.065f), false, false, false, false, true, false},
        {"smash 0.12", smashing(0.12f), false, false, false, false, false, false},
        {"rival smash", with(smashing(0.08f), [](Tour& t) { t.fx.last = 1; }), false, false, false, false, false, false},
        {"point 0.39", with(rallying(5), [](Tour& t) { t.game.phase = Phase::point(0), t.fx.point = 0.39f; }), false, false, false, false, false, false},
        {"point 0.4", with(rallying(5), [](Tour& t) { t.game.phase = Phase::point(1), t.fx.point = 0.4f; }), false, false, false, false, false, true},
    };
    for (const MomentRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(rally_moment(row.tour), row.rally);
        EXPECT_EQ(exchange_moment(row.tour), row.exchange);
        EXPECT_EQ(cut_moment(row.tour), row.cut);
        EXPECT_EQ(impact_moment(row.tour), row.impact);
        EXPECT_EQ(smash_moment(row.tour), row.smash);
        EXPECT_EQ(point_moment(row.tour), row.point);
    }
}

TEST(DemoMoments, TheFirstRallyGivesThreeSizesOnceAndExchangesStopAfterTwelve) {
    Demo demo;
    // Age 0.19 lies in both the rally and the exchange window. The same Tour is passed every time,
    // so any change in the answers comes from what the Demo remembers.
    const Tour tour = exchanging(0.19f);
    const std::vector<CaptureRequest> first = demo.moments(tour);
    EXPECT_EQ(first, (std::vector<CaptureRequest>{
                         {"rally", 1024, 768}, {"wide", 1280, 720}, {"small", 640, 480}, {"exchange1", 1024, 768}}));
    for (int i = 2; i <= 12; ++i) EXPECT_EQ(names(demo.moments(tour)), std::vector<std::string>{"exchange" + std::to_string(i)});
    // The thirteenth call: the Tour still shows an exchange, but the limit has been reached.
    EXPECT_TRUE(demo.moments(tour).empty());
    // The call that gave nothing was not counted either.
    EXPECT_EQ(demo.exchanges, 12u);
}

TEST(DemoMoments, CutSmashAndPointComeOnceImpactsEveryTime) {
    Demo demo;
    // Progress 0.7 is inside the cut and the impact window, so one call returns both, the cut
    // first.
    EXPECT_EQ(names(demo.moments(cutting(0.7f))), (std::vector<std::string>{"cut", "impact1"}));
    // The cut is used up, while the impact is taken again under the next number.
    EXPECT_EQ(names(demo.moments(cutting(0.7f))), std::vector<std::string>{"impact2"});
    EXPECT_EQ(names(demo.moments(smashing(0.1f))), std::vector<std::string>{"smash"});
    EXPECT_TRUE(demo.moments(smashing(0.1f)).empty());
    const Tour point = with(rallying(5), [](Tour& t) { t.game.phase = Phase::point(0), t.fx.point = 1.0f; });
    EXPECT_EQ(names(demo.moments(point)), std::vector<std::string>{"point"});
    EXPECT_TRUE(demo.moments(point).empty());
}

TEST(DemoResult, CapturesOnceRallyAndSmashAreInAndCompletesOnlyWithTheCut) {
    struct Row {
        bool rally, cut, smash;
        ResultStep step;
        bool complete;
    };
    // The cut does not hold back the capture: rally and smash without it give Capture, yet the
    // demo stays incomplete. Rally and cut without the smash restart the match.
    const Row rows[] = {
        {false, false, false, ResultStep::Restart, false}, {true, true, false, ResultStep::Restart, false},
        {false, true, true, ResultStep::Restart, false},   {true, false, true, ResultStep::Capture, false},
        {true, true, true, ResultStep::Capture, true},
    };
    for (const Row& row : rows) {
        Demo demo;
        // The flags are set directly, which stands in for having taken those moments in play.
        demo.rally = row.rally, demo.cut = row.cut, demo.smash = row.smash;
        EXPECT_EQ(demo.on_result(), row.step) << row.rally << row.cut << row.smash;
        // Asked after on_result(), so the expected value is the state once the result screen has
        // been handled.
        EXPECT_EQ(demo.complete(), row.complete) << row.rally << row.cut << row.smash;
    }
}

TEST(PreviewOptions, EachVariableTurnsOnItsOwnPart) {
    // The inner lambda copies the map, because the lookup outlives the argument it was built from.
    const auto env_of = [](std::map<std::string, std::string> vars) -> EnvLookup {
        return [vars](const char* name) -> std::optional<std::string> {
            const auto found = vars.find(name);
            if (found == vars.end()) return std::nullopt;
            return found->second;
        };
    };
    const PreviewOptions bench_only = read_preview_options(env_of({{"KELVARO_BENCH", "+20"}, {"KELVARO_LITE", ""}}));
    // KELVARO_LITE only modifies captures; without KELVARO_CAPTURE it does not turn them on.
    EXPECT_FALSE(bench_only.captures);
    EXPECT_EQ(bench_only.bench_frames, 20u);

    const PreviewOptions all = read_preview_options(
        env_of({{"KELVARO_CAPTURE", "out"}, {"KELVARO_LITE", ""}, {"KELVARO_POSES", "0"}, {"KELVARO_BENCH", ""}}));
    ASSERT_TRUE(all.captures);
    EXPECT_EQ(all.captures->directory, "out");
    EXPECT_TRUE(all.captures->lite);
    // KELVARO_POSES is "0" here and still counts as on: being set is enough.
    EXPECT_TRUE(all.captures->poses);
    // An empty KELVARO_BENCH asks for the default length of 900 frames.
    EXPECT_EQ(all.bench_frames, 900u);

    const PreviewOptions plain = read_preview_options(env_of({{"KELVARO_CAPTURE", "out"}, {"KELVARO_BENCH", "\xff"}}));
    ASSERT_TRUE(plain.captures);
    EXPECT_FALSE(plain.captures->lite);
    EXPECT_FALSE(plain.captures->poses);
    // A value that is not UTF-8 gives no benchmark at all, unlike the empty one, and no refusal
    // message either.
    EXPECT_FALSE(plain.bench_frames);
    EXPECT_FALSE(plain.bench_refused);

    // The number fits in 64 bits but exceeds the benchmark's own limit, so the run falls back to
    // 900 frames and bench_refused explains why.
    const PreviewOptions huge = read_preview_options(env_of({{"KELVARO_BENCH", "18446744073709551615"}}));
    EXPECT_EQ(huge.bench_frames, 900u);
    ASSERT_TRUE(huge.bench_refused);
    // Only the start of the message is checked, up to the point where the limit would follow.
    EXPECT_NE(huge.bench_refused->find("KELVARO_BENCH 18446744073709551615 is more than"), std::string::npos);
    EXPECT_FALSE(bench_only.bench_refused);
}

} // namespace
