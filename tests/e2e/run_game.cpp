#include "run_game.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A guard against a hung run, not a measure of speed: the whole capture
// sequence under the sanitizers on a busy machine takes close to a minute.
constexpr const char* TIME_LIMIT = "180";
// The game's window, as xdotool searches for it by name.
constexpr const char* WINDOW_TITLE = "^Kelvaro Tennis$";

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

// Standard input from `input` (else /dev/null), output and errors to the
// descriptors given (else left as they are).
pid_t spawn(std::vector<std::string> argv, std::vector<std::string>& env, int output, int errors,
            const std::string& working_dir = {}, int input = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!working_dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, working_dir.c_str());
    if (input >= 0) posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (output >= 0) posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    if (errors >= 0) posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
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

// An X server of the run's own for as long as this lives: with_private_x runs
// a command that prints the display's name and then waits for its input to
// end, which the destructor brings about.
class PrivateDisplay {
public:
    explicit PrivateDisplay(std::vector<std::string>& env) {
        int to_server[2];
        int from_server[2];
        if (pipe2(to_server, O_CLOEXEC) != 0 || pipe2(from_server, O_CLOEXEC) != 0) return;
        server_ = spawn({MORVIK_WITH_PRIVATE_X, "sh", "-c", "echo \"$DISPLAY\"; exec cat >/dev/null"}, env,
                        from_server[1], -1, {}, to_server[0]);
        ::close(to_server[0]);
        ::close(from_server[1]);
        hold_ = to_server[1];
        std::FILE* reply = fdopen(from_server[0], "r");
        char line[64] = {};
        if (reply != nullptr && std::fgets(line, sizeof line, reply) != nullptr) name = std::string(line, strcspn(line, "\n"));
        if (reply != nullptr) std::fclose(reply);
    }
    ~PrivateDisplay() {
        if (hold_ >= 0) ::close(hold_);
        wait_for(server_);
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    std::string name;  // ":N", empty when no server started

private:
    pid_t server_ = -1;
    int hold_ = -1;
};

// The game's window once it is mapped; 0 when it never comes.
unsigned long game_window(std::vector<std::string>& env) {
    std::FILE* found = std::tmpfile();
    wait_for(spawn({"timeout", TIME_LIMIT, "xdotool", "search", "--sync", "--onlyvisible", "--name", WINDOW_TITLE},
                   env, fileno(found), -1));
    return std::strtoul(contents(found).c_str(), nullptr, 10);
}

} // namespace

GameRun run_game_binary(const GameOptions& options) {
    std::vector<std::string> env = environment_for(options);
    std::FILE* output = std::tmpfile();
    std::FILE* errors = std::tmpfile();
    GameRun run;

    const bool typed = !options.keys.empty() || options.on_window || !options.then.empty();
    std::optional<PrivateDisplay> display;
    if (typed) {
        display.emplace(env);
        if (display->name.empty()) {
            run.typing = "no X server of its own started";
            return run;
        }
        std::erase_if(env, [](const std::string& entry) { return entry.starts_with("DISPLAY="); });
        env.push_back("DISPLAY=" + display->name);
    }

    std::vector<std::string> command = {"timeout", TIME_LIMIT, options.program};
    command.insert(command.end(), options.args.begin(), options.args.end());
    const pid_t game = spawn(command, env, fileno(output), fileno(errors), options.working_dir);
    if (options.on_window) {
        if (const unsigned long window = game_window(env)) options.on_window(display->name, window);
    }
    // A failed typing would leave the game waiting for keys: stop it.
    bool typing_failed = false;
    auto type = [&](const std::vector<std::string>& keys) {
        if (keys.empty() || typing_failed) return;
        std::FILE* typing = std::tmpfile();
        std::vector<std::string> argv = {"timeout", TIME_LIMIT, MORVIK_TYPE_KEYS, MORVIK_X_PING, WINDOW_TITLE};
        argv.insert(argv.end(), keys.begin(), keys.end());
        typing_failed = wait_for(spawn(argv, env, -1, fileno(typing))) != 0;
        if (typing_failed) ::kill(game, SIGTERM);
        run.typing += contents(typing);
    };
    type(options.keys);
    for (const KeysAfter& after : options.then) {
        if (typing_failed) break;
        if (const unsigned long window = game_window(env)) after.look(display->name, window);
        type(after.keys);
    }
    run.status = wait_for(game);
    run.output = contents(output);
    run.errors = contents(errors);
    return run;
}
