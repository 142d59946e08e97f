#include "KelvoAssetKit/versionsync/VersionSyncAnswer.hpp"

#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/sync/WholeNumber.hpp"
#include "KelvoAssetKit/versionsync/SyncVersionPayload.hpp"

namespace kelvo::assets {

using json::JSONObject;
using json::JSONValue;

namespace version_sync_answer {

using DecodeKind = AssetDecodingError::Kind;

// A peer's time, or none when the manifest could not write it in a form it reads back.
std::optional<AssetTime> manifestTime(int64_t milliseconds) {
    const auto time = syncTime(milliseconds);
    if (!hasISO8601Text(time)) return std::nullopt;
    return time;
}

// One object of an answer with the path that names it in errors.
class Reader {
public:
    Reader(const JSONValue& value, std::string path)
        : path_(std::move(path)) {
        object_ = value.asObject();
        if (!object_) throw AssetDecodingError(DecodeKind::notAnObject, path_);
    }

    std::string at(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }
    const JSONValue* optional(std::string_view key) const { return coding::optionalMember(*object_, key); }
    const JSONValue& required(std::string_view key) const {
        const auto* member = optional(key);
        if (!member) throw AssetDecodingError(DecodeKind::missingKey, at(key));
        return *member;
    }

    std::string text(std::string_view key) const { return textOf(required(key), at(key)); }
    std::optional<std::string> optionalText(std::string_view key) const {
        const auto* member = optional(key);
        return member ? std::optional(textOf(*member, at(key))) : std::nullopt;
    }
    int64_t integer(std::string_view key) const { return integerOf(required(key), at(key)); }
    std::optional<int64_t> optionalInteger(std::string_view key) const {
        const auto* member = optional(key);
        return member ? std::optional(integerOf(*member, at(key))) : std::nullopt;
    }
    std::optional<VersionAuthor> optionalAuthor(std::string_view key) const {
        const auto* member = optional(key);
        if (!member) return std::nullopt;
        const Reader author(*member, at(key));
        return VersionAuthor{author.optionalText("userID"), author.text("displayName"),
                             author.optionalText("email")};
    }
    std::optional<VersionOfficeLink> optionalOfficeLink(std::string_view key) const {
        const auto* member = optional(key);
        if (!member) return std::nullopt;
        const Reader link(*member, at(key));
        return VersionOfficeLink{link.optionalUUID("customerID"), link.optionalUUID("projectID"),
                                 link.optionalUUID("contactPersonID"), link.optionalUUID("taskID"),
                                 link.optionalUUID("invoiceID")};
    }
    template <typename T, typename F> std::vector<T> list(std::string_view key, F element) const {
        const auto& member = required(key);
        const auto* array = member.asArray();
        if (!array) throw AssetDecodingError(DecodeKind::wrongType, at(key));
        std::vector<T> out;
        out.reserve(array->size());
        for (size_t i = 0; i < array->size(); ++i)
            out.push_back(element(Reader(array->at(i), at(key) + "[" + std::to_string(i) + "]")));
        return out;
    }
    SyncCountResult count(std::string_view key) const {
        const Reader counts(required(key), at(key));
        return {counts.integer("accepted"), counts.integer("conflicts")};
    }

private:
    std::optional<UUID> optionalUUID(std::string_view key) const {
        const auto* member = optional(key);
        if (!member) return std::nullopt;
        auto parsed = UUID::parse(textOf(*member, at(key)));
        if (!parsed) throw AssetDecodingError(DecodeKind::wrongType, at(key));
        return parsed;
    }
    static std::string textOf(const JSONValue& value, const std::string& path) {
        const auto* s = value.asString();
        if (!s) throw AssetDecodingError(DecodeKind::wrongType, path);
        return *s;
    }
    static int64_t integerOf(const JSONValue& value, const std::string& path) {
        auto whole = wholeInt64(value);
        if (!whole) throw AssetDecodingError(DecodeKind::wrongType, path);
        return *whole;
    }

