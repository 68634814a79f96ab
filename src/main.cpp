// Kelvaro Tennis: configured by environment variables only; no arguments.
// The shell runs the game; in preview mode it hands the App to the driver.
#include "app/app.hpp"
#include "preview/preview.hpp"

int main() { return run_game(process_env, process_whereabouts(), run_preview); }
