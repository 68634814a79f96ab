// morvik-input-monitor: polls an Input at 60 Hz and prints a line whenever what it
// sees changes: the contributing devices, the active buttons, sticks and triggers.
// A raylib window is opened only when the fallback (window gamepads, keyboard) is
// needed. With --once it prints the first poll that holds any button and exits.
// Standard output carries only those lines: raylib's own messages and the
// monitor's complaints go to standard error.

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <raylib.h>
#include <string>
#include <string_view>
#include <thread>

#include "morvik_device_input.hpp"

namespace mdi = morvik_device_input;

namespace {

constexpr const char* TITLE = "morvik-input-monitor";
constexpr std::array<const char*, mdi::BUTTON_COUNT> BUTTON_NAMES = {
    "Up", "Down", "Left", "Right", "A", "B", "X", "Y", "L1", "R1", "L2", "R2", "Select", "Start", "L3", "R3"};

// Forwards to raylib, opening its window on the first call: the event-device path never needs one.
class LazyWindow final : public mdi::WindowSystem {
public:
    ~LazyWindow() override {
        if (open_) CloseWindow();
    }
    bool open() const { return open_; }

    bool is_gamepad_available(int gamepad) override { return raylib().is_gamepad_available(gamepad); }
    bool is_gamepad_button_down(int gamepad, int button) override {
        return raylib().is_gamepad_button_down(gamepad, button);
    }
    bool is_gamepad_button_pressed(int gamepad, int button) override {
        return raylib().is_gamepad_button_pressed(gamepad, button);
    }
    float get_gamepad_axis_movement(int gamepad, int axis) override {
        return raylib().get_gamepad_axis_movement(gamepad, axis);
    }
    const char* get_gamepad_name(int gamepad) override { return raylib().get_gamepad_name(gamepad); }
    bool is_key_down(int key) override { return raylib().is_key_down(key); }
    int get_key_pressed() override { return raylib().get_key_pressed(); }

private:
    mdi::WindowSystem& raylib() {
        if (!open_) {
            SetTraceLogLevel(LOG_WARNING);
            SetTraceLogCallback(log_to_stderr);
            InitWindow(640, 120, TITLE);
            if (!IsWindowReady()) {
                std::fprintf(stderr, "%s: no window could be opened for the keyboard and window-system gamepads\n",
                             TITLE);
                std::exit(EXIT_FAILURE);
            }
            SetTargetFPS(60);
            open_ = true;
        }
        return mdi::raylib_window();
    }

    // raylib's lines as raylib prints them, on standard error instead of standard output.
    static void log_to_stderr(int level, const char* text, va_list args) {
        const char* kind = level >= LOG_ERROR ? "ERROR" : level == LOG_WARNING ? "WARNING" : "INFO";
        std::fprintf(stderr, "%s: ", kind);
        std::vfprintf(stderr, text, args);
        std::fputc('\n', stderr);
    }
    bool open_ = false;
};

std::string describe(const mdi::Frame& frame, bool& any_button) {
    std::string line = "buttons=";
    any_button = false;
    for (mdi::Button b : mdi::Button::ALL) {
        if (!frame.active(b)) continue;
        line += std::string(any_button ? "," : "") + BUTTON_NAMES[b];
        any_button = true;
    }
    line += " devices=";
    for (std::size_t i = 0; i < frame.devices.size(); ++i) line += (i ? ",\"" : "\"") + frame.devices[i] + "\"";
    if (frame.keyboard_active) line += "(keyboard)";
    char numbers[160];
    const mdi::Mapped& m = frame.mapped;
    std::snprintf(numbers, sizeof numbers, " left=%.2f,%.2f right=%.2f,%.2f triggers=%.2f,%.2f", m.sticks[0].x,
                  m.sticks[0].y, m.sticks[1].x, m.sticks[1].y, m.triggers[0], m.triggers[1]);
    return line + numbers;
}

} // namespace

int main(int argc, char** argv) {
    bool once = argc > 1 && std::string_view(argv[1]) == "--once";
    LazyWindow window;
    mdi::Input input(mdi::load_config(), mdi::system_kernel(), window);
    auto start = std::chrono::steady_clock::now();
    std::string last;
    for (;;) {
        if (window.open() && WindowShouldClose()) break;
        double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bool any_button = false;
        std::string line = describe(input.poll(now), any_button);
        if (once ? any_button : line != last) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
            last = line;
            if (once) break;
        }
        if (window.open()) {
            BeginDrawing(); // also pumps the window system's events; paced to 60 Hz
            ClearBackground(BLACK);
            DrawText(line.c_str(), 8, 50, 10, RAYWHITE);
            EndDrawing();
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        }
    }
    return 0;
}
