// Kelvaro Tennis: configured by environment variables only; no arguments.
#include "app/app.hpp"

int main() { return run_game(process_env, process_whereabouts()); }
