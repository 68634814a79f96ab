// The Audio set against a scripted device: what it loads and releases, which
// sound each cue plays at which pitch, how the music fades, ducks, pauses
// and rewinds, and what the two sound settings silence. Frames last FRAME
// (1/60 s) unless a test says otherwise.
#include "audio/audio.hpp"
#include "support/fake_audio.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using State = FakeAudio::State;
using Pitches = std::vector<std::pair<std::string, float>>;

// Default flags stand for the menus with music and effects on, so the other constants set just
// what differs from that.
constexpr AudioFlags HOME{};
constexpr AudioFlags MATCH{.in_match = true};
constexpr AudioFlags PAUSE{.in_match = true, .paused = true};
constexpr AudioFlags MUSIC_OFF{.music_on = false};
constexpr AudioFlags EFFECTS_OFF{.effects_on = false};
constexpr AudioFlags BOTH_OFF{.music_on = false, .effects_on = false};
constexpr AudioFlags MATCH_BOTH_OFF{.in_match = true, .music_on = false, .effects_on = false};

// One frame moves a fade by 5/60, about 0.083, so this tolerance fails a volume that is a single
// frame early or late and still accepts the rounded figures in the tables below.
constexpr float TOLERANCE = 1e-4f;
constexpr float FRAME = 1.0f / 60.0f;

// The sound files in slot order.
const std::vector<std::string> FILES = {
    "move.wav",  "accept.wav", "back.wav",   "hit.wav",  "perfect.wav",     "super.wav",
    "slice.wav", "lob.wav",    "bounce.wav", "dash.wav", "miss.wav",        "point.wav",
    "win.wav",   "lose.wav",   "voice_coral.wav", "voice_gold.wav", "voice_violet.wav", "voice_blue.wav"};

// Builds the expected log for one call made on every sound. It follows the order of FILES, so a
// test that compares it with the device's log checks the order as well as completeness.
std::vector<std::string> each_file(const std::string& call) {
    std::vector<std::string> calls;
    for (const std::string& file : FILES) calls.push_back(call + " " + file);
    return calls;
}

// Matches the file as the last word of a logged call. The space in front keeps a longer file name
// with the same ending from counting as this one.
std::vector<std::string> calls_naming(const FakeAudio& device, const std::string& file) {
    std::vector<std::string> found;
    for (const std::string& call : device.calls) {
        if (call.ends_with(" " + file)) found.push_back(call);
    }
    return found;
}

// Nothing is opened during set-up. Each test calls open() itself, so it can first mark files as
// broken on the device.
class AudioSet : public ::testing::Test {
protected:
    void open() { audio.emplace(AssetTree("/game"), device); }
    void frames(int count, const AudioFlags& flags) {
        for (int i = 0; i < count; ++i) audio->update(flags, FRAME);
    }
    void play(std::initializer_list<Cue> cues) {
        for (Cue cue : cues) audio->play(cue);
    }
    FakeAudio::Stream& title() { return device.music("title.ogg"); }
    FakeAudio::Stream& match() { return device.music("match.ogg"); }

    // Members are destroyed in reverse order, so the device must stay declared above `audio`, or
    // the set would release its handles into a device that is already gone.
    FakeAudio device; // outlives the set, which it checks for unloads
    std::optional<Audio> audio;
};

} // namespace

// The default buffer size applies to streams created after it is set, so the order is the point
// here: 4096 before the tracks, then back to 0 before the sounds, which must not inherit the large
// buffers.
TEST_F(AudioSet, OpensTheDeviceAndLoadsBothTracksWithLargeBuffersThenEverySound) {
    open();
    std::vector<std::string> expected = {
        "InitAudioDevice",
        "SetAudioStreamBufferSizeDefault 4096",
        "LoadMusicStream title.ogg",
        "LoadMusicStream match.ogg",
        "SetAudioStreamBufferSizeDefault 0",
    };
    for (const std::string& call : each_file("LoadSound")) expected.push_back(call);
    // The whole log is compared, so a stray play, stop or second load during opening fails here
    // too.
    EXPECT_EQ(device.calls, expected);

    EXPECT_EQ(title().path, "/game/audio/title.ogg");
    EXPECT_EQ(device.sound("voice_blue.wav").path, "/game/audio/voice_blue.wav");
    EXPECT_EQ(title().buffer_frames, 4096);
    EXPECT_EQ(match().buffer_frames, 4096);
    EXPECT_EQ(device.sound("move.wav").buffer_frames, 0);
    // Both tracks wait, stopped, for their first fade.
    EXPECT_EQ(title().state, State::Stopped);
    EXPECT_EQ(match().state, State::Stopped);
}

