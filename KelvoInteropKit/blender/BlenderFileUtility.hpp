// Whether a location names a Blender file: the name is judged first, the file system asked second.
#pragma once

#include <filesystem>
#include <functional>

namespace kelvo::interop {

namespace BlenderFileUtility {

// The one question the test asks of a file system: whether any entry (file, folder, ...) exists at a path.
using FileExists = std::function<bool(const std::filesystem::path&)>;

// The process's own file system, following symbolic links; an error counts as no.
bool fileExists(const std::filesystem::path& path);

// True when the location's extension is "blend" in any letter case and the file system then answers
// that an entry exists at the path as given, letter case and all. The file system is asked at most once
// and not at all for another extension; nothing is kept of it. A trailing separator names the same
// entry, as a URL's path drops it.
bool isBlenderFile(const std::filesystem::path& url, const FileExists& fileManager);

} // namespace BlenderFileUtility

} // namespace kelvo::interop
