// What a host program hands its asset library browser: the filter choices it offers, the defaults of new
// imports, the editor's relation candidates and a callback after the browser changed assets.
#pragma once

#include "KelvoAssetKit/ClientProjectTag.hpp"
#include "KelvoAssetKit/ThumbnailRecord.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::assets {

// A choice of the asset editor's relation pickers.
struct AssetRelationCandidate {
    UUID id;
    RelationType type = RelationType::contact;
    std::string name;
    bool operator==(const AssetRelationCandidate&) const = default;
};

struct AssetLibraryFilterContext {
    std::vector<Tag> tags;
    std::vector<Client> clients;
    std::vector<Project> projects;
    bool showInspector = false;
    std::optional<UUID> defaultClientID;
    std::optional<UUID> defaultProjectID;
    std::optional<UUID> defaultBrandkitID;
    std::vector<AssetRelationCandidate> contactCandidates;
    std::vector<AssetRelationCandidate> taskCandidates;
    // Called on the main thread after the browser changed assets in the store.
    std::function<void()> onUpdate;
};

} // namespace kelvo::assets
