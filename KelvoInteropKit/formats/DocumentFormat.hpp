// The suite's file types: the built-in table, run-time registrations and lookups.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::interop {

enum class DocumentFormatLayout { zipContainer, flatJSON };

struct DocumentFormat {
    std::string identifier;
    std::string fileExtension; // lower case, no dot; empty when not opened by extension
    std::string displayName;
    std::string appName;
    int64_t currentVersion;
    int64_t oldestKnownVersion;
    DocumentFormatLayout layout;
    std::string versionKey;
    std::optional<std::string> legacyFlatVersionKey;
    int64_t firstContainerVersion;

    // Every field given, in the order above.
    DocumentFormat(std::string identifier, std::string fileExtension, std::string displayName,
                   std::string appName, int64_t currentVersion, int64_t oldestKnownVersion,
                   DocumentFormatLayout layout, std::string versionKey,
                   std::optional<std::string> legacyFlatVersionKey, int64_t firstContainerVersion);

    bool operator==(const DocumentFormat&) const = default;
};

// The format a file record holds before it is read or made (the holders are built empty first): no
// name, version 1 of a container.
DocumentFormat blankDocumentFormat();

namespace DocumentFormatRegistry {

inline constexpr int64_t currentContainerVersion = 1;

// The ten container formats, in table order.
const std::vector<DocumentFormat>& builtIn();
// The three flat JSON formats, in table order.
const std::vector<DocumentFormat>& builtInJSONFormats();

// Snapshot: built-ins, flat built-ins, then custom formats in registration order.
std::vector<DocumentFormat> all();
// Replaces custom formats of the same identifier; built-ins are never replaced.
void registerFormat(DocumentFormat format);

// Exact, case-sensitive identifier match; built-ins win.
std::optional<DocumentFormat> format(std::string_view identifier);
// One leading dot dropped, the rest lower-cased (ASCII); empty finds nothing.
std::optional<DocumentFormat> formatForExtension(std::string_view extension);
std::optional<DocumentFormat> formatFor(const std::filesystem::path& path);

} // namespace DocumentFormatRegistry

} // namespace kelvo::interop

template <> struct std::hash<kelvo::interop::DocumentFormat> {
    size_t operator()(const kelvo::interop::DocumentFormat& f) const noexcept;
};
