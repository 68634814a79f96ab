// The built-in configuration, the reserved keys and every rule of a user document.

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "documents.hpp"
#include "morvik_device_input.hpp"

namespace mdi = morvik_device_input;

namespace {

// The name must be spelled exactly as in KEYS, because the optional is dereferenced without a
// check. Names that should be absent are tested through mdi::key_index itself.
unsigned key(const char* name) { return *mdi::key_index(name); }
unsigned control(const char* name) { return *mdi::control_index(name); }

// Keeps the given order and any repeats. The vectors are compared element by element, so expected
// keys must be listed in the order the document names them.
std::vector<unsigned> keys(std::initializer_list<const char*> names) {
    std::vector<unsigned> out;
    for (const char* name : names) out.push_back(key(name));
    return out;
}

// The baseline that user documents are compared with. It is copied once and kept static, so the
// returned reference stays valid for the whole run.
const mdi::Config& builtin() {
    static const mdi::Config config = mdi::default_config();
    return config;
}


// The bindings are spelled out by hand rather than read from the document, so a changed binding in
// spec/default.json fails here until the table is changed with it. Order within a row counts too.
TEST(BuiltinConfig, HoldsTheDocumentsBindings) {
    // Every action's keys and controls, in ACTIONS order.
    const std::array<std::pair<std::vector<const char*>, std::vector<const char*>>, mdi::ACTION_COUNT> table = {{
        {{"ArrowUp", "KeyW"}, {"dpad_up"}},
        {{"ArrowDown", "KeyS"}, {"dpad_down"}},
        {{"ArrowLeft", "KeyA"}, {"dpad_left"}},
        {{"ArrowRight", "KeyD"}, {"dpad_right"}},
        {{"Space", "Enter", "KeyK"}, {"east"}},
        {{"Backspace", "KeyJ"}, {"south"}},
        {{"KeyI"}, {"north"}},
        {{"KeyU"}, {"west"}},
        {{"KeyQ"}, {"left_shoulder"}},
        {{"KeyE"}, {"right_shoulder"}},
        {{"KeyZ"}, {"left_trigger"}},
        {{"KeyC"}, {"right_trigger"}},
        {{"KeyO"}, {"back"}},
        {{"KeyP"}, {"start"}},
        {{}, {"left_stick"}},
        {{}, {"right_stick"}},
        {{}, {}}, {{}, {}}, {{}, {}}, {{}, {}},
        {{"KeyR"}, {}},
        {{"KeyF"}, {}},
        {{}, {}}, {{}, {}},
    }};
    const mdi::Config& config = builtin();
    EXPECT_FALSE(config.custom);
    for (std::size_t action = 0; action < mdi::ACTION_COUNT; ++action) {
        std::vector<unsigned> expected_keys, expected_controls;
        for (const char* name : table[action].first) expected_keys.push_back(key(name));
        for (const char* name : table[action].second) expected_controls.push_back(control(name));
        EXPECT_EQ(config.keyboard[action], expected_keys) << mdi::ACTIONS[action];
        // Only the first BUTTON_COUNT actions have a gamepad list. The rows after them are stick
        // actions, whose control column is not compared with anything.
        if (action < mdi::BUTTON_COUNT) {
            EXPECT_EQ(config.gamepad[action], expected_controls) << mdi::ACTIONS[action];
        }
    }
    // The deadzones come from constants in config.cpp, not from the default document, so editing
    // the document cannot change these two values.
    EXPECT_FLOAT_EQ(config.deadzones[0], 0.2f);
    EXPECT_FLOAT_EQ(config.deadzones[1], 0.18f);
}

// Ordinals are used as array indices: a Button selects its entry in ACTIONS and in the config
// lists, and a key index selects its raylib code in KEY_CODES. Reordering one list without the
// others would bind the wrong keys.
TEST(BuiltinConfig, VocabularyOrdinalsAndLookups) {
    EXPECT_EQ(mdi::Button::ALL.size(), 16u);
    for (unsigned i = 0; i < 16; ++i) EXPECT_EQ(static_cast<unsigned>(mdi::Button::ALL[i]), i);
    EXPECT_EQ(static_cast<unsigned>(mdi::Button::A), 4u);
    EXPECT_EQ(mdi::ACTIONS[static_cast<unsigned>(mdi::Button::Select)], "select");
    // These follow the layout of KEY_CODES: 26 letters take 0 to 25, ten digits 26 to 35, four
    // arrows 36 to 39, so Enter is 40. F12 at 75 is the last entry.
    EXPECT_EQ(key("KeyA"), 0u);
    EXPECT_EQ(key("Digit0"), 26u);
    EXPECT_EQ(key("Enter"), 40u);
    EXPECT_EQ(key("ShiftLeft"), 56u);
    EXPECT_EQ(key("F12"), 75u);
    // Lookup is an exact, case-sensitive match, so "keya" finds nothing although "KeyA" exists.
    EXPECT_FALSE(mdi::key_index("keya"));
    EXPECT_FALSE(mdi::key_index("Numpad0"));
    EXPECT_EQ(control("right_trigger"), 16u);
}

// One keyboard rule: after reading document, the action at this ACTIONS index must hold exactly
// expected_keys. The name becomes the test's suffix, so it must be unique and made of letters,
// digits or underscores.
struct DocumentCase {
    const char* name;
    const char* document;
    unsigned action;
    std::vector<unsigned> expected_keys;
};

class KeyboardDocument : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(KeyboardDocument, GivesTheActionsKeys) {
    mdi::Config config = mdi::config_from_document(GetParam().document);
    EXPECT_TRUE(config.custom);
    EXPECT_EQ(config.keyboard[GetParam().action], GetParam().expected_keys);
}

// The close pair to keep apart is "keeps" and "unbinds". ["Escape"] translates to one key, which
// the reserved filter then removes, so the built-in list stays. ["Nope", "keyx"] translates to no
// keys at all, so the empty list is stored and the action is unbound, just as with [].
INSTANTIATE_TEST_SUITE_P(
    Rules, KeyboardDocument,
    ::testing::Values(
        DocumentCase{"OnlyReservedKeepsBuiltin", R"({"version": 1, "keyboard": {"a": ["Escape"]}})", 4,
                     keys({"Space", "Enter", "KeyK"})},
        DocumentCase{"ReservedRemoved", R"({"version": 1, "keyboard": {"a": ["Escape", "KeyX"]}})", 4, keys({"KeyX"})},
        DocumentCase{"EmptyUnbinds", R"({"version": 1, "keyboard": {"a": []}})", 4, {}},
        DocumentCase{"UnknownNamesUnbind", R"({"version": 1, "keyboard": {"a": ["Nope", "keyx"]}})", 4, {}},
        DocumentCase{"RepeatsAndNonStrings", R"({"version": 1, "keyboard": {"a": ["KeyX", "KeyX", 5, "KeyY"]}})", 4,
                     keys({"KeyX", "KeyY"})},
        DocumentCase{"NotAnArrayLeavesIt", R"({"version": 1, "keyboard": {"a": "KeyX"}})", 4,
                     keys({"Space", "Enter", "KeyK"})},
        DocumentCase{"StickActionBound", R"({"version": 1, "keyboard": {"left_stick_left": ["KeyH"]}})", 18,
                     keys({"KeyH"})},
        DocumentCase{"OtherActionsUntouched", R"({"version": 1, "keyboard": {"a": ["KeyX"]}})", 5,
                     keys({"Backspace", "KeyJ"})}),
    [](const auto& test) { return std::string(test.param.name); });

// For "b", the unknown "nope" and the second "south" are dropped, leaving south and guide in
// document order. The entry for left_stick_up is passed over because only button actions are
// looked up under "gamepad"; the check on Up shows that its dpad_up does not land there either.
TEST(UserDocument, GamepadListsReplaceAndStickActionsAreIgnored) {
    mdi::Config config = mdi::config_from_document(
        R"({"version": 1, "gamepad": {"a": [], "b": ["south", "nope", "guide", "south"], "left_stick_up": ["dpad_up"]}})");
    EXPECT_TRUE(config.gamepad[mdi::Button::A].empty());
    EXPECT_EQ(config.gamepad[mdi::Button::B], (std::vector<unsigned>{control("south"), control("guide")}));
    EXPECT_EQ(config.gamepad[mdi::Button::Up], builtin().gamepad[mdi::Button::Up]);
    EXPECT_EQ(config.keyboard, builtin().keyboard);
}

struct RefusedCase {
    const char* name;
    const char* document;
};

class RefusedDocument : public ::testing::TestWithParam<RefusedCase> {};

// A refused document still counts as custom: config_from sets the flag before it looks at the
// fault, then returns the built-in bindings untouched.
TEST_P(RefusedDocument, GivesBuiltinBindingsMarkedCustom) {
    std::string document = std::string(GetParam().document);
    mdi::Config config = mdi::config_from_document(document);
    EXPECT_TRUE(config.custom);
    EXPECT_EQ(config.keyboard, builtin().keyboard);
    EXPECT_EQ(config.gamepad, builtin().gamepad);
    EXPECT_EQ(config.deadzones, builtin().deadzones);
}

// Object members without the outer braces, for a test to wrap together with a version. Each part
// differs from the built-in value, so a part that is not applied shows up.
constexpr const char* BODY = R"("keyboard": {"a": ["KeyX"]}, "gamepad": {"a": []}, "sticks": {"left": {"deadzone": 0.5}})";

// The version must be an unsigned integer token equal to 1. 1.0 parses as a float and -1 as a
// signed integer, so both fail the type check before any value is compared.
INSTANTIATE_TEST_SUITE_P(
    Versions, RefusedDocument,
    ::testing::Values(RefusedCase{"Float", R"({"version": 1.0, "keyboard": {"a": ["KeyX"]}})"},
                      RefusedCase{"String", R"({"version": "1", "keyboard": {"a": ["KeyX"]}})"},
                      RefusedCase{"Negative", R"({"version": -1, "keyboard": {"a": ["KeyX"]}})"},
                      RefusedCase{"Two", R"({"version": 2, "keyboard": {"a": ["KeyX"]}})"},
                      RefusedCase{"Missing", R"({"keyboard": {"a": ["KeyX"]}})"},
                      RefusedCase{"TopLevelArray", R"([{"version": 1}])"},
                      RefusedCase{"NotJson", "version: 1\nkeyboard: a"},
                      RefusedCase{"Truncated", R"({"version": 1, "keyboard": {"a": ["KeyX"])"},
                      RefusedCase{"Empty", ""}),
    [](const auto& test) { return std::string(test.param.name); });

// A NUL byte is no JSON, so it cannot end a document early and hide what follows.
TEST(UserDocument, ANulByteAnywhereRefusesTheDocument) {
    // Usable on its own, so a refusal below can only come from the bytes added to it.
    const std::string good = R"({"version": 1, "keyboard": {"a": ["KeyX"]}})";
    // The explicit length 8 covers the NUL and the seven letters after it; without it the string
    // would end at the NUL and add nothing. The variant without a NUL is refused by the parser as
    // trailing text.
    for (const std::string& document :
         {good + std::string("\0garbage", 8), good + std::string("garbage"), good + std::string(1, '\0'),
          std::string(R"({"version": 1, "keyboard": {"a": ["Key)") + std::string(1, '\0') + "X\"]}}"}) {
        mdi::Config config = mdi::config_from_document(document);
        EXPECT_TRUE(config.custom);
        EXPECT_EQ(config.keyboard, builtin().keyboard) << document.size();
    }
}

// The counterpart of the refused versions. BODY names no right stick, so that deadzone keeps its
// built-in 0.18.
TEST(UserDocument, AcceptedVersionAppliesEveryPart) {
    mdi::Config config = mdi::config_from_document(std::string("{\"version\": 1, ") + BODY + "}");
    EXPECT_EQ(config.keyboard[mdi::Button::A], keys({"KeyX"}));
    EXPECT_TRUE(config.gamepad[mdi::Button::A].empty());
    EXPECT_FLOAT_EQ(config.deadzones[0], 0.5f);
    EXPECT_FLOAT_EQ(config.deadzones[1], 0.18f);
}

// sticks is the raw JSON value of the "sticks" member, so a case can also supply something other
// than an object.
struct DeadzoneCase {
    const char* sticks;
    float left;
    float right;
};

class Deadzones : public ::testing::TestWithParam<DeadzoneCase> {};

TEST_P(Deadzones, AreClampedNumbersOrBuiltin) {
    mdi::Config config = mdi::config_from_document(std::string(R"({"version": 1, "sticks": )") + GetParam().sticks + "}");
    EXPECT_FLOAT_EQ(config.deadzones[0], GetParam().left);
    EXPECT_FLOAT_EQ(config.deadzones[1], GetParam().right);
}

// Numbers are clamped to 0 to 0.9, so 1.5 gives 0.9 and -0.3 gives 0. A value of the wrong type
// leaves that side alone: "left": 3 is skipped while the right stick still becomes 0.25.
INSTANTIATE_TEST_SUITE_P(Sticks, Deadzones,
                         ::testing::Values(DeadzoneCase{R"({"left": {"deadzone": 1.5}})", 0.9f, 0.18f},
                                           DeadzoneCase{R"({"left": {"deadzone": -0.3}})", 0.0f, 0.18f},
                                           DeadzoneCase{R"({"left": {"deadzone": 0}})", 0.0f, 0.18f},
                                           DeadzoneCase{R"({"left": {"deadzone": "0.3"}})", 0.2f, 0.18f},
                                           DeadzoneCase{R"({"left": {"deadzone": 1e400}})", 0.2f, 0.18f}, // beyond double: not JSON we read
                                           DeadzoneCase{R"({"right": {"deadzone": 0.25}, "left": 3})", 0.2f, 0.25f},
                                           DeadzoneCase{R"([0.5])", 0.2f, 0.18f}));

// Each test gets a fresh directory; `path` names a document in it that does not exist yet.
class ConfigFile : public ::testing::Test {
protected:
    // mkdtemp writes the final name over the X's, so name must be a writable array and not a
    // pointer to a literal. A failed assertion here keeps the test body from running.
    void SetUp() override {
        char name[] = "/tmp/morvik-config-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        path = dir / "input.json";
    }
    // remove_all deletes symbolic links themselves and does not follow them, so the links to
    // devices made below leave their targets alone.
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The document is what load_config would have got, or the built-in bindings.
    bool read_as_document() const { return mdi::config_from_path(path.c_str()).keyboard != builtin().keyboard; }

