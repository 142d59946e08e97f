// The rotated line files of the diagnostics and protocol logs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kelvo::diagnostics {

// "kelvo.log" rotates to "kelvo.1.log", "kelvo.2.log", ...: the stem is "kelvo".
struct LogFileNames {
    std::string active;
    std::string stem;

    std::string rotated(std::int64_t number) const;
};

namespace LogFile {

// Makes room for `incomingBytes`: when the active file would grow beyond `maxFileSize`, drops the oldest
// rotated file, shifts the others up by one and moves the active file to number 1. Every failing step is
// skipped. With `maxFiles` 1 the active file is removed instead.
void rotateIfNeeded(const std::filesystem::path& directory, const LogFileNames& names,
                    std::uint64_t maxFileSize, std::int64_t maxFiles, std::uint64_t incomingBytes);

// Creates the folder chain, rotates, then appends the line to the active file or writes it as a new file
// atomically. False when the line was lost.
bool appendLine(const std::filesystem::path& directory, const LogFileNames& names, std::uint64_t maxFileSize,
                std::int64_t maxFiles, std::string_view line);

// Appends to an existing file only; false when it does not exist or cannot be written.
bool appendToExisting(const std::filesystem::path& file, std::string_view bytes);

} // namespace LogFile

} // namespace kelvo::diagnostics
