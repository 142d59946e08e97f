// What the user asked for when taking a snapshot: the name (absent when left empty) and the note.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvo::assets {

struct SnapshotRequest {
    std::optional<std::string> name;
    std::optional<std::string> note;

    // Both texts trimmed of white space and line breaks at both ends; an empty name becomes absent.
    static SnapshotRequest fromInput(std::string_view name, std::string_view note);
    // Whether a note of this text may be captured: something is left after trimming.
    static bool acceptsNote(std::string_view note);

    bool operator==(const SnapshotRequest&) const = default;
};

} // namespace kelvo::assets
