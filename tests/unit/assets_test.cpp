// The asset manifest and the tree the game recognises by it: the manifest's
// text, which candidate tree is taken, and the files of it refused, each with
// one line, for not being what their entries list.

#include "app/assets.hpp"
#include "app/manifest.hpp"

#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The version the tests ask find_assets for; make_tree writes it too unless told otherwise.
constexpr const char* VERSION = "1.0";

TEST(AssetManifest, ItsTextReadsBack) {
    // The first checksum starts with a zero and the last is 0, so both need padding to sixteen
    // digits to read back. The path with spaces shows that a path runs to the end of its line.
    const Manifest manifest{"1.0", {{"fonts/MorvikSans-Bold.ttf", 40324, 0x042257e91d753815},
                                    {"heads/rin.png", 125713, 0x8235af4cb6729a9f},
                                    {"audio/a file with spaces.wav", 1, 0}}};
    const std::string text = manifest_text(manifest);
    EXPECT_TRUE(text.starts_with("Kelvaro Tennis assets 1.0\n042257e91d753815 40324 fonts/MorvikSans-Bold.ttf\n")) << text;
    EXPECT_EQ(parse_manifest(text), manifest);
}

TEST(AssetManifest, OnlyWellFormedManifestsWithPathsInsideTheTreeParse) {
    const std::string heading = "Kelvaro Tennis assets 1.0\n";
    const std::string entry = "042257e91d753815 40324 fonts/f.ttf\n";
    // The unchanged text has to parse first, or the refusals below would prove nothing about the
    // one thing each row changes.
    ASSERT_TRUE(parse_manifest(heading + entry));
    EXPECT_TRUE(parse_manifest(heading)) << "a tree of no files";
    const struct {
        const char* what;
        std::string text;
    } refused[] = {
        {"another game", "Other Game assets 1.0\n" + entry},
        {"no version", "Kelvaro Tennis assets \n" + entry},
        {"a version with a space", "Kelvaro Tennis assets 1 0\n" + entry},
        {"no final line feed", heading + entry.substr(0, entry.size() - 1)},
        {"an empty line", heading + "\n" + entry},
        {"a short checksum", heading + "42257e91d753815 40324 fonts/f.ttf\n"},
        {"an upper-case checksum", heading + "042257E91D753815 40324 fonts/f.ttf\n"},
        {"a signed size", heading + "042257e91d753815 +40324 fonts/f.ttf\n"},
        {"a size past 64 bits", heading + "042257e91d753815 18446744073709551616 fonts/f.ttf\n"},
        {"no path", heading + "042257e91d753815 40324 \n"},
        {"an absolute path", heading + "042257e91d753815 40324 /etc/passwd\n"},
        {"a path out of the tree", heading + "042257e91d753815 40324 ../../etc/passwd\n"},
        {"a path through a dot", heading + "042257e91d753815 40324 fonts/./f.ttf\n"},
        {"an empty path part", heading + "042257e91d753815 40324 fonts//f.ttf\n"},
        {"a path ending in a slash", heading + "042257e91d753815 40324 fonts/\n"},
        {"a path twice", heading + entry + entry},
        {"a NUL byte", heading + std::string("042257e91d753815 40324 fonts/f\0.ttf\n", 36)},
    };
    // The size past 64 bits is 2^64, one more than the largest that fits. The NUL row gives its
    // length, 36, because a string built from the bare literal would stop at the NUL and be
    // refused for its missing line feed instead.
    for (const auto& r : refused) EXPECT_EQ(parse_manifest(r.text), std::nullopt) << r.what;
}

// A tree of two small files with its manifest, written as the build writes it.
class AssetTrees : public TempDirTest {
protected:
    // The files must be on disk before the manifest is made, since manifest_entry works from the
    // root and the file's path. The font's text is 17 bytes long, a number the refusal messages
    // below depend on.
    void make_tree(const fs::path& root, const std::string& version = VERSION) {
        fs::create_directories(root / "fonts");
        fs::create_directories(root / "audio");
        write_file(root / "fonts/f.ttf", "not really a font");
        write_file(root / "audio/hit.wav", "not really a sound");
        Manifest manifest{version, {}};
        for (const char* file : {"fonts/f.ttf", "audio/hit.wav"})
            manifest.entries.push_back(*manifest_entry(root, file, 1 << 20));
        write_file(root / MANIFEST_FILE, manifest_text(manifest));
    }
};

