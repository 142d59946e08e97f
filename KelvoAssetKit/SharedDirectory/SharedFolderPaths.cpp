/*
 * Splits relative paths at "/" and judges them by their pieces. The refusal rules, the hidden-item
 * test and the joining onto a base folder share one splitter, so they agree on what a piece is.
 */
#include "KelvoAssetKit/SharedDirectory/SharedFolderPaths.hpp"

#include "KelvoPlatform/UnicodeText.hpp"

namespace kelvo::assets {

// The views point into the caller's characters and must not outlive them. "a//b/" gives "a" and
// "b": an empty stretch has end == start and is skipped.
std::vector<std::string_view> SharedFolderPaths::pieces(std::string_view path) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (end > start) out.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::optional<std::string> SharedFolderPaths::rejectionReason(std::string_view path) {
    if (path.empty()) return "EMPTY_PATH";
    // Cheap bound first: a grapheme takes at least one byte.
    if (path.size() > 1024 && platform::UnicodeText::graphemeCount(path) > 1024) return "PATH_TOO_LONG";
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // A letter and a colon count as a drive, so "C:notes" is refused even without a slash.
    if (path.front() == '/' || (path.size() >= 2 && letter(path[0]) && path[1] == ':'))
        return "ABSOLUTE_PATH";
    if (path.find('\\') != std::string_view::npos) return "BACKSLASH_IN_PATH";
    if (path.find('\0') != std::string_view::npos) return "NUL_BYTE";
    for (const auto piece : pieces(path)) {
        if (piece == "..") return "PATH_TRAVERSAL";
        // Only "." gets this answer; "a//b" passes, since its empty piece was already dropped.
        if (piece == ".") return "EMPTY_SEGMENT";
    }
    return std::nullopt;
}

bool SharedFolderPaths::isExcludedPath(std::string_view path) {
    // front() is valid because pieces() never yields an empty piece.
    for (const auto piece : pieces(path))
        if (piece.front() == '.') return true;
    return false;
}

std::filesystem::path SharedFolderPaths::appendingPathComponents(const std::filesystem::path& base,
                                                                 std::string_view path) {
    auto out = base;
    // No piece holds a "/", so a leading slash in `path` cannot make /= replace the base.
    for (const auto piece : pieces(path))
        out /= std::filesystem::path(std::string(piece));
    return out;
}

} // namespace kelvo::assets
