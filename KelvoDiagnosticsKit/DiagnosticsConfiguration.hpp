// The settings shared by the diagnostics, protocol and crash logs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

namespace kelvo::diagnostics {

struct DiagnosticsConfiguration {
    static constexpr std::uint64_t standardMaxFileSize = 1'048'576;
    static constexpr std::int64_t standardMaxFiles = 5;

    std::string appID;
    std::string appVersion;
    bool enabled;
    std::filesystem::path directory;
    std::uint64_t maxFileSize;
    std::int64_t maxFiles;

    // Raises maxFileSize to at least 1024 bytes and maxFiles to at least 1.
    DiagnosticsConfiguration(std::string appID, std::string appVersion, bool enabled,
                             std::filesystem::path directory, std::uint64_t maxFileSize,
                             std::int64_t maxFiles)
        : appID(std::move(appID))
        , appVersion(std::move(appVersion))
        , enabled(enabled)
        , directory(std::move(directory))
        , maxFileSize(std::max<std::uint64_t>(maxFileSize, 1024))
        , maxFiles(std::max<std::int64_t>(maxFiles, 1)) {}

    bool operator==(const DiagnosticsConfiguration&) const = default;
};

} // namespace kelvo::diagnostics
