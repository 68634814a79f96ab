// The one UTF-8 reader of the game: validity, decoding and trimming of text
// that comes from outside (environment values, the save file) or from the
// label table.

#include <gtest/gtest.h>

#include "core/utf8.hpp"

namespace {

struct Case {
    const char* name;
    std::string_view text;
    std::optional<std::u32string> decoded;
};

const Case CASES[] = {
    {"Empty", "", U""},
    {"Ascii", "RIN 3", U"RIN 3"},
    {"TwoThreeAndFourBytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8E\xBE", U"\u00E9\u4E2D\U0001F3BE"},
    {"LoneContinuation", "\x80", std::nullopt},
    {"Overlong", "\xC0\x80", std::nullopt},
    {"Truncated", "\xE4\xB8", std::nullopt},
    {"Surrogate", "\xED\xA0\x80", std::nullopt},
    {"BeyondUnicode", "\xF4\x90\x80\x80", std::nullopt},
    {"BadInTheMiddle", "ok\xFFok", std::nullopt},
};

TEST(Utf8, DecodesValidTextAndRefusesMalformedSequences) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode_utf8(c.text), c.decoded);
        EXPECT_EQ(is_valid_utf8(c.text), c.decoded.has_value());
    }
}

TEST(Utf8, TrimsUnicodeSpaceAtBothEndsOnly) {
    EXPECT_EQ(trim_unicode_space(" \t117469387\n"), "117469387");
    // An ideographic space and a no-break space count; inner spaces stay.
    EXPECT_EQ(trim_unicode_space("\xE3\x80\x80" "1 2\xC2\xA0"), "1 2");
    EXPECT_EQ(trim_unicode_space(" \n "), "");
}

} // namespace
