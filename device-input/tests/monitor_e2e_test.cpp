// The real morvik-input-monitor under X: a key held through xdotool is seen as
// its mapped button through the keyboard fallback.

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe)) out += chunk;
    pclose(pipe);
    return out;
}

TEST(MonitorE2E, HeldSpaceIsSeenAsA) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display (scripts/test starts Xvfb)";
    FILE* monitor = popen("env -u MORVIK_INPUT_CONFIG " MORVIK_MONITOR " --once", "r");
    ASSERT_NE(monitor, nullptr);
    // xdotool waits (--sync) for the window to appear and take the focus before pressing. It gives
    // up when a window it is looking at goes away (other tests open and close theirs), so ask again.
    std::string window = run(
        "timeout 30 sh -c 'until id=$(xdotool search --sync --onlyvisible --name \"^morvik-input-monitor$\" "
        "2>/dev/null | head -n 1) && [ -n \"$id\" ]; do sleep 0.1; done; echo \"$id\"'");
    ASSERT_FALSE(window.empty());
    window.pop_back();
    EXPECT_EQ(std::system(("xdotool windowfocus --sync " + window + " keydown space").c_str()), 0);
    std::string line;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, monitor)) line += chunk;
    int status = pclose(monitor);
    std::system("xdotool keyup space");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(line.rfind("buttons=A devices=(keyboard) ", 0), 0u) << line;
}

} // namespace