using AudioFiles = TempDirTest;

// The choice depends on which files exist, so this test needs a real directory, unlike the others,
// which pass a made-up root. Three cases are covered: only the OGG, both forms, and neither.
TEST_F(AudioFiles, AnEffectThereOnlyAsOggVorbisLoadsFromItAndTheWavWinsWhenBothAreThere) {
    const std::filesystem::path sounds = dir / "audio";
    std::filesystem::create_directory(sounds);
    write_file(sounds / "hit.ogg", "page");
    write_file(sounds / "miss.wav", "game");
    write_file(sounds / "miss.ogg", "page");
    FakeAudio device;
    {
        Audio audio(AssetTree(dir), device);
        EXPECT_EQ(device.sound("hit.ogg").path, (sounds / "hit.ogg").string());
        EXPECT_EQ(device.sound("miss.wav").path, (sounds / "miss.wav").string());
        // Missing in both forms: the WAV is asked for, and its failure reported as before.
        EXPECT_EQ(device.sound("move.wav").path, (sounds / "move.wav").string());
    }
}

// The set must leave the device as it found it. Twenty loads are the 18 sounds plus the two
// tracks. A device that was open beforehand gets all the loads but no close, since another owner
// still relies on it.
TEST(AudioOpening, OpensOnlyAClosedDeviceAndClosesOnlyWhatItOpened) {
    struct Case {
        const char* name;
        bool open_before;
        bool opens;
        std::size_t inits;
        std::size_t loads;
        std::size_t closes;
    };
    const Case cases[] = {
        {"a closed device that opens", false, true, 1, 20, 1},
        {"a closed device that fails to open", false, false, 1, 0, 0},
        {"a device already open", true, true, 0, 20, 0},
    };
    for (const Case& c : cases) {
        // Declared outside the inner block so that its log can still be read after the set has
        // been destroyed, which is when the close happens.
        FakeAudio device;
        device.device_ready = c.open_before;
        device.device_opens = c.opens;
        {
            Audio audio(AssetTree("/s"), device);
            audio.update(HOME, FRAME);
            audio.play(Cue{Cue::Hit});
            audio.play(Cue::voice(0));
        }
        EXPECT_EQ(device.calls_of("InitAudioDevice").size(), c.inits) << c.name;
        EXPECT_EQ(device.calls_of("Load").size(), c.loads) << c.name;
        EXPECT_EQ(device.calls_of("CloseAudioDevice").size(), c.closes) << c.name;
        EXPECT_EQ(device.device_ready, c.open_before) << c.name;
        if (!c.opens) {
            // Silent from then on: not one call beyond the attempt to open.
            EXPECT_EQ(device.calls, std::vector<std::string>{"InitAudioDevice"}) << c.name;
        }
    }
}

// `broken` has to be filled before open(), because validity is checked while loading. The unload
// therefore appears in the log right after the load and not at destruction.
TEST_F(AudioSet, ABrokenSoundIsUnloadedAtOnceAndItsCueIsSilentWithoutPitchOrDuck) {
    device.broken = {"hit.wav", "point.wav"};
    open();
    EXPECT_EQ(calls_naming(device, "hit.wav"), (std::vector<std::string>{"LoadSound hit.wav", "UnloadSound hit.wav"}));
    EXPECT_EQ(device.calls_of("UnloadSound"), (std::vector<std::string>{"UnloadSound hit.wav", "UnloadSound point.wav"}));

    // The fade-in takes ten frames, so after twenty the title track stands at 0.78. Had the broken
    // point started a duck, the next frame would already read 0.6967.
    frames(20, HOME);
    play({Cue{Cue::Hit}, Cue{Cue::Point}, Cue{Cue::Bounce}});
    frames(1, HOME);
    EXPECT_EQ(device.calls_of("PlaySound"), std::vector<std::string>{"PlaySound bounce.wav"});
    // Hit came first but took no entry of the pitch table, so the bounce still gets the first one,
    // 1.0.
    EXPECT_EQ(device.pitches, (Pitches{{"bounce.wav", 1.0f}}));
    EXPECT_NEAR(title().volume, 0.78f, TOLERANCE);

    audio.reset();
    EXPECT_EQ(calls_naming(device, "hit.wav").size(), 2u); // not unloaded a second time
}

