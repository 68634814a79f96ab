/*
 * Imitates raylib's audio calls for tests by keeping records and making no sound. Loading appends
 * a record and returns a handle whose frameCount is that record's 1-based position; later calls
 * find the record through this number, so an unload only raises a counter and leaves the record in
 * place. Most calls also append a line to one shared log, in call order. Misuse, such as an
 * unknown handle or a use after unload, becomes a test failure while the call still gets a record
 * to work on.
 */
#include "support/fake_audio.hpp"

#include <filesystem>

#include <gtest/gtest.h>

namespace {

// Sink for failed lookups, which must still return a reference. It is reset on each failure, so
// writes from one bad call do not leak into the next.
FakeAudio::Stream nothing;

} // namespace

FakeAudio::~FakeAudio() {
    // Loads that came out invalid are recorded too, so they also need exactly one unload.
    for (const auto* streams : {&musics, &sounds}) {
        for (const Stream& stream : *streams) {
            if (stream.unloads != 1) ADD_FAILURE() << stream.path << " unloaded " << stream.unloads << " times";
        }
    }
}

FakeAudio::Stream& FakeAudio::sound(const std::string& file) { return latest(sounds, file); }
FakeAudio::Stream& FakeAudio::music(const std::string& file) { return latest(musics, file); }

std::vector<std::string> FakeAudio::calls_of(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : calls) {
        if (call.starts_with(prefix)) found.push_back(call);
    }
    return found;
}

void FakeAudio::init_audio_device() {
    calls.push_back("InitAudioDevice");
    device_ready = device_opens;
}

void FakeAudio::close_audio_device() {
    calls.push_back("CloseAudioDevice");
    if (!device_ready) ADD_FAILURE() << "CloseAudioDevice without an open device";
    device_ready = false;
}

void FakeAudio::set_audio_stream_buffer_size_default(int frames) {
    calls.push_back("SetAudioStreamBufferSizeDefault " + std::to_string(frames));
    buffer_frames = frames;
}

Music FakeAudio::load_music_stream(const std::string& path) {
    const Stream& stream = load(musics, path, "LoadMusicStream");
    Music music{};
    // Taken after the append, so the first track gets 1 and 0 stays free to mean no handle.
    music.frameCount = static_cast<unsigned>(musics.size());
    // A track whose music loads while its stream does not: the stream's own check tells.
    music.stream.sampleRate = broken_streams.contains(stream.file) ? 0 : 48000;
    return music;
}

bool FakeAudio::is_audio_stream_valid(const AudioStream& stream) { return stream.sampleRate != 0; }

// The lookup runs before the increment: a first unload passes, while a second is reported at once
// and again by the destructor.
void FakeAudio::unload_music_stream(const Music& music) { ++logged(musics, music.frameCount, "UnloadMusicStream").unloads; }

void FakeAudio::play_music_stream(const Music& music) {
    Stream& stream = logged(musics, music.frameCount, "PlayMusicStream");
    stream.state = State::Playing;
    ++stream.plays;
}

void FakeAudio::update_music_stream(const Music& music) {
    // Bypasses the log, so frequent updates do not swamp the calls a test looks for.
    Stream& stream = used(musics, music.frameCount);
    ++stream.feeds;
    // Three updates while playing advance the position by three times feed_time; paused or
    // stopped, they count as feeds but leave it unchanged.
    if (stream.state == State::Playing) stream.position += feed_time;
}

void FakeAudio::stop_music_stream(const Music& music) {
    Stream& stream = logged(musics, music.frameCount, "StopMusicStream");
    stream.state = State::Stopped;
    stream.position = 0.0f;
}

void FakeAudio::pause_music_stream(const Music& music) {
    Stream& stream = logged(musics, music.frameCount, "PauseMusicStream");
    if (stream.state == State::Playing) stream.state = State::Paused;
}

void FakeAudio::resume_music_stream(const Music& music) {
    Stream& stream = logged(musics, music.frameCount, "ResumeMusicStream");
    // A stopped track stays stopped here; only a play call restarts it.
    if (stream.state == State::Paused) stream.state = State::Playing;
}

void FakeAudio::set_music_volume(const Music& music, float volume) { used(musics, music.frameCount).volume = volume; }

Sound FakeAudio::load_sound(const std::string& path) {
    load(sounds, path, "LoadSound");
    Sound sound{};
    sound.frameCount = static_cast<unsigned>(sounds.size());
    return sound;
}

void FakeAudio::unload_sound(const Sound& sound) { ++logged(sounds, sound.frameCount, "UnloadSound").unloads; }

void FakeAudio::play_sound(const Sound& sound) {
    Stream& stream = logged(sounds, sound.frameCount, "PlaySound");
    stream.state = State::Playing;
    ++stream.plays;
}

void FakeAudio::stop_sound(const Sound& sound) { logged(sounds, sound.frameCount, "StopSound").state = State::Stopped; }

void FakeAudio::set_sound_pitch(const Sound& sound, float pitch) {
    Stream& stream = logged(sounds, sound.frameCount, "SetSoundPitch");
    stream.pitch = pitch;
    // Keeps the whole sequence of pitches across sounds, where the record holds just the latest.
    pitches.emplace_back(stream.file, pitch);
}

FakeAudio::Stream& FakeAudio::load(std::vector<Stream>& streams, const std::string& path, const char* call) {
    Stream stream;
    stream.path = path;
    stream.file = std::filesystem::path(path).filename().string();
    // Like raylib, nothing loads while the device is closed.
    stream.valid = device_ready && !broken.contains(stream.file);
    // Copied at load time, so a later change of the default does not alter this record.
    stream.buffer_frames = buffer_frames;
    calls.push_back(std::string(call) + " " + stream.file);
    // The reference lasts until the next load into the same vector, which may move the records.
    return streams.emplace_back(std::move(stream));
}

FakeAudio::Stream& FakeAudio::used(std::vector<Stream>& streams, unsigned handle) {
    if (handle == 0 || handle > streams.size()) {
        ADD_FAILURE() << "unknown audio handle " << handle;
        return nothing = {};
    }
    Stream& stream = streams[handle - 1];
    if (stream.unloads > 0) ADD_FAILURE() << stream.path << " used after its unload";
    return stream;
}

FakeAudio::Stream& FakeAudio::logged(std::vector<Stream>& streams, unsigned handle, const char* call) {
    Stream& stream = used(streams, handle);
    calls.push_back(std::string(call) + " " + stream.file);
    return stream;
}

FakeAudio::Stream& FakeAudio::latest(std::vector<Stream>& streams, const std::string& file) {
    // Searches from the newest load back, so a file loaded twice yields its second record.
    for (auto stream = streams.rbegin(); stream != streams.rend(); ++stream) {
        if (stream->file == file) return *stream;
    }
    ADD_FAILURE() << file << " was never loaded";
    return nothing = {};
}
