// The production AudioBackend: each call is the raylib function of its name.

#include "audio/backend.hpp"

#include <cstdio>
#include <optional>

#include "record/read_file.hpp"

namespace {

// One line naming the file and what is wrong with it.
void refuse(const char* kind, const std::string& path, const std::string& fault) {
    std::fprintf(stderr, "Unable to load the %s %s: %s\n", kind, path.c_str(), fault.c_str());
}

// What raylib's `load` makes of the file, checked first, so that a file that
// is not there (or not a file) says so in the game's words rather than
// through raylib's file-reading warning; with a line too when raylib cannot
// decode it.
template <class Loaded>
Loaded checked_load(const char* kind, const std::string& path, Loaded (*load)(const char*), bool (*valid)(Loaded),
                    const char* undecodable) {
    if (const std::optional<std::string> fault = file_fault(path, MAX_ASSET_BYTES)) {
        refuse(kind, path, *fault);
        return Loaded{};
    }
    const Loaded loaded = load(path.c_str());
    if (!valid(loaded)) refuse(kind, path, undecodable);
    return loaded;
}

} // namespace

bool RaylibAudio::is_audio_device_ready() { return IsAudioDeviceReady(); }
void RaylibAudio::init_audio_device() { InitAudioDevice(); }
void RaylibAudio::close_audio_device() { CloseAudioDevice(); }
void RaylibAudio::set_audio_stream_buffer_size_default(int frames) { SetAudioStreamBufferSizeDefault(frames); }

// raylib's music decoders open the file by themselves, past the game's bounded
// reads: a pipe there would block the game before its first frame. Anything
// but a regular file is a track that does not load.
Music RaylibAudio::load_music_stream(const std::string& path) {
    return checked_load("music track", path, LoadMusicStream, IsMusicValid, "not a track raylib can decode");
}
bool RaylibAudio::is_music_valid(const Music& music) { return IsMusicValid(music); }
bool RaylibAudio::is_audio_stream_valid(const AudioStream& stream) { return IsAudioStreamValid(stream); }
void RaylibAudio::unload_music_stream(const Music& music) { UnloadMusicStream(music); }
void RaylibAudio::play_music_stream(const Music& music) { PlayMusicStream(music); }
void RaylibAudio::update_music_stream(const Music& music) { UpdateMusicStream(music); }
void RaylibAudio::stop_music_stream(const Music& music) { StopMusicStream(music); }
void RaylibAudio::pause_music_stream(const Music& music) { PauseMusicStream(music); }
void RaylibAudio::resume_music_stream(const Music& music) { ResumeMusicStream(music); }
void RaylibAudio::set_music_volume(const Music& music, float volume) { SetMusicVolume(music, volume); }

Sound RaylibAudio::load_sound(const std::string& path) {
    return checked_load("sound effect", path, LoadSound, IsSoundValid, "not a sound raylib can decode");
}
bool RaylibAudio::is_sound_valid(const Sound& sound) { return IsSoundValid(sound); }
void RaylibAudio::unload_sound(const Sound& sound) { UnloadSound(sound); }
void RaylibAudio::play_sound(const Sound& sound) { PlaySound(sound); }
void RaylibAudio::stop_sound(const Sound& sound) { StopSound(sound); }
void RaylibAudio::set_sound_pitch(const Sound& sound, float pitch) { SetSoundPitch(sound, pitch); }

AudioBackend& raylib_audio() {
    static RaylibAudio audio;
    return audio;
}
