/*
 * Stores replays as files, thins them out and lists them. ReplayShelf::keep hands shelve to a
 * writer thread; shelve writes the new file first and then rereads the directory, so the new
 * replay takes part in the choice of what stays. keep and list both join the previous writer
 * before they go on, while the free functions do no waiting of their own.
 */
#include "app/replay_shelf.hpp"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>
#include <tuple>

#include "app/platform.hpp"
#include "replay/encode.hpp"
#include "replay/file.hpp"
#include "replay/keep.hpp"
#include "replay/verify.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const char* EXTENSION = ".kreplay";

// A failed stat gives 0, the start of 1970, so such a row sorts below all later dates.
std::int64_t modified(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? static_cast<std::int64_t>(status.st_mtime) : 0;
}

// The row of a file: what its replay says, or why it has none.
ReplayRow shelf_row(const fs::path& path) {
    std::variant<Replay, Unloaded> loaded = load_replay_file(path);
    if (const Replay* replay = std::get_if<Replay>(&loaded)) return replay_row(path.filename().string(), *replay);
    ReplayRow row;
    row.file = path.filename().string();
    row.date = modified(path);
    row.refused = std::get<Unloaded>(loaded).fault;
    return row;
}

std::vector<Listed> listing(const std::vector<ReplayRow>& rows) {
    std::vector<Listed> listed;
    for (const ReplayRow& row : rows) listed.push_back({row.file, row.date, row.longest});
    return listed;
}

} // namespace

fs::path replay_dir(const fs::path& save_file) { return save_file.parent_path() / "replays"; }

std::string replay_file_name(const Replay& replay) {
    const std::time_t date = static_cast<std::time_t>(replay.career.date);
    std::tm utc{};
    // Stays as the stamp when gmtime_r cannot express the date. Date 0 with seed 255 gives
    // 19700101-000000-000000ff.kreplay; two replays of the same second and seed share a name.
    char stamp[32] = "00000000-000000";
    if (gmtime_r(&date, &utc) != nullptr) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    char name[64];
    std::snprintf(name, sizeof name, "%s-%08" PRIx32 "%s", stamp, replay.settings.seed, EXTENSION);
    return name;
}

void shelve(const fs::path& dir, const Replay& replay, std::uint32_t career_best) {
    if (const auto failure = write_replay_file(dir / replay_file_name(replay), encode(replay))) {
        std::fprintf(stderr, "Unable to keep the replay: %s\n", failure->c_str());
        // Leaves before the deletions, so a failed write costs no older replay.
        return;
    }
    // The 0 affects only the rows' best marks, which listing does not copy; the real career_best
    // goes to keep_replays.
    for (const std::string& old : keep_replays(listing(read_shelf(dir, 0)), career_best).drop) {
        std::error_code error;
        // remove also returns false, without an error, for a file already gone, which needs no
        // message.
        if (!fs::remove(dir / old, error) && error)
            std::fprintf(stderr, "Unable to remove the old replay %s: %s\n", old.c_str(), error.message().c_str());
    }
}

std::vector<ReplayRow> read_shelf(const fs::path& dir, std::uint32_t career_best) {
    std::vector<ReplayRow> rows;
    std::error_code error;
    // A directory that cannot be opened gives no rows, and an error on the way ends the list with
    // the rows so far. The separate `kind` lets one unreadable entry be skipped without ending the
    // loop.
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        std::error_code kind;
        if (path.extension() == EXTENSION && it->is_regular_file(kind)) rows.push_back(shelf_row(path));
    }
    if (const auto best = keep_replays(listing(rows), career_best).best)
        for (ReplayRow& row : rows) row.best = row.file == *best;
    std::sort(rows.begin(), rows.end(), [](const ReplayRow& a, const ReplayRow& b) {
        // Newest first; the file name settles equal dates, so the order does not hang on the
        // directory's own.
        return std::tie(a.date, a.file) > std::tie(b.date, b.file);
    });
    return rows;
}

std::variant<Replay, Unloaded> open_replay(const fs::path& path) {
    std::variant<Replay, Unloaded> loaded = load_replay_file(path);
    if (const Replay* replay = std::get_if<Replay>(&loaded)) {
        if (const auto diverged = verify(*replay).diverged_at)
            return Unloaded{true, Fault::Simulation, "diverged at step " + std::to_string(*diverged)};
    }
    return loaded;
}

void ReplayShelf::keep(const fs::path& dir, std::shared_ptr<const Replay> replay, std::int64_t date,
                       std::uint32_t career_best) {
    // Assigning to a thread that is still joinable would terminate the program, and two writers
    // could thin out the directory at once.
    wait();
    // Captured by value, since the thread may outlive this call and its arguments. The shared
    // replay is const, so the date goes into a copy.
    writer_ = off_the_frame([dir, replay = std::move(replay), date, career_best] {
        Replay dated = *replay;
        dated.career.date = date;
        shelve(dir, dated, career_best);
    });
}

std::vector<ReplayRow> ReplayShelf::list(const fs::path& dir, std::uint32_t career_best) {
    wait();
    return read_shelf(dir, career_best);
}

void ReplayShelf::wait() {
    // Joining a thread that was never started or is already joined would throw.
    if (writer_.joinable()) writer_.join();
}