    std::filesystem::path dir;
    std::filesystem::path path;
};

// KeyX is in no built-in binding, so a keyboard that differs from the built-in one proves the
// document was used. read_as_document relies on this.
constexpr const char* REMAP_A = R"({"version": 1, "keyboard": {"a": ["KeyX"]}})";

// A null pointer is what getenv gives for an unset variable, and load_config passes it straight
// on. No document was asked for, so the result is not custom.
TEST_F(ConfigFile, UnsetOrEmptyIsBuiltinNotCustom) {
    EXPECT_FALSE(mdi::config_from_path(nullptr).custom);
    EXPECT_FALSE(mdi::config_from_path("").custom);
}

// Nothing exists at path yet, so the open fails. The user did name a document, hence custom with
// the built-in bindings.
TEST_F(ConfigFile, UnreadableIsBuiltinButCustom) {
    mdi::Config config = mdi::config_from_path(path.c_str());
    EXPECT_TRUE(config.custom);
    EXPECT_EQ(config.keyboard, builtin().keyboard);
}

TEST_F(ConfigFile, ReadsTheNamedDocument) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(path) << REMAP_A;
    mdi::Config config = mdi::config_from_path(path.c_str());
    EXPECT_TRUE(config.custom);
    EXPECT_EQ(config.keyboard[mdi::Button::A], keys({"KeyX"}));
}

