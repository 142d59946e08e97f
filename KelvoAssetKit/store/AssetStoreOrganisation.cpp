// Clients, projects and collections of the asset store.
#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoAssetKit/store/AssetStoreSQL.hpp"

namespace kelvo::assets {

using json::JSONValue;

namespace {

// Keeps clients, projects and collections as one row per id and rebuilds them on reading. Each
// save is a single upsert and each delete a single statement, so they take the store's lock but
// open no transaction of their own. Reads run every row through its decoder, which turns
// unreadable columns into defaults or absent values. Records refer to each other by id only: a
// project holds a client id and a collection holds a list of asset ids, and the decoders don't
// look up what those ids name.
Client clientFromRow(const AssetStore::Row& row) {
    return Client{row.uuidOrRandom("id"),
                  row.textOrEmpty("name"),
                  row.nonEmptyText("contact_email"),
                  row.nonEmptyText("contact_phone"),
                  row.nonEmptyText("notes"),
                  row.timeOrNow("created_at"),
                  row.timeOrNow("modified_at"),
                  row.nonEmptyText("external_id")};
}

// A missing or unknown status reads as active. A client_id that is NULL or no UUID gives a project
// without a client.
Project projectFromRow(const AssetStore::Row& row) {
    const auto* status = row.text("status");
    const auto parsed = status ? enumFromRaw<ProjectStatus>(*status) : std::nullopt;
    return Project(row.uuidOrRandom("id"), row.textOrEmpty("name"), row.uuid("client_id"),
                   parsed ? *parsed : ProjectStatus::active, row.optionalTime("deadline"),
                   row.nonEmptyText("notes"), row.timeOrNow("created_at"), row.timeOrNow("modified_at"),
                   row.nonEmptyText("external_id"));
}

AssetCollection collectionFromRow(const AssetStore::Row& row) {
    // Starts with empty lists and placeholder times. The fields are filled in below, so a bad
    // column costs only its own field.
    AssetCollection c(row.uuidOrRandom("id"), row.textOrEmpty("name"), {}, std::nullopt, {}, {});
    if (const auto* ids = row.text("asset_ids")) {
        try {
            // Entries that are no UUID are dropped; a column that is no array of texts gives no ids.
            for (const auto& text : coding::texts(JSONValue::parse(*ids), "asset_ids"))
                if (auto id = UUID::parse(text)) c.assetIDs.push_back(*id);
        } catch (const std::exception&) {
            // Ids are added straight to the collection, so a failure partway must clear them or a
            // partial list would remain.
            c.assetIDs.clear();
        }
    }
    // A NULL column means the collection has no filter. An unreadable one is treated the same way,
    // and the collection is still returned with its ids.
    if (const auto* filter = row.text("filter")) {
        try {
            c.filter = AssetFilter::fromJSON(JSONValue::parse(*filter));
        } catch (const std::exception&) {
            c.filter.reset();
        }
    }
    c.createdAt = row.timeOrNow("created_at");
    c.modifiedAt = row.timeOrNow("modified_at");
    return c;
}

} // namespace

// An upsert by id: created_at isn't in the update list, so the first value stays. An empty
// contact, note or external id is stored as empty text but reads back as absent, because
// clientFromRow uses nonEmptyText.
void AssetStore::save(const Client& client) {
    std::lock_guard lock(mutex_);
    execute(
        "    INSERT INTO clients (id, name, contact_email, contact_phone, notes, created_at, modified_at, "
        "external_id)\n    VALUES (?, ?, ?, ?, ?, ?, ?, ?)\n    ON CONFLICT(id) DO UPDATE SET\n"
        "        name = excluded.name,\n        contact_email = excluded.contact_email,\n"
        "        contact_phone = excluded.contact_phone,\n        notes = excluded.notes,\n"
        "        modified_at = excluded.modified_at,\n        external_id = excluded.external_id;",
        {Value::uuid(client.id), Value::text(client.name), Value::optionalText(client.contactEmail),
         Value::optionalText(client.contactPhone), Value::optionalText(client.notes),
         Value::time(client.createdAt), Value::time(client.modifiedAt),
         Value::optionalText(client.externalID)});
}

std::vector<Client> AssetStore::allClients() {
    std::lock_guard lock(mutex_);
    return decodeAll<Client>(query("SELECT * FROM clients ORDER BY name", {}), clientFromRow);
}

std::optional<Client> AssetStore::client(const UUID& id) {
    std::lock_guard lock(mutex_);
    auto rows = query("SELECT * FROM clients WHERE id = ? LIMIT 1", {Value::uuid(id)});
    if (rows.empty()) return std::nullopt;
    return clientFromRow(rows.front());
}

// Deleting an id that has no row changes nothing and raises no error.
void AssetStore::deleteClient(const UUID& id) {
    std::lock_guard lock(mutex_);
    execute("DELETE FROM clients WHERE id = ?", {Value::uuid(id)});
}

// An absent client, deadline or note is bound as NULL, and the update copies that NULL over the
// old value. Saving a project whose clientID was cleared therefore unlinks it from its client. The
// nine arguments must keep the order of the column list.
void AssetStore::save(const Project& project) {
    std::lock_guard lock(mutex_);
    execute(
        "    INSERT INTO projects (id, name, client_id, status, deadline, notes, created_at, modified_at, "
        "external_id)\n    VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)\n    ON CONFLICT(id) DO UPDATE SET\n"
        "        name = excluded.name,\n        client_id = excluded.client_id,\n"
        "        status = excluded.status,\n        deadline = excluded.deadline,\n"
        "        notes = excluded.notes,\n        modified_at = excluded.modified_at,\n"
        "        external_id = excluded.external_id;",
        {Value::uuid(project.id), Value::text(project.name), Value::optionalUUID(project.clientID),
         Value::text(std::string(rawValue(project.status))), Value::optionalTime(project.deadline),
         Value::optionalText(project.notes), Value::time(project.createdAt), Value::time(project.modifiedAt),
         Value::optionalText(project.externalID)});
}

std::vector<Project> AssetStore::allProjects() {
    std::lock_guard lock(mutex_);
    return decodeAll<Project>(query("SELECT * FROM projects ORDER BY name", {}), projectFromRow);
}

// Projects without a client never appear here, because NULL doesn't equal any bound id in SQL.
std::vector<Project> AssetStore::projects(const UUID& clientID) {
    std::lock_guard lock(mutex_);
    return decodeAll<Project>(
        query("SELECT * FROM projects WHERE client_id = ? ORDER BY name", {Value::uuid(clientID)}),
        projectFromRow);
}

std::optional<Project> AssetStore::project(const UUID& id) {
    std::lock_guard lock(mutex_);
    auto rows = query("SELECT * FROM projects WHERE id = ? LIMIT 1", {Value::uuid(id)});
    if (rows.empty()) return std::nullopt;
    return projectFromRow(rows.front());
}

void AssetStore::deleteProject(const UUID& id) {
    std::lock_guard lock(mutex_);
    execute("DELETE FROM projects WHERE id = ?", {Value::uuid(id)});
}

void AssetStore::save(const AssetCollection& collection) {
    // Both JSON texts are built before the lock is taken, since they depend only on the argument,
    // which keeps the locked part short.
    std::string ids = uuidsValue(collection.assetIDs).serialized();
    // No filter is stored as NULL, so saving a collection again without one erases the filter
    // saved earlier.
    Value filter = collection.filter ? Value::text(collection.filter->toJSON().serialized()) : Value::null();
    std::lock_guard lock(mutex_);
    // Replaces the whole id list with the one given. Two callers that each read a collection, add
    // an asset and save it don't merge: the later save wins. To change a list in steps, do the
    // read and the save inside one inTransaction body.
    execute(
        "    INSERT INTO collections (id, name, asset_ids, filter, created_at, modified_at)\n"
        "    VALUES (?, ?, ?, ?, ?, ?)\n    ON CONFLICT(id) DO UPDATE SET\n        name = excluded.name,\n"
        "        asset_ids = excluded.asset_ids,\n        filter = excluded.filter,\n"
        "        modified_at = excluded.modified_at;",
        {Value::uuid(collection.id), Value::text(collection.name), Value::text(ids), filter,
         Value::time(collection.createdAt), Value::time(collection.modifiedAt)});
}

std::vector<AssetCollection> AssetStore::allCollections() {
    std::lock_guard lock(mutex_);
    return decodeAll<AssetCollection>(query("SELECT * FROM collections ORDER BY name", {}),
                                      collectionFromRow);
}

// Membership lives in the asset_ids column of this row, so the list goes with it. The statement
// doesn't address the assets it named.
void AssetStore::deleteCollection(const UUID& id) {
    std::lock_guard lock(mutex_);
    execute("DELETE FROM collections WHERE id = ?", {Value::uuid(id)});
}

} // namespace kelvo::assets
