// The real game binary and the sound device: with ALSA's null device the
// game opens it and loads every sound file without a warning; with no device
// at all it runs silent and ends normally; preview runs open the device only
// when KELVARO_AUDIO asks for it. raylib's warnings come on standard error.
#include "run_game.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace {

constexpr const char* NO_DEVICE = "AUDIO: Failed to initialize playback device";

class Sound : public TempDirTest {
protected:
    // An ALSA configuration whose default device is `pcm`, as the game's only one.
    std::string alsa(const std::string& pcm) {
        const std::filesystem::path conf = dir / "alsa.conf";
        write_file(conf, "pcm.!default { " + pcm + " }\n");
        return conf.string();
    }
    GameRun run(const std::string& pcm, std::map<std::string, std::string> vars) {
        vars["ALSA_CONFIG_PATH"] = alsa(pcm);
        vars["MORVIK_SAVE_DIR"] = dir.string();
        return run_game_binary({.vars = vars});
    }
};

const std::string NULL_DEVICE = "type null";
const std::string MISSING_CARD = "type hw card \"kelvaro_missing\"";

} // namespace

TEST_F(Sound, OnTheNullDeviceTheGameLoadsEverySoundWithoutAWarning) {
    const GameRun game = run(NULL_DEVICE, {{"KELVARO_FRAMES", "60"}});
    EXPECT_EQ(game.status, 0) << game.errors;
    EXPECT_EQ(game.errors.find("AUDIO:"), std::string::npos) << game.errors;
    EXPECT_EQ(game.errors.find("FILEIO:"), std::string::npos) << game.errors;
}

TEST_F(Sound, WithNoSoundDeviceTheGameRunsSilentAndEndsNormally) {
    const GameRun game = run(MISSING_CARD, {{"KELVARO_FRAMES", "60"}});
    EXPECT_EQ(game.status, 0) << game.errors;
    EXPECT_NE(game.errors.find(NO_DEVICE), std::string::npos) << game.errors;
    EXPECT_EQ(game.errors.find("FILEIO:"), std::string::npos) << "nothing is loaded without a device";
}

TEST_F(Sound, APreviewRunOpensTheDeviceOnlyWithKelvaroAudio) {
    const GameRun plain = run(MISSING_CARD, {{"KELVARO_BENCH", "3"}});
    EXPECT_EQ(plain.status, 0) << plain.errors;
    EXPECT_EQ(plain.errors.find(NO_DEVICE), std::string::npos) << plain.errors;

    const GameRun with_audio = run(MISSING_CARD, {{"KELVARO_BENCH", "3"}, {"KELVARO_AUDIO", ""}});
    EXPECT_EQ(with_audio.status, 0) << with_audio.errors;
    EXPECT_NE(with_audio.errors.find(NO_DEVICE), std::string::npos) << with_audio.errors;
}