    const JSONObject* object_ = nullptr;
    std::string path_;
};

RemoteVersionDocument document(const Reader& r) {
    return {r.text("id"), r.text("title"), r.text("appType"), r.optionalOfficeLink("officeLink"),
            r.integer("modifiedAt")};
}

RemoteVersion version(const Reader& r) {
    // A braced list reads the members in order, so the first fault named is the first field's.
    return {r.text("id"),
            r.text("documentId"),
            r.text("branchId"),
            r.integer("sequenceNumber"),
            r.text("displayName"),
            r.text("kind"),
            r.optionalAuthor("createdBy"),
            r.integer("createdAt"),
            r.optionalText("note"),
            r.optionalInteger("fileSize")};
}

RemoteApprovalRound roundRecord(const Reader& r) {
    return {r.text("id"),
            r.text("documentId"),
            r.text("versionId"),
            r.text("title"),
            r.text("status"),
            r.optionalAuthor("reviewer"),
            r.optionalInteger("dueDate"),
            r.optionalOfficeLink("officeLink"),
            r.integer("modifiedAt")};
}

RemoteApprovalComment comment(const Reader& r) {
    return {r.text("id"), r.text("roundId"), r.text("body"), r.optionalAuthor("author"),
            r.integer("createdAt")};
}

VersionAuthor remoteAuthor(const std::optional<VersionAuthor>& author) {
    return author ? *author : VersionAuthor::local("Remote");
}

void setOfficeLink(JSONObject& out, const std::optional<VersionOfficeLink>& link) {
    if (!link) return;
    // An all-absent link was received as an empty object; it goes back as one.
    out.set("officeLink", officeLinkDictionary(*link).value_or(JSONValue(JSONObject())));
}

template <typename T> JSONValue listJSON(const std::vector<T>& items) {
    json::JSONArray out;
    out.reserve(items.size());
    for (const auto& item : items)
        out.push_back(item.encoded());
    return JSONValue(std::move(out));
}

} // namespace version_sync_answer

namespace vsa = version_sync_answer;

std::optional<DocumentVersion> RemoteVersion::documentVersion() const {
    const auto parsedID = UUID::parse(id);
    const auto parsedDocument = UUID::parse(documentId);
    const auto parsedBranch = UUID::parse(branchId);
    if (!parsedID || !parsedDocument || !parsedBranch) return std::nullopt;
    const auto created = vsa::manifestTime(createdAt);
    if (!created) return std::nullopt;
    return DocumentVersion(*parsedID, *parsedDocument, *parsedBranch, sequenceNumber, displayName,
                           enumFromRaw<VersionKind>(kind).value_or(VersionKind::manualCheckpoint), *created,
                           vsa::remoteAuthor(createdBy), note, std::nullopt, fileSize, false, std::nullopt);
}

std::optional<ApprovalRound> RemoteApprovalRound::approvalRound() const {
    const auto parsedID = UUID::parse(id);
    const auto parsedDocument = UUID::parse(documentId);
    const auto parsedVersion = UUID::parse(versionId);
    if (!parsedID || !parsedDocument || !parsedVersion) return std::nullopt;
    const auto created = vsa::manifestTime(modifiedAt);
    const auto due = dueDate ? vsa::manifestTime(*dueDate) : std::nullopt;
    if (!created || (dueDate && !due)) return std::nullopt;
    return ApprovalRound(*parsedID, *parsedVersion, *parsedDocument, title,
                         enumFromRaw<ApprovalRoundStatus>(status).value_or(ApprovalRoundStatus::pending),
                         reviewer, *created, due, {}, officeLink ? officeLink->contactPersonID : std::nullopt,
                         officeLink ? officeLink->projectID : std::nullopt);
}

std::optional<ApprovalComment> RemoteApprovalComment::approvalComment() const {
    const auto parsedID = UUID::parse(id);
    const auto created = vsa::manifestTime(createdAt);
    if (!parsedID || !created) return std::nullopt;
    return ApprovalComment{*parsedID, body, vsa::remoteAuthor(author), *created, std::nullopt};
}

JSONValue RemoteVersionDocument::encoded() const {
    JSONObject out;
    out.set("id", JSONValue(id));
    out.set("title", JSONValue(title));
    out.set("appType", JSONValue(appType));
    vsa::setOfficeLink(out, officeLink);
    out.set("modifiedAt", JSONValue::integer(modifiedAt));
    return JSONValue(std::move(out));
}

JSONValue RemoteVersion::encoded() const {
    JSONObject out;
    out.set("id", JSONValue(id));
    out.set("documentId", JSONValue(documentId));
    out.set("branchId", JSONValue(branchId));
    out.set("sequenceNumber", JSONValue::integer(sequenceNumber));
    out.set("displayName", JSONValue(displayName));
    out.set("kind", JSONValue(kind));
    if (createdBy) out.set("createdBy", authorDictionary(*createdBy));
    out.set("createdAt", JSONValue::integer(createdAt));
    if (note) out.set("note", JSONValue(*note));
    if (fileSize) out.set("fileSize", JSONValue::integer(*fileSize));
    return JSONValue(std::move(out));
}

JSONValue RemoteApprovalRound::encoded() const {
    JSONObject out;
    out.set("id", JSONValue(id));
    out.set("documentId", JSONValue(documentId));
    out.set("versionId", JSONValue(versionId));
    out.set("title", JSONValue(title));
    out.set("status", JSONValue(status));
    if (reviewer) out.set("reviewer", authorDictionary(*reviewer));
    if (dueDate) out.set("dueDate", JSONValue::integer(*dueDate));
    vsa::setOfficeLink(out, officeLink);
    out.set("modifiedAt", JSONValue::integer(modifiedAt));
    return JSONValue(std::move(out));
}

JSONValue RemoteApprovalComment::encoded() const {
    JSONObject out;
    out.set("id", JSONValue(id));
    out.set("roundId", JSONValue(roundId));
    out.set("body", JSONValue(body));
    if (author) out.set("author", authorDictionary(*author));
    out.set("createdAt", JSONValue::integer(createdAt));
    return JSONValue(std::move(out));
}

RemoteVersionsPull RemoteVersionsPull::decode(const JSONValue& json) {
    const vsa::Reader r(json, "");
    return {r.integer("since"), r.list<RemoteVersionDocument>("documents", vsa::document),
            r.list<RemoteVersion>("versions", vsa::version)};
}

JSONValue RemoteVersionsPull::encoded() const {
    return JSONValue(JSONObject{{"since", JSONValue::integer(since)},
                                {"documents", vsa::listJSON(documents)},
                                {"versions", vsa::listJSON(versions)}});
}

RemoteApprovalsPull RemoteApprovalsPull::decode(const JSONValue& json) {
    const vsa::Reader r(json, "");
    return {r.integer("since"), r.list<RemoteApprovalRound>("approvalRounds", vsa::roundRecord),
            r.list<RemoteApprovalComment>("comments", vsa::comment)};
}

JSONValue RemoteApprovalsPull::encoded() const {
    return JSONValue(JSONObject{{"since", JSONValue::integer(since)},
                                {"approvalRounds", vsa::listJSON(approvalRounds)},
                                {"comments", vsa::listJSON(comments)}});
}

JSONValue SyncCountResult::encoded() const {
    return JSONValue(
        JSONObject{{"accepted", JSONValue::integer(accepted)}, {"conflicts", JSONValue::integer(conflicts)}});
}

SyncVersionsPushResult SyncVersionsPushResult::decode(const JSONValue& json) {
    const vsa::Reader r(json, "");
    return {r.count("documents"), r.count("versions")};
}

JSONValue SyncVersionsPushResult::encoded() const {
    return JSONValue(JSONObject{{"documents", documents.encoded()}, {"versions", versions.encoded()}});
}

SyncApprovalsPushResult SyncApprovalsPushResult::decode(const JSONValue& json) {
    const vsa::Reader r(json, "");
    return {r.count("rounds"), r.count("comments")};
}

JSONValue SyncApprovalsPushResult::encoded() const {
    return JSONValue(JSONObject{{"rounds", rounds.encoded()}, {"comments", comments.encoded()}});
}

} // namespace kelvo::assets
