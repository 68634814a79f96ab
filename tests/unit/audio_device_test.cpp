// The Audio set on raylib's real audio device, opened on ALSA's null device
// (this binary writes its own configuration, so it never plays through a
// sound card): it loads every file of the game, plays a whole match, and the
// final mix that raylib hands a mixed-output processor holds the title track
// on the menus, the title track's first fade-in as a ramp, the match track
// after the cross-fade, hits above the music, and nothing at all with music
// and effects off.
//
// The null device takes frames as fast as the mixer makes them, so a music
// stream runs dry between two feeds and the mix holds exact zeros there; the
// levels below are measured over the frames that carry any signal. Every
// wait on the device is bounded by a wall-clock limit and every reading is a
// running sum: nothing is recorded.
#include "app/app.hpp"
#include "audio/audio.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::filesystem::path ASSETS = KELVARO_SOURCE_DIR "/assets";
constexpr float FRAME_TIME = 1.0f / 60.0f;
constexpr std::uint64_t RATE = 48000; // raylib's mixing rate
constexpr auto LIMIT = std::chrono::seconds(20);
// -40 dBFS: far above silence, yet below the quietest second of either track
// at its level (about -30 dBFS in the mix).
constexpr double AUDIBLE = 0.01;

constexpr AudioFlags HOME{};
constexpr AudioFlags MATCH{.in_match = true};
constexpr AudioFlags BOTH_OFF{.music_on = false, .effects_on = false};

// raylib, keeping every handle it loads and counting plays.
class KeptRaylib final : public RaylibAudio {
public:
    std::map<std::string, Music> musics;
    std::map<std::string, Sound> sounds;
    std::map<std::string, int> plays;

    Music load_music_stream(const std::string& path) override {
        return musics[name(path)] = RaylibAudio::load_music_stream(path);
    }
    Sound load_sound(const std::string& path) override { return sounds[name(path)] = RaylibAudio::load_sound(path); }
    void play_sound(const Sound& sound) override {
        for (const auto& [file, kept] : sounds) {
            if (kept.stream.buffer == sound.stream.buffer) ++plays[file];
        }
        RaylibAudio::play_sound(sound);
    }

private:
    static std::string name(const std::string& path) { return std::filesystem::path(path).filename().string(); }
};

// What the mixer produced since the last take: all frames, the frames with
// any signal, and the RMS and peak of the signal frames.
struct Reading {
    std::uint64_t frames = 0;
    std::uint64_t signal_frames = 0;
    double squares = 0.0;
    float peak = 0.0f;

    double rms() const { return signal_frames ? std::sqrt(squares / (2.0 * static_cast<double>(signal_frames))) : 0.0; }
};

// Sums that the device thread adds to and the test reads, whole, under a lock.
template <typename Sums>
class Shared {
public:
    Sums take() {
        std::lock_guard lock(mutex);
        return std::exchange(sums, {});
    }
    Sums peek() {
        std::lock_guard lock(mutex);
        return sums;
    }
    template <typename Add>
    void add(Add&& to) {
        std::lock_guard lock(mutex);
        to(sums);
    }

private:
    std::mutex mutex;
    Sums sums;
};

// Sums raylib's final mix (stereo float frames) on the device thread. raylib
// calls processors without a context pointer, so one meter is live at a time.
class MixMeter : public Shared<Reading> {
public:
    MixMeter() {
        live = this;
        AttachAudioMixedProcessor(&MixMeter::listen);
    }
    ~MixMeter() {
        DetachAudioMixedProcessor(&MixMeter::listen);
        live = nullptr;
    }
    MixMeter(const MixMeter&) = delete;
    MixMeter& operator=(const MixMeter&) = delete;

private:
    static inline MixMeter* live = nullptr;

