#pragma once
// The replays kept beside the career save, in replays/ of the save
// directory. App::step does for the Tour what its outbox asks: every match it
// hands over (Outbox::keep) becomes one file there, the newest KEEP_NEWEST
// and the one holding the career's best rally stay and the rest are deleted;
// the REPLAYS list reads the directory back into rows (Outbox::list), and a
// row's file is opened and checked to be watched (Outbox::watch).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "front/replay_list.hpp"
#include "replay/load.hpp"
#include "replay/replay.hpp"

// The replay directory of the save file `career.v1`.
std::filesystem::path replay_dir(const std::filesystem::path& save_file);

// A replay's file name: its date (UTC) and seed, as 20261103-140512-0000a1b2.kreplay.
std::string replay_file_name(const Replay& replay);

// Writes the replay into `dir` (created if need be) atomically, then deletes
// what keep_replays lets go. A failure is one line on standard error
// ("Unable to keep the replay: ..."); the game goes on.
void shelve(const std::filesystem::path& dir, const Replay& replay, std::uint32_t career_best);

// Every replay file of `dir` as a list row, newest first, the one holding the
// career's best rally marked; a file that does not read as a replay is a row
// that says why, dated by its modification time.
std::vector<ReplayRow> read_shelf(const std::filesystem::path& dir, std::uint32_t career_best);

// The replay at `path`, read, checked and played through once without a
// window to prove it still plays as recorded (a few milliseconds a match);
// or why not: a diverging replay counts as one of another simulation.
std::variant<Replay, Unloaded> open_replay(const std::filesystem::path& path);

// Keeps replays away from the frames: the write, with its flush to disk,
// runs on a thread of its own where the platform has threads, and whatever
// reads the directory waits for it first.
class ReplayShelf {
public:
    ReplayShelf() = default;
    ~ReplayShelf() { wait(); }
    ReplayShelf(const ReplayShelf&) = delete;
    ReplayShelf& operator=(const ReplayShelf&) = delete;

    // The match's replay dated `date` (seconds since 1970, UTC), shelved in `dir`.
    void keep(const std::filesystem::path& dir, std::shared_ptr<const Replay> replay, std::int64_t date,
              std::uint32_t career_best);
    // read_shelf, once the last write has ended.
    std::vector<ReplayRow> list(const std::filesystem::path& dir, std::uint32_t career_best);
    // Until the last write has ended.
    void wait();

private:
    std::thread writer_;
};
