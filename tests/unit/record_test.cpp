#include "record/record.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

using SaveDir = TempDirTest;

TEST(Record, PacksEveryFieldIntoItsBits) {
    const Record record{.best = 203, .crowns = 7, .quiet = true, .mute = true, .calm = true, .cn = false};
    EXPECT_EQ(record.encode(), 117469387u);
    EXPECT_EQ(Record::decode(117469387u, true), record);
    EXPECT_EQ((Record{.cn = true}).encode(), 1u << 27);
}

TEST(Record, CapsBestAndCrownsAt4095) {
    const Record record{.best = 5000, .crowns = 4096};
    EXPECT_EQ(record.encode(), 4095u | (4095u << 12));
}

TEST(Record, AllBitsSetDecodesEveryFieldAndIgnoresTheTopBits) {
    const Record expected{.best = 4095, .crowns = 4095, .quiet = true, .mute = true, .calm = true, .cn = true};
    EXPECT_EQ(Record::decode(4294967295u, false), expected);
    EXPECT_EQ(expected.encode(), 0x0FFFFFFFu);
}

TEST(Record, AbsentNumberGivesTheDefaultWithTheLanguageDefault) {
    EXPECT_EQ(Record::decode(std::nullopt, true), Record{.cn = true});
    EXPECT_EQ(Record::decode(std::nullopt, false), Record{});
}

TEST(Record, SaveNumberParsing) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> value;
    };
    const Case cases[] = {
        {" 117469387\n", 117469387u}, {"+12", 12u},          {"0", 0u},
        {"4294967295", 4294967295u},  {"\u3000 7 \u00a0", 7u}, {"-1", std::nullopt},
        {"+", std::nullopt},          {"", std::nullopt},    {"12a", std::nullopt},
        {"4294967296", std::nullopt}, {"++1", std::nullopt}, {"1 2", std::nullopt},
        {"\xff" "1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_saved_number(c.text), c.value) << '"' << c.text << '"';
}

TEST(Record, SavePathUsesTheDirectoryUnchanged) {
    EXPECT_EQ(save_path(std::nullopt), fs::path("target/save/career.v1"));
    EXPECT_EQ(save_path(std::string("/tmp/x y")), fs::path("/tmp/x y/career.v1"));
    EXPECT_EQ(save_path(std::string()), fs::path("career.v1"));
}

TEST_F(SaveDir, LoadsAFileWithSurroundingWhiteSpace) {
    write_file(dir / "career.v1", " 117469387\n");
    EXPECT_EQ(load(dir / "career.v1", true),
              (Record{.best = 203, .crowns = 7, .quiet = true, .mute = true, .calm = true}));
}

TEST_F(SaveDir, MalformedOrMissingFilesGiveTheDefaultWithTheLanguageDefault) {
    for (const char* text : {"-1", "+", "", "12a", "4294967296"}) {
        write_file(dir / "career.v1", text);
        EXPECT_EQ(load(dir / "career.v1", true), Record{.cn = true}) << text;
    }
    EXPECT_EQ(load(dir / "absent.v1", false), Record{});
    EXPECT_EQ(load(dir, true), Record{.cn = true});  // a directory is not a save file
}

TEST_F(SaveDir, SaveCreatesMissingDirectoriesAndRoundTrips) {
    const fs::path path = save_path((dir / "a" / "b").string());
    const Record record{.best = 31, .crowns = 4096, .calm = true, .cn = true};
    ASSERT_TRUE(save(record, path));
    EXPECT_EQ(read_file(path), std::to_string(record.encode()));
    EXPECT_FALSE(fs::exists(dir / "a" / "b" / "career.tmp"));
    EXPECT_EQ(load(path, false).crowns, 4095u);
}

TEST_F(SaveDir, SaveReplacesTheOldFileWholly) {
    write_file(dir / "career.v1", "4294967295 and some trailing junk");
    ASSERT_TRUE(save(Record{}, dir / "career.v1"));
    EXPECT_EQ(read_file(dir / "career.v1"), "0");
}

TEST_F(SaveDir, FailedSaveReportsOneLineAndLeavesTheOldFile) {
    write_file(dir / "blocker", "not a directory");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(save(Record{.best = 1}, save_path((dir / "blocker" / "save").string())));
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(message.starts_with("Unable to save progress: ")) << message;
    EXPECT_GT(message.size(), std::string("Unable to save progress: \n").size());
    EXPECT_EQ(message.find('\n'), message.size() - 1);
    EXPECT_EQ(read_file(dir / "blocker"), "not a directory");

    // A save file that is a directory cannot be replaced; the rename fails.
    fs::create_directories(dir / "career.v1" / "inside");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(save(Record{.best = 2}, dir / "career.v1"));
    EXPECT_TRUE(::testing::internal::GetCapturedStderr().starts_with("Unable to save progress: "));
    EXPECT_TRUE(fs::is_directory(dir / "career.v1" / "inside"));
}
