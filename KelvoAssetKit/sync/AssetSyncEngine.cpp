/*
 * Keeps the local asset store and a workspace in step. sync() pushes pending assets and all
 * entities, then pulls remote changes and joins the conflicts of both halves in one report.
 * Modification dates decide whether a pulled asset is saved or becomes a conflict, which resolve()
 * settles later. The public operations that write take runLock_; the helpers below them do not, so
 * they must be called with it held. The watermarks record how far pulling has come and move at the
 * end of a complete pull.
 */
#include "KelvoAssetKit/sync/AssetSyncEngine.hpp"

#include "KelvoAssetKit/sync/SyncAssetPayload.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"

#include <algorithm>
#include <map>

namespace kelvo::assets {

namespace asset_sync_engine {

// Bundle assets stay out of sync in both directions: the pull side drops them with this test, the
// push side by the asset's own source.
bool isBundle(const std::string& sourceText) {
    return sourceText == rawValue(AssetSource::bundle);
}

// A value counts only when present, not null and of the asked kind.
std::optional<std::string> textValue(const AnyCodableMap& map, const std::string& key) {
    const auto it = map.find(key);
    if (it == map.end() || !it->second.value) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&*it->second.value)) return *text;
    return std::nullopt;
}

std::optional<int64_t> integerValue(const AnyCodableMap& map, const std::string& key) {
    const auto it = map.find(key);
    if (it == map.end() || !it->second.value) return std::nullopt;
    // A width sent as 1920.0 counts, because AnyCodable::fromJSON holds it as an integer; 1920.5
    // is held as a double and gives nothing.
    if (const auto* number = std::get_if<int64_t>(&*it->second.value)) return *number;
    return std::nullopt;
}

std::optional<UUID> uuidValue(const AnyCodableMap& map, const std::string& key) {
    const auto text = textValue(map, key);
    // Text that is no UUID gives nothing too, so callers treat a malformed id like a missing one.
    return text ? UUID::parse(*text) : std::nullopt;
}

std::optional<UUID> optionalUUID(const std::optional<std::string>& text) {
    return text ? UUID::parse(*text) : std::nullopt;
}

// Links and "." or ".." pieces resolved as far as the path exists.
std::filesystem::path resolved(const std::filesystem::path& path) {
    std::error_code ec;
    auto out = std::filesystem::weakly_canonical(path, ec);
    // When the file system reports an error, the path is tidied as text alone: /lib/a/../b becomes
    // /lib/b, with no links followed.
    return ec ? path.lexically_normal() : out;
}

AssetSyncConflict conflictOf(const Asset& local, const RemoteAsset& remote, AssetSyncConflictOrigin origin) {
    return AssetSyncConflict{local.id, local.name, local.modifiedAt, remote.name, syncTime(remote.modifiedAt),
                             origin,   remote};
}

// The path sent is this machine's own. A receiving engine tests it with insideLibrary before
// creating a row and ignores it for an asset it already has.
SyncAssetPayload payloadOf(const Asset& asset) {
    return SyncAssetPayload::fromAsset(asset, asset.url.string());
}

} // namespace asset_sync_engine

const AssetSyncReport AssetSyncReport::empty{0, 0, {}};

AssetSyncEngine::AssetSyncEngine(std::shared_ptr<AssetStore> store,
                                 std::unique_ptr<AssetSyncTransport> client,
                                 std::optional<std::string> workspaceIdentifier,
                                 std::vector<std::filesystem::path> libraryFolders)
    : store_(std::move(store))
    , client_(std::move(client))
    , workspace_(std::move(workspaceIdentifier))
    , libraryFolders_(std::move(libraryFolders)) {
    // With no folder given, the database's folder is the library. This reads store_ because the
    // store parameter has already been moved from.
    if (libraryFolders_.empty()) libraryFolders_.push_back(store_->dbURL().parent_path());
    // Folders are resolved the same way as the files tested against them; otherwise a folder
    // reached through a link would not match its own files.
    for (auto& folder : libraryFolders_)
        folder = asset_sync_engine::resolved(folder);
}

