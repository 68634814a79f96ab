#include "audio/audio.hpp"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// How a sound lowers the music while it plays.
enum class Duck : std::uint8_t { None, Short, Long };

struct Slot {
    const char* file;
    bool varied; // takes the next entry of PITCHES
    Duck duck;
};

// Indexed by Cue::Kind, then one voice per character from VOICE_SLOT on.
constexpr std::array<Slot, SOUND_COUNT> SLOTS{{
    {"move.wav", false, Duck::None},
    {"accept.wav", false, Duck::None},
    {"back.wav", false, Duck::None},
    {"hit.wav", true, Duck::None},
    {"perfect.wav", false, Duck::None},
    {"super.wav", false, Duck::Short},
    {"slice.wav", true, Duck::None},
    {"lob.wav", true, Duck::None},
    {"bounce.wav", true, Duck::None},
    {"dash.wav", true, Duck::None},
    {"miss.wav", false, Duck::None},
    {"point.wav", false, Duck::Short},
    {"win.wav", false, Duck::Long},
    {"lose.wav", false, Duck::Long},
    {"voice_coral.wav", false, Duck::Short},  // RIN
    {"voice_gold.wav", false, Duck::Short},   // MIO
    {"voice_violet.wav", false, Duck::Short}, // KAI
    {"voice_blue.wav", false, Duck::Short},   // SORA
}};
constexpr std::size_t VOICE_SLOT = Cue::Voice;
constexpr std::size_t VOICES = SOUND_COUNT - VOICE_SLOT;
static_assert(VOICE_SLOT == 14, "the slot table follows Cue::Kind's order");

// The sounds and tracks in the asset tree.
constexpr const char* AUDIO_DIR = "audio";
constexpr const char* TITLE_FILE = "title.ogg";
constexpr const char* MATCH_FILE = "match.ogg";

// Taken in turn by every pitch-varied cue, so a rally's repeated sounds never
// sound quite the same twice running.
constexpr std::array<float, 5> PITCHES{1.0f, 1.036f, 0.982f, 1.015f, 0.965f};

constexpr float TITLE_LEVEL = 0.78f;
constexpr float MATCH_LEVEL = 0.62f;
constexpr float DUCK_DEPTH = 0.68f;     // a full duck leaves 32 % of the level
constexpr float DUCK_RECOVERY = 0.25f;  // the last seconds of a duck, over which the level comes back
constexpr float SHORT_DUCK = 0.48f;
constexpr float LONG_DUCK = 1.65f;
constexpr float FADE_RATE = 5.0f;       // volume per second: a full fade takes about 0.2 s
// Music streams get larger buffers than raylib's default, so a slow frame
// does not starve them; 0 is raylib's own default.
constexpr int MUSIC_STREAM_FRAMES = 4096;
constexpr int DEFAULT_STREAM_FRAMES = 0;

// An effect's file in the tree: its WAV, or the Ogg Vorbis of the same name
// where only that is there (the browser page carries its effects compressed).
std::optional<fs::path> effect_file(const AssetTree& assets, const char* wav) {
    const fs::path name = fs::path(AUDIO_DIR) / wav;
    const fs::path ogg = fs::path(name).replace_extension(".ogg");
    std::error_code error;
    const bool only_ogg = !fs::exists(assets.root / name, error) && fs::exists(assets.root / ogg, error);
    return assets.file(only_ogg ? ogg : name);
}

std::optional<std::size_t> slot_of(Cue cue) {
    if (cue.kind != Cue::Voice) return cue.kind;
    if (cue.id >= VOICES) return std::nullopt;
    return VOICE_SLOT + cue.id;
}

} // namespace

Audio::Audio(const AssetTree& assets, AudioBackend& audio_backend) : backend(&audio_backend) {
    const auto file = [&assets](const char* name) { return assets.file(fs::path(AUDIO_DIR) / name); };
    if (!backend->is_audio_device_ready()) {
        backend->init_audio_device();
        owns_device = backend->is_audio_device_ready();
        if (!owns_device) return;
    }
    backend->set_audio_stream_buffer_size_default(MUSIC_STREAM_FRAMES);
    title_music.music = load_music(file(TITLE_FILE));
    match_music.music = load_music(file(MATCH_FILE));
    backend->set_audio_stream_buffer_size_default(DEFAULT_STREAM_FRAMES);
    for (std::size_t slot = 0; slot < SOUND_COUNT; ++slot)
        sounds[slot] = load_sound(effect_file(assets, SLOTS[slot].file));
}

