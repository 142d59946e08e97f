// Thumbnail records, the thumbnail queue, relations and the clean-up queries of the asset store.
#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoAssetKit/store/AssetStoreSQL.hpp"

#include <cmath>
#include <system_error>

namespace kelvo::assets {

namespace {

// Whole numbers arrive as doubles; values no store write produces read as 0.
int64_t wholeNumber(std::optional<double> d) {
    // The cast to int64_t is undefined for NaN, infinity and values beyond the 64-bit range, so
    // all of these are filtered first. The bound 9.2e18 lies just under 2^63 (about 9.223e18),
    // which keeps each accepted value castable.
    if (!d || !std::isfinite(*d) || std::fabs(*d) >= 9.2e18) return 0;
    // Rounds toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int64_t>(std::trunc(*d));
}

// Rebuilds a record column by column without ever rejecting the row. An absent size reads as 0,
// and a status that is missing or matches no ThumbnailStatus becomes pending. The id and the times
// come from helpers that supply a substitute, so a row with an unreadable asset_id still yields a
// record, but under an id that matches no stored asset.
ThumbnailRecord thumbnailRecordFromRow(const AssetStore::Row& row) {
    auto assetID = row.uuidOrRandom("asset_id");
    auto width = wholeNumber(row.number("width"));
    auto height = wholeNumber(row.number("height"));
    auto scale = row.number("scale").value_or(0);
    auto cachePath = row.textOrEmpty("cache_path");
    auto contentHash = row.nonEmptyText("content_hash");
    const auto* status = row.text("status");
    auto parsed = status ? enumFromRaw<ThumbnailStatus>(*status) : std::nullopt;
    auto createdAt = row.timeOrNow("created_at");
    auto updatedAt = row.timeOrNow("updated_at");
    return ThumbnailRecord(assetID, width, height, scale, std::move(cachePath), std::move(contentHash),
                           parsed ? *parsed : ThumbnailStatus::pending, createdAt, updatedAt);
}

// Only the exact values 10 and 5 are recognised. Anything else, such as 7 or an absent priority
// (read as 0), is decoded as low, although the queue query still sorts by the stored number.
ThumbnailJob thumbnailJobFromRow(const AssetStore::Row& row) {
    auto assetID = row.uuidOrRandom("asset_id");
    int64_t priority = wholeNumber(row.number("priority"));
    return ThumbnailJob(assetID,
                        priority == 10  ? ThumbnailPriority::high
                        : priority == 5 ? ThumbnailPriority::normal
                                        : ThumbnailPriority::low,
                        row.timeOrNow("requested_at"));
}

// An absent or unknown relation_type is read as project, so such a row shows up among the project
// relations of an unfiltered lookup, while a lookup filtered by type compares the stored text and
// does not find it.
AssetRelation relationFromRow(const AssetStore::Row& row) {
    auto assetID = row.uuidOrRandom("asset_id");
    const auto* type = row.text("relation_type");
    auto parsed = type ? enumFromRaw<RelationType>(*type) : std::nullopt;
    auto targetID = row.uuidOrRandom("target_id");
    auto targetCollection = row.nonEmptyText("target_collection");
    // Stays optional, unlike the sizes above: no confidence is different from a confidence of 0.
    auto confidence = row.number("confidence");
    auto createdAt = row.timeOrNow("created_at");
    return AssetRelation(assetID, parsed ? *parsed : RelationType::project, targetID,
                         std::move(targetCollection), confidence, createdAt);
}

// An empty path counts as not existing. The error_code overload keeps a failed lookup from
// throwing, so one bad path cannot end a scan over all rows.
bool existsAt(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

AssetStore::Value relationText(RelationType type) {
    return AssetStore::Value::text(std::string(rawValue(type)));
}

} // namespace

// Asset, width, height and scale together identify a thumbnail. Saving the same combination again
// updates the existing row but leaves its created_at alone, so the creation time passed in counts
// for the first save only.
void AssetStore::saveThumbnailRecord(const ThumbnailRecord& record) {
    std::lock_guard lock(mutex_);
    execute(
        "    INSERT INTO asset_thumbnails (asset_id, width, height, scale, cache_path, content_hash, status, "
        "created_at, updated_at)\n    VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)\n"
        "    ON CONFLICT(asset_id, width, height, scale) DO UPDATE SET\n"
        "        cache_path = excluded.cache_path,\n        content_hash = excluded.content_hash,\n"
        "        status = excluded.status,\n        updated_at = excluded.updated_at;",
        {Value::uuid(record.assetID), Value::number(static_cast<double>(record.width)),
         Value::number(static_cast<double>(record.height)), Value::number(record.scale),
         Value::text(record.cachePath), Value::optionalText(record.contentHash),
         Value::text(std::string(rawValue(record.status))), Value::time(record.createdAt),
         Value::time(record.updatedAt)});
}

// Finds a size only by exact equality, including the floating-point scale. A record saved at 200 x
// 200 with scale 2 is not returned for scale 1, and no nearest size is offered.
std::optional<ThumbnailRecord> AssetStore::thumbnailRecord(const UUID& assetID, int64_t width, int64_t height,
                                                           double scale) {
    std::lock_guard lock(mutex_);
    auto rows = query("    SELECT * FROM asset_thumbnails\n"
                      "    WHERE asset_id = ? AND width = ? AND height = ? AND scale = ?\n    LIMIT 1",
                      {Value::uuid(assetID), Value::number(static_cast<double>(width)),
                       Value::number(static_cast<double>(height)), Value::number(scale)});
    if (rows.empty()) return std::nullopt;
    return thumbnailRecordFromRow(rows.front());
}

// Returns the records of all sizes and states, failed and pending ones included. The query has no
// ORDER BY, so callers must not rely on the order.
std::vector<ThumbnailRecord> AssetStore::thumbnailRecords(const UUID& forAssetID) {
    std::lock_guard lock(mutex_);
    return decodeAll<ThumbnailRecord>(
        query("SELECT * FROM asset_thumbnails WHERE asset_id = ?", {Value::uuid(forAssetID)}),
        thumbnailRecordFromRow);
}

// Removes the database rows only. The image files at their cache paths stay on disk, and a queued
// job for the asset stays in the queue.
void AssetStore::deleteThumbnailRecords(const UUID& forAssetID) {
    std::lock_guard lock(mutex_);
    execute("DELETE FROM asset_thumbnails WHERE asset_id = ?", {Value::uuid(forAssetID)});
}

// Keeps one queue row per asset. A repeated request can raise the priority but not lower it: 10
// queued and then 5 requested stays 10. The request time is renewed in any case, which moves the
// job behind older ones of the same priority.
void AssetStore::enqueueThumbnailGeneration(const UUID& assetID, ThumbnailPriority priority) {
    std::lock_guard lock(mutex_);
    execute("    INSERT INTO thumbnail_queue (asset_id, priority, requested_at)\n    VALUES (?, ?, ?)\n"
            "    ON CONFLICT(asset_id) DO UPDATE SET\n        priority = MAX(excluded.priority, priority),\n"
            "        requested_at = excluded.requested_at;",
            {Value::uuid(assetID), Value::number(rawValue(priority)), Value::time(assetNow())});
}

// Reads the most urgent jobs, oldest first within a priority, and leaves them in the queue. Until
// removeThumbnailJob is called for an asset, the next call can return the same job again. SQLite
// treats a negative limit as no limit, and 0 returns nothing.
std::vector<ThumbnailJob> AssetStore::dequeueThumbnailJobs(int64_t limit) {
    std::lock_guard lock(mutex_);
    return decodeAll<ThumbnailJob>(query("    SELECT * FROM thumbnail_queue\n"
                                         "    ORDER BY priority DESC, requested_at ASC\n    LIMIT ?",
                                         {Value::number(static_cast<double>(limit))}),
                                   thumbnailJobFromRow);
}

void AssetStore::removeThumbnailJob(const UUID& assetID) {
    std::lock_guard lock(mutex_);
    execute("DELETE FROM thumbnail_queue WHERE asset_id = ?", {Value::uuid(assetID)});
}

// Asset, type and target identify a relation. Saving it again replaces the collection and the
// confidence, even with null when the new value is absent, and keeps the first created_at.
void AssetStore::saveRelation(const AssetRelation& relation) {
    std::lock_guard lock(mutex_);
    execute(
        "    INSERT INTO asset_relations (asset_id, relation_type, target_id, target_collection, confidence, "
        "created_at)\n    VALUES (?, ?, ?, ?, ?, ?)\n"
        "    ON CONFLICT(asset_id, relation_type, target_id) DO UPDATE SET\n"
        "        target_collection = excluded.target_collection,\n        confidence = excluded.confidence;",
        {Value::uuid(relation.assetID), relationText(relation.type), Value::uuid(relation.targetID),
         Value::optionalText(relation.targetCollection), Value::optionalNumber(relation.confidence),
         Value::time(relation.createdAt)});
}

// Lists relations that start at the asset. Without a type, relations of every type are returned.
std::vector<AssetRelation> AssetStore::relations(const UUID& forAssetID, std::optional<RelationType> type) {
    std::string sql = "SELECT * FROM asset_relations WHERE asset_id = ?";
    std::vector<Value> arguments{Value::uuid(forAssetID)};
    if (type) {
        sql += " AND relation_type = ?";
        // Must be appended in step with the SQL text, because arguments are bound to the question
        // marks by position.
        arguments.push_back(relationText(*type));
    }
    std::lock_guard lock(mutex_);
    return decodeAll<AssetRelation>(query(sql, arguments), relationFromRow);
}

// The opposite direction of the overload above: finds the relations that point at a target, so
// each result names a different asset_id.
std::vector<AssetRelation> AssetStore::relations(RelationType type, const UUID& forTargetID) {
    std::lock_guard lock(mutex_);
    return decodeAll<AssetRelation>(
        query("SELECT * FROM asset_relations WHERE relation_type = ? AND target_id = ?",
              {relationText(type), Value::uuid(forTargetID)}),
        relationFromRow);
}

void AssetStore::deleteRelation(const UUID& assetID, RelationType type, const UUID& targetID) {
    std::lock_guard lock(mutex_);
    execute("DELETE FROM asset_relations WHERE asset_id = ? AND relation_type = ? AND target_id = ?",
            {Value::uuid(assetID), relationText(type), Value::uuid(targetID)});
}

// Affects only relations in which the asset is the source. Rows that name it as target_id remain.
void AssetStore::deleteRelations(RelationType of, const UUID& forAssetID) {
    std::lock_guard lock(mutex_);
    execute("DELETE FROM asset_relations WHERE asset_id = ? AND relation_type = ?",
            {Value::uuid(forAssetID), relationText(of)});
}

std::vector<UUID> AssetStore::assetIDsWithMissingFiles() {
    std::vector<Row> rows;
    {
        // The lock covers the query alone. The file checks below may be slow and work on the
        // copied rows, so other store calls are not held up; the result reflects the rows as they
        // were at this moment.
        std::lock_guard lock(mutex_);
        rows = query("SELECT id, url FROM assets", {});
    }
    std::vector<UUID> missing;
    for (const auto& row : rows) {
        // Uses the strict reader, not uuidOrRandom, because a made-up id in the result would point
        // callers at an asset that does not exist.
        auto id = row.uuid("id");
        if (!id) continue;
        // A row without a url is reported as missing too, since existsAt is false for an empty
        // path.
        if (!existsAt(row.textOrEmpty("url"))) missing.push_back(*id);
    }
    return missing;
}

// Returns the recorded cache paths at which no file exists; it does not look for files that lack a
// record. A record with no path yet contributes an empty string, and a path shared by several
// records appears once for each.
std::vector<std::string> AssetStore::orphanedThumbnailPaths() {
    std::vector<Row> rows;
    {
        std::lock_guard lock(mutex_);
        rows = query("SELECT cache_path FROM asset_thumbnails", {});
    }
    std::vector<std::string> out;
    for (const auto& row : rows) {
        auto path = row.textOrEmpty("cache_path");
        if (!existsAt(path)) out.push_back(path);
    }
    return out;
}

// Lists the paths of finished thumbnails without checking the disk. Pending and failed records are
// left out even if they carry a path.
std::vector<std::string> AssetStore::referencedThumbnailPaths() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& row :
         query("SELECT cache_path FROM asset_thumbnails WHERE status = 'ready' AND cache_path != ''", {}))
        if (const auto* path = row.text("cache_path")) out.push_back(*path);
    return out;
}