// Opening a directory read-only succeeds, so it is the regular-file check after fstat that refuses
// it.
TEST_F(ConfigFile, ADirectoryIsUnreadable) {
    std::filesystem::create_directory(path);
    mdi::Config config = mdi::config_from_path(path.c_str());
    EXPECT_TRUE(config.custom);
    EXPECT_EQ(config.keyboard, builtin().keyboard);
}

// Only regular files are read: a pipe or a device could block or never end.
TEST_F(ConfigFile, AFifoIsNotReadEvenWhenItHoldsADocument) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // Our own read end keeps the written document in the pipe once the writer is gone.
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    // A non-blocking open for writing fails when the pipe has no reader, so the read end has to be
    // opened first.
    const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_GE(writer, 0);
    const std::string document = REMAP_A;
    ASSERT_EQ(::write(writer, document.data(), document.size()), static_cast<ssize_t>(document.size()));
    ::close(writer);
    // With the writer closed, a reader would get the whole document and then end of file. Only the
    // file type check keeps it from being accepted.
    EXPECT_FALSE(read_as_document());
    ::close(reader);
}

// Without O_NONBLOCK, opening a pipe for reading waits for a writer, so a regression would show
// here as a hang rather than a failed check.
TEST_F(ConfigFile, AFifoWithoutAWriterNeverBlocks) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_TRUE(mdi::config_from_path(path.c_str()).custom);
}

