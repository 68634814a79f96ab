// The real game binary started in a folder whose assets/ is the game's own
// tree (its files linked, its manifest copied) with files damaged: every
// fault of every kind of asset gets one line naming the file and what is
// wrong with it, and the game goes on as it does for a missing file of that
// kind (raylib's built-in font; a silent sound or track; no head texture: it
// stops, so the atlas has a run of its own, the other three share one). Some
// rows also make a manifest for the damaged tree, as a tree planted whole
// would bring, so that the loaders' own checks must refuse the file. A
// foreign tree holding only fonts/ is not taken for the game's.

#include "app/manifest.hpp"
#include "run_game.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path GAME_ASSETS = KELVARO_SOURCE_DIR "/assets";

struct Kind {
    const char* name;
    const char* file;  // in the tree
    int status;        // when the file cannot be used
};

const Kind KINDS[] = {
    {"font", "fonts/MorvikSans-Bold.ttf", 0},
    {"atlas", "heads/rin.png", 1},
    {"effect", "audio/hit.wav", 0},
    {"track", "audio/title.ogg", 0},
};

// A small PNG file whose header declares a picture of 16384 x 16384.
std::string png_bomb() {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    const unsigned char ihdr[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0x40, 0, 0, 0, 0x40, 0, 8, 2, 0, 0, 0, 0, 0, 0, 0};
    png.append(reinterpret_cast<const char*>(ihdr), sizeof ihdr);
    return png + std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
}

// The same number of bytes, none of them the file's: a seeded generator, so every run damages alike.
std::string random_bytes(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 113;
    for (char& c : bytes) c = static_cast<char>((state = state * 1664525u + 1013904223u) >> 24);
    return bytes;
}

struct Fault {
    const char* name;
    std::function<void(const fs::path& file, const std::string& good)> damage;
    bool remade_manifest;  // the tree's manifest made afresh for the damaged file
    // The line for each kind, in KINDS' order: {} stands for the file's path,
    // {size} for its size as built. The line must start so.
    const char* lines[4];
};

const Fault FAULTS[] = {
    {"missing", [](const fs::path& f, const std::string&) { fs::remove(f); }, false,
     {"HUD font not found: {} (MORVIK_FONT_DIR may name", "Unable to load the head atlas {}: no such file",
      "Unable to load the sound effect {}: no such file", "Unable to load the music track {}: no such file"}},
    {"empty", [](const fs::path& f, const std::string&) { write_file(f, ""); }, false,
     {"Refusing the asset {}: empty", "Refusing the asset {}: empty", "Refusing the asset {}: empty",
      "Refusing the asset {}: empty"}},
    {"truncated", [](const fs::path& f, const std::string& good) { write_file(f, good.substr(0, 100)); }, false,
     {"Refusing the asset {}: 100 bytes, not the {size} its manifest lists",
      "Refusing the asset {}: 100 bytes, not the {size} its manifest lists",
      "Refusing the asset {}: 100 bytes, not the {size} its manifest lists",
      "Refusing the asset {}: 100 bytes, not the {size} its manifest lists"}},
    {"random", [](const fs::path& f, const std::string& good) { write_file(f, random_bytes(good.size())); }, false,
     {"Refusing the asset {}: not the bytes its manifest lists", "Refusing the asset {}: not the bytes its manifest lists",
      "Refusing the asset {}: not the bytes its manifest lists", "Refusing the asset {}: not the bytes its manifest lists"}},
    {"directory", [](const fs::path& f, const std::string&) { fs::create_directory(f); }, false,
     {"Refusing the asset {}: a directory, not a file", "Refusing the asset {}: a directory, not a file",
      "Refusing the asset {}: a directory, not a file", "Refusing the asset {}: a directory, not a file"}},
    {"FIFO", [](const fs::path& f, const std::string&) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, false,
     {"Refusing the asset {}: a pipe, not a file", "Refusing the asset {}: a pipe, not a file",
      "Refusing the asset {}: a pipe, not a file", "Refusing the asset {}: a pipe, not a file"}},
    {"device link", [](const fs::path& f, const std::string&) { fs::create_symlink("/dev/zero", f); }, false,
     {"Refusing the asset {}: a device, not a file", "Refusing the asset {}: a device, not a file",
      "Refusing the asset {}: a device, not a file", "Refusing the asset {}: a device, not a file"}},
    {"oversized declared image", [](const fs::path& f, const std::string&) { write_file(f, png_bomb()); }, false,
     {"Refusing the asset {}: 45 bytes, not the {size}", "Refusing the asset {}: 45 bytes, not the {size}",
      "Refusing the asset {}: 45 bytes, not the {size}", "Refusing the asset {}: 45 bytes, not the {size}"}},
    {"random, in a tree whose manifest lists it",
     [](const fs::path& f, const std::string& good) { write_file(f, random_bytes(good.size())); }, true,
     {"Unable to load the HUD font {}: not a TrueType or OpenType font", "Unable to load the head atlas {}: not a PNG image",
      "Unable to load the sound effect {}: not a sound raylib can decode",
      "Unable to load the music track {}: not a track raylib can decode"}},
    {"oversized declared image, in a tree whose manifest lists it",
     [](const fs::path& f, const std::string&) { write_file(f, png_bomb()); }, true,
     {"Unable to load the HUD font {}: not a TrueType or OpenType font",
      "Unable to load the head atlas {}: it declares 16384 x 16384 pixels, not the atlas's 1560 x 780",
      "Unable to load the sound effect {}: not a sound raylib can decode",
      "Unable to load the music track {}: not a track raylib can decode"}},
};

