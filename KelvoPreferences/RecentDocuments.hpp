// The documents an application opened or saved most recently: paths in its own preferences record,
// newest first, each also handed to the desktop's list.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KelvoPreferences/PreferencesStore.hpp"
#include "KelvoPreferences/SystemRecentDocuments.hpp"

namespace kelvo::preferences {

struct RecentDocumentResolution {
    enum class Kind { available, missing, unreadable };
    Kind kind;
    std::filesystem::path url; // available
    std::string name;          // missing, unreadable: the last path component
    std::string reason;        // unreadable: already localised

    static RecentDocumentResolution available(std::filesystem::path url) {
        return {Kind::available, std::move(url), {}, {}};
    }
    static RecentDocumentResolution missing(std::string name) {
        return {Kind::missing, {}, std::move(name), {}};
    }
    static RecentDocumentResolution unreadable(std::string name, std::string reason) {
        return {Kind::unreadable, {}, std::move(name), std::move(reason)};
    }
    bool operator==(const RecentDocumentResolution&) const = default;

private:
    // Only the three cases above make a resolution, each with its own values.
    RecentDocumentResolution(Kind kind, std::filesystem::path url, std::string name, std::string reason)
        : kind(kind)
        , url(std::move(url))
        , name(std::move(name))
        , reason(std::move(reason)) {}
};

namespace RecentDocuments {

inline constexpr std::size_t maximum = 10;

// Absolute, symbolic links resolved, no "." or ".." components.
std::filesystem::path normalized(const std::filesystem::path& document);

// Moves the document to the front (at most `maximum` kept) and tells the desktop; answers whether the
// list was stored, which needs an app id.
bool note(const std::filesystem::path& document, PreferencesStore& store);
// The same, telling the given desktop list (tests hand in their own).
bool note(const std::filesystem::path& document, PreferencesStore& store, SystemRecentDocuments& system);
// Answers whether the list changed and was stored. The desktop's list stays.
bool forget(const std::filesystem::path& document, PreferencesStore& store);
// Empties this program's entries of the desktop's list and, with an app id, the stored list.
void clear(PreferencesStore& store);
// The same with the given desktop list (tests hand in their own).
void clear(PreferencesStore& store, SystemRecentDocuments& system);
// The stored list, newest first, unchecked.
std::vector<std::filesystem::path> urls(const PreferencesStore& store);

RecentDocumentResolution resolve(const std::filesystem::path& document);
// The error text of a resolution; none for available.
std::optional<std::string> message(const RecentDocumentResolution& resolution);

} // namespace RecentDocuments

} // namespace kelvo::preferences
