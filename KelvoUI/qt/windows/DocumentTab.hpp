// One document open in a window, as its tab shows it. Identified by `id` within the window.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "KelvoPlatform/UUID.hpp"

namespace kelvo::ui {

struct DocumentTab {
    DocumentTab(kelvo::UUID id, std::string title, bool hasUnsavedChanges,
                std::optional<std::string> fensterParameter = std::nullopt,
                std::optional<std::filesystem::path> fileURL = std::nullopt)
        : id(id)
        , title(std::move(title))
        , hasUnsavedChanges(hasUnsavedChanges)
        , fensterParameter(std::move(fensterParameter))
        , fileURL(std::move(fileURL)) {}

    kelvo::UUID id;
    std::string title;
    bool hasUnsavedChanges;
    // The parameter under which a window of kind "dokument" shows this document.
    std::optional<std::string> fensterParameter;
    // Absent while the document has never been saved.
    std::optional<std::filesystem::path> fileURL;

    bool operator==(const DocumentTab&) const = default;
};

} // namespace kelvo::ui
