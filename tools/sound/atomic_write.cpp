/*
 * Writes a file by filling a temporary beside the target and renaming it into place, so a reader
 * sees the old contents or the new, not a partial file. A target that already holds the same bytes
 * is left alone, which keeps its modification time.
 */
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "writers.hpp"

namespace sound {

namespace {

bool holds(const std::string& path, const Bytes& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    const Bytes present((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return present == bytes;
}

} // namespace

bool write_atomically(const std::string& path, const Bytes& bytes) {
    if (holds(path, bytes)) return true;
    // The process id keeps two builds writing the same tree from sharing a name.
    const std::string temporary = path + ".tmp." + std::to_string(getpid());
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered data and can itself fail, so fclose comes first in the condition
    // and runs even after a short write.
    if (file != nullptr) written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "kelvaro-sound: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace sound