bool AssetSyncEngine::insideLibrary(const std::string& localPath) const {
    const std::filesystem::path path(localPath);
    // A relative path would depend on the process's current directory, and file system calls end a
    // name at a NUL, so the path tested would not be the path opened.
    if (localPath.empty() || !path.is_absolute() || localPath.find('\0') != std::string::npos) return false;
    const auto file = asset_sync_engine::resolved(path);
    return std::any_of(libraryFolders_.begin(), libraryFolders_.end(), [&](const auto& folder) {
        // Compares whole path pieces, not text prefixes. For the folder /lib, /lib/a.png gives
        // a.png and passes, /lib itself gives "." and /library/a.png gives ../library/a.png, so
        // both fail. An empty result means that no relative path exists.
        const auto relative = file.lexically_relative(folder);
        return !relative.empty() && relative != "." && *relative.begin() != "..";
    });
}

AssetSyncReport AssetSyncEngine::sync() {
    if (!client_ || !workspace_) return AssetSyncReport::empty;
    std::lock_guard run(runLock_);
    // The push must come first: a pull saves remote records over local assets that are not later
    // and marks them synced, so pending changes could be replaced before they were sent.
    auto pushed = pushChanges(*client_, *workspace_);
    auto pulled = pullChanges(*client_, *workspace_);
    AssetSyncReport report{pushed.pushed, pulled.pulled, std::move(pushed.conflicts)};
    // The same asset can be reported by both halves; the two entries compare unequal because their
    // origins differ.
    for (auto& c : pulled.conflicts)
        report.conflicts.push_back(std::move(c));
    return report;
}

AssetSyncEngine::PushOutcome AssetSyncEngine::pushChanges(AssetSyncTransport& client,
                                                          const std::string& workspace) {
    using namespace asset_sync_engine;
    PushOutcome outcome;
    std::vector<Asset> pending;
    // Assets marked as conflict are not selected, so a later run does not send them again until
    // something sets them back to pendingUpload.
    for (auto& a : store_->allAssets())
        if (a.syncStatus == AssetSyncStatus::pendingUpload && a.source != AssetSource::bundle)
            pending.push_back(std::move(a));

    if (!pending.empty()) {
        std::vector<SyncAssetPayload> payloads;
        payloads.reserve(pending.size());
        for (const auto& a : pending)
            payloads.push_back(payloadOf(a));
        const auto result = client.pushAssets(payloads, workspace);

        // Keyed by the lower-case id, because UUID text may arrive in either case and the lookups
        // below use lowercaseString().
        std::map<std::string, RemoteAsset> refused;
        if (result.conflictAssets)
            for (const auto& remote : *result.conflictAssets)
                refused.insert_or_assign(asciiKlein(remote.id), remote);
        // Counts the refused records that match a pending asset, not the size of the map, so a
        // record for some other asset does not distort the sum. With 5 pending and 2 named, 3
        // accepted marks the other three synced; with 2 accepted all three stay pending, as the
        // count does not tell which were taken.
        int64_t named = 0;
        for (const auto& a : pending)
            named += refused.count(a.id.lowercaseString()) ? 1 : 0;
        // A service that took fewer than it did not refuse has not stored the rest: they stay pending
        // for the next run rather than being reported synced.
        const bool tookTheRest = result.accepted >= static_cast<int64_t>(pending.size()) - named;

        for (const auto& a : pending) {
            if (auto it = refused.find(a.id.lowercaseString()); it != refused.end()) {
                auto marked = a;
                // Only the status changes. modifiedAt keeps its value, which applyOrDetectConflict
                // compares with the remote date.
                marked.syncStatus = AssetSyncStatus::conflict;
                store_->save(marked);
                outcome.conflicts.push_back(conflictOf(a, it->second, AssetSyncConflictOrigin::push));
            } else if (tookTheRest) {
                auto marked = a;
                marked.syncStatus = AssetSyncStatus::synced;
                marked.lastSyncedAt = assetNow();
                store_->save(marked);
                ++outcome.pushed;
            }
        }
    }
    // Runs after the asset states are saved, so a failure here does not cause assets already
    // marked synced to be pushed again.
    pushEntities(client, workspace);
    return outcome;
}

