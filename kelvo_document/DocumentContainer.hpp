// A layered document in memory and its ZIP container: "meta.json", "document.json", an optional
// "thumbnail.png" and the assets under "assets/".
#pragma once

#include "kelvo_document/Document.hpp"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace kelvo_document {

DocumentMetadata new_metadata(std::string app, std::string title);
// Sets created_at when empty and modified_at, both from one reading of the clock.
void touch_modified(DocumentMetadata& metadata);
Document new_document(std::string app, std::string title);

// Adds "assets/" + name, or replaces the bytes of the asset already there (keeping its id and
// place); returns the asset's id. The name is data: it is never checked or used as a file path.
std::string add_asset(Document& document, std::string_view name, std::span<const std::uint8_t> data);

// Throw DocumentError. A save replaces the file atomically: on failure the old file is unchanged;
// the metadata changes of the save (modified_at, thumbnail) stay on the document either way.
Document load_document(const std::filesystem::path& path);
void save_document(Document& document, const std::filesystem::path& path);

// UTC as 2026-03-09T07:05:01Z; a clock before 1970 reads as 1970-01-01T00:00:00Z.
std::string iso8601_now();
std::string iso8601_from_unix(std::int64_t seconds);

// What a load inflates at most, over all entries together.
inline constexpr std::uint64_t kMaxInflatedContainerBytes = std::uint64_t{1} << 30;

} // namespace kelvo_document
