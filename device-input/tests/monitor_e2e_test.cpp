// The real morvik-input-monitor: under an X server of its own, a key held
// through xdotool is seen as its mapped button through the keyboard fallback;
// with no display at all it says so in one line and fails, and an unreadable
// mapping document never stops it before that.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Outcome {
    int status = -1;  // exit status, or -1 when it did not exit
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs a shell command with standard error kept apart from standard output.
Outcome run(const std::string& command) {
    char name[] = "/tmp/morvik-monitor-err-XXXXXX";
    const int fd = mkstemp(name);
    Outcome result;
    FILE* pipe = popen((command + " 2>" + name).c_str(), "r");
    if (pipe == nullptr || fd < 0) return result;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe)) result.out += chunk;
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0) result.err.append(chunk, static_cast<std::size_t>(n));
    ::close(fd);
    std::remove(name);
    return result;
}

// The monitor waits for a held key; the typing waits until its window is
// mapped, focused and polling its events before pressing Space.
constexpr const char* HOLD_SPACE =
    "sh -c '" MORVIK_MONITOR " --once & monitor=$!\n"
    "w=$(timeout 60 xdotool search --sync --onlyvisible --name \"^morvik-input-monitor$\" | head -n 1)\n"
    "xdotool windowfocus --sync \"$w\" && " MORVIK_X_PING " \"$w\" && xdotool keydown space\n"
    "wait $monitor; status=$?; xdotool keyup space; exit $status'";

TEST(MonitorE2E, HeldSpaceIsSeenAsA) {
    const Outcome monitor = run("env -u MORVIK_INPUT_CONFIG timeout 60 " MORVIK_WITH_PRIVATE_X " " + std::string(HOLD_SPACE));
    EXPECT_EQ(monitor.status, 0) << monitor.err;
    EXPECT_EQ(monitor.out.rfind("buttons=A devices=(keyboard) ", 0), 0u) << monitor.out;
}

TEST(MonitorE2E, NoWindowIsOneLineAndAFailure) {
    const Outcome monitor = run("env -u DISPLAY -u WAYLAND_DISPLAY -u MORVIK_INPUT_CONFIG timeout 60 " MORVIK_MONITOR " --once");
    EXPECT_NE(monitor.status, 0);
    EXPECT_EQ(monitor.out, "");  // raylib's own lines go to standard error too
    const std::string last = monitor.err.substr(monitor.err.rfind('\n', monitor.err.size() - 2) + 1);
    EXPECT_EQ(last, "morvik-input-monitor: no window could be opened for the keyboard and window-system gamepads\n")
        << monitor.err;
}

TEST(MonitorE2E, AMappingDocumentThatIsADirectoryIsTheBuiltInMapping) {
    char dir[] = "/tmp/morvik-monitor-dir-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const Outcome monitor = run(std::string("env MORVIK_INPUT_CONFIG=") + dir + " timeout 60 " MORVIK_WITH_PRIVATE_X " " +
                            HOLD_SPACE);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(monitor.status, 0) << monitor.err;
    EXPECT_EQ(monitor.out.rfind("buttons=A devices=(keyboard) ", 0), 0u) << monitor.out;
}

} // namespace
