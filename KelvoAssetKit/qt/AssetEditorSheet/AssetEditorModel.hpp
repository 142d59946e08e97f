// The editing state of the asset editor sheet and its rules, free of widgets: the edited copy of the
// asset, its tags and relations, the pick lists, the tie of the project to the client, and the write
// of everything in one store transaction. Nothing here reaches the store before save().
#pragma once

#include "KelvoAssetKit/Asset.hpp"
#include "KelvoAssetKit/AssetLibrary/AssetLibraryFilterContext.hpp"
#include "KelvoAssetKit/ClientProjectTag.hpp"
#include "KelvoAssetKit/ThumbnailRecord.hpp"
#include "KelvoAssetKit/brandkits/Brandkit.hpp"

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::assets {

class AssetStore;

class AssetEditorModel {
public:
    static constexpr std::string_view newTagColor = "#007AFF";

    AssetEditorModel(Asset asset, std::vector<AssetRelationCandidate> contactCandidates,
                     std::vector<AssetRelationCandidate> taskCandidates);

    // What the store holds for the sheet, read in this order: relations, clients, projects, tags. The
    // first failing read ends the load (logged, never shown); the lists read before it keep their values.
    // Relations that could not be read are never written back (see save()).
    void load(AssetStore& store);
    // The one log entry of a failed load.
    static void logLoadFailure(const std::exception& error);

    Asset asset;
    // The editor's text; an empty one saves as no note.
    std::string note;
    std::string newTagName;
    std::vector<AssetRelation> relations;
    bool relationsLoaded = false;
    // Relations, clients and projects all read: the brand kits are taken next.
    bool listsLoaded = false;
    std::vector<Brandkit> brandkits;
    std::vector<Client> clients;
    std::vector<Project> projects;
    std::vector<Tag> availableTags;
    const std::vector<AssetRelationCandidate> contactCandidates;
    const std::vector<AssetRelationCandidate> taskCandidates;

    // A name of blanks counts as filled.
    bool hasName() const { return !asset.name.empty(); }

    // Tags. Names compare exactly: "Print" and "print" are two tags.
    void addTag(std::string_view name);
    void removeTag(const std::string& name);
    // The field's text goes in as a tag and the field is cleared, also when nothing was added.
    void submitNewTag();
    bool showsTagMenu() const { return !availableTags.empty() || !newTagName.empty(); }
    std::vector<std::string> knownTagsToAdd() const;
    bool offersNewTag() const;

    // Relations of the brand-kit, contact and task groups.
    std::vector<AssetRelationCandidate> offered(RelationType type) const;
    std::vector<AssetRelationCandidate> currentRelations(RelationType type) const;
    std::vector<AssetRelationCandidate> remainingCandidates(RelationType type) const;
    void addRelation(const AssetRelationCandidate& candidate, RelationType type);
    void removeRelation(const AssetRelationCandidate& candidate, RelationType type);
    bool showsContacts() const { return !contactCandidates.empty(); }
    bool showsTasks() const { return !taskCandidates.empty(); }
    bool managedByOffice() const { return contactCandidates.empty() && taskCandidates.empty(); }

    // Client and project: a client keeps the project only when it is the project's own client;
    // clearing the client keeps it; a project missing from the list is never cleared.
    void chooseClient(const std::optional<UUID>& client);
    std::vector<Project> availableProjects() const;
    bool projectPickerEnabled() const { return asset.clientID || projects.empty(); }

    // The asset as it will be saved: the note (untrimmed, none when empty) and `now` as modifiedAt.
    Asset savedCopy(AssetTime now) const;
    // In one transaction: the tag names the library does not know yet (colour newTagColor), the asset
    // row, then, when `relations` is given, the asset's brand-kit, contact and task rows replaced by it.
    // Throws the store's error with the store unchanged.
    static void save(AssetStore& store, const Asset& copy,
                     const std::optional<std::vector<AssetRelation>>& relations);

    // "1920 × 1080", or "–" unless both are known.
    static std::string dimensions(const AssetMetadata& metadata);
};

} // namespace kelvo::assets
