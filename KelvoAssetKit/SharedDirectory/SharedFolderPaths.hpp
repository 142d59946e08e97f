// Which relative paths may exist in a shared folder, and which are left out of syncing. A relative
// path has "/" between its pieces and never begins with "/"; empty pieces are dropped.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::assets {

struct SharedFolderPaths {
    // None when acceptable, else "EMPTY_PATH", "PATH_TOO_LONG" (over 1024 user-perceived characters),
    // "ABSOLUTE_PATH", "BACKSLASH_IN_PATH", "NUL_BYTE", "PATH_TRAVERSAL" or "EMPTY_SEGMENT", tested in
    // that order; among the pieces the first offending one decides.
    static std::optional<std::string> rejectionReason(std::string_view path);
    // A piece beginning with "." (".git", ".DS_Store", our own temporary files).
    static bool isExcludedPath(std::string_view path);
    // The non-empty pieces, in order.
    static std::vector<std::string_view> pieces(std::string_view path);
    static std::filesystem::path appendingPathComponents(const std::filesystem::path& base,
                                                         std::string_view path);
};

} // namespace kelvo::assets
