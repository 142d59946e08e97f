/*
 * Gives approval rounds, their comments and their office links equality and a JSON form, and gives
 * round statuses a text to show. Each encoded() has a decoded() that reads the same member names,
 * so a name must change in both. A round passes its DateCoding on to its comments, so all times in
 * one round are written and read the same way. Decoding errors are not caught here; they reach the
 * caller.
 */
#include "KelvoAssetKit/versions/ApprovalRound.hpp"

#include "KelvoAssetKit/versions/VersionCoding.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <mutex>

namespace kelvo::assets {

using json::JSONObject;
using json::JSONValue;
namespace c = assets::coding;
namespace vc = versions::coding;

namespace {

// The status texts live in the asset kit's bundle; without it the keys are shown.
void registerStatusTexts() {
    // Tried once per process, even if it fails: the exception is caught inside the lambda, so
    // call_once counts the call as done. If it escaped, the flag would stay unset and
    // displayName() would throw.
    static std::once_flag once;
    std::call_once(once, [] {
        try {
            ui::L10n::registerModuleBundle("KelvoAssetKit_KelvoAssetKit");
        } catch (const std::exception&) {
        }
    });
}

} // namespace

// Uses the same raw value that ApprovalRound::encoded() writes, so renaming one affects stored
// rounds as well as the localisation keys.
std::string displayKey(ApprovalRoundStatus status) {
    return "approval.status." + std::string(rawValue(status));
}

std::string displayName(ApprovalRoundStatus status) {
    // Must come before the lookup, which needs the bundle to find the text.
    registerStatusTexts();
    try {
        return ui::L10n::string(displayKey(status));
    } catch (const std::exception&) {
        return displayKey(status);
    }
}

// Lists the open statuses by name, so a status added later counts as closed until it is entered
// here.
bool isOpen(ApprovalRoundStatus status) {
    return status == ApprovalRoundStatus::pending || status == ApprovalRoundStatus::inReview ||
           status == ApprovalRoundStatus::changesRequested;
}

// The text is compared through versions::sameText, as round titles are, and not with the string's
// own ==.
bool ApprovalComment::operator==(const ApprovalComment& o) const {
    return id == o.id && versions::sameText(text, o.text) && author == o.author && createdAt == o.createdAt &&
           annotationID == o.annotationID;
}

JSONValue ApprovalComment::encoded(DateCoding dates) const {
    JSONObject out;
    out.set("id", JSONValue(id.uuidString()));
    out.set("text", JSONValue(text));
    out.set("author", author.encoded());
    out.set("createdAt", vc::timeValue(createdAt, dates));
    vc::setOptional(out, "annotationID", annotationID);
    return JSONValue(std::move(out));
}

// Required members are read into locals one by one, because C++ leaves the evaluation order of
// arguments in a parenthesised call open. This keeps the order id, text, author, createdAt, and
// with it which fault is reported first.
ApprovalComment ApprovalComment::decoded(const JSONValue& value, DateCoding dates) {
    const auto& o = c::object(value);
    const UUID id = c::uuid(c::requiredMember(o, "id"), "id");
    auto text = c::text(c::requiredMember(o, "text"), "text");
    auto author = VersionAuthor::decoded(c::requiredMember(o, "author"));
    const AssetTime createdAt = vc::time(c::requiredMember(o, "createdAt"), "createdAt", dates);
    return ApprovalComment(id, std::move(text), std::move(author), createdAt,
                           vc::optionalUUID(o, "annotationID"));
}

// One shared link with no ids, made on the first call, so it does not depend on the order in which
// statics are initialised.
const VersionOfficeLink& VersionOfficeLink::empty() {
    static const VersionOfficeLink link(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    return link;
}

JSONValue VersionOfficeLink::encoded() const {
    JSONObject out;
    vc::setOptional(out, "customerID", customerID);
    vc::setOptional(out, "projectID", projectID);
    vc::setOptional(out, "contactPersonID", contactPersonID);
    vc::setOptional(out, "taskID", taskID);
    vc::setOptional(out, "invoiceID", invoiceID);
    return JSONValue(std::move(out));
}

VersionOfficeLink VersionOfficeLink::decoded(const JSONValue& value) {
    const auto& o = c::object(value);
    // Braces evaluate their contents from left to right, so here the members are read in the
    // listed order without locals.
    return VersionOfficeLink{vc::optionalUUID(o, "customerID"), vc::optionalUUID(o, "projectID"),
                             vc::optionalUUID(o, "contactPersonID"), vc::optionalUUID(o, "taskID"),
                             vc::optionalUUID(o, "invoiceID")};
}

// Comments are compared in sequence: the same comments in another order make the rounds unequal.
bool ApprovalRound::operator==(const ApprovalRound& o) const {
    return id == o.id && versionID == o.versionID && documentID == o.documentID &&
           versions::sameText(title, o.title) && status == o.status && reviewer == o.reviewer &&
           createdAt == o.createdAt && dueDate == o.dueDate && comments == o.comments &&
           linkedOfficeContactID == o.linkedOfficeContactID &&
           linkedOfficeProjectID == o.linkedOfficeProjectID;
}

JSONValue ApprovalRound::encoded(DateCoding dates) const {
    JSONObject out;
    out.set("id", JSONValue(id.uuidString()));
    out.set("versionID", JSONValue(versionID.uuidString()));
    out.set("documentID", JSONValue(documentID.uuidString()));
    out.set("title", JSONValue(title));
    out.set("status", JSONValue(rawValue(status)));
    // Left out when there is none, as is the due date; decoded() looks both up as optional
    // members.
    if (reviewer) out.set("reviewer", reviewer->encoded());
    out.set("createdAt", vc::timeValue(createdAt, dates));
    if (dueDate) out.set("dueDate", vc::timeValue(*dueDate, dates));
    json::JSONArray list;
    list.reserve(comments.size());
    for (const auto& comment : comments)
        list.push_back(comment.encoded(dates));
    // Written even when there are no comments, as an empty array, because decoded() requires the
    // member.
    out.set("comments", JSONValue(std::move(list)));
    vc::setOptional(out, "linkedOfficeContactID", linkedOfficeContactID);
    vc::setOptional(out, "linkedOfficeProjectID", linkedOfficeProjectID);
    return JSONValue(std::move(out));
}

ApprovalRound ApprovalRound::decoded(const JSONValue& value, DateCoding dates) {
    const auto& o = c::object(value);
    // The explicit reference return type matters: without it the lambda would return a copy, and
    // the pointer taken from req("comments") below would point into a destroyed temporary.
    auto req = [&](std::string_view key) -> const JSONValue& { return c::requiredMember(o, key); };
    // Read in field order, so the first fault named is the first field's.
    const UUID id = c::uuid(req("id"), "id");
    const UUID versionID = c::uuid(req("versionID"), "versionID");
    const UUID documentID = c::uuid(req("documentID"), "documentID");
    auto title = c::text(req("title"), "title");
    const auto status = c::enumCase<ApprovalRoundStatus>(req("status"), "status");
    std::optional<VersionAuthor> reviewer;
    if (const auto* m = c::optionalMember(o, "reviewer")) reviewer = VersionAuthor::decoded(*m);
    const AssetTime createdAt = vc::time(req("createdAt"), "createdAt", dates);
    std::optional<AssetTime> dueDate;
    if (const auto* m = c::optionalMember(o, "dueDate")) dueDate = vc::time(*m, "dueDate", dates);
    const auto* list = req("comments").asArray();
    // asArray() gives null for a value that is not an array; the error names the member.
    if (!list) throw AssetDecodingError(AssetDecodingError::Kind::wrongType, "comments");
    std::vector<ApprovalComment> comments;
    // One comment that cannot be decoded fails the whole round; none is skipped.
    for (const auto& comment : *list)
        comments.push_back(ApprovalComment::decoded(comment, dates));
    // Read ahead of the call so that a fault in the contact is met before one in the project,
    // which is read among the arguments.
    const auto linkedOfficeContactID = vc::optionalUUID(o, "linkedOfficeContactID");
    return ApprovalRound(id, versionID, documentID, std::move(title), status, std::move(reviewer), createdAt,
                         dueDate, std::move(comments), linkedOfficeContactID,
                         vc::optionalUUID(o, "linkedOfficeProjectID"));
}

} // namespace kelvo::assets