// Entities are not filtered by a sync state as assets are, so each run sends every collection,
// tag, client and project in full.
void AssetSyncEngine::pushEntities(AssetSyncTransport& client, const std::string& workspace) {
    std::vector<SyncEntityPayload> collections, tags, clients, projects;
    for (const auto& c : store_->allCollections())
        collections.push_back(SyncEntityPayload::fromCollection(c));
    for (const auto& t : store_->allTags())
        tags.push_back(SyncEntityPayload::fromTag(t));
    for (const auto& c : store_->allClients())
        clients.push_back(SyncEntityPayload::fromClient(c));
    for (const auto& p : store_->allProjects())
        projects.push_back(SyncEntityPayload::fromProject(p));
    const std::pair<SyncEntityTable, const std::vector<SyncEntityPayload>*> tables[] = {
        {SyncEntityTable::collections, &collections},
        {SyncEntityTable::tags, &tags},
        {SyncEntityTable::clients, &clients},
        {SyncEntityTable::projects, &projects},
    };
    // One exchange for each table that has entries; an empty table costs none.
    for (const auto& [table, payloads] : tables)
        if (!payloads->empty()) client.pushEntities(*payloads, table, workspace);
}

AssetSyncEngine::PullOutcome AssetSyncEngine::pullChanges(AssetSyncTransport& client,
                                                          const std::string& workspace) {
    PullOutcome outcome;
    const auto assets = client.pullAssets(assetWatermark_, workspace);
    for (const auto& remote : assets.assets) {
        auto result = applyOrDetectConflict(remote);
        switch (result.kind) {
        case RemoteApplyResult::Kind::conflict:
            // The conflict is filled exactly when the kind is conflict, which makes this
            // dereference valid.
            outcome.conflicts.push_back(std::move(*result.conflict));
            break;
        case RemoteApplyResult::Kind::applied:
            ++outcome.pulled;
            break;
        case RemoteApplyResult::Kind::skipped:
            break;
        }
    }

    // If this throws, the assets above are already saved but the watermark has not moved. The next
    // run asks from the same point, and records applied before then meet equal dates, which is no
    // conflict.
    const auto entities = client.pullEntities(entityWatermark_, workspace);
    const auto& e = entities.entities;
    static const std::vector<std::string> noMembers;
    // The member lists run parallel to the collections by index. With three collections and two
    // lists, the third is applied without members.
    for (size_t i = 0; i < e.collections.size(); ++i)
        apply(e.collections[i], i < e.collectionAssetIds.size() ? e.collectionAssetIds[i] : noMembers);
    for (const auto& tag : e.tags)
        applyTag(tag);
    for (const auto& c : e.clients)
        applyClient(c);
    for (const auto& p : e.projects)
        applyProject(p);

    // Only a pull that went through moves the watermarks, downward too.
    assetWatermark_ = assets.since;
    entityWatermark_ = entities.since;
    return outcome;
}

AssetSyncEngine::RemoteApplyResult AssetSyncEngine::applyOrDetectConflict(const RemoteAsset& remote) {
    using namespace asset_sync_engine;
    const auto id = UUID::parse(remote.id);
    if (!id || isBundle(remote.source)) return {RemoteApplyResult::Kind::skipped, std::nullopt};
    const auto local = store_->asset(*id);
    // Local dates keep their full precision: later by any amount is a conflict, equal is none.
    if (local && local->modifiedAt > syncTime(remote.modifiedAt)) {
        // The local content stays as it is and only the status is saved. The remote record travels
        // whole in the conflict, so resolve() needs no second pull.
        auto marked = *local;
        marked.syncStatus = AssetSyncStatus::conflict;
        store_->save(marked);
        return {RemoteApplyResult::Kind::conflict, conflictOf(*local, remote, AssetSyncConflictOrigin::pull)};
    }
    // Only a new asset takes its path from the record, so only then must the path lie inside the
    // library.
    if (!local && !insideLibrary(remote.localPath)) return {RemoteApplyResult::Kind::skipped, std::nullopt};
    store_->save(asset(remote, *id, local));
    return {RemoteApplyResult::Kind::applied, std::nullopt};
}

// force drops the date comparison and nothing else: the id, source and path tests still apply, and
// a record that fails one is skipped without an error. An asset deleted locally in the meantime is
// created again.
void AssetSyncEngine::apply(const RemoteAsset& remote, bool force) {
    using namespace asset_sync_engine;
    const auto id = UUID::parse(remote.id);
    if (!id || isBundle(remote.source)) return;
    const auto local = store_->asset(*id);
    if (!force && local && local->modifiedAt > syncTime(remote.modifiedAt)) return;
    if (!local && !insideLibrary(remote.localPath)) return;
    store_->save(asset(remote, *id, local));
}

