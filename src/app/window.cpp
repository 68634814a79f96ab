#include "app/window.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <raylib.h>

#include "record/read_file.hpp"
#include "ui/menu_items.hpp"

namespace input = morvik_device_input;

namespace {

constexpr int TRACE_WARNINGS_AND_ERRORS = 4;

void log_line(int level, const char* text, va_list args) {
    const char* kind = level >= LOG_FATAL ? "FATAL" : level == LOG_ERROR ? "ERROR" : level == LOG_WARNING ? "WARNING"
                                                                                                           : "INFO";
    // Longer text is cut to 511 characters and a terminator.
    char message[512];
    std::vsnprintf(message, sizeof message, text, args);
    for (char& c : message)
        if (c == '\n') c = ' ';  // one message, one line
    std::fprintf(stderr, "%s: %s\n", kind, message);
}

unsigned char* load_file(const char* name, int* size) {
    *size = 0;
    // The limit also keeps the size within int for the cast below: 256 MiB is 268435456 bytes.
    const std::optional<std::string> bytes = read_regular_file(name, MAX_ASSET_BYTES);
    if (!bytes) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Not a readable file of at most 256 MiB", name);
        return nullptr;
    }
    // raylib frees what this returns with its own allocator, which is malloc's.
    auto* data = static_cast<unsigned char*>(std::malloc(bytes->empty() ? 1 : bytes->size()));
    // At least one byte is requested, so null here means the allocation failed, not that the file
    // was empty.
    if (data == nullptr) return nullptr;
    std::memcpy(data, bytes->data(), bytes->size());
    *size = static_cast<int>(bytes->size());
    return data;
}

} // namespace

void route_raylib_log() {
    SetTraceLogLevel(TRACE_WARNINGS_AND_ERRORS);
    SetTraceLogCallback(log_line);
}

void bound_raylib_file_reads() { SetLoadFileDataCallback(load_file); }

bool toggles_full_screen(const ScreenKeys& keys) { return keys.f11_pressed || (keys.alt_down && keys.enter_pressed); }

ScreenKeys screen_keys(const input::KeySet& keys, const input::KeySet& last) {
    // Looked up by name once, not every frame.
    static const unsigned F11 = *input::key_index("F11");
    static const unsigned ENTER = *input::key_index("Enter");
    static const unsigned ALT_LEFT = *input::key_index("AltLeft");
    static const unsigned ALT_RIGHT = *input::key_index("AltRight");
    // True only in the poll where the key first appears, so holding F11 does not toggle on every
    // frame.
    auto newly = [&](unsigned key) { return input::has_key(keys, key) && !input::has_key(last, key); };
    // Alt held in the last poll counts too: a quick Alt+Enter may let Alt go in the poll that sees the Enter.
    auto alt = [](const input::KeySet& set) { return input::has_key(set, ALT_LEFT) || input::has_key(set, ALT_RIGHT); };
    return {IsKeyPressed(KEY_F11) || newly(F11), IsKeyPressed(KEY_ENTER) || IsKeyPressed(KEY_KP_ENTER) || newly(ENTER),
            IsKeyDown(KEY_LEFT_ALT) || IsKeyDown(KEY_RIGHT_ALT) || alt(keys) || alt(last)};
}

void toggle_full_screen() { ToggleBorderlessWindowed(); }

Pad without_swallowed(Pad pad, std::uint32_t& swallowed) {
    // Released buttons leave the set first, so their next press reaches the game. With swallowed 6
    // and held 2, swallowed becomes 2 and held 0.
    swallowed &= pad.held;
    pad.held &= ~swallowed;
    pad.fresh &= ~swallowed;
    return pad;
}

Pad with_pointer(Pad pad, const Tour& tour, int width, int height) {
    // A tap is the left button too: the browser's window layer reports touches as it.
    if (!IsMouseButtonPressed(MOUSE_BUTTON_LEFT)) return pad;
    const std::optional<MenuPress> press =
        menu_press(tour, GetMousePosition(), static_cast<float>(width), static_cast<float>(height));
    if (!press) return pad;
    pad.row = press->row;
    pad.held |= bit(press->button);
    pad.fresh |= bit(press->button);
    return pad;
}
