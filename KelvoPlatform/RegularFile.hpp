// Reading a file that must be a regular one: opened once without blocking and checked on its
// descriptor, so a FIFO or device swapped in after a check by name is neither waited on nor read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::platform::RegularFile {

// The whole content; none for anything but a regular file (after links), a read error, or more than
// `maxBytes` bytes.
std::optional<std::string> readText(const std::filesystem::path& path,
                                    std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
std::optional<std::vector<std::uint8_t>>
readBytes(const std::filesystem::path& path, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

} // namespace kelvo::platform::RegularFile
