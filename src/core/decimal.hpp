#pragma once
// Unsigned decimal numbers in text that comes from outside the game, such as
// environment values: one rule for every such number the game reads.

#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>

// An optional '+' and ASCII digits, the whole text; nothing for anything else
// (signs, spaces, an empty text) or a number too large for T.
template <std::unsigned_integral T>
std::optional<T> parse_unsigned(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