// A file the asset check refused is never handed to raylib: its sound or
// track is absent from the start, the others load as ever.
TEST(AudioRefused, RefusedFilesAreNeverLoaded) {
    FakeAudio device;
    // Refused files are named relative to the asset root, folder included. One refused sound
    // leaves 17 of 18 to load, and one refused track leaves the match track alone.
    Audio audio(AssetTree("/game", {"audio/hit.wav", "audio/title.ogg"}), device);
    EXPECT_TRUE(calls_naming(device, "hit.wav").empty());
    EXPECT_TRUE(calls_naming(device, "title.ogg").empty());
    EXPECT_EQ(device.calls_of("LoadSound").size(), 17u);
    EXPECT_EQ(device.calls_of("LoadMusicStream"), std::vector<std::string>{"LoadMusicStream match.ogg"});
    // The title track and the hit are both absent, so these two calls reach empty slots and must
    // pass without touching the device.
    audio.update(HOME, FRAME);
    audio.play(Cue{Cue::Hit});
    EXPECT_TRUE(device.calls_of("PlaySound").empty());
}

// A track can be rejected in two ways, by its music handle or by the stream inside it, and both
// must end in the same single unload.
TEST(AudioTracks, ABrokenTrackIsUnloadedAtOnceAndTheOtherStillPlays) {
    struct Case {
        const char* name;
        std::set<std::string> broken;
        std::set<std::string> broken_streams;
        std::string absent;
        std::string other;
        AudioFlags where; // where the other track plays
        float level;
    };
    const Case cases[] = {
        {"title music invalid", {"title.ogg"}, {}, "title.ogg", "match.ogg", MATCH, 0.62f},
        {"title stream invalid", {}, {"title.ogg"}, "title.ogg", "match.ogg", MATCH, 0.62f},
        {"match music invalid", {"match.ogg"}, {}, "match.ogg", "title.ogg", HOME, 0.78f},
        {"match stream invalid", {}, {"match.ogg"}, "match.ogg", "title.ogg", HOME, 0.78f},
    };
    for (const Case& c : cases) {
        FakeAudio device;
        device.broken = c.broken;
        device.broken_streams = c.broken_streams;
        {
            Audio audio(AssetTree("/s"), device);
            // Walks through the menus, a match and its pause, so the absent track is due to start,
            // fade, pause and rewind at some point. The last entry returns to the screen of the
            // other track. Twenty frames each are enough for a fade, which takes ten at most.
            for (const AudioFlags& flags : {HOME, MATCH, PAUSE, c.where}) {
                for (int i = 0; i < 20; ++i) audio.update(flags, FRAME);
            }
            EXPECT_EQ(device.music(c.other).state, State::Playing) << c.name;
            EXPECT_NEAR(device.music(c.other).volume, c.level, TOLERANCE) << c.name;
        }
        // Just a load and an unload: nothing else was asked of the absent track on any screen, and
        // destroying the set did not unload it again.
        EXPECT_EQ(calls_naming(device, c.absent),
                  (std::vector<std::string>{"LoadMusicStream " + c.absent, "UnloadMusicStream " + c.absent}))
            << c.name;
    }
}

TEST_F(AudioSet, DestructionUnloadsTheTracksThenEverySoundInSlotOrderThenClosesTheDevice) {
    open();
    frames(5, HOME);
    play({Cue{Cue::Hit}});
    // Marks where the log stands before destruction, so that the calls from loading and playing
    // are left out of the comparison.
    const std::size_t before = device.calls.size();
    audio.reset();

    std::vector<std::string> expected = {"UnloadMusicStream title.ogg", "UnloadMusicStream match.ogg"};
    for (const std::string& call : each_file("UnloadSound")) expected.push_back(call);
    // The close must come last, because every track and sound has to be released while the device
    // is still open.
    expected.push_back("CloseAudioDevice");
    EXPECT_EQ(std::vector<std::string>(device.calls.begin() + static_cast<long>(before), device.calls.end()), expected);
}

