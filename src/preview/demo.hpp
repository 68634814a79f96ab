#pragma once
// The scripted autopilot match of the capture sequence: which moments of the
// match are captured, once or a bounded number of times, and what happens on
// the result screen. Pure rules over the Tour; sequence.cpp runs the frames
// and takes the captures these rules ask for.

#include <string>
#include <vector>

struct Tour;

// One image to take: its name and size in pixels.
struct CaptureRequest {
    std::string name;
    int width = 0;
    int height = 0;

    friend bool operator==(const CaptureRequest&, const CaptureRequest&) = default;
};

// The two capture sizes of the sequence: the match screens and the small views.
inline constexpr int MATCH_WIDTH = 1024;
inline constexpr int MATCH_HEIGHT = 768;
inline constexpr int SMALL_WIDTH = 640;
inline constexpr int SMALL_HEIGHT = 480;
inline constexpr unsigned MOST_EXCHANGES = 12;
inline constexpr unsigned DEMO_STEPS = 30000;

// The moment conditions, checked after every frame of the scripted match.
bool rally_moment(const Tour& tour);    // the player has just returned a ball well into a rally
bool exchange_moment(const Tour& tour); // the same, a little later, once both sides have scored
bool cut_moment(const Tour& tour);      // the player's super shot is in its hit-stop
bool impact_moment(const Tour& tour);   // the cut is 0.69 ... 0.76 of the way through
bool smash_moment(const Tour& tour);    // the player's super shot has just left the racket
bool point_moment(const Tour& tour);    // a point pause is well under way

// What the scripted match does once the result screen shows.
enum class ResultStep {
    Capture, // every moment needed is in: capture "results" and end
    Restart, // a rally or a smash is still missing: play another match
};

struct Demo {
    bool rally = false;
    bool cut = false;
    bool smash = false;
    bool point = false;
    unsigned exchanges = 0;
    unsigned impacts = 0;

    // This frame's captures in order, each marked as taken.
    std::vector<CaptureRequest> moments(const Tour& tour);
    ResultStep on_result() const { return rally && smash ? ResultStep::Capture : ResultStep::Restart; }
    // After the results capture, or after the last step without one: the
    // moments every run must reach are all in.
    bool complete() const { return rally && cut && smash; }
};
