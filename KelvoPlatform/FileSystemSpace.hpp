// How much room the file system of a path has left, for writers whose own errors do not reach us
// (another program that writes a file and ends well regardless).
#pragma once

#include <filesystem>

namespace kelvo::platform::FileSystemSpace {

// Whether the file system holding `path` has no block or no file entry left that this process may
// use (what a write there would fail with ENOSPC for). False when the system cannot tell.
bool full(const std::filesystem::path& path);

} // namespace kelvo::platform::FileSystemSpace