// Ownership of the first device's handles goes from `a` to `b` to `c`. The second device's set,
// held by `c` until the assignment, must be released at that moment and not at the end of the
// block.
TEST(AudioOwner, AMovedFromSetReleasesNothingAndAssignmentReleasesTheOldSetAtOnce) {
    FakeAudio first;
    FakeAudio second;
    {
        Audio a(AssetTree("/a"), first);
        Audio b(std::move(a));
        Audio c(AssetTree("/c"), second);
        c = std::move(b);
        EXPECT_EQ(second.calls_of("Unload").size(), 20u);
        EXPECT_EQ(second.calls_of("CloseAudioDevice").size(), 1u);
        EXPECT_TRUE(first.calls_of("Unload").empty());

        // The new owner plays on the first device. The moved-from set is used here on purpose: its
        // cue must be dropped, which leaves one play in the log.
        c.play(Cue{Cue::Move});
        a.play(Cue{Cue::Back});
        EXPECT_EQ(first.calls_of("PlaySound"), std::vector<std::string>{"PlaySound move.wav"});
    }
    // Each handle unloaded exactly once: the fakes check that as they go.
    EXPECT_EQ(first.calls_of("Unload").size(), 20u);
    EXPECT_EQ(first.calls_of("CloseAudioDevice").size(), 1u);
    EXPECT_EQ(second.calls_of("CloseAudioDevice").size(), 1u);
}

TEST_F(AudioSet, EachCuePlaysItsOwnSound) {
    const std::pair<Cue, const char*> cases[] = {
        {Cue{Cue::Move}, "move.wav"},       {Cue{Cue::Accept}, "accept.wav"},   {Cue{Cue::Back}, "back.wav"},
        {Cue{Cue::Hit}, "hit.wav"},         {Cue{Cue::Perfect}, "perfect.wav"}, {Cue{Cue::Super}, "super.wav"},
        {Cue{Cue::Slice}, "slice.wav"},     {Cue{Cue::Lob}, "lob.wav"},         {Cue{Cue::Bounce}, "bounce.wav"},
        {Cue{Cue::Dash}, "dash.wav"},       {Cue{Cue::Miss}, "miss.wav"},       {Cue{Cue::Point}, "point.wav"},
        {Cue{Cue::Win}, "win.wav"},         {Cue{Cue::Lose}, "lose.wav"},       {Cue::voice(0), "voice_coral.wav"},
        {Cue::voice(1), "voice_gold.wav"},  {Cue::voice(2), "voice_violet.wav"}, {Cue::voice(3), "voice_blue.wav"},
    };
    open();
    for (const auto& [cue, file] : cases) {
        // Counting before and after shows that a cue makes exactly one play. No update runs in
        // between, so the sound must start inside play() itself and not wait for the next frame.
        const std::size_t before = device.calls_of("PlaySound").size();
        audio->play(cue);
        const std::vector<std::string> plays = device.calls_of("PlaySound");
        ASSERT_EQ(plays.size(), before + 1) << file;
        EXPECT_EQ(plays.back(), std::string("PlaySound ") + file);
    }
}

TEST_F(AudioSet, AVoiceBeyondTheFourCharactersPlaysNothingAndDucksNothing) {
    open();
    frames(20, HOME);
    // Voices run from 0 to 3. The value 4 is the first one past the end and 200 is far beyond it,
    // so an unchecked index would pick a wrong slot or read out of bounds.
    play({Cue::voice(4), Cue::voice(200)});
    frames(1, HOME);
    EXPECT_TRUE(device.calls_of("PlaySound").empty());
    EXPECT_NEAR(title().volume, 0.78f, TOLERANCE);
}