    static void listen(void* buffer, unsigned frames) {
        const float* samples = static_cast<const float*>(buffer);
        live->add([&](Reading& r) {
            r.frames += frames;
            for (unsigned i = 0; i < frames; ++i) {
                const float left = samples[2 * i];
                const float right = samples[2 * i + 1];
                if (left == 0.0f && right == 0.0f) continue;
                ++r.signal_frames;
                r.squares += double(left) * left + double(right) * right;
                r.peak = std::max({r.peak, std::fabs(left), std::fabs(right)});
            }
        });
    }
};

// Counts the frames one stream hands the mixer while it plays, dry or not.
template <int Tag>
struct StreamCounter {
    static inline std::atomic<std::uint64_t> frames{0};
    static void count(void*, unsigned n) { frames += n; }
};
using TitleFrames = StreamCounter<0>;
using MatchFrames = StreamCounter<1>;
using HitFrames = StreamCounter<2>;

// What TrackGain has summed: whole device callbacks.
struct GainSums {
    std::uint64_t callbacks = 0;
    std::uint64_t signal_frames = 0;  // frames of the track that were not silent
    double track = 0.0;               // squares of the track's samples
    double mix = 0.0;                 // squares of the mix's

    float gain() const { return track > 0.0 ? static_cast<float>(std::sqrt(mix / track)) : 0.0f; }
};

// The gain the mix gives the title track: its own frames as the mixer reads
// them, before their volume, against the final mix, summed per device
// callback (a stream's processors run while the mixer reads it, the mixed
// processor once the callback's mix is done), so every reading holds whole
// callbacks. Only the title track may sound while it is live.
class TrackGain : public Shared<GainSums> {
public:
    explicit TrackGain(AudioStream track) : stream(track) {
        live = this;
        AttachAudioStreamProcessor(stream, &TrackGain::read);
        AttachAudioMixedProcessor(&TrackGain::mixed);
    }
    ~TrackGain() {
        DetachAudioMixedProcessor(&TrackGain::mixed);
        DetachAudioStreamProcessor(stream, &TrackGain::read);
        live = nullptr;
    }
    TrackGain(const TrackGain&) = delete;
    TrackGain& operator=(const TrackGain&) = delete;

private:
    static inline TrackGain* live = nullptr;
    AudioStream stream;
    GainSums pending;  // the callback being mixed, touched by the device thread only

    static double squares(const float* samples, unsigned frames, std::uint64_t* signal) {
        double total = 0.0;
        for (unsigned i = 0; i < 2 * frames; i += 2) {
            const double pair = double(samples[i]) * samples[i] + double(samples[i + 1]) * samples[i + 1];
            if (signal && pair > 0.0) ++*signal;
            total += pair;
        }
        return total;
    }
    static void read(void* buffer, unsigned frames) {
        live->pending.track += squares(static_cast<const float*>(buffer), frames, &live->pending.signal_frames);
    }
    static void mixed(void* buffer, unsigned frames) {
        const double mix = squares(static_cast<const float*>(buffer), frames, nullptr);
        const GainSums callback = std::exchange(live->pending, {});
        live->add([&](GainSums& sums) {
            sums.callbacks += 1;
            sums.signal_frames += callback.signal_frames;
            sums.track += callback.track;
            sums.mix += mix;
        });
    }
};

auto signal_for(double seconds) {
    return [frames = static_cast<std::uint64_t>(seconds * RATE)](const Reading& r) { return r.signal_frames >= frames; };
}
auto frames_for(double seconds) {
    return [frames = static_cast<std::uint64_t>(seconds * RATE)](const Reading& r) { return r.frames >= frames; };
}

// raylib's warnings and errors, counted.
std::atomic<int> complaints{0};
void count_complaints(int level, const char*, va_list) {
    if (level >= LOG_WARNING) ++complaints;
}

