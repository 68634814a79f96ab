// The mapping configuration: the built-in documents, the reserved keys and the
// user document named by MORVIK_INPUT_CONFIG.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "documents.hpp"

namespace morvik_device_input {
namespace {

using nlohmann::json;

constexpr std::array<float, 2> BUILTIN_DEADZONES = {0.2f, 0.18f};
constexpr float MAX_DEADZONE = 0.9f;

// A broken built-in document is a build defect: say so and stop.
[[noreturn]] void fatal(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(EXIT_FAILURE);
}

// A built-in document, parsed; stops with its name and the parser's error when it does not parse.
json parse_builtin(std::string_view document, const char* name) {
    try {
        return json::parse(document);
    } catch (const json::parse_error& error) {
        fatal(std::string(name) + " " + error.what());
    }
}

template <std::size_t N>
std::optional<unsigned> lookup(const std::array<std::string_view, N>& names, std::string_view name) {
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return std::nullopt;
    return static_cast<unsigned>(it - names.begin());
}

// The string elements of an array that name an entry of `names`, first occurrence kept.
template <std::size_t N>
std::vector<unsigned> translate(const json& array, const std::array<std::string_view, N>& names) {
    std::vector<unsigned> out;
    for (const json& element : array) {
        if (!element.is_string()) continue;
        auto index = lookup(names, element.get_ref<const std::string&>());
        if (index && std::find(out.begin(), out.end(), *index) == out.end()) out.push_back(*index);
    }
    return out;
}

template <std::size_t N>
std::vector<unsigned> member_list(const json& object, std::string_view action,
                                  const std::array<std::string_view, N>& names) {
    auto it = object.find(action);
    if (it == object.end() || !it->is_array()) return {};
    return translate(*it, names);
}

const std::vector<unsigned>& reserved() {
    static const std::vector<unsigned> keys = reserved_keys_from(reserved_document());
    return keys;
}

const Config& builtin() {
    static const Config config = builtin_config_from(default_document());
    return config;
}

bool is_reserved(unsigned key) {
    const auto& keys = reserved();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void apply_keyboard(const json& keyboard, Config& config) {
    for (std::size_t action = 0; action < ACTION_COUNT; ++action) {
        auto it = keyboard.find(ACTIONS[action]);
        if (it == keyboard.end() || !it->is_array()) continue;
        std::vector<unsigned> keys = translate(*it, KEYS);
        bool named_some = !keys.empty();
        std::erase_if(keys, is_reserved);
        // A list of nothing but reserved keys would silently unbind the action; keep the built-in keys.
        if (named_some && keys.empty()) continue;
        config.keyboard[action] = std::move(keys);
    }
}

void apply_gamepad(const json& gamepad, Config& config) {
    for (std::size_t button = 0; button < BUTTON_COUNT; ++button) {
        auto it = gamepad.find(ACTIONS[button]);
        if (it != gamepad.end() && it->is_array()) config.gamepad[button] = translate(*it, GAMEPAD_CONTROLS);
    }
}

void apply_deadzone(const json& sticks, const char* side, float& deadzone) {
    auto stick = sticks.find(side);
    if (stick == sticks.end() || !stick->is_object()) return;
    auto value = stick->find("deadzone");
    if (value == stick->end() || !value->is_number()) return;
    // Clamped before narrowing so an out-of-range double never reaches float.
    deadzone = static_cast<float>(std::clamp(value->get<double>(), 0.0, static_cast<double>(MAX_DEADZONE)));
}

// The whole document, or why it cannot be read: not a regular file (a
// directory, a pipe, a device), over the cap, or a failed open or read.
// Opening never blocks, so a FIFO cannot hang the game before its first frame.
struct Document {
    std::optional<std::string> bytes;
    std::string unreadable; // why, when there are no bytes
};

Document read_document(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {std::nullopt, std::strerror(errno)};
    Document document{std::nullopt, "not a regular file"};
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        std::string text;
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                document.unreadable = std::strerror(errno);
                break;
            }
            if (n == 0) {
                document.bytes = std::move(text);
                break;
            }
            if (text.size() + static_cast<std::size_t>(n) > MAX_DOCUMENT_BYTES) {
                document.unreadable = "larger than " + std::to_string(MAX_DOCUMENT_BYTES >> 20) + " MiB";
                break;
            }
            text.append(chunk, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return document;
}

// The first error the parser meets, in its own words without its
// "[json.exception.parse_error.101] " tag; found by an event parser, since a
// browser build cannot catch the exception the tree parser would throw.
class FirstError : public nlohmann::json_sax<json> {
public:
    std::string message = "no error";

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        std::string_view text = error.what();
        if (text.starts_with('[') && text.find("] ") != std::string_view::npos) text.remove_prefix(text.find("] ") + 2);
        message = std::string(text);
        return false;
    }
};

std::string parse_error_of(std::string_view bytes) {
    FirstError first;
    json::sax_parse(bytes, &first);
    return first.message;
}

// A user document's top level when it can be used at all, else why not.
struct Parsed {
    json root;
    std::optional<std::string> fault;
};

Parsed parse_document(std::string_view bytes) {
    // The parser takes a NUL for the end of its input; JSON never holds one, so
    // refuse it rather than read only the part before it.
    if (bytes.find('\0') != std::string_view::npos) return {json(), "it holds a NUL byte, which JSON never does"};
    json root = json::parse(bytes, nullptr, false);
    if (root.is_discarded()) return {json(), "not JSON: " + parse_error_of(bytes)};
    if (!root.is_object()) return {json(), "its top level is not an object"};
    auto version = root.find("version");
    if (version == root.end()) return {json(), "it has no \"version\""};
    if (!version->is_number_unsigned() || version->get<std::uint64_t>() != 1)
        return {json(), "its \"version\" is not the whole number 1"};
    return {std::move(root), std::nullopt};
}

Config config_from(const Parsed& parsed) {
    Config config = builtin();
    config.custom = true;
    if (parsed.fault) return config;
    const json& root = parsed.root;
    if (auto keyboard = root.find("keyboard"); keyboard != root.end() && keyboard->is_object())
        apply_keyboard(*keyboard, config);
    if (auto gamepad = root.find("gamepad"); gamepad != root.end() && gamepad->is_object())
        apply_gamepad(*gamepad, config);
    if (auto sticks = root.find("sticks"); sticks != root.end() && sticks->is_object()) {
        apply_deadzone(*sticks, "left", config.deadzones[0]);
        apply_deadzone(*sticks, "right", config.deadzones[1]);
    }
    return config;
}

} // namespace

std::optional<unsigned> key_index(std::string_view name) { return lookup(KEYS, name); }
std::optional<unsigned> control_index(std::string_view name) { return lookup(GAMEPAD_CONTROLS, name); }

Config builtin_config_from(std::string_view document) {
    json root = parse_builtin(document, "spec/default.json");
    auto keyboard = root.is_object() ? root.find("keyboard") : root.end();
    if (!root.is_object() || keyboard == root.end() || !keyboard->is_object()) fatal("spec/default.json keyboard");
    auto gamepad = root.find("gamepad");
    if (gamepad == root.end() || !gamepad->is_object()) fatal("spec/default.json gamepad");

    Config config;
    for (std::size_t action = 0; action < ACTION_COUNT; ++action)
        config.keyboard[action] = member_list(*keyboard, ACTIONS[action], KEYS);
    for (std::size_t button = 0; button < BUTTON_COUNT; ++button)
        config.gamepad[button] = member_list(*gamepad, ACTIONS[button], GAMEPAD_CONTROLS);
    config.deadzones = BUILTIN_DEADZONES;
    return config;
}

std::vector<unsigned> reserved_keys_from(std::string_view document) {
    json root = parse_builtin(document, "spec/reserved.json");
    auto keys = root.is_object() ? root.find("keys") : root.end();
    if (!root.is_object() || keys == root.end() || !keys->is_array()) fatal("spec/reserved.json keys");
    std::vector<unsigned> out;
    for (const json& name : *keys) {
        auto index = name.is_string() ? key_index(name.get_ref<const std::string&>()) : std::nullopt;
        if (!index) fatal("a reserved key in KEYS");
        out.push_back(*index);
    }
    return out;
}

Config default_config() { return builtin(); }

std::optional<std::string> document_fault(std::string_view bytes) { return parse_document(bytes).fault; }

Config config_from_document(std::string_view bytes) { return config_from(parse_document(bytes)); }

Config load_config() { return config_from_path(std::getenv("MORVIK_INPUT_CONFIG")); }

Config config_from_path(const char* path) { return read_config(path).config; }

LoadedConfig read_config(const char* path) {
    if (path == nullptr || *path == '\0') return {default_config(), std::nullopt};
    Document document = read_document(path);
    if (!document.bytes) {
        Config config = default_config();
        config.custom = true;
        return {std::move(config), "it cannot be read: " + document.unreadable};
    }
    Parsed parsed = parse_document(*document.bytes);
    return {config_from(parsed), std::move(parsed.fault)};
}

} // namespace morvik_device_input
