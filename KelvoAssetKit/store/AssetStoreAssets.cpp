// Assets and tags of the asset store.
#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoAssetKit/store/AssetStoreSQL.hpp"

namespace kelvo::assets {

using json::JSONValue;

namespace {

// Writes assets and tags as SQLite rows and rebuilds them on reading. Writes bind their values to
// fixed SQL, and reads pass each row through assetFromRow or tagFromRow, which put a default in
// place of a column they can't read. An asset's tags are held twice: as JSON in its own row, which
// decoding reads, and as asset_tags rows, which the lookup by tag joins. Saving an asset rewrites
// both in one transaction, so code that writes assets should go through that path.
std::vector<std::string> decodeTags(const std::string* text) {
    if (!text) return {};
    try {
        return coding::texts(JSONValue::parse(*text), "tags");
    } catch (const std::exception&) {
        return {};
    }
}

// Falls back to default metadata when the column is absent or doesn't parse, so one bad value
// can't make a whole listing fail. The date coding has to match the one saveAssetLocked writes
// with.
AssetMetadata decodeMetadata(const std::string* text) {
    if (!text) return {};
    try {
        return AssetMetadata::fromJSON(JSONValue::parse(*text), DateCoding::iso8601);
    } catch (const std::exception&) {
        return {};
    }
}

// Absent text and text that names no case both give the fallback. An unknown type, for example,
// reads as AssetType::other, and saving that asset again stores the raw value of other.
template <typename E> E caseOr(const std::string* text, E fallback) {
    if (!text) return fallback;
    auto parsed = enumFromRaw<E>(*text);
    return parsed ? *parsed : fallback;
}

// Columns are looked up by name, so the column order behind SELECT * doesn't matter. Missing
// creation or change times become the current time, while a missing sync time stays absent.
Asset assetFromRow(const AssetStore::Row& row) {
    auto id = row.uuidOrRandom("id");
    auto name = row.textOrEmpty("name");
    std::filesystem::path url = row.textOrEmpty("url");
    auto type = caseOr(row.text("type"), AssetType::other);
    auto source = caseOr(row.text("source"), AssetSource::local);
    auto clientID = row.uuid("client_id");
    auto projectID = row.uuid("project_id");
    auto tags = decodeTags(row.text("tags"));
    auto metadata = decodeMetadata(row.text("metadata"));
    auto createdAt = row.timeOrNow("created_at");
    auto modifiedAt = row.timeOrNow("modified_at");
    auto lastSyncedAt = row.optionalTime("last_synced_at");
    auto syncStatus = caseOr(row.text("sync_status"), AssetSyncStatus::local);
    auto contentHash = row.nonEmptyText("content_hash");
    return Asset(std::move(id), std::move(name), std::move(url), type, source, std::move(clientID),
                 std::move(projectID), std::move(tags), std::move(metadata), createdAt, modifiedAt,
                 lastSyncedAt, syncStatus, std::move(contentHash));
}

Tag tagFromRow(const AssetStore::Row& row) {
    return Tag{row.uuidOrRandom("id"), row.textOrEmpty("name"), row.textOrEmpty("color_hex"),
               row.timeOrNow("created_at")};
}

// The 14 placeholders are positional and must stay in step with the argument list in
// saveAssetLocked. created_at is left out of the update list, which is what keeps the first value.
// A column added to the insert but not to the update would keep its old value on every later save.
constexpr const char* upsertAsset =
    "    INSERT INTO assets (id, name, url, type, source, client_id, project_id, tags, metadata, created_at, "
    "modified_at, last_synced_at, sync_status, content_hash)\n"
    "    VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)\n"
    "    ON CONFLICT(id) DO UPDATE SET\n"
    "        name = excluded.name,\n"
    "        url = excluded.url,\n"
    "        type = excluded.type,\n"
    "        source = excluded.source,\n"
    "        client_id = excluded.client_id,\n"
    "        project_id = excluded.project_id,\n"
    "        tags = excluded.tags,\n"
    "        metadata = excluded.metadata,\n"
    "        modified_at = excluded.modified_at,\n"
    "        last_synced_at = excluded.last_synced_at,\n"
    "        sync_status = excluded.sync_status,\n"
    "        content_hash = excluded.content_hash;";

} // namespace

// Takes neither the lock nor a transaction itself, so it has to be called from inside
// inTransaction, as save does.
void AssetStore::saveAssetLocked(const Asset& asset) {
    std::string tagsJSON = coding::textsValue(asset.tags).serialized();
    std::string metadataJSON = asset.metadata.toJSON(DateCoding::iso8601).serialized();
    // The same id text goes into the asset row and its tag rows, which the join on a.id =
    // at.asset_id depends on.
    std::string id = asset.id.uuidString();
    execute(upsertAsset,
            {Value::text(id), Value::text(asset.name), Value::text(asset.url.string()),
             Value::text(std::string(rawValue(asset.type))), Value::text(std::string(rawValue(asset.source))),
             Value::optionalUUID(asset.clientID), Value::optionalUUID(asset.projectID), Value::text(tagsJSON),
             Value::text(metadataJSON), Value::time(asset.createdAt), Value::time(asset.modifiedAt),
             Value::optionalTime(asset.lastSyncedAt), Value::text(std::string(rawValue(asset.syncStatus))),
             Value::optionalText(asset.contentHash)});
    // Clearing first removes the tags dropped since the last save. With rows for a and b stored
    // and an asset now tagged b and c, both rows go, then b and c are inserted.
    execute("DELETE FROM asset_tags WHERE asset_id = ?", {Value::text(id)});
    // OR IGNORE keeps a name listed twice in asset.tags from failing the save on a uniqueness
    // constraint.
    for (const auto& name : asset.tags)
        execute("INSERT OR IGNORE INTO asset_tags (asset_id, tag_name) VALUES (?, ?)",
                {Value::text(id), Value::text(name)});
}

// The row and its tag rows change together or not at all: statement by statement, two programs saving
// one asset at once would leave the union of their tag rows, and a failure halfway would leave the asset
// missing from the lookup by tag although its row lists the tag.
void AssetStore::save(const Asset& asset) {
    inTransaction([&] { saveAssetLocked(asset); });
}

std::optional<Asset> AssetStore::asset(const UUID& id) {
    // The mutex is recursive, so a body running in inTransaction can call this on the same thread
    // without blocking itself.
    std::lock_guard lock(mutex_);
    auto rows = query("SELECT * FROM assets WHERE id = ? LIMIT 1", {Value::uuid(id)});
    if (rows.empty()) return std::nullopt;
    return assetFromRow(rows.front());
}

std::optional<Asset> AssetStore::asset(const std::filesystem::path& url) {
    std::lock_guard lock(mutex_);
    // Compares the path's exact text with what was saved. Nothing is normalised, so a/./b doesn't
    // find a/b.
    auto rows = query("SELECT * FROM assets WHERE url = ? LIMIT 1", {Value::text(url.string())});
    if (rows.empty()) return std::nullopt;
    return assetFromRow(rows.front());
}

std::vector<Asset> AssetStore::allAssets() {
    std::lock_guard lock(mutex_);
    return decodeAll<Asset>(query("SELECT * FROM assets ORDER BY modified_at DESC", {}), assetFromRow);
}

std::vector<Asset> AssetStore::assets(const AssetFilter& filter) {
    // Only fixed fragments make up the text; every value is bound.
    std::vector<std::string> conditions;
    // Filled in the same order as the conditions, because each ? takes the next argument. Two
    // types and a client give "type IN (?,?) AND client_id = ?" with three arguments, the client
    // last.
    std::vector<Value> arguments;
    // An empty list counts as no restriction, the same as an absent one.
    if (filter.types && !filter.types->empty()) {
        std::string placeholders;
        for (size_t i = 0; i < filter.types->size(); ++i) {
            placeholders += i == 0 ? "?" : ",?";
            arguments.push_back(Value::text(std::string(rawValue((*filter.types)[i]))));
        }
        conditions.push_back("type IN (" + placeholders + ")");
    }
    if (filter.clientID) {
        conditions.push_back("client_id = ?");
        arguments.push_back(Value::uuid(*filter.clientID));
    }
    if (filter.projectID) {
        conditions.push_back("project_id = ?");
        arguments.push_back(Value::uuid(*filter.projectID));
    }
    // Empty text adds no condition. The text "logo" is bound as "%logo%" and matches it anywhere
    // in the name.
    if (filter.searchText && !filter.searchText->empty()) {
        conditions.push_back("name LIKE ?");
        arguments.push_back(Value::text("%" + *filter.searchText + "%"));
    }
    if (filter.syncStatus) {
        conditions.push_back("sync_status = ?");
        arguments.push_back(Value::text(std::string(rawValue(*filter.syncStatus))));
    }
    std::string sql = "SELECT * FROM assets ";
    // The first condition gets WHERE and the later ones AND. With no conditions the query returns
    // the whole table, as allAssets does.
    for (size_t i = 0; i < conditions.size(); ++i)
        sql += (i == 0 ? "WHERE " : " AND ") + conditions[i];
    sql += " ORDER BY modified_at DESC";
    // Locked only now, since building the query touches nothing but the filter and locals.
    std::lock_guard lock(mutex_);
    return decodeAll<Asset>(query(sql, arguments), assetFromRow);
}

// Goes by the index rows and an exact name match, not by the JSON in the asset row. Selecting a.*
// keeps the columns of asset_tags out of the rows handed to assetFromRow.
std::vector<Asset> AssetStore::assets(std::string_view taggedWith) {
    std::lock_guard lock(mutex_);
    return decodeAll<Asset>(
        query("    SELECT a.* FROM assets a\n    JOIN asset_tags at ON a.id = at.asset_id\n"
              "    WHERE at.tag_name = ?\n    ORDER BY a.modified_at DESC",
              {Value::text(std::string(taggedWith))}),
        assetFromRow);
}

// An id without a row deletes nothing and raises no error.
void AssetStore::deleteAsset(const UUID& id) {
    std::lock_guard lock(mutex_);
    execute("DELETE FROM assets WHERE id = ?", {Value::uuid(id)});
}

// Saving an existing id again updates its name and colour but keeps the first created_at.
void AssetStore::save(const Tag& tag) {
    std::lock_guard lock(mutex_);
    execute(
        "    INSERT INTO tags (id, name, color_hex, created_at)\n    VALUES (?, ?, ?, ?)\n"
        "    ON CONFLICT(id) DO UPDATE SET\n        name = excluded.name,\n"
        "        color_hex = excluded.color_hex;",
        {Value::uuid(tag.id), Value::text(tag.name), Value::text(tag.colorHex), Value::time(tag.createdAt)});
}

std::vector<Tag> AssetStore::allTags() {
    std::lock_guard lock(mutex_);
    return decodeAll<Tag>(query("SELECT * FROM tags ORDER BY name", {}), tagFromRow);
}

std::optional<Tag> AssetStore::tag(std::string_view named) {
    std::lock_guard lock(mutex_);
    auto rows = query("SELECT * FROM tags WHERE name = ? LIMIT 1", {Value::text(std::string(named))});
    if (rows.empty()) return std::nullopt;
    return tagFromRow(rows.front());
}

// Only the deleted tag's own index rows go (decided for the asset store): the sweep of every name that
// is no saved tag would also drop the index rows of names never saved as tags.
void AssetStore::deleteTag(const UUID& id) {
    inTransaction([&] {
        // The name has to be read before the delete, because asset_tags refers to tags by name and
        // not by id.
        auto rows = query("SELECT name FROM tags WHERE id = ? LIMIT 1", {Value::uuid(id)});
        execute("DELETE FROM tags WHERE id = ?", {Value::uuid(id)});
        // An unknown id ends here, with nothing deleted.
        if (rows.empty()) return;
        const auto* name = rows.front().text("name");
        // Asset rows aren't touched, so their JSON still lists the name, and saving such an asset
        // again brings its index row back.
        if (name) execute("DELETE FROM asset_tags WHERE tag_name = ?", {Value::text(*name)});
    });
}

} // namespace kelvo::assets
