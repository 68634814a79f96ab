#pragma once
// CRC-32 as in zip, PNG and Ethernet (reflected polynomial 0xEDB88320), over
// the replay file's header and over the whole file.

#include <cstdint>
#include <span>

std::uint32_t crc32(std::span<const std::uint8_t> bytes);
