#pragma once
// Runs the real game binary with extra environment variables and collects
// its exit status and standard error. The display comes from the test's own
// environment (scripts/test runs the e2e label under Xvfb).

#include <map>
#include <string>

struct GameRun {
    int status = -1;     // exit status, or -1 when it did not exit normally
    std::string errors;  // everything written to standard error
};

// `unset` names variables removed from the inherited environment.
GameRun run_game_binary(const std::map<std::string, std::string>& vars,
                        const std::initializer_list<const char*>& unset = {});
