#pragma once
// The game's one UTF-8 reader: checks for text that comes from outside the game
// (environment values and the save file, which treat text that is not valid
// UTF-8 as absent) and decoding of the label table for the font's glyph set.

#include <optional>
#include <string>
#include <string_view>

bool is_valid_utf8(std::string_view text);

// Every scalar value of the text; nothing when it is not valid UTF-8.
std::optional<std::u32string> decode_utf8(std::string_view text);

// The text with Unicode white space removed at both ends. Expects valid UTF-8.
std::string_view trim_unicode_space(std::string_view text);
