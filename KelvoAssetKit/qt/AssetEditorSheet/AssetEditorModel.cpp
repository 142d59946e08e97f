/*
 * Keeps the edits of one asset in memory and writes them back in one step. load() fills the
 * relations and pick lists, the tag and relation methods change these copies, and the queries work
 * out what can still be offered by comparing the lists with the current state. Saving has two
 * halves: savedCopy() fixes the asset with its note and time, then the static save() writes what
 * it is handed, so the write needs no access to a model that may still be changing.
 */
#include "KelvoAssetKit/qt/AssetEditorSheet/AssetEditorModel.hpp"

#include "KelvoAssetKit/AssetLog.hpp"
#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoUI/localisation/GraphemeText.hpp"

#include <algorithm>
#include <set>

namespace kelvo::assets {

namespace asset_editor_model {

// Null for a type without a list of its own, brand kits included; callers take null as no
// candidates.
const std::vector<AssetRelationCandidate>* lookupList(const AssetEditorModel& model, RelationType type) {
    if (type == RelationType::contact) return &model.contactCandidates;
    if (type == RelationType::task) return &model.taskCandidates;
    return nullptr;
}

} // namespace asset_editor_model

// The note is read from the member, not from the parameter that was just moved from. This relies
// on asset being declared before note.
AssetEditorModel::AssetEditorModel(Asset asset_, std::vector<AssetRelationCandidate> contacts,
                                   std::vector<AssetRelationCandidate> tasks)
    : asset(std::move(asset_))
    , note(asset.metadata.note.value_or(""))
    , contactCandidates(std::move(contacts))
    , taskCandidates(std::move(tasks)) {}

// Each flag is set right after the reads it vouches for. If allProjects() throws, relationsLoaded
// is already true and listsLoaded stays false: the relations can be saved, but no brand kits are
// taken. If only allTags() throws, both are true.
void AssetEditorModel::load(AssetStore& store) {
    try {
        relations = store.relations(asset.id, std::nullopt);
        relationsLoaded = true;
        clients = store.allClients();
        projects = store.allProjects();
        listsLoaded = true;
        availableTags = store.allTags();
    } catch (const std::exception& error) {
        logLoadFailure(error);
    }
}

void AssetEditorModel::logLoadFailure(const std::exception& error) {
    // An exception that is no KelvoError is logged with the domain "std" and code 0; the error's
    // message is not logged.
    const auto* kelvoError = asKelvoError(error);
    assetLog(AssetLogLevel::error, "Asset-Relationen konnten nicht geladen werden",
             {{"errorDomain", kelvoError ? std::string(kelvoError->component()) : std::string("std")},
              {"errorCode", std::to_string(kelvoError ? kelvoError->kindCode() : 0)}});
}

// Trims before comparing: " Print " adds nothing when "Print" is present, and a text of blanks
// adds nothing at all.
void AssetEditorModel::addTag(std::string_view name) {
    std::string trimmed = ui::GraphemeText::trimmingWhitespaceAndNewlines(name);
    if (trimmed.empty() || std::ranges::find(asset.tags, trimmed) != asset.tags.end()) return;
    asset.tags.push_back(std::move(trimmed));
}

void AssetEditorModel::removeTag(const std::string& name) {
    std::erase(asset.tags, name);
}

void AssetEditorModel::submitNewTag() {
    if (newTagName.empty()) return;
    addTag(newTagName);
    newTagName.clear();
}

std::vector<std::string> AssetEditorModel::knownTagsToAdd() const {
    std::vector<std::string> out;
    for (const auto& tag : availableTags)
        if (std::ranges::find(asset.tags, tag.name) == asset.tags.end()) out.push_back(tag.name);
    return out;
}

// Compares with the asset's tags alone; whether the library already knows the name is settled in
// save().
bool AssetEditorModel::offersNewTag() const {
    return !newTagName.empty() && std::ranges::find(asset.tags, newTagName) == asset.tags.end();
}

std::vector<AssetRelationCandidate> AssetEditorModel::offered(RelationType type) const {
    std::vector<AssetRelationCandidate> out;
    if (type == RelationType::brandkit) {
        for (const auto& kit : brandkits)
            out.push_back({kit.id, RelationType::brandkit, kit.name});
    } else if (const auto* list = asset_editor_model::lookupList(*this, type)) {
        std::ranges::copy_if(*list, std::back_inserter(out),
                             [type](const auto& candidate) { return candidate.type == type; });
    }
    return out;
}

// A relation whose target is not in the list is left out of the result but stays in `relations`,
// so a save with relations still writes it back.
std::vector<AssetRelationCandidate> AssetEditorModel::currentRelations(RelationType type) const {
    std::vector<AssetRelationCandidate> out;
    for (const auto& relation : relations) {
        if (relation.type != type) continue;
        if (type == RelationType::brandkit) {
            const auto kit = std::ranges::find(brandkits, relation.targetID, &Brandkit::id);
            if (kit != brandkits.end()) out.push_back({kit->id, RelationType::brandkit, kit->name});
        } else if (const auto* list = asset_editor_model::lookupList(*this, type)) {
            // Any candidate of the list resolves, whatever its type.
            const auto found = std::ranges::find(*list, relation.targetID, &AssetRelationCandidate::id);
            if (found != list->end()) out.push_back(*found);
        }
    }
    return out;
}

// Collects the related ids from the relations themselves, then keeps the offered candidates
// outside that set, in the order they are offered.
std::vector<AssetRelationCandidate> AssetEditorModel::remainingCandidates(RelationType type) const {
    std::set<UUID> related;
    for (const auto& relation : relations)
        if (relation.type == type) related.insert(relation.targetID);
    std::vector<AssetRelationCandidate> out;
    for (auto& candidate : offered(type))
        if (!related.contains(candidate.id)) out.push_back(std::move(candidate));
    return out;
}

// Does not look for duplicates; callers pass candidates from remainingCandidates(), which leaves
// out related ones. The group's type is stored, not the candidate's.
void AssetEditorModel::addRelation(const AssetRelationCandidate& candidate, RelationType type) {
    relations.emplace_back(asset.id, type, candidate.id, std::nullopt, std::nullopt, assetNow());
}

void AssetEditorModel::removeRelation(const AssetRelationCandidate& candidate, RelationType type) {
    std::erase_if(relations, [&](const AssetRelation& relation) {
        return relation.type == type && relation.targetID == candidate.id;
    });
}

void AssetEditorModel::chooseClient(const std::optional<UUID>& client) {
    asset.clientID = client;
    if (!asset.projectID || !client) return;
    const auto project = std::ranges::find(projects, *asset.projectID, &Project::id);
    // For a project that is not listed there is no telling whose it is, so the choice stands.
    if (project == projects.end()) return;
    if (project->clientID != client) asset.projectID.reset();
}

std::vector<Project> AssetEditorModel::availableProjects() const {
    if (!asset.clientID) return projects;
    std::vector<Project> out;
    std::ranges::copy_if(projects, std::back_inserter(out),
                         [this](const Project& project) { return project.clientID == asset.clientID; });
    return out;
}

// Works on a copy, so after a failed save the model still holds the state being edited.
Asset AssetEditorModel::savedCopy(AssetTime now) const {
    Asset copy = asset;
    copy.metadata.note = note.empty() ? std::nullopt : std::optional<std::string>(note);
    copy.modifiedAt = now;
    return copy;
}

void AssetEditorModel::save(AssetStore& store, const Asset& copy,
                            const std::optional<std::vector<AssetRelation>>& edited) {
    store.inTransaction([&] {
        if (!copy.tags.empty()) {
            // Read inside the transaction, so a name another program added meanwhile is reused.
            std::set<std::string> known;
            for (const auto& tag : store.allTags())
                known.insert(tag.name);
            for (const auto& name : copy.tags) {
                if (known.contains(name)) continue;
                store.save(Tag{UUID::generate(), name, std::string(newTagColor), assetNow()});
                // A name that occurs twice in copy.tags is thereby created once.
                known.insert(name);
            }
        }
        store.save(copy);
        // No list and an empty list differ: without a list the stored relations stay as they are,
        // while an empty one goes on to delete the three groups and writes nothing back.
        if (!edited) return;
        for (const auto type : {RelationType::brandkit, RelationType::contact, RelationType::task})
            store.deleteRelations(type, copy.id);
        for (const auto& relation : *edited)
            store.saveRelation(relation);
    });
}

std::string AssetEditorModel::dimensions(const AssetMetadata& metadata) {
    if (!metadata.width || !metadata.height) return "\u2013";
    return std::to_string(*metadata.width) + " \u00D7 " + std::to_string(*metadata.height);
}

} // namespace kelvo::assets
