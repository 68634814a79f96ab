#pragma once
// The screens of the front end. The Tour shows one at a time; the scene, the
// HUD and the audio set choose what they draw and play by it.

#include <cstdint>

enum class Screen : std::uint8_t {
    Home,
    Pick,
    Rival,
    Draw,
    Guide,
    Settings,
    Match,
    Pause,
    Result,
    Exit,
    Replays, // the list of kept replays
    Watch,   // a replay played back in the match view
};

// The match is on the court: played, paused or watched as a replay.
constexpr bool match_view(Screen screen) {
    return screen == Screen::Match || screen == Screen::Pause || screen == Screen::Watch;
}