// Five cues share one index into a table of five pitches: 1.0, 1.036, 0.982, 1.015, 0.965. The
// index moves on with each of these cues, whichever it is, and wraps after the fifth. Other cues
// set no pitch at all, so they are missing from the expected lists.
TEST(AudioPitch, RepeatedCuesTakeThePitchTableInTurn) {
    const Cue hit{Cue::Hit};
    struct Case {
        const char* name;
        std::vector<Cue> cues;
        Pitches pitches;
    };
    const Case cases[] = {
        {"five hits, then the sixth at 1.0 again",
         {hit, hit, hit, hit, hit, hit},
         {{"hit.wav", 1.0f}, {"hit.wav", 1.036f}, {"hit.wav", 0.982f}, {"hit.wav", 1.015f}, {"hit.wav", 0.965f},
          {"hit.wav", 1.0f}}},
        {"a bounce between hits takes the next entry",
         {hit, Cue{Cue::Bounce}, hit},
         {{"hit.wav", 1.0f}, {"bounce.wav", 1.036f}, {"hit.wav", 0.982f}}},
        {"slice, lob, bounce, dash and hit share one index",
         {Cue{Cue::Slice}, Cue{Cue::Lob}, Cue{Cue::Bounce}, Cue{Cue::Dash}, hit},
         {{"slice.wav", 1.0f}, {"lob.wav", 1.036f}, {"bounce.wav", 0.982f}, {"dash.wav", 1.015f}, {"hit.wav", 0.965f}}},
        {"other cues keep their pitch and leave the index alone",
         {hit, Cue{Cue::Perfect}, Cue{Cue::Super}, Cue{Cue::Miss}, Cue{Cue::Point}, Cue::voice(1), Cue{Cue::Win},
          Cue{Cue::Move}, hit},
         {{"hit.wav", 1.0f}, {"hit.wav", 1.036f}}},
    };
    for (const Case& c : cases) {
        // A new set for each case starts the index at the first entry again.
        FakeAudio device;
        Audio audio(AssetTree("/s"), device);
        for (Cue cue : c.cues) audio.play(cue);
        EXPECT_EQ(device.pitches, c.pitches) << c.name;
    }
}

TEST_F(AudioSet, APointAndTheWinnersVoiceDuckTheMusicToAThirdThenItRecovers) {
    open();
    frames(20, HOME);
    play({Cue{Cue::Point}, Cue::voice(1)});
    EXPECT_EQ(device.calls_of("PlaySound"),
              (std::vector<std::string>{"PlaySound point.wav", "PlaySound voice_gold.wav"}));

    // Frames after the cues: down at the fade's pace to 32 % of 0.78, held
    // while at least 0.25 s of the 0.48 s duck remain, then back linearly.
    const std::pair<int, float> rows[] = {
        {1, 0.6967f}, {6, 0.28f},     {7, 0.2496f},   {13, 0.2496f}, {14, 0.25667f},
        {20, 0.46883f}, {28, 0.75171f}, {29, 0.78f},  {40, 0.78f},
    };
    int frame = 0;
    for (const auto& [at, volume] : rows) {
        // Rows hold frame numbers counted from the cues, so only the difference is played: from
        // row 7 to row 13 that is six frames.
        frames(at - frame, HOME);
        frame = at;
        EXPECT_NEAR(title().volume, volume, TOLERANCE) << "frame " << at;
    }
}

