/*
 * Compares an encoded asset with what is already on disk and writes it only when the two differ,
 * so a repeated run with the same bytes replaces nothing.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/atomic_write.hpp"
#include "writers.hpp"

namespace sound {

namespace {

bool holds(const std::string& path, const Bytes& bytes) {
    std::ifstream file(path, std::ios::binary);
    // A file that is missing or cannot be opened counts as different, so the write goes ahead.
    if (!file) return false;
    const Bytes present((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return present == bytes;
}

} // namespace

bool write_asset(const std::string& path, const Bytes& bytes) {
    if (holds(path, bytes)) return true;
    if (!::write_atomically(path, std::as_bytes(std::span(bytes)), private_temporary(path))) {
        std::fprintf(stderr, "kelvaro-sound: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace sound
