#pragma once
// UTF-8 checks for text that comes from outside the game: environment values
// and the save file. Values that are not valid UTF-8 are treated as absent.

#include <string_view>

bool is_valid_utf8(std::string_view text);

// The text with Unicode white space removed at both ends. Expects valid UTF-8.
std::string_view trim_unicode_space(std::string_view text);