// When ducks overlap, the one with more time left wins. A point after a win must not cut the
// longer duck short, and a lose after a point must extend the shorter one. A super or voice is
// over by frame 29, a win or lose by frame 100.
TEST(AudioDuck, AnnouncementsDuckForTheirLengths) {
    struct Case {
        const char* name;
        AudioFlags where;
        float level;
        std::vector<Cue> cues;
        int down_at;  // a frame still ducked (0: never ducked)
        int back_at;  // the music is at its full level again
    };
    const Case cases[] = {
        {"super", HOME, 0.78f, {Cue{Cue::Super}}, 28, 29},
        {"a voice in a match", MATCH, 0.62f, {Cue::voice(3)}, 28, 29},
        {"win", MATCH, 0.62f, {Cue{Cue::Win}}, 98, 100},
        {"lose after a point", HOME, 0.78f, {Cue{Cue::Point}, Cue{Cue::Lose}}, 98, 100},
        {"a point after a win does not shorten it", HOME, 0.78f, {Cue{Cue::Win}, Cue{Cue::Point}}, 98, 100},
        {"perfect does not duck", HOME, 0.78f, {Cue{Cue::Perfect}}, 0, 1},
        {"a hit does not duck", MATCH, 0.62f, {Cue{Cue::Hit}}, 0, 1},
    };
    for (const Case& c : cases) {
        FakeAudio device;
        Audio audio(AssetTree("/s"), device);
        for (int i = 0; i < 20; ++i) audio.update(c.where, FRAME);
        for (Cue cue : c.cues) audio.play(cue);
        const FakeAudio::Stream& track = device.music(c.where.in_match ? "match.ogg" : "title.ogg");
        for (int frame = 1; frame <= c.back_at; ++frame) {
            audio.update(c.where, FRAME);
            // By frame 10 the volume has reached the floor from either level, by frame 7 from 0.78
            // and by frame 6 from 0.62, and even the short duck holds it there until frame 13.
            if (c.down_at > 0 && frame == 10) {
                EXPECT_NEAR(track.volume, 0.32f * c.level, TOLERANCE) << c.name;
            }
            if (frame == c.down_at) {
                EXPECT_LT(track.volume, c.level - 0.01f) << c.name;
            }
        }
        // For the cues that do not duck this is checked after a single frame, where a duck would
        // already show as a drop of 0.083.
        EXPECT_NEAR(track.volume, c.level, TOLERANCE) << c.name;
    }
}

TEST_F(AudioSet, SwitchingEffectsOffStopsEverySoundAtOnceAndEndsTheDuck) {
    open();
    frames(20, HOME);
    play({Cue{Cue::Hit}, Cue{Cue::Point}});
    frames(3, HOME);
    // Three frames of ducking take 3 * 0.0833 from 0.78.
    EXPECT_NEAR(title().volume, 0.53f, TOLERANCE);

    frames(1, EFFECTS_OFF);
    // All 18 sounds are stopped in slot order, whether they were playing or not.
    EXPECT_EQ(device.calls_of("StopSound"), each_file("StopSound"));
    EXPECT_EQ(device.sound("hit.wav").state, State::Stopped);
    EXPECT_EQ(device.sound("point.wav").state, State::Stopped);
    // The volume turns around in the very frame of the switch: 0.53 + 0.0833 = 0.6133.
    EXPECT_NEAR(title().volume, 0.6133f, TOLERANCE); // no duck left: on its way back to 0.78

    frames(5, EFFECTS_OFF);
    frames(5, HOME);
    EXPECT_EQ(device.calls_of("StopSound").size(), FILES.size()); // only on the switch
    EXPECT_EQ(device.calls_of("PlaySound").size(), 2u);            // switching on replays nothing
}

TEST_F(AudioSet, CuesWhileEffectsAreOffAreDroppedForGood) {
    open();
    frames(20, EFFECTS_OFF);
    play({Cue{Cue::Hit}, Cue{Cue::Point}, Cue{Cue::Win}, Cue::voice(0)});
    frames(1, EFFECTS_OFF);
    EXPECT_NEAR(title().volume, 0.78f, TOLERANCE); // no duck
    // One frame with effects on again would reveal a cue that had been queued or a duck that had
    // been stored while they were off.
    frames(1, HOME);
    EXPECT_NEAR(title().volume, 0.78f, TOLERANCE);
    EXPECT_TRUE(device.calls_of("PlaySound").empty());
    EXPECT_TRUE(device.pitches.empty());

    play({Cue{Cue::Hit}});
    EXPECT_EQ(device.calls_of("PlaySound"), std::vector<std::string>{"PlaySound hit.wav"});
    EXPECT_EQ(device.pitches, (Pitches{{"hit.wav", 1.0f}})); // the dropped hit took no pitch
}

