/*
 * Prints by explicit length, since a string_view need not end in NUL, then exits.
 */
#include "core/fatal.hpp"

#include <cstdio>
#include <cstdlib>

void fatal(std::string_view message) {
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    std::exit(1);
}
