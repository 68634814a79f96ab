#pragma once
// The two built-in mapping documents, embedded from spec/ at build time, and
// their checked readers. Used by the configuration code in config.cpp.

#include <string_view>
#include <vector>

#include "morvik_device_input.hpp"

namespace morvik_device_input {

std::string_view default_document();  // spec/default.json
std::string_view reserved_document(); // spec/reserved.json

// The built-in configuration from a default document; stops the program on a malformed one.
Config builtin_config_from(std::string_view document);
// RESERVED from a reserved-keys document; stops the program on a malformed one.
std::vector<unsigned> reserved_keys_from(std::string_view document);

} // namespace morvik_device_input
