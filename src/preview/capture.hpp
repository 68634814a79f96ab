#pragma once
// One capture: the App's frame rendered off-screen at a fixed size, checked,
// written as a PNG and reported as a result line on standard output. The
// capture sequence calls it for every image it takes.

#include <string_view>

#include "preview/checks.hpp"

struct App;

// Stops the program with a message when the frame breaks `budget` or, for an
// idle capture, hides RIN's skirt.
void capture(App& app, std::string_view directory, std::string_view name, int width, int height,
             const SceneBudget& budget = {});
