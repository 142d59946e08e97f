// One stretch of a text flow: its characters, the paragraph style of its paragraph and an optional
// character style laid over it. A paragraph ends after a line feed inside a run's text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/text/TextRunMark.hpp"

namespace kelvo::ui {

struct TextRun {
    // The values in field order; the character style and the marks may be left out.
    TextRun(UUID id, std::string text, UUID paragraphStyleID,
            std::optional<UUID> characterStyleID = std::nullopt,
            std::optional<std::vector<TextRunMark>> marks = std::nullopt)
        : id(id)
        , text(std::move(text))
        , paragraphStyleID(paragraphStyleID)
        , characterStyleID(characterStyleID)
        , marks(std::move(marks)) {}

    UUID id;
    std::string text;
    UUID paragraphStyleID;
    std::optional<UUID> characterStyleID;
    // Absent and empty draw alike but are stored apart.
    std::optional<std::vector<TextRunMark>> marks;

    json::JSONValue toJSON() const;
    // "id", "text" and "paragraphStyleID" required. Throws StyledTextError naming the member path.
    static TextRun fromJSON(const json::JSONValue& value, const std::string& pfad = {});

    bool operator==(const TextRun&) const = default;
};

} // namespace kelvo::ui