TEST_F(ConfigFile, EndlessDevicesAreNotRead) {
    for (const char* device : {"/dev/zero", "/dev/urandom"}) {
        // Clears the link of the previous pass; on the first pass there is nothing to remove,
        // which is not an error.
        std::filesystem::remove(path);
        std::filesystem::create_symlink(device, path);
        EXPECT_FALSE(read_as_document()) << device;
    }
}

TEST_F(ConfigFile, ADocumentPastTheCapIsUnreadable) {
    const std::string document = REMAP_A;
    // Trailing spaces are legal JSON whitespace, so the padded document stays valid and its size
    // alone decides. Exactly MAX_DOCUMENT_BYTES passes and one more space is refused.
    std::ofstream(path) << document << std::string(mdi::MAX_DOCUMENT_BYTES - document.size(), ' ');
    EXPECT_TRUE(read_as_document()); // exactly at the cap
    std::ofstream(path, std::ios::app) << ' ';
    EXPECT_FALSE(read_as_document());
}

// What the game says of a document it does not use: why, in one line's worth.
TEST_F(ConfigFile, AnUnusedDocumentSaysWhy) {
    // refused is the expected beginning of the message, since the parser's own text may run on; no
    // value means the document must be used.
    struct Case {
        const char* what;
        std::function<void()> make;
        std::optional<std::string> refused;
    };
    // An assertion that fails inside one of these lambdas returns from the lambda only, not from
    // the test.
    const Case cases[] = {
        {"a usable document", [&] { std::ofstream(path) << REMAP_A; }, std::nullopt},
        {"no file", [] {}, "it cannot be read: No such file or directory"},
        {"a directory", [&] { std::filesystem::create_directory(path); }, "it cannot be read: not a regular file"},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "it cannot be read: not a regular file"},
        {"past the cap", [&] { std::ofstream(path) << std::string(mdi::MAX_DOCUMENT_BYTES + 1, ' '); },
         "it cannot be read: larger than 4 MiB"},
        {"a number beyond double", [&] { std::ofstream(path) << R"({"version": 1, "sticks": {"left": {"deadzone": 1e400}}})"; },
         "not JSON: number overflow parsing '1e400'"},
        {"no JSON", [&] { std::ofstream(path) << "version: 1"; }, "not JSON: parse error at line 1, column 1"},
        {"a NUL byte", [&] { std::ofstream(path) << std::string(R"({"version": 1})") + std::string(1, '\0'); },
         "it holds a NUL byte"},
        {"an array", [&] { std::ofstream(path) << R"([{"version": 1}])"; }, "its top level is not an object"},
        {"no version", [&] { std::ofstream(path) << R"({"keyboard": {}})"; }, "it has no \"version\""},
        {"version 2", [&] { std::ofstream(path) << R"({"version": 2})"; }, "its \"version\" is not the whole number 1"},
    };
    for (const Case& c : cases) {
        // The cases share one path and one of them leaves a directory there, so the path is
        // cleared before each.
        std::filesystem::remove_all(path);
        c.make();
        const mdi::LoadedConfig loaded = mdi::read_config(path.c_str());
        EXPECT_TRUE(loaded.config.custom) << c.what;
        if (!c.refused) {
            EXPECT_EQ(loaded.refused, std::nullopt) << c.what;
        } else {
            // Must be an ASSERT, because the next line dereferences the optional.
            ASSERT_TRUE(loaded.refused) << c.what;
            EXPECT_TRUE(loaded.refused->starts_with(*c.refused)) << c.what << ": " << *loaded.refused;
            EXPECT_EQ(loaded.config.keyboard, builtin().keyboard) << c.what;
        }
    }
    // Naming no document is not a refusal, so there is no reason to report.
    EXPECT_EQ(mdi::read_config(nullptr).refused, std::nullopt);
    EXPECT_EQ(mdi::read_config("").refused, std::nullopt);
}

