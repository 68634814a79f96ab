// libFuzzer target: arbitrary bytes as the HUD font, through the check that
// stands before raylib's TrueType reader. The check itself must never read
// outside the bytes (the sanitizers catch that); what it accepts must at least
// hold the table directory it found sound.

#include <cstddef>
#include <cstdint>
#include <span>

#include "ui/font_check.hpp"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    if (font_fault(bytes)) return 0;
    const std::size_t tables = (std::size_t{data[4]} << 8) | data[5];
    check(tables > 0 && size >= 12 + 16 * tables);
    return 0;
}
