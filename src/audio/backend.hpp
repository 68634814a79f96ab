#pragma once
// The audio backend seam: the raylib audio calls the Audio set makes, so tests
// can count plays, watch volumes and pitches and fail loads at will. The Audio
// set takes one at creation; the game passes raylib_audio().

#include <string>

#include <raylib.h>

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool is_audio_device_ready() = 0;
    virtual void init_audio_device() = 0;
    virtual void close_audio_device() = 0;
    virtual void set_audio_stream_buffer_size_default(int frames) = 0;

    virtual Music load_music_stream(const std::string& path) = 0;
    virtual bool is_music_valid(const Music& music) = 0;
    virtual bool is_audio_stream_valid(const AudioStream& stream) = 0;
    virtual void unload_music_stream(const Music& music) = 0;
    virtual void play_music_stream(const Music& music) = 0;
    virtual void update_music_stream(const Music& music) = 0;
    virtual void stop_music_stream(const Music& music) = 0;
    virtual void pause_music_stream(const Music& music) = 0;
    virtual void resume_music_stream(const Music& music) = 0;
    virtual void set_music_volume(const Music& music, float volume) = 0;

    virtual Sound load_sound(const std::string& path) = 0;
    virtual bool is_sound_valid(const Sound& sound) = 0;
    virtual void unload_sound(const Sound& sound) = 0;
    virtual void play_sound(const Sound& sound) = 0;
    virtual void stop_sound(const Sound& sound) = 0;
    virtual void set_sound_pitch(const Sound& sound, float pitch) = 0;
};

// raylib itself. Not final: the device tests extend it to keep the handles it
// loads.
class RaylibAudio : public AudioBackend {
public:
    bool is_audio_device_ready() override;
    void init_audio_device() override;
    void close_audio_device() override;
    void set_audio_stream_buffer_size_default(int frames) override;

    Music load_music_stream(const std::string& path) override;
    bool is_music_valid(const Music& music) override;
    bool is_audio_stream_valid(const AudioStream& stream) override;
    void unload_music_stream(const Music& music) override;
    void play_music_stream(const Music& music) override;
    void update_music_stream(const Music& music) override;
    void stop_music_stream(const Music& music) override;
    void pause_music_stream(const Music& music) override;
    void resume_music_stream(const Music& music) override;
    void set_music_volume(const Music& music, float volume) override;

    Sound load_sound(const std::string& path) override;
    bool is_sound_valid(const Sound& sound) override;
    void unload_sound(const Sound& sound) override;
    void play_sound(const Sound& sound) override;
    void stop_sound(const Sound& sound) override;
    void set_sound_pitch(const Sound& sound, float pitch) override;
};

// The one production backend; it holds no state of its own.
AudioBackend& raylib_audio();
