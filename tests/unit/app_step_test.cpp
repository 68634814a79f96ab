// App::step: the Tour's frame, then what its outbox asks for: the music and
// the cues, the vibration request handed to the rumble devices and the
// changed record saved (the preview driver's frames touch neither rumble nor
// the save file), and the outbox emptied.
#include "app/app.hpp"
#include "fake_kernel.hpp"
#include "fake_window.hpp"
#include "support/fake_audio.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace input = morvik_device_input;

namespace {

// One frame at 60 a second. At the music's 5 volume per second it moves a fade by 1/12.
constexpr float FRAME = 1.0f / 60.0f;

// Members are destroyed in reverse order, so app, declared last, goes before the kernel, window
// and sound it was given. Tests that want audio emplace it themselves; the others run with input
// and a save path only.
class AppStep : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        kernel.add_gamepad("event0", "Pad").rumble = true;
        app.input.emplace(input::default_config(), kernel, window);
        app.save_file = dir / "career.v1";
    }

    // Finds the pad by the name SetUp registered it under, so the two names must stay the same.
    input::testing::FakeNode& gamepad() { return kernel.node("event0"); }

    input::testing::FakeDevInput kernel;
    input::testing::FakeWindow window;
    FakeAudio sound; // outlives the App's audio set
    App app{Tour(Record{.best = 3}, 91)};
};

} // namespace

// Half of the 16-bit maximum 65535 is 32767.5, so the expected 32768 also pins the rounding:
// scaling by 65535 and cutting off the fraction would give 32767.
TEST_F(AppStep, HandsTheVibrationRequestToRumbleOnce) {
    app.tour.outbox.vibration = Vibration{.strong = 0.5f, .weak = 0.25f, .length = 120};
    app.step(Pad{}, 0.0f, false);
    EXPECT_FALSE(app.tour.outbox.vibration.has_value());
    ASSERT_EQ(gamepad().uploads.size(), 1u);
    EXPECT_EQ(gamepad().uploads[0].u.rumble.strong_magnitude, 32768);
    EXPECT_EQ(gamepad().uploads[0].replay.length, 120);

    // The outbox is empty by now, so a second upload could only come from a request kept somewhere
    // else.
    app.step(Pad{}, 0.0f, false);
    EXPECT_EQ(gamepad().uploads.size(), 1u);
}

TEST_F(AppStep, SavesAChangedRecordOnce) {
    app.tour.outbox.save = true;
    app.step(Pad{}, 0.0f, false);
    EXPECT_FALSE(app.tour.outbox.save);
    // The whole file is the fixture record's best, 3, with no line feed after it.
    EXPECT_EQ(read_file(dir / "career.v1"), "3");

    // With the first file gone, a second save would show as a new one.
    std::filesystem::remove(dir / "career.v1");
    app.step(Pad{}, 0.0f, false);
    EXPECT_FALSE(std::filesystem::exists(dir / "career.v1"));
}

TEST_F(AppStep, PreviewFramesNeitherRumbleNorSave) {
    app.tour.outbox.vibration = Vibration{.strong = 1.0f, .weak = 1.0f, .length = 60};
    app.tour.outbox.save = true;
    // Both requests are dropped, not put off: were they left in the outbox, the next real frame
    // would carry them out.
    app.step(Pad{}, 0.0f, true);
    EXPECT_FALSE(app.tour.outbox.vibration.has_value());
    EXPECT_FALSE(app.tour.outbox.save);
    EXPECT_TRUE(gamepad().uploads.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "career.v1"));
}

TEST_F(AppStep, EmptiesTheOutboxEveryFrameKeepingTheCueListsRoom) {
    app.tour.outbox.cues.push_back(Cue{});
    // Read after the push, so it is at least 1. A step that swapped in a newly made list instead
    // of clearing this one would lose that room.
    const std::size_t capacity = app.tour.outbox.cues.capacity();
    app.step(Pad{}, 0.0f, false);
    EXPECT_TRUE(app.tour.outbox.cues.empty());
    EXPECT_EQ(app.tour.outbox.cues.capacity(), capacity);
}

TEST_F(AppStep, UpdatesTheMusicThenPlaysTheQueuedCuesInOrder) {
    app.audio.emplace(AssetTree("/s"), sound);
    // Building the audio set already logs calls, so only those after this count belong to the
    // step. The fake leaves music feeds and volume changes out of its log, which is why neither is
    // expected below.
    const std::size_t loaded = sound.calls.size();
    app.tour.outbox.cues = {Cue{Cue::Point}, Cue::voice(2)};
    app.step(Pad{}, FRAME, false);
    EXPECT_EQ(std::vector<std::string>(sound.calls.begin() + static_cast<long>(loaded), sound.calls.end()),
              (std::vector<std::string>{"PlayMusicStream title.ogg", "PlaySound point.wav", "PlaySound voice_violet.wav"}));
    EXPECT_TRUE(app.tour.outbox.cues.empty());
}

// The music runs on the step's time, the one clock of the game: 5 volume per
// second, and nothing in a frame that took none.
TEST_F(AppStep, TheMusicFadesByTheStepsTime) {
    app.audio.emplace(AssetTree("/s"), sound);
    // The fade starts from 0 in the same step that starts the track: 0.05 s × 5 = 0.25. The last
    // step adds 0.075 × 5 = 0.375, which makes 0.625.
    app.step(Pad{}, 0.05f, false);
    EXPECT_NEAR(sound.music("title.ogg").volume, 0.25f, 1e-5f);
    app.step(Pad{}, 0.0f, false);
    EXPECT_NEAR(sound.music("title.ogg").volume, 0.25f, 1e-5f);
    app.step(Pad{}, 0.075f, false);
    EXPECT_NEAR(sound.music("title.ogg").volume, 0.625f, 1e-5f);
}

TEST(AppStepAudio, TheMusicFollowsTheScreenAndTheRecordsSoundSettings) {
    using State = FakeAudio::State;
    struct Case {
        Screen screen;
        bool quiet;
        bool mute;
        State title;
        State match;
        int hits;
    };
    // The settings work apart: quiet stops the music but the hit still sounds, while mute silences
    // the hit and leaves the match track playing.
    const Case cases[] = {
        {Screen::Home, false, false, State::Playing, State::Stopped, 1},
        {Screen::Settings, true, false, State::Stopped, State::Stopped, 1},
        {Screen::Match, false, false, State::Stopped, State::Playing, 1},
        {Screen::Match, false, true, State::Stopped, State::Playing, 0},
        {Screen::Pause, false, false, State::Stopped, State::Stopped, 1},
    };
    for (const Case& c : cases) {
        // Declared before app so that it outlives the audio set; the fake fails the test for a
        // handle still loaded when it goes.
        FakeAudio sound;
        App app{Tour(Record{.quiet = c.quiet, .mute = c.mute}, 91)};
        app.tour.screen = c.screen;
        app.audio.emplace(AssetTree("/s"), sound);
        // Twenty frames are a third of a second and a full fade takes twelve, so fades are over
        // before the states are read.
        for (int frame = 0; frame < 20; ++frame) app.step(Pad{}, FRAME, false);
        app.tour.outbox.cues.push_back(Cue{Cue::Hit});
        app.step(Pad{}, FRAME, false);

        const int screen = static_cast<int>(c.screen);
        EXPECT_EQ(sound.music("title.ogg").state, c.title) << screen << " quiet " << c.quiet;
        EXPECT_EQ(sound.music("match.ogg").state, c.match) << screen << " quiet " << c.quiet;
        EXPECT_EQ(sound.sound("hit.wav").plays, c.hits) << screen << " mute " << c.mute;
    }
}
