// libFuzzer target: arbitrary bytes as the save file's text. Traps when a
// number is read that does not survive the record's packing, or when the
// writer's own text of a number reads back as anything else.

#include <cstddef>
#include <cstdint>
#include <string>

#include "record/record.hpp"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::uint32_t> number = parse_saved_number(text);
    if (!number) return 0;
    // Every bit the record keeps comes back; bits 28-31 are dropped.
    check(Record::decode(*number, false).encode() == (*number & 0x0FFFFFFFu));
    check(parse_saved_number(std::to_string(*number)) == number);
    return 0;
}
