/*
 * Sorts the listing oldest first, finds the replay that holds the record, then marks for deletion
 * everything older than the newest KEEP_NEWEST except that one.
 */
#include "replay/keep.hpp"

#include <algorithm>
#include <tuple>

Keeping keep_replays(std::vector<Listed> listing, std::uint32_t career_best) {
    std::sort(listing.begin(), listing.end(), [](const Listed& a, const Listed& b) {
        return std::tie(a.date, a.name) < std::tie(b.date, b.name);
    });
    Keeping keeping;
    auto best = std::find_if(listing.begin(), listing.end(),
                             [&](const Listed& l) { return career_best > 0 && l.longest >= career_best; });
    if (best != listing.end()) keeping.best = best->name;
    // With 53 files and KEEP_NEWEST at 50, old is 3, so indices 0 to 2 go unless one is the best.
    const std::size_t old = listing.size() > KEEP_NEWEST ? listing.size() - KEEP_NEWEST : 0;
    for (std::size_t i = 0; i < old; ++i)
        if (listing[i].name != keeping.best) keeping.drop.push_back(listing[i].name);
    return keeping;
}