// Builds the row without saving it, so that keepBoth can still change the name and status of its
// copy.
Asset AssetSyncEngine::asset(const RemoteAsset& remote, const UUID& id,
                             const std::optional<Asset>& existing) {
    using namespace asset_sync_engine;
    const auto now = assetNow();
    // The store replaces whole rows: what the record does not carry is carried over from an existing
    // row. The asset's own path stays too, since a peer's path must never re-point a local asset (the
    // clean-up would then delete its file as unreferenced). The fields set below are overwritten either way.
    Asset a = existing ? *existing
                       : Asset(id, remote.name, remote.localPath, AssetType::other, AssetSource::local, {},
                               {}, now, now, AssetSyncStatus::local);
    // The id comes from the caller and not from the record, because keepBoth builds its copy under
    // a new one.
    a.id = id;
    a.name = remote.name;
    // A type text this build does not know becomes other, and an unknown source becomes shared, so
    // such a record is still stored.
    a.type = enumFromRaw<AssetType>(remote.type).value_or(AssetType::other);
    a.source = enumFromRaw<AssetSource>(remote.source).value_or(AssetSource::shared);
    // A missing or malformed id clears the link, even when the existing row had one.
    a.clientID = optionalUUID(remote.clientId);
    a.projectID = optionalUUID(remote.projectId);
    a.tags = remote.tags;
    auto& m = a.metadata;
    // These six members mirror the record: a width that is absent or sent as text removes a local
    // width.
    m.fileSize = integerValue(remote.metadata, "fileSize");
    m.width = integerValue(remote.metadata, "width");
    m.height = integerValue(remote.metadata, "height");
    m.colorSpace = textValue(remote.metadata, "colorSpace");
    m.format = textValue(remote.metadata, "format");
    m.note = textValue(remote.metadata, "note");
    // Takes the remote date, not the current time, so the same record pulled again compares equal
    // and is not mistaken for a local change.
    a.modifiedAt = syncTime(remote.modifiedAt);
    a.lastSyncedAt = now;
    a.syncStatus = AssetSyncStatus::synced;
    return a;
}

void AssetSyncEngine::resolve(const AssetSyncConflict& conflict,
                              const AssetSyncConflictResolution& resolution) {
    // sync() quietly does nothing without a client or workspace, but here the caller must learn
    // that the conflict is still open. This holds for takeRemote too, although it sends nothing.
    if (!client_ || !workspace_) throw AssetSyncError(SyncErrorKind::unexpectedResponse, 0, {});
    std::lock_guard run(runLock_);
    switch (resolution.kind) {
    case AssetSyncConflictResolution::Kind::keepLocal:
        pushLocalForced(conflict.assetID, *client_, *workspace_);
        return;
    case AssetSyncConflictResolution::Kind::takeRemote:
        apply(conflict.remote, true);
        return;
    case AssetSyncConflictResolution::Kind::keepBoth: {
        // asset() takes the remote path unchanged when there is no existing row, so it is tested
        // here, before anything is stored or pushed.
        if (!insideLibrary(conflict.remote.localPath))
            throw AssetSyncError(SyncErrorKind::unexpectedResponse, 0, {});
        auto copy = asset(conflict.remote, UUID::generate(), std::nullopt);
        copy.name = resolution.copyName;
        // Replaces the synced status set by asset(), so that the next sync() uploads the copy.
        copy.syncStatus = AssetSyncStatus::pendingUpload;
        store_->save(copy);
        // The copy is saved before this push, so a failure here does not lose the remote version.
        pushLocalForced(conflict.assetID, *client_, *workspace_);
        return;
    }
    }
}

void AssetSyncEngine::pushLocalForced(const UUID& assetID, AssetSyncTransport& client,
                                      const std::string& workspace) {
    // Reads the row afresh instead of using the conflict's fields, so changes made since the
    // conflict was reported are sent as well.
    auto local = store_->asset(assetID);
    if (!local) throw AssetSyncError(SyncErrorKind::unexpectedResponse, 0, {});
    auto payload = asset_sync_engine::payloadOf(*local);
    payload.force = true;
    const auto result = client.pushAssets({payload}, workspace);
    // Exactly one asset was sent, so any count but 1 is a failure. The 409 is set here and is not
    // the response's status. The throw comes before the save below, so the asset keeps its
    // conflict mark.
    if (result.accepted != 1)
        throw AssetSyncError(SyncErrorKind::serverError, 409, "Forced push was not accepted.");
    local->syncStatus = AssetSyncStatus::synced;
    local->lastSyncedAt = assetNow();
    store_->save(*local);
}