class AudioDevice : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(std::filesystem::exists(ASSETS / "audio/title.ogg")) << "the sound assets are built with the game";
        write_file(dir / "alsa.conf", "pcm.!default { type null }\n");
        setenv("ALSA_CONFIG_PATH", (dir / "alsa.conf").c_str(), 1);
        SetTraceLogLevel(LOG_WARNING);
        SetTraceLogCallback(count_complaints);
        audio.emplace(AssetTree(ASSETS), backend);
        ASSERT_TRUE(IsAudioDeviceReady());
    }
    void TearDown() override {
        if (meter) {
            meter.reset();
            for (const auto& [stream, counter] : counted()) DetachAudioStreamProcessor(stream, counter);
        }
        audio.reset();
        SetTraceLogCallback(nullptr);
        TempDirTest::TearDown();
    }

    // Starts measuring the mix and counting what the two tracks and the hit sound hand it.
    void listen() {
        meter.emplace();
        for (const auto& [stream, counter] : counted()) AttachAudioStreamProcessor(stream, counter);
    }
    // A fresh reading and fresh stream counts from now on.
    void restart() {
        meter->take();
        TitleFrames::frames = 0;
        MatchFrames::frames = 0;
        HitFrames::frames = 0;
    }
    // Feeds the music under `flags` until the reading is `done` (or the limit
    // runs out, which fails the test), then takes the reading.
    Reading measure(const AudioFlags& flags, const std::function<bool(const Reading&)>& done) {
        const auto deadline = std::chrono::steady_clock::now() + LIMIT;
        while (!done(meter->peek())) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the device mixed too little within the limit";
                break;
            }
            audio->update(flags, FRAME_TIME);
        }
        return meter->take();
    }
    void frames(int count, const AudioFlags& flags) {
        for (int i = 0; i < count; ++i) audio->update(flags, FRAME_TIME);
    }

    KeptRaylib backend;
    std::optional<Audio> audio;
    std::optional<MixMeter> meter;

private:
    std::vector<std::pair<AudioStream, AudioCallback>> counted() {
        return {{backend.musics.at("title.ogg").stream, TitleFrames::count},
                {backend.musics.at("match.ogg").stream, MatchFrames::count},
                {backend.sounds.at("hit.wav").stream, HitFrames::count}};
    }
};

} // namespace

TEST_F(AudioDevice, OpensTheDeviceAndLoadsAllEighteenSoundsAndBothTracks) {
    EXPECT_EQ(backend.sounds.size(), 18u);
    for (const auto& [file, sound] : backend.sounds) {
        EXPECT_TRUE(IsSoundValid(sound)) << file;
        EXPECT_GT(sound.frameCount, 0u) << file;
    }
    ASSERT_EQ(backend.musics.size(), 2u);
    for (const auto& [file, music] : backend.musics) {
        EXPECT_TRUE(IsMusicValid(music)) << file;
        EXPECT_GT(GetMusicTimeLength(music), 30.0f) << file;
    }
    EXPECT_EQ(complaints, 0);
    audio.reset();
    EXPECT_FALSE(IsAudioDeviceReady()); // the set opened it, so the set closed it
}

TEST_F(AudioDevice, PlaysAWholeMatchWithoutAComplaint) {
    App app{Tour(Record{}, 7)};
    app.audio = std::move(audio);
    app.tour.autopilot = true;
    app.tour.start();
    for (int frame = 0; frame < 20000 && app.tour.screen == Screen::Match; ++frame) app.step(Pad{}, 0.075f, true);
    ASSERT_EQ(app.tour.screen, Screen::Result);
    app.step(Pad{}, 0.075f, true);

    EXPECT_GT(backend.plays["hit.wav"] + backend.plays["slice.wav"] + backend.plays["lob.wav"], 5);
    EXPECT_GT(backend.plays["bounce.wav"], 5);
    EXPECT_GE(backend.plays["point.wav"], 5);
    EXPECT_EQ(backend.plays["win.wav"] + backend.plays["lose.wav"], 1);
    EXPECT_TRUE(IsMusicStreamPlaying(backend.musics.at("title.ogg"))); // back on the menus' track
    EXPECT_EQ(complaints, 0);
}

