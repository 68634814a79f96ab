/*
 * Checks the label table for the character names and a sample of menu texts, and the character
 * list derived from it for printable ASCII plus the Chinese characters that labels use.
 */
#include "front/labels.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

TEST(Labels, TheTableStartsWithTheCharacterNamesAndHoldsTheMenuLabels) {
    for (std::size_t id = 0; id < NAMES.size(); ++id) {
        EXPECT_STREQ(LABELS[id].en, NAMES[id]);
        EXPECT_STREQ(LABELS[id].cn, CN_NAMES[id]);
    }
    // Compares the text in both languages, since equal labels need not share the same pointers.
    const auto has = [](const Label& want) {
        return std::any_of(LABELS.begin(), LABELS.end(), [&](const Label& label) {
            return std::strcmp(label.en, want.en) == 0 && std::strcmp(label.cn, want.cn) == 0;
        });
    };
    for (const Label& want :
         {LEVEL_NAMES[2], HOME_ROWS[3], PAUSE_ROWS[2], EXIT_ROWS[1], label(BACK_QUIT), label(PERFECT_CALL)})
        EXPECT_TRUE(has(want)) << want.en;
}

TEST(Labels, CodepointsArePrintableAsciiPlusEveryChineseCharacter) {
    const std::vector<char32_t> codepoints = label_codepoints();
    // Order is asserted first because the duplicate check and the binary search below depend on
    // it.
    ASSERT_TRUE(std::is_sorted(codepoints.begin(), codepoints.end()));
    EXPECT_EQ(std::adjacent_find(codepoints.begin(), codepoints.end()), codepoints.end()) << "distinct";
    EXPECT_EQ(codepoints.front(), U' ');
    // Space to tilde is 0x20 to 0x7E, so 126 - 32 + 1 = 95 characters.
    EXPECT_EQ(std::count_if(codepoints.begin(), codepoints.end(), [](char32_t c) { return c < 0x80; }), 95);
    const auto has = [&](char32_t c) { return std::binary_search(codepoints.begin(), codepoints.end(), c); };
    // 美 and 绪 (two-character name), 凛, 王 (ACE), 菜 (MAIN MENU)
    for (char32_t c : {U'美', U'绪', U'凛', U'王', U'菜'}) EXPECT_TRUE(has(c)) << std::hex << unsigned(c);
    EXPECT_FALSE(has(U'\x7f'));
    EXPECT_FALSE(has(U'猫')) << "only characters that some label uses";
}