using AssetFaultsElsewhere = TempDirTest;

std::string replaced(std::string text, const std::string& token, const std::string& value) {
    for (std::size_t at; (at = text.find(token)) != std::string::npos;) text.replace(at, token.size(), value);
    return text;
}

// The game's lines, without raylib's own ("WARNING: ...").
std::vector<std::string> game_lines(const std::string& errors) {
    std::vector<std::string> lines;
    std::istringstream stream(errors);
    for (std::string line; std::getline(stream, line);)
        if (!line.starts_with("WARNING: ") && !line.starts_with("ALSA lib ")) lines.push_back(line);
    return lines;
}

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class AssetFaults : public TempDirTest, public ::testing::WithParamInterface<Fault> {
protected:
    // dir/assets: every file of the game's tree linked, the manifest copied.
    void link_tree() {
        const std::optional<Manifest> manifest = parse_manifest(read_file(GAME_ASSETS / MANIFEST_FILE));
        ASSERT_TRUE(manifest) << "the build writes the manifest";
        for (const ManifestEntry& entry : manifest->entries) {
            fs::create_directories((dir / "assets" / entry.path).parent_path());
            fs::create_symlink(GAME_ASSETS / entry.path, dir / "assets" / entry.path);
        }
        fs::copy_file(GAME_ASSETS / MANIFEST_FILE, dir / "assets" / MANIFEST_FILE);
    }

    // What a tree planted whole would bring: a manifest that matches its files.
    void remake_manifest() {
        Manifest manifest = *parse_manifest(read_file(dir / "assets" / MANIFEST_FILE));
        for (ManifestEntry& entry : manifest.entries) entry = *manifest_entry(dir / "assets", entry.path, 1 << 30);
        write_file(dir / "assets" / MANIFEST_FILE, manifest_text(manifest));
    }

    GameRun run_here() {
        write_file(dir / "alsa.conf", "pcm.!default { type null }\n");
        return run_game_binary({.working_dir = dir.string(),
                                .vars = {{"KELVARO_FRAMES", "3"},
                                         {"ALSA_CONFIG_PATH", (dir / "alsa.conf").string()},
                                         {"MORVIK_SAVE_DIR", (dir / "save").string()}},
                                .unset = {"MORVIK_FONT_DIR", "MORVIK_INPUT_CONFIG"}});
    }
};

TEST_P(AssetFaults, EveryKindGetsOneLineNamingTheFileAndTheGameGoesOnAsWithoutIt) {
    const Fault& fault = GetParam();
    // KINDS' indices: the font, the effect and the track in one run, the atlas in another.
    for (const std::vector<std::size_t>& run_of : {std::vector<std::size_t>{0, 2, 3}, std::vector<std::size_t>{1}}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        link_tree();
        int status = 0;
        for (const std::size_t k : run_of) {
            const fs::path file = dir / "assets" / KINDS[k].file;
            fs::remove(file);
            fault.damage(file, read_file(GAME_ASSETS / KINDS[k].file));
            status = std::max(status, KINDS[k].status);
        }
        if (fault.remade_manifest) remake_manifest();

        const GameRun run = run_here();
        EXPECT_EQ(run.status, status) << run.errors;
        const std::vector<std::string> lines = game_lines(run.errors);
        for (const std::size_t k : run_of) {
            SCOPED_TRACE(KINDS[k].name);
            const fs::path file = dir / "assets" / KINDS[k].file;
            const std::string expected = replaced(replaced(fault.lines[k], "{}", file.string()), "{size}",
                                                  std::to_string(fs::file_size(GAME_ASSETS / KINDS[k].file)));
            std::size_t naming = 0;
            bool found = false;
            for (const std::string& line : lines) {
                naming += line.find(file.string()) != std::string::npos;
                found = found || line.starts_with(expected);
            }
            EXPECT_TRUE(found) << "expected a line starting " << expected << "\n" << run.errors;
            EXPECT_EQ(naming, 1u) << run.errors;
        }
        if (status != 0) {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.back(), "missing head texture") << run.errors;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, AssetFaults, ::testing::ValuesIn(FAULTS), [](const auto& fault) {
    std::string name;
    for (const char c : std::string(fault.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// assets/ where the game starts holds fonts/ (as well as files of the other
// kinds) that are not the game's, and no manifest: the game takes its own tree
// and says nothing of them. The lookup once took any folder with fonts/.
TEST_F(AssetFaultsElsewhere, AForeignTreeWithOnlyFontsIsNotTaken) {
    for (const Kind& kind : KINDS) {
        fs::create_directories((dir / "assets" / kind.file).parent_path());
        write_file(dir / "assets" / kind.file, "someone else's file");
    }
    write_file(dir / "alsa.conf", "pcm.!default { type null }\n");
    const GameRun run = run_game_binary({.working_dir = dir.string(),
                                         .vars = {{"KELVARO_FRAMES", "3"},
                                                  {"ALSA_CONFIG_PATH", (dir / "alsa.conf").string()},
                                                  {"MORVIK_SAVE_DIR", (dir / "save").string()}},
                                         .unset = {"MORVIK_FONT_DIR", "MORVIK_INPUT_CONFIG"}});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors.find(dir.string()), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("Unable to load"), std::string::npos) << run.errors;
}

} // namespace