TEST_F(AudioDevice, TheTitleTrackIsAudibleOnHomeAndTheMatchTrackReplacesItAfterTheCrossFade) {
    listen();
    frames(10, HOME); // faded in
    restart();
    const Reading home = measure(HOME, signal_for(1.0));
    EXPECT_GT(home.rms(), AUDIBLE) << "peak " << home.peak;
    EXPECT_GT(TitleFrames::frames, 0u);
    EXPECT_EQ(MatchFrames::frames, 0u);

    frames(15, MATCH); // 0.25 s: the title track is out of the mix, the match track in
    EXPECT_FALSE(IsMusicStreamPlaying(backend.musics.at("title.ogg")));
    restart();
    const Reading match = measure(MATCH, signal_for(1.0));
    EXPECT_GT(match.rms(), AUDIBLE) << "peak " << match.peak;
    EXPECT_GT(MatchFrames::frames, 0u);
    EXPECT_EQ(TitleFrames::frames, 0u);
}

TEST_F(AudioDevice, AHitRisesAboveTheMusic) {
    listen();
    frames(10, MATCH);
    restart();
    const Reading music = measure(MATCH, signal_for(1.0));

    restart();
    audio->play(Cue{Cue::Hit});
    const std::uint64_t length = backend.sounds.at("hit.wav").frameCount;
    const Reading hit = measure(MATCH, [length](const Reading&) { return HitFrames::frames >= length; });
    EXPECT_GT(hit.peak, 2.0f * music.peak) << "music rms " << music.rms() << ", with the hit " << hit.rms();
}

TEST_F(AudioDevice, WithMusicAndEffectsOffTheMixIsSilent) {
    listen();
    frames(10, HOME);
    audio->play(Cue{Cue::Win});
    frames(1, HOME);
    frames(12, BOTH_OFF); // the title track fades out and pauses, the win is cut
    restart();
    audio->play(Cue{Cue::Hit});
    audio->play(Cue{Cue::Point});
    const Reading silent = measure(BOTH_OFF, frames_for(2.0));
    EXPECT_GE(silent.frames, 2 * RATE); // the device was running
    EXPECT_EQ(silent.signal_frames, 0u) << "peak " << silent.peak;
}

// The title track's first fade-in as it reaches the mix, frame by frame at 60
// frames per second through App::step, the game's one clock: it rises by a
// twelfth of full volume a frame and stands at 0.78 from the tenth frame,
// 0.167 s, with no jump on the way. The mixer scales every stream by levels
// of its own (master volume, pan) on top of the track's volume, so the
// volumes are read against the gain once the fade is over.
TEST_F(AudioDevice, TheTitleTracksFirstFadeInRampsUpInTheMix) {
    App app{Tour(Record{}, 7)};
    app.audio = std::move(audio);
    const Music& title = backend.musics.at("title.ogg");
    TrackGain mix(title.stream);
    // The gain of the mix after one more frame, from callbacks mixed wholly
    // after it: the first whole one may have begun before the frame set the volume.
    auto gain_after_frame = [&] {
        app.step(Pad{}, FRAME_TIME, true);
        const auto deadline = std::chrono::steady_clock::now() + LIMIT;
        mix.take();
        while (mix.peek().callbacks < 1 && std::chrono::steady_clock::now() < deadline) UpdateMusicStream(title);
        mix.take();
        while (mix.peek().signal_frames < RATE / 20 && std::chrono::steady_clock::now() < deadline)
            UpdateMusicStream(title);
        const GainSums sums = mix.take();
        EXPECT_GE(sums.signal_frames, RATE / 20) << "the device mixed too little within the limit";
        return sums.gain();
    };
    std::vector<float> gains;
    for (int frame = 1; frame <= 12; ++frame) gains.push_back(gain_after_frame());
    ASSERT_GT(gains.back(), 0.0f);
    for (int frame = 1; frame <= 12; ++frame) {
        const float volume = 0.78f * gains[static_cast<std::size_t>(frame - 1)] / gains.back();
        EXPECT_NEAR(volume, std::min(static_cast<float>(frame) / 12.0f, 0.78f), 0.005f) << "frame " << frame;
    }
}
