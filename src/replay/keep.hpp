#pragma once
// Which replays stay in the replay directory: the newest KEEP_NEWEST, and the
// one holding the career's best rally whatever its age. A pure rule over the
// directory's listing; the caller lists, reads and deletes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr std::size_t KEEP_NEWEST = 50;

// One replay file: its name and what its career context says.
struct Listed {
    std::string name;
    std::int64_t date = 0;     // newer is larger; equal dates are ordered by name
    std::uint32_t longest = 0; // the match's longest rally
};

struct Keeping {
    std::vector<std::string> drop;   // the files to delete, oldest first
    std::optional<std::string> best; // the file holding the career's best rally, if one does
};

// `career_best` is the record's longest rally ever. The replay holding it is
// the oldest one that reached it: later matches that only equalled it did not
// set the record.
Keeping keep_replays(std::vector<Listed> listing, std::uint32_t career_best);