void AssetSyncEngine::markAllPendingUpload() {
    std::lock_guard run(runLock_);
    for (auto& a : store_->allAssets()) {
        if (a.source == AssetSource::bundle) continue;
        a.syncStatus = AssetSyncStatus::pendingUpload;
        // The new date makes the asset later than remote records dated before this call, so
        // pulling one of those yields a conflict instead of overwriting it.
        a.modifiedAt = assetNow();
        store_->save(a);
    }
}

void AssetSyncEngine::apply(const AnyCodableMap& remoteCollection, const std::vector<std::string>& assetIds) {
    using namespace asset_sync_engine;
    const auto id = uuidValue(remoteCollection, "id");
    const auto name = textValue(remoteCollection, "name");
    const auto modified = integerValue(remoteCollection, "modifiedAt");
    // A date is required here, unlike for tags, clients and projects, because collections are
    // compared by it.
    if (!id || !name || !modified) return;
    std::optional<AssetCollection> local;
    for (auto& c : store_->allCollections())
        if (c.id == *id) local = std::move(c);
    const auto time = syncTime(*modified);
    // A later local collection stays without a conflict being reported; on equal dates the remote
    // one is applied.
    if (local && local->modifiedAt > time) return;
    AssetCollection collection(*id, *name, {}, std::nullopt, {}, {});
    // The record's list replaces the local membership instead of being merged with it, and ids
    // that do not parse are left out.
    for (const auto& member : assetIds)
        if (auto uuid = UUID::parse(member)) collection.assetIDs.push_back(*uuid);
    // The record carries no smart filter: a local one stays, a new collection has none.
    if (local) collection.filter = local->filter;
    collection.createdAt = local ? local->createdAt : assetNow();
    collection.modifiedAt = time;
    store_->save(collection);
}

void AssetSyncEngine::applyTag(const AnyCodableMap& remoteTag) {
    using namespace asset_sync_engine;
    const auto id = uuidValue(remoteTag, "id");
    const auto name = textValue(remoteTag, "name");
    // No dates are compared for tags, so the remote name and colour win. The push earlier in the
    // same run has already sent the local ones.
    if (!id || !name) return;
    // The store's upsert keeps an existing tag's creation time.
    store_->save(Tag{*id, *name, textValue(remoteTag, "colorHex").value_or("#007AFF"), assetNow()});
}

void AssetSyncEngine::applyClient(const AnyCodableMap& remoteClient) {
    using namespace asset_sync_engine;
    const auto id = uuidValue(remoteClient, "id");
    const auto name = textValue(remoteClient, "name");
    if (!id || !name) return;
    const auto now = assetNow();
    // Optional texts that are missing or not text are passed on as no value, not as empty strings.
    store_->save(Client{*id, *name, textValue(remoteClient, "contactEmail"),
                        textValue(remoteClient, "contactPhone"), textValue(remoteClient, "notes"), now, now,
                        textValue(remoteClient, "externalId")});
}

void AssetSyncEngine::applyProject(const AnyCodableMap& remoteProject) {
    using namespace asset_sync_engine;
    const auto id = uuidValue(remoteProject, "id");
    const auto name = textValue(remoteProject, "name");
    if (!id || !name) return;
    std::optional<AssetTime> deadline;
    // A deadline counts only as a whole number; anything else leaves the project without one.
    if (const auto d = integerValue(remoteProject, "deadline")) deadline = syncTime(*d);
    const AssetTime jetzt = assetNow();
    // Two fallbacks lead to active: the inner one for a missing status, the outer one for a text
    // that names no known status. A clientId that does not parse leaves the project without a
    // client.
    store_->save(Project(*id, *name, uuidValue(remoteProject, "clientId"),
                         enumFromRaw<ProjectStatus>(textValue(remoteProject, "status").value_or("active"))
                             .value_or(ProjectStatus::active),
                         deadline, textValue(remoteProject, "notes"), jetzt, jetzt,
                         textValue(remoteProject, "externalId")));
}

} // namespace kelvo::assets
