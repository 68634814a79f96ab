// libFuzzer target: arbitrary bytes as a mapping document, then the mapping of
// everything held at once. Traps when a configuration breaks its invariants.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "documents.hpp"
#include "morvik_device_input.hpp"

namespace mdi = morvik_device_input;

namespace {

// A trap, unlike assert, still fires when NDEBUG is defined, and libFuzzer records the input that
// raised it.
void check(bool ok) {
    if (!ok) __builtin_trap();
}

// Checks that each index is below limit and appears once per list. Sorting a copy puts equal
// indices side by side for adjacent_find.
template <std::size_t N>
void check_lists(const std::array<std::vector<unsigned>, N>& lists, unsigned limit) {
    for (const auto& list : lists) {
        for (unsigned index : list) check(index < limit);
        auto sorted = list;
        std::sort(sorted.begin(), sorted.end());
        check(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mdi::Config config = mdi::config_from_document(std::string_view(reinterpret_cast<const char*>(data), size));
    // Holds for rejected documents too, because custom is set before parsing starts.
    check(config.custom);
    check_lists(config.keyboard, mdi::KEY_COUNT);
    check_lists(config.gamepad, mdi::CONTROL_COUNT);
    // Static, so the reserved document is parsed once per process, not once per input.
    static const std::vector<unsigned> reserved = mdi::reserved_keys_from(mdi::reserved_document());
    for (const auto& list : config.keyboard)
        for (unsigned key : list) check(std::find(reserved.begin(), reserved.end(), key) == reserved.end());
    // A NaN deadzone also traps, since both comparisons are false for it.
    for (float deadzone : config.deadzones) check(deadzone >= 0.0f && deadzone <= 0.9f);

    // The first bytes also drive the raw input, so mapping sees varied states.
    mdi::RawInput raw;
    // Eight bytes fill each word, lowest first: byte 9 lands in bits 8 to 15 of word 1.
    for (std::size_t i = 0; i < std::min<std::size_t>(size, 16); ++i) raw.keys[i / 8] |= std::uint64_t{data[i]} << (8 * (i % 8));
    // With 76 keys, word 1 keeps its low 12 bits; higher ones would stand for indices past KEYS.
    raw.keys[1] &= (std::uint64_t{1} << (mdi::KEY_COUNT - 64)) - 1;
    mdi::GamepadState pad;
    // Byte 0 gives -1 and 255 gives 1; an axis without a byte rests at 0.
    for (std::size_t a = 0; a < pad.axes.size(); ++a) pad.axes[a] = size > a ? (data[a] / 127.5f) - 1.0f : 0.0f;
    // Triggers range over 0..1, so negative values are folded upward.
    pad.axes[4] = std::fabs(pad.axes[4]);
    pad.axes[5] = std::fabs(pad.axes[5]);
    pad.controls.fill(true);
    pad.controls[15] = pad.controls[16] = false;
    raw.gamepads = {pad, pad};
    mdi::Mapped mapped = mdi::map_input(config, raw);
    for (const mdi::XY& stick : mapped.sticks) check(std::isfinite(stick.x) && std::isfinite(stick.y));
    for (const mdi::XY& stick : mapped.sticks) check(std::fabs(stick.x) <= 1.0f && std::fabs(stick.y) <= 1.0f);
    return 0;
}