// The link is followed on opening, so the file type check sees the regular file behind it.
TEST_F(ConfigFile, ALinkToADocumentIsFollowed) {
    std::ofstream(dir / "real.json") << REMAP_A;
    std::filesystem::create_symlink(dir / "real.json", path);
    EXPECT_TRUE(read_as_document());
}

// reserved_keys_from keeps document order and repeats, so both the positions and the count depend
// on how spec/reserved.json is written. The size is asserted first so that the indexing below
// stays in range.
TEST(BuiltinDocuments, ReservedKeysAreTheTwentyTwo) {
    std::vector<unsigned> reserved = mdi::reserved_keys_from(mdi::reserved_document());
    ASSERT_EQ(reserved.size(), 22u);
    EXPECT_EQ(reserved.front(), key("Escape"));
    EXPECT_EQ(reserved[2], key("F1"));
    EXPECT_EQ(reserved.back(), key("MetaRight"));
}

// reserved chooses the reader: true for reserved_keys_from, false for builtin_config_from.
struct FatalCase {
    const char* name;
    bool reserved;
    const char* document;
    const char* message; // a regular expression over standard error
};

class MalformedBuiltin : public ::testing::TestWithParam<FatalCase> {};

TEST_P(MalformedBuiltin, StopsWithItsMessage) {
    const FatalCase& c = GetParam();
    auto read = [&] {
        if (c.reserved) mdi::reserved_keys_from(c.document);
        else mdi::builtin_config_from(c.document);
    };
    // The readers exit the process on a malformed document, so the call runs in a child process
    // and the test checks its exit status and standard error. A reader that returned normally
    // would fail the test.
    EXPECT_EXIT(read(), ::testing::ExitedWithCode(EXIT_FAILURE), c.message);
}

// Each document passes the checks before the one it targets: DefaultGamepad has a valid keyboard
// object, and "Escape" is accepted before "Fn" stops the reader. The parse cases leave the end of
// the pattern open because the parser's text follows the document's name.
INSTANTIATE_TEST_SUITE_P(
    Guards, MalformedBuiltin,
    ::testing::Values(FatalCase{"DefaultParse", false, "{", "^spec/default.json .*parse"},
                      FatalCase{"DefaultKeyboard", false, R"({"keyboard": [], "gamepad": {}})", "^spec/default.json keyboard\n$"},
                      FatalCase{"DefaultGamepad", false, R"({"keyboard": {}})", "^spec/default.json gamepad\n$"},
                      FatalCase{"ReservedParse", true, "[1,", "^spec/reserved.json .*parse"},
                      FatalCase{"ReservedKeys", true, R"({"keys": {}})", "^spec/reserved.json keys\n$"},
                      FatalCase{"ReservedName", true, R"({"keys": ["Escape", "Fn"]})", "^a reserved key in KEYS\n$"}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
