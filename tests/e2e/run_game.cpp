#include "run_game.hpp"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Long enough for a loaded machine, short enough to fail fast when keys go astray.
constexpr const char* TIME_LIMIT = "60";

// Starts the game, types the keys into it, and waits for it to end; a failed
// typing stops the game. $1 game, $2 type_keys, $3 morvik-x-ping, $4 the typing's log.
constexpr const char* PLAY =
    "game=$1 typist=$2 ping=$3 log=$4; shift 4\n"
    "\"$game\" & pid=$!\n"
    "\"$typist\" \"$ping\" '^Kelvaro Tennis$' \"$@\" 2>\"$log\" || kill \"$pid\"\n"
    "wait \"$pid\"";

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

pid_t spawn(std::vector<std::string> argv, std::vector<std::string>& env, const std::string& cwd, std::FILE* output,
            std::FILE* errors) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fileno(output), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fileno(errors), STDERR_FILENO);
    std::vector<char*> args = pointers(argv);
    std::vector<char*> envp = pointers(env);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int wait_for(pid_t pid) {
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string contents(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    std::fclose(file);
    return text;
}

}  // namespace

GameRun run_game_binary(const GameOptions& options) {
    std::vector<std::string> env = environment_for(options);
    std::FILE* output = std::tmpfile();
    std::FILE* errors = std::tmpfile();
    char typing_log[] = "/tmp/kelvaro-typing-XXXXXX";
    const int typing_fd = mkstemp(typing_log);

    std::vector<std::string> argv = {"timeout", TIME_LIMIT};
    if (options.keys.empty()) {
        argv.push_back(KELVARO_BINARY_DIR "/kelvaro-tennis");
    } else {
        argv.insert(argv.end(), {MORVIK_WITH_PRIVATE_X, "sh", "-c", PLAY, "sh", KELVARO_BINARY_DIR "/kelvaro-tennis",
                                 MORVIK_TYPE_KEYS, MORVIK_X_PING, typing_log});
        argv.insert(argv.end(), options.keys.begin(), options.keys.end());
    }

    GameRun run;
    run.status = wait_for(spawn(argv, env, options.cwd, output, errors));
    run.output = contents(output);
    run.errors = contents(errors);
    if (typing_fd >= 0) {
        run.typing = contents(fdopen(typing_fd, "r"));
        std::remove(typing_log);
    }
    return run;
}
