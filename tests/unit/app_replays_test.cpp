// App::step and the replays: a match the Tour hands over becomes a file in
// replays/ beside the save, the 51st drops the oldest unless that one holds
// the career's best rally; the list reads the directory newest first with the
// best marked and unreadable files saying why; a listed replay opens into the
// Watch screen; the preview driver's frames touch none of it.
#include "app/app.hpp"
#include "replay/encode.hpp"
#include "replay/file.hpp"
#include "replay_matches.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <set>

namespace fs = std::filesystem;

namespace {

// A short autopilot match, recorded; every file below is a copy of it with
// its own date and longest rally.
const Replay& match() {
    static const Replay replay = record_autopilot(quick_match(9, 2, 3, 1, 3)).replay;
    return replay;
}

Replay dated(std::int64_t date, std::uint32_t longest) {
    Replay replay = match();
    replay.career.date = date;
    replay.career.longest = longest;
    return replay;
}

std::set<std::string> files_in(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

class AppReplays : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        app.save_file = dir / "career.v1";
        shelf = dir / "replays";
    }

    // A replay file as the game would have written it.
    std::string put(const Replay& replay) {
        const std::string name = replay_file_name(replay);
        EXPECT_EQ(write_replay_file(shelf / name, encode(replay)), std::nullopt);
        return name;
    }

    void step(bool preview = false) {
        app.step(Pad{}, 0.0f, preview);
        app.shelf.wait();
    }

    App app{Tour(Record{}, 91)};
    fs::path shelf;
};

} // namespace

// Fifty replays are there, the oldest holding a rally of 40; one or two more
// matches are kept. The newest fifty stay, and the best-rally one as well.
TEST_F(AppReplays, TheFiftyFirstDropsTheOldestUnlessItHoldsTheBestRally) {
    struct Case {
        std::uint32_t career_best;
        int kept;                      // matches kept on top of the fifty
        std::vector<std::size_t> gone; // which of the fifty go, oldest first
    };
    const Case cases[] = {
        {99, 1, {0}}, // no replay holds the best: the oldest goes
        {40, 1, {}},  // the oldest holds it and stays beside the newest fifty
        {40, 2, {1}}, // so the next one to go is the second oldest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.career_best << ", " << c.kept);
        fs::remove_all(shelf);
        std::vector<std::string> names;
        for (std::int64_t i = 0; i < 50; ++i) names.push_back(put(dated(1'700'000'000 + 60 * i, i == 0 ? 40 : 3)));
        app.tour.record.best = c.career_best;
        for (int k = 0; k < c.kept; ++k) {
            Replay next = match();
            next.settings.seed += static_cast<std::uint32_t>(k); // its own name within the same second
            app.tour.outbox.keep = std::make_shared<const Replay>(next);
            step();
        }
        const std::set<std::string> now = files_in(shelf);
        EXPECT_EQ(now.size(), 50 + c.kept - c.gone.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            const bool gone = std::find(c.gone.begin(), c.gone.end(), i) != c.gone.end();
            EXPECT_EQ(now.contains(names[i]), !gone) << i;
        }
    }
}

TEST_F(AppReplays, AKeptReplayIsDatedNowAndVerifies) {
    const std::int64_t before = std::time(nullptr);
    app.tour.outbox.keep = std::make_shared<const Replay>(match());
    step();
    const std::set<std::string> now = files_in(shelf);
    ASSERT_EQ(now.size(), 1u);
    const auto read = open_replay(shelf / *now.begin());
    ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<Unloaded>(read).message;
    const Replay& kept = std::get<Replay>(read);
    EXPECT_GE(kept.career.date, before);
    EXPECT_LE(kept.career.date, std::time(nullptr));
    EXPECT_EQ(*now.begin(), replay_file_name(kept));
    EXPECT_EQ(kept.ending, match().ending);
}

TEST_F(AppReplays, TheListIsNewestFirstWithTheBestMarkedAndSaysWhyAFileCannotPlay) {
    const std::string old_one = put(dated(1'700'000'000, 12));
    const std::string new_one = put(dated(1'700'000'600, 12));
    const std::string newest = put(dated(1'700'001'200, 5));
    std::vector<std::uint8_t> bytes = encode(dated(1'700'000'300, 7));
    bytes[40] ^= 1;
    ASSERT_EQ(write_replay_file(shelf / "damaged.kreplay", bytes), std::nullopt);
    fs::last_write_time(shelf / "damaged.kreplay", fs::last_write_time(shelf / newest) + std::chrono::hours(24 * 3650));
    write_file(shelf / "notes.txt", "not a replay");
    fs::create_directory(shelf / "folder.kreplay");
    write_file(shelf / "half.kreplay.tmp", "");

    app.tour.record.best = 12;
    app.tour.outbox.list = true;
    step();
    const std::vector<ReplayRow>& rows = app.tour.replays;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].file, "damaged.kreplay") << "dated by its file, which is newest";
    EXPECT_EQ(rows[0].refused, Fault::Damaged);
    EXPECT_EQ(rows[1].file, newest);
    EXPECT_EQ(rows[2].file, new_one);
    EXPECT_EQ(rows[3].file, old_one);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_FALSE(rows[i].refused) << i;
        EXPECT_EQ(rows[i].settings, match().settings) << i;
        EXPECT_EQ(rows[i].score, match().ending.score) << i;
        EXPECT_EQ(rows[i].best, rows[i].file == old_one) << i << ": the first to reach the best";
    }
    EXPECT_EQ(rows[1].longest, 5u);
    EXPECT_EQ(rows[1].date, 1'700'001'200);
}

TEST_F(AppReplays, AListedReplayOpensIntoTheWatchScreenAndOneSpoiltSinceIsMarked) {
    const std::string name = put(match());
    app.tour.go(Screen::Replays, 0);
    app.tour.outbox.list = true;
    step();
    ASSERT_EQ(app.tour.replays.size(), 1u);

    write_file(shelf / name, "spoilt");
    app.tour.outbox.watch = WatchRequest{name, false};
    step();
    EXPECT_EQ(app.tour.screen, Screen::Replays);
    EXPECT_EQ(app.tour.replays[0].refused, Fault::Foreign);

    put(match());
    app.tour.replays[0].refused.reset();
    app.tour.outbox.watch = WatchRequest{name, true};
    step();
    ASSERT_EQ(app.tour.screen, Screen::Watch);
    EXPECT_EQ(app.tour.playback->played, match().career.longest_from);
}

TEST_F(AppReplays, PreviewFramesNeitherWriteNorReadReplays) {
    put(match());
    app.tour.outbox.keep = std::make_shared<const Replay>(dated(1'800'000'000, 3));
    app.tour.outbox.list = true;
    step(true);
    EXPECT_EQ(files_in(shelf).size(), 1u);
    EXPECT_TRUE(app.tour.replays.empty());
}
