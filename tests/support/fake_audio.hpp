#pragma once
// A scripted audio device for the Audio set's tests: a device that opens or
// not, files that load broken, how far a track plays between feeds, and a
// record of every sound and track loaded (volume, pitch, state, play
// position) plus a log of the calls that change anything. Using a handle after its unload, or
// unloading one twice, fails the running test; so does a handle never
// unloaded by the time the fake goes.

#include <set>
#include <string>
#include <vector>

#include "audio/backend.hpp"

class FakeAudio final : public AudioBackend {
public:
    enum class State { Stopped, Playing, Paused };

    // One loaded sound or track. A track's position advances by feed_time at
    // each feed while it plays, so pauses and rewinds show.
    struct Stream {
        std::string path;
        std::string file;   // the path's last part, as the log writes it
        bool valid = true;
        int buffer_frames = 0; // the default stream buffer size when it was loaded
        int unloads = 0;
        float volume = 1.0f;   // raylib's own starting volume and pitch
        float pitch = 1.0f;
        State state = State::Stopped;
        float position = 0.0f;
        int plays = 0;
        int feeds = 0;
    };

    // Set-up.
    bool device_ready = false;        // the device is open
    bool device_opens = true;         // InitAudioDevice succeeds
    std::set<std::string> broken;     // files that load invalid
    std::set<std::string> broken_streams; // tracks that load valid with an invalid stream
    float feed_time = 1.0f / 60.0f;   // seconds a playing track advances at each feed

    // Every call but the queries, UpdateMusicStream and SetMusicVolume, as
    // "PlaySound hit.wav"; SetSoundPitch also in `pitches`.
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, float>> pitches;

    ~FakeAudio() override;

    // The latest sound or track loaded from a file of that name.
    Stream& sound(const std::string& file);
    Stream& music(const std::string& file);
    // The calls whose text starts with `prefix`, in order.
    std::vector<std::string> calls_of(const std::string& prefix) const;

    bool is_audio_device_ready() override { return device_ready; }
    void init_audio_device() override;
    void close_audio_device() override;
    void set_audio_stream_buffer_size_default(int frames) override;

    Music load_music_stream(const std::string& path) override;
    bool is_music_valid(const Music& music) override { return used(musics, music.frameCount).valid; }
    bool is_audio_stream_valid(const AudioStream& stream) override;
    void unload_music_stream(const Music& music) override;
    void play_music_stream(const Music& music) override;
    void update_music_stream(const Music& music) override;
    void stop_music_stream(const Music& music) override;
    void pause_music_stream(const Music& music) override;
    void resume_music_stream(const Music& music) override;
    void set_music_volume(const Music& music, float volume) override;

    Sound load_sound(const std::string& path) override;
    bool is_sound_valid(const Sound& sound) override { return used(sounds, sound.frameCount).valid; }
    void unload_sound(const Sound& sound) override;
    void play_sound(const Sound& sound) override;
    void stop_sound(const Sound& sound) override;
    void set_sound_pitch(const Sound& sound, float pitch) override;

private:
    // A handle's frameCount is its stream's index + 1 in the list of its kind.
    std::vector<Stream> musics;
    std::vector<Stream> sounds;
    int buffer_frames = 0;

    Stream& load(std::vector<Stream>& streams, const std::string& path, const char* call);
    Stream& used(std::vector<Stream>& streams, unsigned handle);
    Stream& logged(std::vector<Stream>& streams, unsigned handle, const char* call);
    static Stream& latest(std::vector<Stream>& streams, const std::string& file);
};