// Each frame adds 5/60. Nine frames give 0.75, and the tenth would give 0.8333 but is held at
// 0.78.
TEST_F(AudioSet, TheFirstFrameOnTheTitleScreenStartsTheTitleTrackAndFadesItUpTo078) {
    open();
    // 5 per second at 60 frames per second: 0.78 in the tenth frame, 0.167 s.
    const std::pair<int, float> rows[] = {{1, 0.08333f}, {5, 0.41667f}, {9, 0.75f}, {10, 0.78f}, {12, 0.78f}};
    int frame = 0;
    for (const auto& [at, volume] : rows) {
        frames(at - frame, HOME);
        frame = at;
        EXPECT_NEAR(title().volume, volume, TOLERANCE) << "frame " << at;
    }
    EXPECT_EQ(title().plays, 1);
    // Twelve feeds in twelve frames: the track is started and fed within the first frame, not one
    // frame later.
    EXPECT_EQ(title().feeds, 12);
    EXPECT_NEAR(title().position, 12.0f / 60.0f, TOLERANCE); // from its start
    EXPECT_EQ(match().plays, 0);
    EXPECT_EQ(match().feeds, 0);
    EXPECT_EQ(match().volume, 1.0f); // never touched
}

// The fade moves by the time App hands over and by nothing else: no frame is
// made longer or shorter on the way, and a long one still stops at the level.
TEST(AudioFrameTime, TheFadeStepIsTheFramesOwnTime) {
    // The step is 5 times the frame time: 0.001 s gives 0.005 and 0.075 s gives 0.375. Half a
    // second would give 2.5 and is held at 0.78.
    const std::pair<float, float> cases[] = {{1.0f / 60.0f, 0.08333f}, {0.001f, 0.005f}, {0.075f, 0.375f}, {0.5f, 0.78f}};
    for (const auto& [dt, volume] : cases) {
        FakeAudio device;
        Audio audio(AssetTree("/s"), device);
        audio.update(HOME, dt);
        EXPECT_NEAR(device.music("title.ogg").volume, volume, TOLERANCE) << dt;
        EXPECT_EQ(device.music("title.ogg").plays, 1) << dt;
    }
    FakeAudio device;
    Audio audio(AssetTree("/s"), device);
    audio.update(HOME, 0.0f);
    EXPECT_EQ(device.music("title.ogg").plays, 0) << "no time, no fade: the track has not started";
}

// Both fades run at once, neither waiting for the other. The match track reaches 0.62 in frame 8,
// where 8/12 would overshoot, while the title track still has 0.03 left in frame 9 and reaches
// zero in frame 10, where it is stopped.
TEST_F(AudioSet, StartingAMatchCrossFadesAndRewindsTheTitleTrack) {
    open();
    frames(20, HOME);
    struct Row {
        int frame;
        float title_volume;
        State title_state;
        float match_volume;
    };
    const Row rows[] = {
        {1, 0.69667f, State::Playing, 0.08333f},
        {8, 0.11333f, State::Playing, 0.62f},
        {9, 0.03f, State::Playing, 0.62f},
        {10, 0.0f, State::Stopped, 0.62f},
        {30, 0.0f, State::Stopped, 0.62f},
    };
    int frame = 0;
    for (const Row& row : rows) {
        frames(row.frame - frame, MATCH);
        frame = row.frame;
        EXPECT_NEAR(title().volume, row.title_volume, TOLERANCE) << "frame " << row.frame;
        EXPECT_EQ(title().state, row.title_state) << "frame " << row.frame;
        EXPECT_NEAR(match().volume, row.match_volume, TOLERANCE) << "frame " << row.frame;
        EXPECT_EQ(match().state, State::Playing) << "frame " << row.frame;
    }
    EXPECT_EQ(title().position, 0.0f);
    // Twenty feeds on the menus and nine during the fade. The tenth frame brings the volume to
    // zero, so it stops the track instead of feeding it.
    EXPECT_EQ(title().feeds, 20 + 9); // not fed once silent
    EXPECT_EQ(device.calls_of("StopMusicStream"), std::vector<std::string>{"StopMusicStream title.ogg"});
    EXPECT_EQ(match().plays, 1);
    EXPECT_NEAR(match().position, 30.0f / 60.0f, TOLERANCE); // from its start
}

