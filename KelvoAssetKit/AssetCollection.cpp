/*
 * Writes and reads asset collections and the filters they may carry as JSON. A collection requires
 * its id, name, asset list and both times, while its filter is optional and so is every criterion
 * within it. AssetCollection hands the filter's part to AssetFilter, and both use the same UUID
 * list helpers. Times occur only in the collection itself, so only its methods take a DateCoding,
 * which must be the same for writing and reading.
 */
#include "KelvoAssetKit/AssetCollection.hpp"

namespace kelvo::assets {

using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

JSONValue uuidsValue(const std::vector<UUID>& ids) {
    JSONArray array;
    array.reserve(ids.size());
    for (const auto& id : ids)
        array.emplace_back(id.uuidString());
    return JSONValue(std::move(array));
}

namespace {
// Reads what uuidsValue writes. Order and duplicates are kept, and one malformed element fails the
// whole list under the list's key.
std::vector<UUID> uuidList(const JSONValue& value, std::string_view key) {
    const auto* array = value.asArray();
    if (!array) throw AssetDecodingError(AssetDecodingError::Kind::wrongType, std::string(key));
    std::vector<UUID> out;
    for (const auto& element : *array)
        out.push_back(coding::uuid(element, key));
    return out;
}
} // namespace

// A criterion that is not set gets no key, whereas a list that is set but empty is written as [].
// Reading keeps that difference, so no criterion and an empty one must not be merged here.
JSONValue AssetFilter::toJSON() const {
    JSONObject o;
    if (types) {
        JSONArray array;
        for (auto t : *types)
            array.emplace_back(rawValue(t));
        o.set("types", JSONValue(std::move(array)));
    }
    if (tagIDs) o.set("tagIDs", uuidsValue(*tagIDs));
    if (clientID) o.set("clientID", JSONValue(clientID->uuidString()));
    if (projectID) o.set("projectID", JSONValue(projectID->uuidString()));
    if (searchText) o.set("searchText", JSONValue(*searchText));
    if (syncStatus) o.set("syncStatus", JSONValue(rawValue(*syncStatus)));
    if (tagNames) o.set("tagNames", coding::textsValue(*tagNames));
    if (minRating) o.set("minRating", JSONValue::integer(*minRating));
    if (colorLabel) o.set("colorLabel", JSONValue(rawValue(*colorLabel)));
    return JSONValue(std::move(o));
}

// No key is required: a missing or null one leaves the field as AssetFilter sets it by default.
// Keys not named here are ignored, but a known key with a bad value fails the whole filter.
AssetFilter AssetFilter::fromJSON(const JSONValue& value) {
    using namespace coding;
    const auto& o = object(value);
    AssetFilter f;
    if (const auto* v = optionalMember(o, "types")) {
        const auto* array = v->asArray();
        if (!array) throw AssetDecodingError(AssetDecodingError::Kind::wrongType, "types");
        // Creates the list before the loop, so that an empty array comes back as a set, empty list
        // and not as an absent criterion.
        f.types.emplace();
        for (const auto& element : *array)
            f.types->push_back(enumCase<AssetType>(element, "types"));
    }
    if (const auto* v = optionalMember(o, "tagIDs")) f.tagIDs = uuidList(*v, "tagIDs");
    if (const auto* v = optionalMember(o, "clientID")) f.clientID = uuid(*v, "clientID");
    if (const auto* v = optionalMember(o, "projectID")) f.projectID = uuid(*v, "projectID");
    if (const auto* v = optionalMember(o, "searchText")) f.searchText = text(*v, "searchText");
    if (const auto* v = optionalMember(o, "syncStatus"))
        f.syncStatus = enumCase<AssetSyncStatus>(*v, "syncStatus");
    if (const auto* v = optionalMember(o, "tagNames")) f.tagNames = texts(*v, "tagNames");
    if (const auto* v = optionalMember(o, "minRating")) f.minRating = integer(*v, "minRating");
    if (const auto* v = optionalMember(o, "colorLabel"))
        f.colorLabel = enumCase<AssetColorLabel>(*v, "colorLabel");
    return f;
}

// Stores just the UUIDs of the assets, not their records, so whoever reads the collection has to
// look the assets up elsewhere.
JSONValue AssetCollection::toJSON(DateCoding dates) const {
    JSONObject o;
    o.set("id", JSONValue(id.uuidString()));
    o.set("name", JSONValue(name));
    o.set("assetIDs", uuidsValue(assetIDs));
    // Tests whether a filter exists, not whether it has criteria: a filter with nothing set is
    // written as an empty object and so survives the round trip.
    if (filter) o.set("filter", filter->toJSON());
    o.set("createdAt", coding::timeValue(createdAt, dates));
    o.set("modifiedAt", coding::timeValue(modifiedAt, dates));
    return JSONValue(std::move(o));
}

AssetCollection::AssetCollection(UUID id, std::string name, std::vector<UUID> assetIDs,
                                 std::optional<AssetFilter> filter, AssetTime createdAt, AssetTime modifiedAt)
    : id(id)
    , name(std::move(name))
    , assetIDs(std::move(assetIDs))
    , filter(std::move(filter))
    , createdAt(createdAt)
    , modifiedAt(modifiedAt) {}

// For a collection without a filter; delegates, so that the members are set in one place.
AssetCollection::AssetCollection(UUID id, std::string name, std::vector<UUID> assetIDs, AssetTime createdAt,
                                 AssetTime modifiedAt)
    : AssetCollection(id, std::move(name), std::move(assetIDs), std::nullopt, createdAt, modifiedAt) {}

AssetCollection AssetCollection::fromJSON(const JSONValue& value, DateCoding dates) {
    using namespace coding;
    const auto& o = object(value);
    // Member by member in field order, so the first bad member is the one reported.
    auto id = uuid(requiredMember(o, "id"), "id");
    auto name = text(requiredMember(o, "name"), "name");
    auto assetIDs = uuidList(requiredMember(o, "assetIDs"), "assetIDs");
    std::optional<AssetFilter> filter;
    // Errors inside the filter carry the inner key alone: "filter": {"types": "image"} is reported
    // as wrongType for "types", with no mention of "filter".
    if (const auto* v = optionalMember(o, "filter")) filter = AssetFilter::fromJSON(*v);
    const auto createdAt = time(requiredMember(o, "createdAt"), "createdAt", dates);
    const auto modifiedAt = time(requiredMember(o, "modifiedAt"), "modifiedAt", dates);
    // Reached only after all members were read, so a failure never leaves a half-filled collection
    // behind.
    return AssetCollection(id, std::move(name), std::move(assetIDs), std::move(filter), createdAt,
                           modifiedAt);
}

} // namespace kelvo::assets