// Drops thumbnail, queue and relation rows whose asset is gone from the assets table. Relations
// are judged by asset_id alone, not by target_id. No files are touched.
void AssetStore::cleanupOrphanedRecords() {
    std::lock_guard lock(mutex_);
    execute("    DELETE FROM asset_thumbnails\n    WHERE asset_id NOT IN (SELECT id FROM assets);", {});
    execute("    DELETE FROM thumbnail_queue\n    WHERE asset_id NOT IN (SELECT id FROM assets);", {});
    execute("    DELETE FROM asset_relations\n    WHERE asset_id NOT IN (SELECT id FROM assets);", {});
}

void AssetStore::resetStaleFailedThumbnails(double olderThanSeconds) {
    // With the clock at 10000 and an age of 3600 the cutoff is 6400. The comparison is strict, so
    // a record updated at exactly 6400 is kept.
    double cutoff = secondsSince1970(assetNow()) - olderThanSeconds;
    std::lock_guard lock(mutex_);
    // The queue has to be cleared first, because its subquery finds the assets through the failed
    // records that the next statement deletes. One stale failed size is enough to remove the
    // asset's single queue row.
    execute(
        "    DELETE FROM thumbnail_queue WHERE asset_id IN (\n        SELECT asset_id FROM asset_thumbnails\n"
        "        WHERE status = 'failed' AND updated_at < ?\n    );",
        {Value::number(cutoff)});
    execute("    DELETE FROM asset_thumbnails\n    WHERE status = 'failed' AND updated_at < ?;",
            {Value::number(cutoff)});
}

} // namespace kelvo::assets
