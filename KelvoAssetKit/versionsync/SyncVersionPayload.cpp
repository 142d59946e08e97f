/*
 * Turns local version records into the JSON objects that team sync sends. It works in two steps: a
 * constructor copies the record and converts its ids, times and enumerations once, and dictionary
 * later writes those stored values without going back to the model. A payload is thus a snapshot
 * that later edits to the record do not reach. Authors and office links go through shared helpers,
 * so they look the same in every record that carries them.
 */
#include "KelvoAssetKit/versionsync/SyncVersionPayload.hpp"

namespace kelvo::assets {

using json::JSONObject;
using json::JSONValue;

JSONValue authorDictionary(const VersionAuthor& author) {
    JSONObject out;
    if (author.userID) out.set("userID", JSONValue(*author.userID));
    out.set("displayName", JSONValue(author.displayName));
    if (author.email) out.set("email", JSONValue(*author.email));
    return JSONValue(std::move(out));
}

std::optional<JSONValue> officeLinkDictionary(const VersionOfficeLink& link) {
    JSONObject out;
    // Skips unset ids, so the object holds a key only for a link that exists and the emptiness
    // test below can tell whether there was one.
    const auto put = [&](std::string_view key, const std::optional<UUID>& id) {
        if (id) out.set(key, JSONValue(id->uuidString()));
    };
    put("customerID", link.customerID);
    put("projectID", link.projectID);
    put("contactPersonID", link.contactPersonID);
    put("taskID", link.taskID);
    put("invoiceID", link.invoiceID);
    if (out.isEmpty()) return std::nullopt;
    return JSONValue(std::move(out));
}

// Title, status, due date and reviewer play no part in the result. A round created at 1000 with
// comments at 3000 and 2000 gives 3000; one without comments gives its creation time. The sync
// store uses the same function to choose and compare rounds, so a change here also changes which
// rounds are sent and which fetched ones win.
AssetTime roundModificationTime(const ApprovalRound& round) {
    AssetTime latest = round.createdAt;
    for (const auto& comment : round.comments)
        if (comment.createdAt > latest) latest = comment.createdAt;
    return latest;
}

namespace sync_version_payload {
// The key is left out both when there is no link and when the link has no id set, so an empty
// object is never sent.
void setOfficeLink(JSONObject& out, const std::optional<VersionOfficeLink>& link) {
    if (!link) return;
    if (auto object = officeLinkDictionary(*link)) out.set("officeLink", std::move(*object));
}
} // namespace sync_version_payload

// Inside the initialisers the names in parentheses are the parameters, so modifiedAt is converted
// from the AssetTime passed in, not from the member being set.
SyncDocumentPayload::SyncDocumentPayload(const UUID& id, std::string title, std::string appType,
                                         std::optional<VersionOfficeLink> officeLink, AssetTime modifiedAt)
    : id(id.uuidString())
    , title(std::move(title))
    , appType(std::move(appType))
    , officeLink(std::move(officeLink))
    , modifiedAt(syncMilliseconds(modifiedAt)) {}

JSONValue SyncDocumentPayload::dictionary() const {
    JSONObject out;
    out.set("id", JSONValue(id));
    out.set("title", JSONValue(title));
    out.set("appType", JSONValue(appType));
    out.set("modifiedAt", JSONValue::integer(modifiedAt));
    sync_version_payload::setOfficeLink(out, officeLink);
    return JSONValue(std::move(out));
}

// The thumbnail path is not carried over. A creation time 1.2349 seconds after 1970 is stored as
// 1234.
SyncVersionPayload::SyncVersionPayload(const DocumentVersion& version)
    : id(version.id.uuidString())
    , documentId(version.documentID.uuidString())
    , branchId(version.branchID.uuidString())
    , sequenceNumber(version.sequenceNumber)
    , displayName(version.displayName)
    , kind(rawValue(version.kind))
    , createdBy(version.createdBy)
    , createdAt(syncMilliseconds(version.createdAt))
    , note(version.note)
    , fileSize(version.fileSize) {}

JSONValue SyncVersionPayload::dictionary() const {
    JSONObject out;
    out.set("id", JSONValue(id));
    out.set("documentId", JSONValue(documentId));
    out.set("branchId", JSONValue(branchId));
    out.set("sequenceNumber", JSONValue::integer(sequenceNumber));
    out.set("displayName", JSONValue(displayName));
    out.set("kind", JSONValue(kind));
    out.set("createdBy", authorDictionary(createdBy));
    out.set("createdAt", JSONValue::integer(createdAt));
    // Tests for presence, not content: an empty note is sent as empty text and a file size of 0 as
    // 0.
    if (note) out.set("note", JSONValue(*note));
    if (fileSize) out.set("fileSize", JSONValue::integer(*fileSize));
    return JSONValue(std::move(out));
}

// The round's comments are not part of this record; they travel as SyncApprovalCommentPayload,
// though the newest one can still set modifiedAt. The office link is filled by position, with the
// project second and the contact third and the other ids unset.
SyncApprovalRoundPayload::SyncApprovalRoundPayload(const ApprovalRound& round)
    : id(round.id.uuidString())
    , documentId(round.documentID.uuidString())
    , versionId(round.versionID.uuidString())
    , title(round.title)
    , status(rawValue(round.status))
    , reviewer(round.reviewer)
    , dueDate(round.dueDate ? std::optional(syncMilliseconds(*round.dueDate)) : std::nullopt)
    , officeLink(VersionOfficeLink{std::nullopt, round.linkedOfficeProjectID, round.linkedOfficeContactID,
                                   std::nullopt, std::nullopt})
    , modifiedAt(syncMilliseconds(roundModificationTime(round))) {}

JSONValue SyncApprovalRoundPayload::dictionary() const {
    JSONObject out;
    out.set("id", JSONValue(id));
    out.set("documentId", JSONValue(documentId));
    out.set("versionId", JSONValue(versionId));
    out.set("title", JSONValue(title));
    out.set("status", JSONValue(status));
    out.set("modifiedAt", JSONValue::integer(modifiedAt));
    if (reviewer) out.set("reviewer", authorDictionary(*reviewer));
    if (dueDate) out.set("dueDate", JSONValue::integer(*dueDate));
    // The constructor always stores a link, so for a round with neither project nor contact it is
    // the helper that drops the key.
    sync_version_payload::setOfficeLink(out, officeLink);
    return JSONValue(std::move(out));
}

// The round's id comes from the caller, which reaches the comment through its round. The comment's
// text is sent under the name body.
SyncApprovalCommentPayload::SyncApprovalCommentPayload(const ApprovalComment& comment, const UUID& roundID)
    : id(comment.id.uuidString())
    , roundId(roundID.uuidString())
    , body(comment.text)
    , author(comment.author)
    , createdAt(syncMilliseconds(comment.createdAt)) {}

JSONValue SyncApprovalCommentPayload::dictionary() const {
    JSONObject out;
    out.set("id", JSONValue(id));
    out.set("roundId", JSONValue(roundId));
    out.set("body", JSONValue(body));
    out.set("author", authorDictionary(author));
    out.set("createdAt", JSONValue::integer(createdAt));
    return JSONValue(std::move(out));
}

} // namespace kelvo::assets
