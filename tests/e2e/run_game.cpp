#include "run_game.hpp"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr const char* TIME_LIMIT = "120";

// Types the keys into the game's window as soon as it exists.
constexpr const char* TYPIST =
    "xdotool search --sync --name '^Kelvaro Tennis$' >/dev/null || exit 1\n"
    "for key; do xdotool keydown \"$key\"; sleep 0.25; xdotool keyup \"$key\"; sleep 0.25; done";

std::vector<std::string> environment_for(const GameOptions& options) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        const bool replaced = options.vars.contains(name) ||
                              std::find(options.unset.begin(), options.unset.end(), name) != options.unset.end();
        if (!replaced) entries.push_back(text);
    }
    for (const auto& [name, value] : options.vars) entries.push_back(name + "=" + value);
    return entries;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

pid_t spawn(std::vector<std::string> argv, std::vector<std::string>& env, std::FILE* output, std::FILE* errors) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (output) posix_spawn_file_actions_adddup2(&actions, fileno(output), STDOUT_FILENO);
    if (errors) posix_spawn_file_actions_adddup2(&actions, fileno(errors), STDERR_FILENO);
    std::vector<char*> args = pointers(argv);
    std::vector<char*> envp = pointers(env);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::string read_back(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    std::fclose(file);
    return text;
}

int wait_for(pid_t pid) {
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

GameRun run_game_binary(const GameOptions& options) {
    std::vector<std::string> env = environment_for(options);
    std::FILE* output = std::tmpfile();
    std::FILE* errors = std::tmpfile();
    const std::string binary = std::string(KELVARO_BINARY_DIR) + "/" + options.binary;
    const pid_t game = spawn({"timeout", TIME_LIMIT, binary}, env, output, errors);

    pid_t typist = -1;
    if (!options.keys.empty()) {
        std::vector<std::string> argv = {"timeout", TIME_LIMIT, "sh", "-c", TYPIST, "sh"};
        argv.insert(argv.end(), options.keys.begin(), options.keys.end());
        typist = spawn(argv, env, nullptr, nullptr);
    }

    GameRun run;
    run.status = wait_for(game);
    if (typist > 0) wait_for(typist);

    run.output = read_back(output);
    run.errors = read_back(errors);
    return run;
}
