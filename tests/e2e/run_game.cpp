#include "run_game.hpp"

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr const char* TIME_LIMIT = "120";

std::vector<std::string> environment_with(const std::map<std::string, std::string>& vars,
                                          const std::initializer_list<const char*>& unset) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool dropped = vars.contains(name);
        for (const char* u : unset) dropped = dropped || name == u;
        if (!dropped) entries.push_back(text);
    }
    for (const auto& [name, value] : vars) entries.push_back(name + "=" + value);
    return entries;
}

}  // namespace

GameRun run_game_binary(const std::map<std::string, std::string>& vars,
                        const std::initializer_list<const char*>& unset) {
    const std::string game = KELVARO_BINARY_DIR "/kelvaro-tennis";
    std::vector<std::string> entries = environment_with(vars, unset);
    std::vector<char*> envp;
    for (std::string& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string timeout = "timeout", limit = TIME_LIMIT, program = game;
    char* argv[] = {timeout.data(), limit.data(), program.data(), nullptr};

    std::FILE* errors = std::tmpfile();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fileno(errors), STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    GameRun run;
    pid_t pid = 0;
    if (posix_spawnp(&pid, "timeout", &actions, nullptr, argv, envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);

    std::rewind(errors);
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, errors)) > 0) run.errors.append(buffer, n);
    std::fclose(errors);
    return run;
}
