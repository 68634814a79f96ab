#pragma once
// kelvaro-sim's replay commands: --replay checks a replay file without a
// window, --record writes the replay of the match it plays.

#include <string>

#include "replay/recorder.hpp"

// Reads and verifies the replay at `path` and prints one line on standard
// output: "replay FILE: score A-B, steps N, hash H, ok" or "replay FILE:
// diverged at step N", or on standard error why the file is no replay this
// build can play. Returns the exit status: 0 ok, 1 diverged or refused,
// 2 when the file cannot be opened.
int replay_command(const std::string& path);

// Writes the recorder's replay to `path`, dated now; false after a line on
// standard error saying why it could not.
bool write_recording(const Recorder& recorder, const std::string& path);
