#pragma once
// The one way the game stops on a defect caught by a guard: the message as a
// single line on standard error, then exit status 1.

#include <string_view>

[[noreturn]] void fatal(std::string_view message);
