// What a host program hands its asset library browser: the filter choices it offers, the defaults of new
// imports, the editor's relation candidates and a callback after the browser changed assets.
#pragma once

#include "KelvoAssetKit/ClientProjectTag.hpp"
#include "KelvoAssetKit/ThumbnailRecord.hpp"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::assets {

// A choice of the asset editor's relation pickers.
struct AssetRelationCandidate {
    // Id, kind and name, in that order; none has a default.
    AssetRelationCandidate(UUID id, RelationType type, std::string name)
        : id(id)
        , type(type)
        , name(std::move(name)) {}

    UUID id;
    RelationType type;
    std::string name;
    bool operator==(const AssetRelationCandidate&) const = default;
};

// Every field is given when the context is made and read-only afterwards: the browser never changes it.
struct AssetLibraryFilterContext {
    AssetLibraryFilterContext(std::vector<Tag> tags, std::vector<Client> clients,
                              std::vector<Project> projects, bool showInspector,
                              std::optional<UUID> defaultClientID, std::optional<UUID> defaultProjectID,
                              std::optional<UUID> defaultBrandkitID,
                              std::vector<AssetRelationCandidate> contactCandidates,
                              std::vector<AssetRelationCandidate> taskCandidates,
                              std::function<void()> onUpdate)
        : tags(std::move(tags))
        , clients(std::move(clients))
        , projects(std::move(projects))
        , showInspector(showInspector)
        , defaultClientID(std::move(defaultClientID))
        , defaultProjectID(std::move(defaultProjectID))
        , defaultBrandkitID(std::move(defaultBrandkitID))
        , contactCandidates(std::move(contactCandidates))
        , taskCandidates(std::move(taskCandidates))
        , onUpdate(std::move(onUpdate)) {}

    // No lists, no inspector, no defaults, no candidates and no callback.
    static AssetLibraryFilterContext leer() { return {{}, {}, {}, false, {}, {}, {}, {}, {}, {}}; }

    const std::vector<Tag> tags;
    const std::vector<Client> clients;
    const std::vector<Project> projects;
    const bool showInspector;
    const std::optional<UUID> defaultClientID;
    const std::optional<UUID> defaultProjectID;
    const std::optional<UUID> defaultBrandkitID;
    const std::vector<AssetRelationCandidate> contactCandidates;
    const std::vector<AssetRelationCandidate> taskCandidates;
    // Called on the main thread after the browser changed assets in the store.
    const std::function<void()> onUpdate;
};

} // namespace kelvo::assets
