#pragma once
// The Audio set: the audio device, the eighteen sound effects and the two
// music tracks. Once per frame App::step calls update with the frame's time
// (the music follows the screen and the record's two sound settings) and then
// play for each queued cue. A missing device or missing files make a silent
// set, never an error.
//
// Music: the title track plays on the menus, the match track during play;
// both fade at one rate, the title one pauses while music is off and stops
// (rewinds) once a match begins, the match one pauses under the Pause screen
// and stops once play goes back to the menus. Announcements (super shots,
// points, voices, the result) briefly duck whichever is playing.

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>

#include "audio/backend.hpp"
#include "core/asset_tree.hpp"
#include "front/cue.hpp"

inline constexpr std::size_t SOUND_COUNT = 18; // one slot per sound file

// What update needs to know of the front end this frame.
struct AudioFlags {
    bool in_match = false;  // the Match or the Pause screen
    bool paused = false;    // the Pause screen
    bool music_on = true;   // record.quiet clear
    bool effects_on = true; // record.mute clear
};

// Move-only: releases its tracks, sounds and (if it opened it) the device
// exactly once; a moved-from set holds nothing.
class Audio {
public:
    // Opens the device if needed and loads the files of the tree's audio/; a
    // file the tree's check refused counts as missing.
    explicit Audio(const AssetTree& assets, AudioBackend& backend = raylib_audio());
    Audio(Audio&& other) noexcept;
    Audio& operator=(Audio&& other) noexcept;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    ~Audio();

    // Once per frame, before the cues: the effects switch, and the duck and
    // both tracks' fades advanced by `dt`, the frame's time in seconds (App's,
    // the one clock the game runs on).
    void update(const AudioFlags& flags, float dt);
    // One queued cue: its sound, pitch and duck.
    void play(Cue cue);

private:
    // A music track: absent, stopped at its start (not playing) or playing
    // (which includes paused at volume 0).
    struct Track {
        std::optional<Music> music;
        float volume = 0.0f;
        bool playing = false;
    };

    AudioBackend* backend = nullptr;
    std::array<std::optional<Sound>, SOUND_COUNT> sounds{};
    Track title_music;
    Track match_music;
    std::size_t pitch = 0;    // next entry of PITCHES
    float duck = 0.0f;        // seconds of music duck left
    bool owns_device = false; // this set opened the device and closes it
    bool effects = true;      // sound effects were on at the last update

    std::optional<Music> load_music(const std::optional<std::filesystem::path>& path);
    std::optional<Sound> load_sound(const std::optional<std::filesystem::path>& path);
    void fade(Track& track, float target, float step, bool leave);
    void release();
    void take(Audio& other);
};
