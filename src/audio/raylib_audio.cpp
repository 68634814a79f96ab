// The production AudioBackend: each call is the raylib function of its name.

#include "audio/backend.hpp"

#include <filesystem>

bool RaylibAudio::is_audio_device_ready() { return IsAudioDeviceReady(); }
void RaylibAudio::init_audio_device() { InitAudioDevice(); }
void RaylibAudio::close_audio_device() { CloseAudioDevice(); }
void RaylibAudio::set_audio_stream_buffer_size_default(int frames) { SetAudioStreamBufferSizeDefault(frames); }

// raylib's music decoders open the file by themselves, past the game's bounded
// reads: a pipe there would block the game before its first frame. Anything
// but a regular file is a track that does not load.
Music RaylibAudio::load_music_stream(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return Music{};
    return LoadMusicStream(path.c_str());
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

Sound RaylibAudio::load_sound(const std::string& path) { return LoadSound(path.c_str()); }
bool RaylibAudio::is_sound_valid(const Sound& sound) { return IsSoundValid(sound); }
void RaylibAudio::unload_sound(const Sound& sound) { UnloadSound(sound); }
void RaylibAudio::play_sound(const Sound& sound) { PlaySound(sound); }
void RaylibAudio::stop_sound(const Sound& sound) { StopSound(sound); }
void RaylibAudio::set_sound_pitch(const Sound& sound, float pitch) { SetSoundPitch(sound, pitch); }

AudioBackend& raylib_audio() {
    static RaylibAudio audio;
    return audio;
}
