/*
 * Checks how a Record is packed into one 32-bit number, stored as decimal text and read back. The
 * plain tests cover the value steps: encode and decode, parse_saved_number and save_path. The
 * SaveDir tests run save and load on real files below the fixture's dir. There save goes through
 * career.tmp beside the target and then renames it, so a failure leaves the old file whole, while
 * load answers unusable input with a default Record that carries the caller's language default.
 */
#include "record/record.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

using SaveDir = TempDirTest;

// From the lowest bit up, best and crowns take 12 bits each, then quiet, mute, calm and cn one bit
// each. Here 203 + 7 * 4096 + 2^24 + 2^25 + 2^26 = 117469387. Decoding passes true as the language
// default, yet cn stays false: a stored number overrides the default.
TEST(Record, PacksEveryFieldIntoItsBits) {
    const Record record{.best = 203, .crowns = 7, .quiet = true, .mute = true, .calm = true, .cn = false};
    EXPECT_EQ(record.encode(), 117469387u);
    EXPECT_EQ(Record::decode(117469387u, true), record);
    EXPECT_EQ((Record{.cn = true}).encode(), 1u << 27);
}

// Without the cap a large value would spill into its neighbour: 4096 crowns shifted by 12 is 2^24,
// the quiet bit.
TEST(Record, CapsBestAndCrownsAt4095) {
    const Record record{.best = 5000, .crowns = 4096};
    EXPECT_EQ(record.encode(), 4095u | (4095u << 12));
}

// Only the low 28 bits carry fields, so encoding the decoded record gives 0x0FFFFFFF and not the
// number that was read.
TEST(Record, AllBitsSetDecodesEveryFieldAndIgnoresTheTopBits) {
    const Record expected{.best = 4095, .crowns = 4095, .quiet = true, .mute = true, .calm = true, .cn = true};
    EXPECT_EQ(Record::decode(4294967295u, false), expected);
    EXPECT_EQ(expected.encode(), 0x0FFFFFFFu);
}

TEST(Record, AbsentNumberGivesTheDefaultWithTheLanguageDefault) {
    EXPECT_EQ(Record::decode(std::nullopt, true), Record{.cn = true});
    EXPECT_EQ(Record::decode(std::nullopt, false), Record{});
}

// White space is trimmed at both ends only, Unicode spaces included, and one leading plus is
// allowed. The limit is the largest 32-bit value; one more is refused, not wrapped or capped.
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

// An absent directory and an empty one differ: the first selects the built-in folder, the second
// gives a bare file name relative to the working directory.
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
        // Each pass overwrites the same file, so a default result comes from this text and not
        // from a missing file.
        write_file(dir / "career.v1", text);
        EXPECT_EQ(load(dir / "career.v1", true), Record{.cn = true}) << text;
    }
    EXPECT_EQ(load(dir / "absent.v1", false), Record{});
    EXPECT_EQ(load(dir, true), Record{.cn = true});  // a directory is not a save file
}

TEST_F(SaveDir, SaveCreatesMissingDirectoriesAndRoundTrips) {
    const fs::path path = save_path((dir / "a" / "b").string());
    // 4096 crowns is one above the cap, so the record read back differs from this one and only the
    // capped 4095 can be checked at the end.
    const Record record{.best = 31, .crowns = 4096, .calm = true, .cn = true};
    ASSERT_TRUE(save(record, path));
    EXPECT_EQ(read_file(path), std::to_string(record.encode()));
    // The temporary file has been renamed into place, so nothing is left beside the save.
    EXPECT_FALSE(fs::exists(dir / "a" / "b" / "career.tmp"));
    EXPECT_EQ(load(path, false).crowns, 4095u);
}

// The new text is a single character, far shorter than the old, so writing over the old bytes
// without truncating would leave a tail behind the 0.
TEST_F(SaveDir, SaveReplacesTheOldFileWholly) {
    write_file(dir / "career.v1", "4294967295 and some trailing junk");
    ASSERT_TRUE(save(Record{}, dir / "career.v1"));
    EXPECT_EQ(read_file(dir / "career.v1"), "0");
}

