#include "run_game.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr const char* TIME_LIMIT = "120";

// Waits for the game's window; leaves its id in $id. xdotool gives up when a
// window it is looking at goes away, which other tests' windows do all the
// time, so it is asked again.
const std::string FIND_WINDOW =
    "until id=$(xdotool search --sync --name '^Kelvaro Tennis$' 2>/dev/null | head -n 1) && [ -n \"$id\" ]; do\n"
    "  sleep 0.1\n"
    "done\n";

const std::string WINDOW_FINDER = FIND_WINDOW + "echo \"$id\"";

// Types the keys into the game's window once the game can read them. The
// window opens before the scene, its atlases and the HUD are built, and no
// key is read until the first frame: a key pressed and released before then
// is lost. Start-up takes under a second even under the sanitizers, so the
// typist gives it two.
const std::string TYPIST =
    FIND_WINDOW + "sleep 2\n"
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

pid_t spawn(std::vector<std::string> argv, std::vector<std::string>& env, std::FILE* output, std::FILE* errors,
            const std::string& working_dir = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (output) posix_spawn_file_actions_adddup2(&actions, fileno(output), STDOUT_FILENO);
    if (errors) posix_spawn_file_actions_adddup2(&actions, fileno(errors), STDERR_FILENO);
    if (!working_dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, working_dir.c_str());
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

// The id of the game's window once it is up; 0 when it never comes.
unsigned long game_window(std::vector<std::string>& env) {
    std::FILE* output = std::tmpfile();
    wait_for(spawn({"timeout", TIME_LIMIT, "sh", "-c", WINDOW_FINDER}, env, output, nullptr));
    return std::strtoul(read_back(output).c_str(), nullptr, 10);
}

}  // namespace

GameRun run_game_binary(const GameOptions& options) {
    std::vector<std::string> env = environment_for(options);
    std::FILE* output = std::tmpfile();
    std::FILE* errors = std::tmpfile();
    const pid_t game = spawn({"timeout", TIME_LIMIT, options.program}, env, output, errors, options.working_dir);

    if (options.on_window) {
        const unsigned long window = game_window(env);
        if (window != 0) options.on_window(window);
    }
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
