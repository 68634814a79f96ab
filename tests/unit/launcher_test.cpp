// The installed command, packaging/launcher.sh: where it points the game's
// save, run in a prefix whose libexec/kelvaro-tennis is a stand-in that
// prints the MORVIK_SAVE_DIR it was given.

#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class Launcher : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        fs::create_directories(dir / "bin");
        fs::create_directories(dir / "libexec");
        fs::copy_file(KELVARO_SOURCE_DIR "/packaging/launcher.sh", dir / "bin/kelvaro-tennis");
        write_file(dir / "libexec/kelvaro-tennis", "#!/bin/sh\nprintf '%s' \"${MORVIK_SAVE_DIR-(unset)}\"\n");
        for (const char* file : {"bin/kelvaro-tennis", "libexec/kelvaro-tennis"})
            fs::permissions(dir / file, fs::perms::owner_all, fs::perm_options::add);
    }

    // What the stand-in saw, with only `environment` set (env -i).
    std::string started(const std::string& environment, const fs::path& command) const {
        const std::string line = "env -i " + environment + " " + command.string();
        std::FILE* pipe = popen(line.c_str(), "r");
        std::string output;
        char buffer[512];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        pclose(pipe);
        return output;
    }
};

TEST_F(Launcher, SavesInTheDataDirectoryUnlessThePlayerChoseOne) {
    struct Case {
        const char* environment;
        const char* save_dir;
    };
    const Case cases[] = {
        {"HOME=/home/p XDG_DATA_HOME=/data", "/data/kelvaro-tennis"},
        {"HOME=/home/p", "/home/p/.local/share/kelvaro-tennis"},
        {"HOME=/home/p XDG_DATA_HOME=", "/home/p/.local/share/kelvaro-tennis"},
        {"HOME=/home/p XDG_DATA_HOME=relative/data", "/home/p/.local/share/kelvaro-tennis"},
        {"HOME=/home/p XDG_DATA_HOME=/data MORVIK_SAVE_DIR=/mine", "/mine"},
        {"HOME=/home/p MORVIK_SAVE_DIR=", ""},        // set, though empty: the player's
        {"XDG_DATA_HOME=/data", "/data/kelvaro-tennis"},
        {"PATH=/usr/bin:/bin", "(unset)"},            // no home at all: the binary's own default
    };
    for (const Case& c : cases) EXPECT_EQ(started(c.environment, dir / "bin/kelvaro-tennis"), c.save_dir) << c.environment;
}

// A file manager opens a replay as `kelvaro-tennis --replay FILE`; the
// file's name reaches the game as it was, spaces and all.
TEST_F(Launcher, PassesTheArgumentsThroughUnchanged) {
    write_file(dir / "libexec/kelvaro-tennis", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\"\n");
    const std::string command = (dir / "bin/kelvaro-tennis").string() + " --replay '/home/p/my match.kreplay' ''";
    EXPECT_EQ(started("HOME=/home/p", command), "3|--replay|/home/p/my match.kreplay||");
}

TEST_F(Launcher, FindsTheBinaryThroughASymlinkToTheCommand) {
    fs::create_directories(dir / "games");
    fs::create_symlink("../bin/kelvaro-tennis", dir / "games/kelvaro-tennis");
    EXPECT_EQ(started("HOME=/home/p", dir / "games/kelvaro-tennis"), "/home/p/.local/share/kelvaro-tennis");
}

} // namespace
