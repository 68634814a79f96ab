// Writing a replay file: the bytes arrive whole under the name, nothing is
// left beside it, and whatever lay at the temporary name is replaced, never
// followed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "replay/file.hpp"
#include "support/temp_dir.hpp"

namespace {

class ReplayFile : public TempDirTest {};

const std::vector<std::uint8_t> BYTES{'K', 'R', 1, 2, 3};

TEST_F(ReplayFile, WritesTheBytesIntoANewDirectory) {
    // The directory "replays" does not exist yet, so the write has to create it.
    const std::filesystem::path path = dir / "replays" / "a.kreplay";
    EXPECT_EQ(write_replay_file(path, BYTES), std::nullopt);
    EXPECT_EQ(read_file(path), std::string(BYTES.begin(), BYTES.end()));
    // A single entry means that no temporary file stayed behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "replays"), {}), 1);
}

TEST_F(ReplayFile, ReplacesTheFileAndWhateverLayAtTheTemporaryName) {
    const std::filesystem::path path = dir / "a.kreplay";
    write_file(path, "old");
    write_file(dir / "elsewhere", "keep");
    // Opening the temporary name without removing the link first would write the replay into
    // "elsewhere".
    std::filesystem::create_symlink(dir / "elsewhere", dir / "a.kreplay.tmp");
    EXPECT_EQ(write_replay_file(path, BYTES), std::nullopt);
    EXPECT_EQ(read_file(path), std::string(BYTES.begin(), BYTES.end()));
    EXPECT_EQ(read_file(dir / "elsewhere"), "keep");
    // exists() follows links and the target is still there, so false shows that the link itself is
    // gone.
    EXPECT_FALSE(std::filesystem::exists(dir / "a.kreplay.tmp"));
}

TEST_F(ReplayFile, ReportsWhyItCouldNotWrite) {
    // A plain file stands where the directory should be, so the write fails and passes on the
    // system's own text for that error.
    write_file(dir / "file", "");
    const std::optional<std::string> failure = write_replay_file(dir / "file" / "a.kreplay", BYTES);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, std::make_error_code(std::errc::not_a_directory).message());
}

} // namespace