TEST_F(SaveDir, FailedSaveReportsOneLineAndLeavesTheOldFile) {
    write_file(dir / "blocker", "not a directory");
    ::testing::internal::CaptureStderr();
    // A directory cannot be created below a regular file, so this save fails before there is any
    // place to write to.
    EXPECT_FALSE(save(Record{.best = 1}, save_path((dir / "blocker" / "save").string())));
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(message.starts_with("Unable to save progress: ")) << message;
    // The message must be longer than its prefix and newline together, which means a reason stands
    // between them.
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

// Only a regular file of at most MAX_SAVE_BYTES is read, and opening it never
// blocks: a pipe or a device gives the default record like a missing file.
TEST_F(SaveDir, APipeOrADeviceIsNoSaveFile) {
    const fs::path path = dir / "career.v1";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);  // no writer: a blocking open would wait for ever
    EXPECT_EQ(load(path, true), Record{.cn = true});
    for (const char* device : {"/dev/zero", "/dev/urandom", "/dev/null"}) {
        // Removing a symbolic link deletes the link and not the device it points to. The name must
        // be free, because create_symlink fails on an existing one.
        fs::remove(path);
        fs::create_symlink(device, path);
        EXPECT_EQ(load(path, true), Record{.cn = true}) << device;
    }
}

TEST_F(SaveDir, AFileLongerThanTheCapIsUnreadable) {
    const fs::path path = dir / "career.v1";
    const std::string number = "117469387";
    // Padding with spaces keeps the number parseable, so the length alone decides between this
    // file and the one that is a byte longer.
    write_file(path, number + std::string(MAX_SAVE_BYTES - number.size(), ' '));
    EXPECT_EQ(load(path, true).best, 203u);  // exactly at the cap
    write_file(path, number + std::string(MAX_SAVE_BYTES - number.size() + 1, ' '));
    EXPECT_EQ(load(path, true), Record{.cn = true});
}

TEST_F(SaveDir, ALinkToASaveFileIsFollowedWhenReading) {
    write_file(dir / "elsewhere", "117469387");
    fs::create_symlink(dir / "elsewhere", dir / "career.v1");
    EXPECT_EQ(load(dir / "career.v1", false).best, 203u);
}

// Whatever lies at career.tmp is replaced, never followed or opened.
TEST_F(SaveDir, ALinkAtTheTemporaryNameIsReplacedNotFollowed) {
    write_file(dir / "victim", "precious");
    fs::create_symlink(dir / "victim", dir / "career.tmp");
    ASSERT_TRUE(save(Record{.best = 5}, dir / "career.v1"));
    EXPECT_EQ(read_file(dir / "victim"), "precious");
    EXPECT_EQ(read_file(dir / "career.v1"), "5");
    EXPECT_FALSE(fs::is_symlink(dir / "career.v1"));
    // symlink_status looks at the name itself. A plain exists would follow a link and report a
    // dangling one as absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "career.tmp")));
}

TEST_F(SaveDir, APipeAtTheTemporaryNameIsReplacedNotWrittenTo) {
    ASSERT_EQ(mkfifo((dir / "career.tmp").c_str(), 0600), 0);
    // A reader on the pipe, so that the old code's open would not block this test.
    const int reader = ::open((dir / "career.tmp").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(save(Record{.best = 6}, dir / "career.v1"));
    char byte = 0;
    // A read returns 0 when the pipe has no writer and -1 when a writer is open but has sent
    // nothing; both mean that no byte arrived.
    EXPECT_LE(::read(reader, &byte, 1), 0);  // nothing went down the pipe
    ::close(reader);
    EXPECT_EQ(read_file(dir / "career.v1"), "6");
    EXPECT_TRUE(fs::is_regular_file(dir / "career.v1"));
}

TEST_F(SaveDir, AnEmptyDirectoryAtTheTemporaryNameIsReplaced) {
    fs::create_directory(dir / "career.tmp");
    ASSERT_TRUE(save(Record{.best = 7}, dir / "career.v1"));
    EXPECT_EQ(read_file(dir / "career.v1"), "7");
}

TEST_F(SaveDir, AFullDirectoryAtTheTemporaryNameFailsTheSaveWithOneLine) {
    write_file(dir / "career.v1", "8");
    // The inner directory keeps career.tmp from being removed as an empty one would be, so the
    // save must give up before it touches career.v1.
    fs::create_directories(dir / "career.tmp" / "inside");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(save(Record{.best = 9}, dir / "career.v1"));
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(message.starts_with("Unable to save progress: ")) << message;
    EXPECT_EQ(message.find('\n'), message.size() - 1);
    EXPECT_EQ(read_file(dir / "career.v1"), "8");
}

TEST_F(SaveDir, TheSaveFileGetsReadWriteBitsUnderTheUmask) {
    // The umask belongs to the whole process, so it is put back before the first assertion that
    // could leave the test. A file asked for with 0666 under 027 ends up as 0640.
    const mode_t old = ::umask(027);
    const bool saved = save(Record{.best = 10}, dir / "career.v1");
    ::umask(old);
    ASSERT_TRUE(saved);
    struct stat status {};
    ASSERT_EQ(::stat((dir / "career.v1").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}
