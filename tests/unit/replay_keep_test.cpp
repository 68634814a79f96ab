// The keeping rule: the newest 50 replays stay, and the one holding the
// career's best rally stays whatever its age.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/keep.hpp"

namespace {

// `count` replays named r001 ... dated 1001 ..., each with a rally of 5.
std::vector<Listed> listing(int count) {
    std::vector<Listed> l;
    for (int i = 1; i <= count; ++i) {
        char name[16];
        // Padding to three digits makes the order of names the same as the order of numbers and
        // dates.
        std::snprintf(name, sizeof name, "r%03d", i);
        l.push_back({name, 1000 + i, 5});
    }
    return l;
}

// Works on its own copy, so calls can be nested. The index counts from 0: index 50 is r051.
std::vector<Listed> with_rally(std::vector<Listed> l, std::size_t index, std::uint32_t longest) {
    l[index].longest = longest;
    return l;
}

TEST(ReplayKeep, NewestFiftyAndTheBestRallyStay) {
    // Dropped names are expected oldest first. Of sixty, r011 to r060 are the newest fifty; r001
    // stays for its rally, so r002 to r010 go and 51 remain. Among equal rallies the oldest replay
    // holds the best. A career best of 0 gives no holder, even though one replay has a longest
    // rally of 0.
    const struct {
        const char* name;
        std::vector<Listed> listing;
        std::uint32_t career_best;
        std::vector<std::string> drop;
        std::optional<std::string> best;
    } cases[] = {
        {"fifty: nothing goes", listing(50), 5, {}, "r001"},
        {"the 51st drops the oldest", with_rally(listing(51), 50, 9), 9, {"r001"}, "r051"},
        {"unless the oldest holds the best rally: it stays beside the newest fifty", with_rally(listing(51), 0, 9), 9, {},
         "r001"},
        {"which stays however many come after it", with_rally(listing(60), 0, 9), 9,
         {"r002", "r003", "r004", "r005", "r006", "r007", "r008", "r009", "r010"}, "r001"},
        {"equalling the best later does not take it over", with_rally(with_rally(listing(51), 3, 9), 40, 9), 9,
         {"r001"}, "r004"},
        {"a best rally played before any replay: no replay holds it", listing(52), 30, {"r001", "r002"},
         std::nullopt},
        {"no rally yet", with_rally(listing(3), 1, 0), 0, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        std::vector<Listed> shuffled = c.listing;
        std::reverse(shuffled.begin(), shuffled.end()); // the directory's order is no order
        const Keeping keeping = keep_replays(shuffled, c.career_best);
        EXPECT_EQ(keeping.drop, c.drop) << c.name;
        EXPECT_EQ(keeping.best, c.best) << c.name;
    }
}

TEST(ReplayKeep, EqualDatesAreOrderedByName) {
    std::vector<Listed> l = listing(51);
    for (Listed& entry : l) entry.date = 7;
    // With all dates equal the name decides, so r001 counts as the oldest. No replay has a rally
    // of 99, so nothing is spared.
    EXPECT_EQ(keep_replays(l, 99).drop, std::vector<std::string>{"r001"});
}

} // namespace