// Pause and stop differ in what happens to the position: a paused match keeps it for the return,
// while leaving the match goes back to the start of the track.
TEST_F(AudioSet, PausingPausesTheMatchTrackResumingContinuesItLeavingRewindsIt) {
    open();
    frames(30, MATCH);

    // 0.62 divided by 5/60 is 7.44, so the eighth frame is the first silent one.
    frames(8, PAUSE); // 0.62 down to 0 at 5 per second
    EXPECT_EQ(match().volume, 0.0f);
    EXPECT_EQ(match().state, State::Paused);
    const float paused_at = match().position;
    frames(30, PAUSE);
    EXPECT_EQ(match().position, paused_at);
    EXPECT_EQ(title().plays, 0); // no title music under the Pause screen

    frames(1, MATCH);
    // The track must continue through a resume. A second play would also sound right but could
    // start it over, hence the checks on position and on the play count.
    EXPECT_EQ(device.calls_of("ResumeMusicStream"), std::vector<std::string>{"ResumeMusicStream match.ogg"});
    EXPECT_EQ(match().state, State::Playing);
    EXPECT_NEAR(match().position, paused_at + 1.0f / 60.0f, TOLERANCE);
    EXPECT_EQ(match().plays, 1);

    frames(10, PAUSE);
    // The match track is already silent and paused here, so no fade is left to end in a stop. One
    // frame must still turn the pause into a stop with a rewind, and start the title track as
    // well.
    frames(1, HOME); // leave from the Pause screen for the menus
    EXPECT_EQ(match().state, State::Stopped);
    EXPECT_EQ(match().position, 0.0f);
    EXPECT_EQ(title().state, State::Playing);
    EXPECT_EQ(title().plays, 1);
    EXPECT_NEAR(title().position, 1.0f / 60.0f, TOLERANCE);
    EXPECT_EQ(device.calls_of("PauseMusicStream"),
              (std::vector<std::string>{"PauseMusicStream match.ogg", "PauseMusicStream match.ogg"}));
}

// The title track still belongs to the screen shown, so switching music off pauses it and keeps
// its place, unlike the start of a match, which stops and rewinds it.
TEST_F(AudioSet, MusicOffOnTheMenusPausesTheTitleTrackAndMusicOnResumesIt) {
    open();
    frames(20, HOME);
    const float played = title().position;
    frames(10, MUSIC_OFF);
    EXPECT_EQ(title().volume, 0.0f);
    EXPECT_EQ(title().state, State::Paused);
    EXPECT_NEAR(title().position, played + 9.0f / 60.0f, TOLERANCE); // fed down to its last audible frame

    frames(20, MUSIC_OFF);
    frames(10, HOME);
    EXPECT_EQ(title().state, State::Playing);
    EXPECT_NEAR(title().volume, 0.78f, TOLERANCE);
    EXPECT_EQ(title().plays, 1);
    // Nine frames fed while fading out and ten after the resume make 19. The frames spent paused
    // add nothing.
    EXPECT_NEAR(title().position, played + 19.0f / 60.0f, TOLERANCE);
    EXPECT_TRUE(device.calls_of("StopMusicStream").empty());
}

// Starts with both settings off, so neither track may begin, not even when the screen changes to a
// match while silent.
TEST_F(AudioSet, WithMusicAndEffectsOffTheGameIsSilentYetEverythingStaysLoaded) {
    open();
    frames(30, BOTH_OFF);
    play({Cue{Cue::Accept}, Cue{Cue::Point}});
    frames(30, MATCH_BOTH_OFF);
    EXPECT_TRUE(device.calls_of("PlaySound").empty());
    EXPECT_TRUE(device.calls_of("PlayMusicStream").empty());
    // Counts sounds and tracks alike. Switching off must not release anything, since the frames
    // that follow expect music at once without a new load.
    EXPECT_TRUE(device.calls_of("Unload").empty());

    frames(30, HOME);
    EXPECT_EQ(title().state, State::Playing);
    EXPECT_NEAR(title().volume, 0.78f, TOLERANCE);
    frames(30, BOTH_OFF);
    EXPECT_EQ(title().state, State::Paused);
    // Only the music comes back on here. The resume shows that the two settings work independently
    // of each other.
    frames(1, EFFECTS_OFF);
    EXPECT_EQ(device.calls_of("ResumeMusicStream"), std::vector<std::string>{"ResumeMusicStream title.ogg"});
}
