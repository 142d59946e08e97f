/*
 * Turns approval exchanges into JSON text and back, stores them as files, and converts them to and
 * from approval rounds. On the way out, toExchange builds the exchange, encoded makes the text and
 * write hands it to AtomicFile; on the way in, read checks the size, decoded checks the members
 * and toApprovalRound builds the round. One table of status texts serves both the file and the
 * mapping between the two status enums. Failures in encoding, decoding and file access surface as
 * ApprovalExchangeError, whose kind names the stage. Nothing is kept between calls.
 */
#include "KelvoInteropKit/versions/ApprovalExchange.hpp"

#include "KelvoAssetKit/versions/VersionCoding.hpp"
#include "KelvoPlatform/AtomicFile.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

namespace kelvo::interop {

using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

namespace approval_exchange {

namespace c = assets::coding;
namespace vc = assets::versions::coding;

// These texts are file format and also the link to ApprovalRoundStatus, which is matched by the
// same spelling. Changing one makes existing files undecodable and lets the round conversion fall
// back to pending. A new status needs a row here, or rawValue writes it as "pending".
constexpr std::array<std::pair<ApprovalExchangeStatus, std::string_view>, 5> statusTexts{{
    {ApprovalExchangeStatus::pending, "pending"},
    {ApprovalExchangeStatus::inReview, "inReview"},
    {ApprovalExchangeStatus::approved, "approved"},
    {ApprovalExchangeStatus::rejected, "rejected"},
    {ApprovalExchangeStatus::changesRequested, "changesRequested"},
}};

// The text holds whole seconds: 1742000000.75 is written as 2025-03-15T00:53:20Z, so a fraction is
// lost in the file.
JSONValue dateValue(assets::AssetTime time) {
    return JSONValue(assets::versions::manifestDateText(time));
}

assets::AssetTime date(const JSONObject& o, std::string_view key) {
    return vc::time(c::requiredMember(o, key), key, assets::DateCoding::iso8601);
}

// An absent member and a JSON null both give nullopt. A value that is there goes through the same
// conversion as a required date.
std::optional<assets::AssetTime> optionalDate(const JSONObject& o, std::string_view key) {
    const JSONValue* v = c::optionalMember(o, key);
    if (!v) return std::nullopt;
    return vc::time(*v, key, assets::DateCoding::iso8601);
}

// An empty string stays a present value; only an absent or null member gives nullopt.
std::optional<std::string> optionalText(const JSONObject& o, std::string_view key) {
    const JSONValue* v = c::optionalMember(o, key);
    if (!v) return std::nullopt;
    return c::text(*v, key);
}

// The reference points into the parsed value, which has to outlive it; decoded keeps that value in
// a local while it loops over the arrays. A member of another type throws, so a missing list is
// never read as an empty one.
const JSONArray& array(const JSONObject& o, std::string_view key) {
    const JSONArray* a = c::requiredMember(o, key).asArray();
    if (!a) throw assets::AssetDecodingError(assets::AssetDecodingError::Kind::wrongType, std::string(key));
    return *a;
}

// Members are set in sorted key order, which is the order the writer keeps.
JSONValue commentValue(const ApprovalExchangeComment& m) {
    JSONObject o;
    // An absent optional leaves its key out instead of writing null.
    if (m.annotationID) o.set("annotationID", JSONValue(m.annotationID->uuidString()));
    o.set("author", JSONValue(m.author));
    o.set("createdAt", dateValue(m.createdAt));
    o.set("id", JSONValue(m.id.uuidString()));
    o.set("text", JSONValue(m.text));
    return JSONValue(std::move(o));
}

JSONValue revisionValue(const ApprovalExchangeRevision& r) {
    JSONObject o;
    o.set("author", JSONValue(r.author));
    o.set("createdAt", dateValue(r.createdAt));
    o.set("id", JSONValue(r.id.uuidString()));
    o.set("label", JSONValue(r.label));
    // "note" sorts behind "label", so it is set last. A new member has to go in at its sorted
    // place too.
    if (r.note) o.set("note", JSONValue(*r.note));
    return JSONValue(std::move(o));
}

// Members are looked up by name, so their order in the file doesn't matter and unknown ones are
// ignored. A missing required member throws, and decoded turns that into decodingFailed for the
// whole exchange; a bad comment is not skipped.
ApprovalExchangeComment comment(const JSONValue& value) {
    const JSONObject& o = c::object(value);
    std::optional<UUID> annotationID;
    if (const JSONValue* a = c::optionalMember(o, "annotationID")) annotationID = c::uuid(*a, "annotationID");
    auto author = c::text(c::requiredMember(o, "author"), "author");
    const assets::AssetTime createdAt = date(o, "createdAt");
    const UUID id = c::uuid(c::requiredMember(o, "id"), "id");
    return ApprovalExchangeComment(id, c::text(c::requiredMember(o, "text"), "text"), std::move(author),
                                   createdAt, annotationID);
}

ApprovalExchangeRevision revision(const JSONValue& value) {
    const JSONObject& o = c::object(value);
    auto author = c::text(c::requiredMember(o, "author"), "author");
    const assets::AssetTime createdAt = date(o, "createdAt");
    const UUID id = c::uuid(c::requiredMember(o, "id"), "id");
    auto label = c::text(c::requiredMember(o, "label"), "label");
    // The constructor takes label before author, and both are strings, so a swap would compile
    // without complaint.
    return ApprovalExchangeRevision(id, std::move(label), std::move(author), optionalText(o, "note"),
                                    createdAt);
}

} // namespace approval_exchange

namespace ax = approval_exchange;

std::string_view rawValue(ApprovalExchangeStatus status) {
    for (const auto& [s, text] : ax::statusTexts)
        if (s == status) return text;
    // Reached only for a value that has no row in the table.
    return "pending";
}

// The match is exact, including case: "approved" is found, "Approved" gives nullopt. The caller
// picks what that means: decoded fails, while exchangeStatus falls back to pending.
std::optional<ApprovalExchangeStatus> approvalExchangeStatus(std::string_view raw) {
    for (const auto& [s, text] : ax::statusTexts)
        if (text == raw) return s;
    return std::nullopt;
}

// Text for display in German; the file uses rawValue instead. The switch has no default, so
// compilers can warn about a status without a case, and the last return covers values outside the
// enum.
std::string_view displayName(ApprovalExchangeStatus status) {
    switch (status) {
    case ApprovalExchangeStatus::pending:
        return "Ausstehend";
    case ApprovalExchangeStatus::inReview:
        return "In Prüfung";
    case ApprovalExchangeStatus::approved:
        return "Genehmigt";
    case ApprovalExchangeStatus::rejected:
        return "Abgelehnt";
    case ApprovalExchangeStatus::changesRequested:
        return "Nachbesserung";
    }
    return "Ausstehend";
}

bool ApprovalExchangeRevision::operator==(const ApprovalExchangeRevision& o) const {
    using assets::versions::sameOptionalText, assets::versions::sameText;
    // Texts are compared through the shared sameText helpers, ids and dates with ==. A date with a
    // fraction therefore differs from its decoded copy.
    return id == o.id && sameText(label, o.label) && sameText(author, o.author) &&
           sameOptionalText(note, o.note) && createdAt == o.createdAt;
}

bool ApprovalExchangeComment::operator==(const ApprovalExchangeComment& o) const {
    using assets::versions::sameText;
    return id == o.id && sameText(text, o.text) && sameText(author, o.author) && createdAt == o.createdAt &&
           annotationID == o.annotationID;
}

// The lists are compared element by element, so the same asset ids in another order make two
// exchanges unequal.
bool ApprovalExchange::operator==(const ApprovalExchange& o) const {
    using assets::versions::sameOptionalText, assets::versions::sameText;
    return id == o.id && sameText(title, o.title) && sameText(author, o.author) &&
           sameOptionalText(reviewer, o.reviewer) && status == o.status && createdAt == o.createdAt &&
           dueDate == o.dueDate && revisions == o.revisions && comments == o.comments &&
           assetIDs == o.assetIDs;
}

// Goes through the raw text, not the enumerators' numbers, so either enum can be reordered. A text
// the round enum doesn't know becomes pending, without an error.
assets::ApprovalRoundStatus roundStatus(ApprovalExchangeStatus status) {
    return assets::enumFromRaw<assets::ApprovalRoundStatus>(rawValue(status))
        .value_or(assets::ApprovalRoundStatus::pending);
}

ApprovalExchangeStatus exchangeStatus(assets::ApprovalRoundStatus status) {
    return approvalExchangeStatus(assets::rawValue(status)).value_or(ApprovalExchangeStatus::pending);
}

// The caller supplies the document and version ids because the exchange has neither. The
// exchange's author, revisions and asset ids have no place in the round and are dropped; its own
// id is kept, so a round that is sent out and comes back can be matched.
assets::ApprovalRound ApprovalExchange::toApprovalRound(const UUID& documentID, const UUID& versionID) const {
    std::optional<assets::VersionAuthor> roundReviewer;
    // Only the display name is known, so the author's other two fields stay empty. An empty
    // reviewer text still makes a reviewer.
    if (reviewer) roundReviewer = assets::VersionAuthor{std::nullopt, *reviewer, std::nullopt};
    std::vector<assets::ApprovalComment> roundComments;
    for (const auto& m : comments)
        roundComments.emplace_back(m.id, m.text, assets::VersionAuthor{std::nullopt, m.author, std::nullopt},
                                   m.createdAt, m.annotationID);
    // The version id goes before the document id here, the reverse of this method's parameters.
    // Both are UUIDs, so the compiler would not notice a swap.
    return assets::ApprovalRound(id, versionID, documentID, title, roundStatus(status),
                                 std::move(roundReviewer), createdAt, dueDate, std::move(roundComments),
                                 std::nullopt, std::nullopt);
}

ApprovalExchange toExchange(const assets::ApprovalRound& round,
                            const std::optional<assets::DocumentVersion>& version,
                            std::vector<UUID> assetIDs) {
    std::string author;
    // The version's creator is the author whenever a version is given, even if that name is empty.
    // Otherwise the reviewer's name is used, and with neither the author stays "".
    if (version)
        author = version->createdBy.displayName;
    else if (round.reviewer)
        author = round.reviewer->displayName;
    std::optional<std::string> reviewer;
    if (round.reviewer) reviewer = round.reviewer->displayName;
    std::vector<ApprovalExchangeComment> comments;
    for (const auto& m : round.comments)
        comments.emplace_back(m.id, m.text, m.author.displayName, m.createdAt, m.annotationID);
    // A round contributes no revisions, so that list is empty. Only display names of people go in;
    // user ids and mail addresses stay behind.
    return ApprovalExchange(round.id, round.title, std::move(author), std::move(reviewer),
                            exchangeStatus(round.status), round.createdAt, round.dueDate, {},
                            std::move(comments), std::move(assetIDs));
}

// The message is chosen in a lambda called on the spot because the base class needs it before the
// body runs. In the last initializer the inner kind is the parameter, the outer one the member.
ApprovalExchangeError::ApprovalExchangeError(Kind kind)
    : KelvoError("approvalExchange", kind,
                 [kind] {
                     switch (kind) {
                     case Kind::encodingFailed:
                         return "approval exchange: encoding failed";
                     case Kind::decodingFailed:
                         return "approval exchange: decoding failed";
                     case Kind::writeFailed:
                         return "approval exchange: write failed";
                     case Kind::readFailed:
                         return "approval exchange: read failed";
                     }
                     return "approval exchange";
                 }())
    , kind(kind) {}

namespace ApprovalExchangeService {

std::string encoded(const ApprovalExchange& x) {
    try {
        // Lists are written even when empty, since decoded requires all three keys.
        JSONArray assetIDs, comments, revisions;
        for (const auto& id : x.assetIDs)
            assetIDs.push_back(JSONValue(id.uuidString()));
        for (const auto& m : x.comments)
            comments.push_back(ax::commentValue(m));
        for (const auto& r : x.revisions)
            revisions.push_back(ax::revisionValue(r));
        // Keys are set in sorted order, as in commentValue; dueDate and reviewer keep their sorted
        // places when present.
        JSONObject o;
        o.set("assetIDs", JSONValue(std::move(assetIDs)));
        o.set("author", JSONValue(x.author));
        o.set("comments", JSONValue(std::move(comments)));
        o.set("createdAt", ax::dateValue(x.createdAt));
        if (x.dueDate) o.set("dueDate", ax::dateValue(*x.dueDate));
        o.set("id", JSONValue(x.id.uuidString()));
        if (x.reviewer) o.set("reviewer", JSONValue(*x.reviewer));
        o.set("revisions", JSONValue(std::move(revisions)));
        o.set("status", JSONValue(rawValue(x.status)));
        o.set("title", JSONValue(x.title));
        const std::string text = JSONValue(std::move(o)).serialized(true);
        // "/" occurs in JSON text only inside strings.
        std::string out;
        // Room for 16 added backslashes; with more slashes the string just grows.
        out.reserve(text.size() + 16);
        for (const char ch : text) {
            // "3/2" becomes "3\/2". JSON allows this escape and the parser gives back a plain
            // slash, so decoding needs no counterpart.
            if (ch == '/') out.push_back('\\');
            out.push_back(ch);
        }
        return out;
    } catch (const std::exception&) {
        throw ApprovalExchangeError(ApprovalExchangeError::Kind::encodingFailed);
    }
}

ApprovalExchange decoded(std::string_view text) {
    namespace c = assets::coding;
    try {
        // Has to stay alive until the return: o and the arrays looped over below refer into it.
        const JSONValue value = JSONValue::parse(text);
        const JSONObject& o = c::object(value);
        std::vector<UUID> assetIDs;
        for (const auto& v : ax::array(o, "assetIDs"))
            assetIDs.push_back(c::uuid(v, "assetIDs"));
        auto author = c::text(c::requiredMember(o, "author"), "author");
        std::vector<ApprovalExchangeComment> comments;
        for (const auto& v : ax::array(o, "comments"))
            comments.push_back(ax::comment(v));
        const assets::AssetTime createdAt = ax::date(o, "createdAt");
        const auto dueDate = ax::optionalDate(o, "dueDate");
        const UUID id = c::uuid(c::requiredMember(o, "id"), "id");
        auto reviewer = ax::optionalText(o, "reviewer");
        std::vector<ApprovalExchangeRevision> revisions;
        for (const auto& v : ax::array(o, "revisions"))
            revisions.push_back(ax::revision(v));
        auto status = approvalExchangeStatus(c::text(c::requiredMember(o, "status"), "status"));
        // An unknown status is refused, not read as pending, so a decision can't silently turn
        // into an open one.
        if (!status) throw ApprovalExchangeError(ApprovalExchangeError::Kind::decodingFailed);
        return ApprovalExchange(id, c::text(c::requiredMember(o, "title"), "title"), std::move(author),
                                std::move(reviewer), *status, createdAt, dueDate, std::move(revisions),
                                std::move(comments), std::move(assetIDs));
    } catch (const ApprovalExchangeError&) {
        // Already the service's own error, so it goes on unchanged; this handler has to stand
        // before the general one.
        throw;
    } catch (const std::exception&) {
        throw ApprovalExchangeError(ApprovalExchangeError::Kind::decodingFailed);
    }
}

void write(const ApprovalExchange& exchange, const std::filesystem::path& file) {
    // Outside the try block, so a failed encoding keeps its kind encodingFailed and isn't reported
    // as writeFailed. No file has been touched by then.
    const std::string text = encoded(exchange);
    try {
        // Replaces the file as a whole: if the write fails halfway, an earlier file keeps its
        // content.
        platform::AtomicFile::write(file, text);
    } catch (const std::exception&) {
        throw ApprovalExchangeError(ApprovalExchangeError::Kind::writeFailed);
    }
}

ApprovalExchange read(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code form reports a missing file through ec instead of throwing a filesystem
    // exception past the callers.
    const auto size = std::filesystem::file_size(file, ec);
    // A file of exactly maxFileBytes is accepted, one byte more is refused. The check also bounds
    // the reserve below.
    if (ec || size > maxFileBytes) throw ApprovalExchangeError(ApprovalExchangeError::Kind::readFailed);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ApprovalExchangeError(ApprovalExchangeError::Kind::readFailed);
    std::string text;
    text.reserve(static_cast<size_t>(size));
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The length is checked again because the file may have grown since its size was taken.
    if (in.bad() || text.size() > maxFileBytes)
        throw ApprovalExchangeError(ApprovalExchangeError::Kind::readFailed);
    // Reading is over at this point, so unusable content is reported as decodingFailed, not
    // readFailed.
    return decoded(text);
}

// Works byte by byte. The replaced characters are ASCII, which never occurs inside a multi-byte
// UTF-8 character, so umlauts pass unchanged: "Entwurf Haus 3/2" gives
// "Entwurf_Haus_3-2.qvapproval".
std::string suggestedFileName(const ApprovalExchange& exchange) {
    std::string name;
    // The exact final length, since every title byte yields one byte; the 1 is for the dot.
    name.reserve(exchange.title.size() + fileExtension.size() + 1);
    for (const char ch : exchange.title) {
        if (ch == ' ')
            name.push_back('_');
        else if (ch == '/' || ch == '\\')
            name.push_back('-');
        else
            name.push_back(ch);
    }
    // Added for an empty title as well, which gives just ".qvapproval".
    name.push_back('.');
    name.append(fileExtension);
    return name;
}

} // namespace ApprovalExchangeService

} // namespace kelvo::interop
