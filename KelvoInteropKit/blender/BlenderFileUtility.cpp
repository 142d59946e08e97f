/*
 * Decides whether a path names an existing Blender file, trimming trailing slashes and comparing
 * the extension before the caller's existence check runs.
 */
#include "KelvoInteropKit/blender/BlenderFileUtility.hpp"

#include "KelvoFoundation/Kleinschreibung.hpp"

#include <string>
#include <system_error>

namespace kelvo::interop {

namespace BlenderFileUtility {

bool fileExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool isBlenderFile(const std::filesystem::path& url, const FileExists& fileManager) {
    std::string text = url.string();
    // "x.blend//" becomes "x.blend"; the size test keeps a lone "/" from becoming empty.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    const std::filesystem::path path(text);
    if (kleineEndung(path) != "blend") return false;
    return fileManager(path);
}

} // namespace BlenderFileUtility

} // namespace kelvo::interop
