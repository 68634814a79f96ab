#pragma once
// A label composed at drawing time (scores, counts, button hints) in a fixed
// buffer, so formatting a HUD line never allocates. Used by the screen routines.

#include <charconv>
#include <cstring>
#include <string_view>

#include "ui/layout.hpp"

class Line {
public:
    Line& operator<<(std::string_view part) {
        if (size + part.size() >= LABEL_LIMIT) {
            size = LABEL_LIMIT;  // too long to draw: lettering skips it whole
            return *this;
        }
        std::memcpy(data + size, part.data(), part.size());
        size += part.size();
        return *this;
    }

    Line& operator<<(unsigned number) {
        char digits[16];
        auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
    }

    operator std::string_view() const { return {data, size}; }

private:
    char data[LABEL_LIMIT] = {};
    std::size_t size = 0;
};
