// An app-defined recipe for a new document: what the start screen and the picker show about it, and
// the closure that writes the document to a file it is given.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"
#include "KelvoUI/suite/templates/TemplateContext.hpp"
#include "KelvoUI/suite/templates/TemplateCreationError.hpp"

namespace kelvo::ui {

enum class TemplateCategory { business, socialMedia, print, web, agency };

namespace TemplateCategories {
const std::vector<TemplateCategory>& allCases();
std::string_view rawValue(TemplateCategory category);
// Exact, case-sensitive raw values only.
std::optional<TemplateCategory> fromRawValue(std::string_view raw);
// Stored as its raw value text; any other value throws TemplateCreationError (decodingFailed).
json::JSONValue toJSON(TemplateCategory category);
TemplateCategory fromJSON(const json::JSONValue& value);
// Fixed texts in every interface language.
std::string_view displayName(TemplateCategory category);
KelvoGlyph glyph(TemplateCategory category);
} // namespace TemplateCategories

// The branded background pattern drawn for a template, in the order of the UI kit's brand backgrounds.
enum class TemplateBackgroundStyle { waves, blobs, grid, gradient, dots };

struct TemplateDropZone {
    std::string id;
    std::string name;
    std::string key;

    // Without a key the zone is addressed by its name.
    TemplateDropZone(std::string id, std::string name, std::optional<std::string> key = std::nullopt);

    // Always all three keys.
    json::JSONValue toJSON() const;
    // "id" and "name" required as texts; "key" absent or null takes the name. Throws
    // TemplateCreationError (decodingFailed) on anything else.
    static TemplateDropZone fromJSON(const json::JSONValue& value);

    bool operator==(const TemplateDropZone&) const = default;
};

struct Template {
    using Erzeuger = std::function<void(const std::filesystem::path&)>;
    using ErzeugerMitKontext = std::function<void(const std::filesystem::path&, const TemplateContext&)>;

    // All eleven fields in field order; none has a default.
    Template(std::string id, std::string appID, TemplateCategory category, std::string name,
             std::string description, std::string fileExtension, TemplateBackgroundStyle backgroundStyle,
             Erzeuger create, std::vector<std::string> variables, ErzeugerMitKontext createWithContext,
             std::vector<TemplateDropZone> dropZones)
        : id(std::move(id))
        , appID(std::move(appID))
        , category(category)
        , name(std::move(name))
        , description(std::move(description))
        , fileExtension(std::move(fileExtension))
        , backgroundStyle(backgroundStyle)
        , create(std::move(create))
        , variables(std::move(variables))
        , createWithContext(std::move(createWithContext))
        , dropZones(std::move(dropZones)) {}

    std::string id;
    std::string appID;
    TemplateCategory category;
    std::string name;
    std::string description;
    std::string fileExtension; // without the dot
    TemplateBackgroundStyle backgroundStyle;
    Erzeuger create;
    std::vector<std::string> variables;
    // Used instead of create when set.
    ErzeugerMitKontext createWithContext;
    std::vector<TemplateDropZone> dropZones;

    // The row of appID, else the hub's.
    AppIdentity identity() const;
    // Variables without a value stay as written.
    std::string resolvedName(const TemplateContext& context) const;
    std::string resolvedDescription(const TemplateContext& context) const;

    // Writes the document to a new file "<name>-XXXXXXXX.<ext>" in the private template folder and
    // returns its path. Errors of the closure and of the file system pass through unchanged; a folder
    // that is not private comes as TemplateCreationError. On a folder's failure nothing is written.
    std::filesystem::path createTemporaryDocument(const TemplateContext& context) const;

    // The closures take no part.
    bool operator==(const Template& other) const;
};

struct TemplateGroup {
    TemplateGroup(std::string appID, std::vector<Template> templates)
        : appID(std::move(appID))
        , templates(std::move(templates)) {}

    std::string appID;
    std::vector<Template> templates;

    AppIdentity identity() const;
};

namespace TemplateFiles {
// $XDG_RUNTIME_DIR/KelvoTemplates, else $XDG_CACHE_HOME (or ~/.cache)/kelvocreate/KelvoTemplates;
// not created.
std::filesystem::path privateFolder();
// Creates the folder with mode 0700 when missing (std::filesystem::filesystem_error when it cannot);
// refuses (unsafeFolder) one that is a link, not a folder, not owned by this user or open to group or
// others.
void ensurePrivateFolder(const std::filesystem::path& folder);
// Spaces, "/", NUL and control characters become "-"; all else is kept.
std::string fileNameStem(std::string_view name);
} // namespace TemplateFiles

} // namespace kelvo::ui