// The game checked out in <dir>/work, built into <dir>/build and installed
// under <dir>/prefix (the binary in libexec/), started from <dir>/work.
TEST_F(AssetTrees, TheFirstCandidateHoldingThisGamesManifestIsTaken) {
    // The first two are assets/ under the working directory and under the binary's directory. The
    // third is reached from the binary's directory by going up one level and into share/, so
    // prefix/bin and prefix/libexec both lead to it.
    const fs::path working = dir / "work/assets", built = dir / "build/assets",
                   installed = dir / "prefix/share/kelvaro-tennis/assets";
    // The lambda runs only after the loop has emptied the directory, so no case sees another's
    // trees.
    struct Case {
        const char* name;
        std::function<void()> make;
        fs::path program;  // the binary's directory
        fs::path root;     // empty: none
    };
    // A candidate is passed over when its manifest is absent, does not parse, is a directory or
    // names another version, and the search goes on to the next. With the binary's directory
    // unknown only the working directory is left to try, so the installed tree is not found.
    const Case cases[] = {
        {"all three", [&] { make_tree(working); make_tree(built); make_tree(installed); }, dir / "build", working},
        {"built only", [&] { make_tree(built); }, dir / "build", built},
        {"installed, started from bin", [&] { make_tree(installed); }, dir / "prefix/bin", installed},
        {"installed, started from libexec", [&] { make_tree(installed); }, dir / "prefix/libexec", installed},
        {"an unrelated assets/fonts/ where it starts",
         [&] { fs::create_directories(working / "fonts"); write_file(working / "fonts/f.ttf", "x"); make_tree(installed); },
         dir / "prefix/libexec", installed},
        {"another build's version there", [&] { make_tree(working, "0.9"); make_tree(built); }, dir / "build", built},
        {"a damaged manifest there",
         [&] { make_tree(working); write_file(working / MANIFEST_FILE, "Kelvaro Tennis assets 1.0\nx\n"); make_tree(built); },
         dir / "build", built},
        {"a directory for a manifest", [&] { fs::create_directories(working / MANIFEST_FILE); make_tree(built); },
         dir / "build", built},
        {"none", [&] { fs::create_directories(working / "fonts"); }, dir / "prefix/libexec", ""},
        {"the binary's directory unknown", [&] { make_tree(installed); }, "", ""},
    };
    for (const Case& c : cases) {
        // The fixture's own directory is wiped and made again under the same name, so the paths
        // captured above stay right and TearDown still removes it.
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make();
        const FoundAssets found = find_assets({.working = dir / "work", .program = c.program}, VERSION);
        EXPECT_EQ(found.tree.root, c.root) << c.name;
        // A candidate passed over on the way to a good one is not reported. What is said when none
        // is found has its own test below.
        if (!c.root.empty()) {
            EXPECT_TRUE(found.lines.empty()) << c.name;
        }
    }
}

TEST_F(AssetTrees, WithoutOneEveryFileIsRefusedAfterOneLine) {
    // The directory is there but holds no manifest, so its existence alone must not get it taken.
    fs::create_directories(dir / "work/assets/fonts");
    const FoundAssets found = find_assets({.working = dir / "work", .program = dir / "bin"}, VERSION);
    EXPECT_EQ(found.tree.file("fonts/f.ttf"), std::nullopt);
    ASSERT_EQ(found.lines.size(), 1u);
    // The places are named in the order they are tried. The last is share/ beside bin/, one level
    // up from the binary's directory.
    EXPECT_EQ(found.lines[0], "No asset tree of Kelvaro Tennis 1.0 in " + (dir / "work/assets").string() + ", " +
                                  (dir / "bin/assets").string() + " or " + (dir / "share/kelvaro-tennis/assets").string() +
                                  " (none holds its manifest.txt); going on without its files");
}

// Each file that is there but not what its entry lists is refused with one
// line naming it; a missing one is left to its loader, which says so itself.
TEST_F(AssetTrees, FilesUnlikeTheirEntriesAreRefusedEachInOneLine) {
    const fs::path root = dir / "assets", font = root / "fonts/f.ttf";
    struct Case {
        const char* what;
        std::function<void()> damage;
        // The text expected after the file's path and a colon, compared in full.
        const char* says;  // nullptr: not refused
    };
    // The type has to be settled before any reading: opening a pipe that nobody writes to would
    // block, and /dev/zero never ends. Links are followed, so the one to /dev/zero counts as a
    // device and the one to the same bytes is accepted. "fond" keeps the size at 17, so only the
    // checksum can tell it from "font". The ASSERT_EQ in the pipe case leaves just its lambda, not
    // the test.
    const Case cases[] = {
        {"as built", [] {}, nullptr},
        {"missing", [&] { fs::remove(font); }, nullptr},
        {"empty", [&] { write_file(font, ""); }, "empty"},
        {"truncated", [&] { write_file(font, "not really"); }, "10 bytes, not the 17 its manifest lists"},
        {"other bytes of the same size", [&] { write_file(font, "not really a fond"); }, "not the bytes its manifest lists (damaged or replaced)"},
        {"a directory", [&] { fs::remove(font); fs::create_directory(font); }, "a directory, not a file"},
        {"a pipe", [&] { fs::remove(font); ASSERT_EQ(mkfifo(font.c_str(), 0600), 0); }, "a pipe, not a file"},
        {"a device", [&] { fs::remove(font); fs::create_symlink("/dev/zero", font); }, "a device, not a file"},
        {"a link to the same bytes", [&] { fs::rename(font, dir / "kept"); fs::create_symlink(dir / "kept", font); }, nullptr},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The tree is made whole and damaged afterwards, so its manifest still lists the original
        // size and checksum.
        make_tree(root);
        c.damage();
        const FoundAssets found = find_assets({.working = dir, .program = ""}, VERSION);
        // One bad file does not cost the tree its place: the root is still taken, and the sound
        // beside the font is still handed out.
        ASSERT_EQ(found.tree.root, root) << c.what;
        EXPECT_EQ(found.tree.file("audio/hit.wav"), root / "audio/hit.wav") << c.what;
        if (c.says == nullptr) {
            EXPECT_TRUE(found.lines.empty()) << c.what;
            // This holds for the missing file too: its path is returned although nothing is there.
            EXPECT_EQ(found.tree.file("fonts/f.ttf"), font) << c.what;
        } else {
            EXPECT_EQ(found.tree.file("fonts/f.ttf"), std::nullopt) << c.what;
            ASSERT_EQ(found.lines.size(), 1u) << c.what;
            EXPECT_EQ(found.lines[0], "Refusing the asset " + font.string() + ": " + c.says) << c.what;
        }
    }
}

} // namespace
