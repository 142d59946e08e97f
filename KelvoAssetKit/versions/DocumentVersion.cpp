/*
 * Turns the version model's authors, versions and branches into JSON objects and back, and defines
 * their equality. Encoding leaves out the key of an absent optional field, and decoding takes a
 * missing or null member as absent, so such fields survive a round trip. Decoders read required
 * members through c::requiredMember and keep to field order. Versions nest their author through
 * VersionAuthor's own encoded and decoded, while the date coding is handed down to the creation
 * time alone and must be the same on both sides.
 */
#include "KelvoAssetKit/versions/DocumentVersion.hpp"

#include "KelvoAssetKit/versions/VersionCoding.hpp"

namespace kelvo::assets {

using json::JSONObject;
using json::JSONValue;
namespace c = assets::coding;
namespace vc = versions::coding;

namespace versions::coding {

// A member that is present still has to pass c::text; the key goes along as the name of the field
// being read.
std::optional<std::string> optionalText(const JSONObject& object, std::string_view key) {
    const auto* member = c::optionalMember(object, key);
    return member ? std::optional<std::string>(c::text(*member, key)) : std::nullopt;
}

std::optional<UUID> optionalUUID(const JSONObject& object, std::string_view key) {
    const auto* member = c::optionalMember(object, key);
    return member ? std::optional<UUID>(c::uuid(*member, key)) : std::nullopt;
}

// An absent value leaves the object untouched instead of writing null. An empty string is a
// present value and is written.
void setOptional(JSONObject& object, std::string_view key, const std::optional<std::string>& value) {
    if (value) object.set(key, JSONValue(*value));
}

void setOptional(JSONObject& object, std::string_view key, const std::optional<UUID>& value) {
    if (value) object.set(key, JSONValue(value->uuidString()));
}

} // namespace versions::coding

// Sets neither a user id nor an e-mail, so the name is all that tells two local authors apart.
VersionAuthor VersionAuthor::local(std::string name) {
    return VersionAuthor{std::nullopt, std::move(name), std::nullopt};
}

// Text is compared by the helpers in versions, not by std::string's own equality, so a defaulted
// operator would not be a drop-in replacement.
bool VersionAuthor::operator==(const VersionAuthor& o) const {
    return versions::sameOptionalText(userID, o.userID) && versions::sameText(displayName, o.displayName) &&
           versions::sameOptionalText(email, o.email);
}

JSONValue VersionAuthor::encoded() const {
    JSONObject out;
    vc::setOptional(out, "userID", userID);
    out.set("displayName", JSONValue(displayName));
    vc::setOptional(out, "email", email);
    return JSONValue(std::move(out));
}

// The user id and name are read into locals first because C++ leaves the order of evaluating call
// arguments open. The e-mail is the last field and can be read inside the call.
VersionAuthor VersionAuthor::decoded(const JSONValue& value) {
    const auto& o = c::object(value);
    auto userID = vc::optionalText(o, "userID");
    auto name = c::text(c::requiredMember(o, "displayName"), "displayName");
    return VersionAuthor(std::move(userID), std::move(name), vc::optionalText(o, "email"));
}

// These labels are for display and differ from the raw values that encoded writes: approved shows
// as "Freigegeben" but is stored as "approved".
std::string_view displayName(VersionKind kind) {
    switch (kind) {
    case VersionKind::autoSave:
        return "Automatisch";
    case VersionKind::manualCheckpoint:
        return "Checkpoint";
    case VersionKind::revision:
        return "Revision";
    case VersionKind::approved:
        return "Freigegeben";
    case VersionKind::published:
        return "Veröffentlicht";
    }
    // Reached by a number cast to VersionKind that matches no case; the label is then empty.
    return {};
}

// Compares all thirteen fields, so two copies of one version with the same id differ once a note
// or the pin changes.
bool DocumentVersion::operator==(const DocumentVersion& o) const {
    return id == o.id && documentID == o.documentID && branchID == o.branchID &&
           sequenceNumber == o.sequenceNumber && versions::sameText(displayName, o.displayName) &&
           kind == o.kind && createdAt == o.createdAt && createdBy == o.createdBy &&
           versions::sameOptionalText(note, o.note) &&
           versions::sameOptionalText(snapshotURL, o.snapshotURL) && fileSize == o.fileSize &&
           isPinned == o.isPinned && versions::sameOptionalText(thumbnailPath, o.thumbnailPath);
}

// The date coding affects createdAt alone. A file size of 0 is written as 0, since the test is for
// presence and not for a nonzero number.
JSONValue DocumentVersion::encoded(DateCoding dates) const {
    JSONObject out;
    out.set("id", JSONValue(id.uuidString()));
    out.set("documentID", JSONValue(documentID.uuidString()));
    out.set("branchID", JSONValue(branchID.uuidString()));
    out.set("sequenceNumber", JSONValue::integer(sequenceNumber));
    out.set("displayName", JSONValue(displayName));
    out.set("kind", JSONValue(rawValue(kind)));
    out.set("createdAt", vc::timeValue(createdAt, dates));
    out.set("createdBy", createdBy.encoded());
    vc::setOptional(out, "note", note);
    vc::setOptional(out, "snapshotURL", snapshotURL);
    if (fileSize) out.set("fileSize", JSONValue::integer(*fileSize));
    out.set("isPinned", JSONValue(isPinned));
    vc::setOptional(out, "thumbnailPath", thumbnailPath);
    return JSONValue(std::move(out));
}

DocumentVersion DocumentVersion::decoded(const JSONValue& value, DateCoding dates) {
    const auto& o = c::object(value);
    // Hands back a reference into the object held by value, so nothing is copied until the field
    // is converted.
    auto req = [&](std::string_view key) -> const JSONValue& { return c::requiredMember(o, key); };
    // Read in field order, so the first fault named is the first field's.
    const UUID id = c::uuid(req("id"), "id");
    const UUID documentID = c::uuid(req("documentID"), "documentID");
    const UUID branchID = c::uuid(req("branchID"), "branchID");
    const int64_t sequenceNumber = c::integer(req("sequenceNumber"), "sequenceNumber");
    auto displayName = c::text(req("displayName"), "displayName");
    const auto kind = c::enumCase<VersionKind>(req("kind"), "kind");
    const AssetTime createdAt = vc::time(req("createdAt"), "createdAt", dates);
    auto createdBy = VersionAuthor::decoded(req("createdBy"));
    auto note = vc::optionalText(o, "note");
    auto snapshotURL = vc::optionalText(o, "snapshotURL");
    std::optional<int64_t> fileSize;
    if (const auto* size = c::optionalMember(o, "fileSize")) fileSize = c::integer(*size, "fileSize");
    const bool isPinned = c::flag(req("isPinned"), "isPinned");
    // The thumbnail path is the last field, so reading it within the call keeps the field order.
    return DocumentVersion(id, documentID, branchID, sequenceNumber, std::move(displayName), kind, createdAt,
                           std::move(createdBy), std::move(note), std::move(snapshotURL), fileSize, isPinned,
                           vc::optionalText(o, "thumbnailPath"));
}

// Each call generates a new id, so two main branches made with the same name are not equal.
VersionBranch VersionBranch::main(std::string name) {
    return VersionBranch{UUID::generate(), std::move(name), std::nullopt, std::nullopt, assetNow(), true};
}

bool VersionBranch::operator==(const VersionBranch& o) const {
    return id == o.id && versions::sameText(name, o.name) && parentBranchID == o.parentBranchID &&
           parentVersionID == o.parentVersionID && createdAt == o.createdAt && isDefault == o.isDefault;
}

// A branch without parents, such as one from main, is written with four keys: id, name, createdAt
// and isDefault.
JSONValue VersionBranch::encoded(DateCoding dates) const {
    JSONObject out;
    out.set("id", JSONValue(id.uuidString()));
    out.set("name", JSONValue(name));
    vc::setOptional(out, "parentBranchID", parentBranchID);
    vc::setOptional(out, "parentVersionID", parentVersionID);
    out.set("createdAt", vc::timeValue(createdAt, dates));
    out.set("isDefault", JSONValue(isDefault));
    return JSONValue(std::move(out));
}

// Parent ids are read as they stand; nothing here checks that the parent branch or version exists.
VersionBranch VersionBranch::decoded(const JSONValue& value, DateCoding dates) {
    const auto& o = c::object(value);
    const UUID id = c::uuid(c::requiredMember(o, "id"), "id");
    auto name = c::text(c::requiredMember(o, "name"), "name");
    const auto parentBranchID = vc::optionalUUID(o, "parentBranchID");
    const auto parentVersionID = vc::optionalUUID(o, "parentVersionID");
    const AssetTime createdAt = vc::time(c::requiredMember(o, "createdAt"), "createdAt", dates);
    return VersionBranch(id, std::move(name), parentBranchID, parentVersionID, createdAt,
                         c::flag(c::requiredMember(o, "isDefault"), "isDefault"));
}

} // namespace kelvo::assets
