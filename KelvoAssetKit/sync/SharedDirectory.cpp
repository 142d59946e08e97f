/*
 * Turns directories and their entries from JSON into records and back. Decoding collects the
 * fields in locals first, because the records can only be built whole, and a failed integer or
 * UUID conversion becomes a wrongType error with the member's key. Encoding sets the members in a
 * fixed order and leaves out an optional that is unset.
 */
#include "KelvoAssetKit/sync/SharedDirectory.hpp"

#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/sync/WholeNumber.hpp"

namespace kelvo::assets {

namespace shared_directory_records {

// A value with no whole int64_t, such as 5.5, is refused and not rounded, so times and sizes are
// not altered on the way in.
int64_t requiredInteger(const json::JSONObject& o, std::string_view key) {
    const auto whole = wholeInt64(coding::requiredMember(o, key));
    if (!whole) throw AssetDecodingError(AssetDecodingError::Kind::wrongType, std::string(key));
    return *whole;
}

UUID requiredUUID(const json::JSONObject& o, std::string_view key) {
    const auto parsed = UUID::parse(coding::text(coding::requiredMember(o, key), key));
    if (!parsed) throw AssetDecodingError(AssetDecodingError::Kind::wrongType, std::string(key));
    return *parsed;
}

} // namespace shared_directory_records

SharedDirectory SharedDirectory::decode(const json::JSONValue& json) {
    using namespace shared_directory_records;
    const auto& o = coding::object(json);
    const UUID id = requiredUUID(o, "id");
    auto name = coding::text(coding::requiredMember(o, "name"), "name");
    std::optional<UUID> projectIdentifier;
    // This lookup only tells whether the member is there; requiredUUID fetches it again. A
    // malformed identifier is thus an error, not a directory without a project.
    if (coding::optionalMember(o, "projectIdentifier"))
        projectIdentifier = requiredUUID(o, "projectIdentifier");
    return SharedDirectory(id, std::move(name), projectIdentifier, requiredInteger(o, "modifiedAt"));
}

json::JSONValue SharedDirectory::encoded() const {
    json::JSONObject o;
    o.set("id", json::JSONValue(id.uuidString()));
    o.set("name", json::JSONValue(name));
    if (projectIdentifier) o.set("projectIdentifier", json::JSONValue(projectIdentifier->uuidString()));
    o.set("modifiedAt", json::JSONValue::integer(modifiedAt));
    return json::JSONValue(std::move(o));
}

SharedDirectoryEntry SharedDirectoryEntry::decode(const json::JSONValue& json) {
    using namespace shared_directory_records;
    const auto& o = coding::object(json);
    auto relativePath = coding::text(coding::requiredMember(o, "relative_path"), "relative_path");
    std::optional<std::string> contentHash;
    // The hash is not tied to "deleted": a live entry without one is decoded all the same, and
    // FakeSharedDirectoryClient refuses it only when it is pushed.
    if (const auto* hash = coding::optionalMember(o, "content_hash"))
        contentHash = coding::text(*hash, "content_hash");
    const int64_t sizeBytes = requiredInteger(o, "size_bytes");
    const int64_t modifiedAt = requiredInteger(o, "modified_at");
    return SharedDirectoryEntry(std::move(relativePath), std::move(contentHash), sizeBytes, modifiedAt,
                                coding::flag(coding::requiredMember(o, "deleted"), "deleted"));
}

json::JSONValue SharedDirectoryEntry::encoded() const {
    json::JSONObject o;
    o.set("relative_path", json::JSONValue(relativePath));
    if (contentHash) o.set("content_hash", json::JSONValue(*contentHash));
    o.set("size_bytes", json::JSONValue::integer(sizeBytes));
    o.set("modified_at", json::JSONValue::integer(modifiedAt));
    // Written even when false, because decode requires the member.
    o.set("deleted", json::JSONValue(deleted));
    return json::JSONValue(std::move(o));
}

} // namespace kelvo::assets
