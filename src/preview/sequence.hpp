#pragma once
// The capture sequence: idle frames, menu screens, the characters, the
// serve, the scripted autopilot match, the swing poses, then the replay list
// and a playback of the scripted match, each staged on the App's Tour and
// written by capture() into one directory. run_preview calls it when
// "KELVARO_CAPTURE" is set.

#include <string>

struct App;

struct CaptureOptions {
    std::string directory;
    bool lite = false;  // "KELVARO_LITE": the 24 idle captures first
    bool poses = false; // "KELVARO_POSES": the 16 pose captures after the match
};

void run_captures(App& app, const CaptureOptions& options);