Audio::Audio(Audio&& other) noexcept { take(other); }

Audio& Audio::operator=(Audio&& other) noexcept {
    if (this != &other) {
        release();
        take(other);
    }
    return *this;
}

Audio::~Audio() { release(); }

void Audio::update(const AudioFlags& flags, float dt) {
    if (effects && !flags.effects_on) {
        for (const std::optional<Sound>& sound : sounds) {
            if (sound) backend->stop_sound(*sound);
        }
        duck = 0.0f;
    }
    effects = flags.effects_on;

    duck = std::max(duck - dt, 0.0f);
    const float step = FADE_RATE * dt;
    const float full = flags.in_match ? MATCH_LEVEL : TITLE_LEVEL;
    const float level = full * (1.0f - DUCK_DEPTH * std::min(duck / DUCK_RECOVERY, 1.0f));

    const bool title_on = !flags.in_match && !flags.paused && flags.music_on;
    const bool match_on = flags.in_match && !flags.paused && flags.music_on;
    fade(title_music, title_on ? level : 0.0f, step, flags.in_match);
    fade(match_music, match_on ? level : 0.0f, step, !flags.in_match);
}

void Audio::play(Cue cue) {
    if (!effects) return;
    const std::optional<std::size_t> slot = slot_of(cue);
    if (!slot || !sounds[*slot]) return;
    const Sound& sound = *sounds[*slot];
    const Slot& row = SLOTS[*slot];
    if (row.varied) {
        backend->set_sound_pitch(sound, PITCHES[pitch]);
        pitch = (pitch + 1) % PITCHES.size();
    }
    if (row.duck == Duck::Short) duck = std::max(duck, SHORT_DUCK);
    if (row.duck == Duck::Long) duck = LONG_DUCK;
    backend->play_sound(sound);
}

// A file the asset check refused is not loaded: the check has said why.
std::optional<Music> Audio::load_music(const std::optional<fs::path>& path) {
    if (!path) return std::nullopt;
    const Music music = backend->load_music_stream(path->string());
    if (backend->is_music_valid(music) && backend->is_audio_stream_valid(music.stream)) return music;
    backend->unload_music_stream(music);
    return std::nullopt;
}

std::optional<Sound> Audio::load_sound(const std::optional<fs::path>& path) {
    if (!path) return std::nullopt;
    const Sound sound = backend->load_sound(path->string());
    if (backend->is_sound_valid(sound)) return sound;
    backend->unload_sound(sound);
    return std::nullopt;
}

// Moves the volume toward target by at most step; a track starts from its
// beginning when it first rises above 0, and at 0 it stops (rewinds) when
// `leave` holds, else pauses. A silent track is not fed.
void Audio::fade(Track& track, float target, float step, bool leave) {
    if (!track.music) return;
    const Music& music = *track.music;
    const float old = track.volume;
    const float volume = old + std::clamp(target - old, -step, step);
    if (volume != old) {
        backend->set_music_volume(music, volume);
        track.volume = volume;
    }
    if (volume > 0.0f) {
        if (!track.playing) {
            backend->play_music_stream(music);
            track.playing = true;
        } else if (old == 0.0f) {
            backend->resume_music_stream(music);
        }
        backend->update_music_stream(music);
    } else if (track.playing && leave) {
        backend->stop_music_stream(music);
        track.playing = false;
    } else if (old > 0.0f) {
        backend->pause_music_stream(music);
    }
}

// Tracks, then sounds in slot order, then the device if this set opened it.
void Audio::release() {
    for (Track* track : {&title_music, &match_music}) {
        if (track->music) backend->unload_music_stream(*track->music);
        *track = {};
    }
    for (std::optional<Sound>& sound : sounds) {
        if (sound) backend->unload_sound(*sound);
        sound.reset();
    }
    if (owns_device) backend->close_audio_device();
    owns_device = false;
}

void Audio::take(Audio& other) {
    backend = other.backend;
    sounds = std::exchange(other.sounds, {});
    title_music = std::exchange(other.title_music, {});
    match_music = std::exchange(other.match_music, {});
    pitch = other.pitch;
    duck = other.duck;
    owns_device = std::exchange(other.owns_device, false);
    effects = other.effects;
}
