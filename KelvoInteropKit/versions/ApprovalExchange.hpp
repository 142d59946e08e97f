// An approval round handed on as a small ".qvapproval" file, and its conversions to and from rounds.
#pragma once

#include "KelvoAssetKit/versions/ApprovalRound.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::interop {

enum class ApprovalExchangeStatus { pending, inReview, approved, rejected, changesRequested };

inline constexpr std::array<ApprovalExchangeStatus, 5> allApprovalExchangeStatuses{
    ApprovalExchangeStatus::pending, ApprovalExchangeStatus::inReview, ApprovalExchangeStatus::approved,
    ApprovalExchangeStatus::rejected, ApprovalExchangeStatus::changesRequested};

std::string_view rawValue(ApprovalExchangeStatus status);
std::optional<ApprovalExchangeStatus> approvalExchangeStatus(std::string_view raw);
// Fixed German names, not looked up in the localisation tables.
std::string_view displayName(ApprovalExchangeStatus status);

// Each exchange record is made from all its fields in constructor order; none has a default.
struct ApprovalExchangeRevision {
    ApprovalExchangeRevision(UUID id, std::string label, std::string author, std::optional<std::string> note,
                             assets::AssetTime createdAt)
        : id(id)
        , label(std::move(label))
        , author(std::move(author))
        , note(std::move(note))
        , createdAt(createdAt) {}

    UUID id;
    std::string label;
    std::string author;
    std::optional<std::string> note;
    assets::AssetTime createdAt;

    bool operator==(const ApprovalExchangeRevision& other) const;
};

struct ApprovalExchangeComment {
    ApprovalExchangeComment(UUID id, std::string text, std::string author, assets::AssetTime createdAt,
                            std::optional<UUID> annotationID)
        : id(id)
        , text(std::move(text))
        , author(std::move(author))
        , createdAt(createdAt)
        , annotationID(annotationID) {}

    UUID id;
    std::string text;
    std::string author;
    assets::AssetTime createdAt;
    std::optional<UUID> annotationID;

    bool operator==(const ApprovalExchangeComment& other) const;
};

struct ApprovalExchange {
    ApprovalExchange(UUID id, std::string title, std::string author, std::optional<std::string> reviewer,
                     ApprovalExchangeStatus status, assets::AssetTime createdAt,
                     std::optional<assets::AssetTime> dueDate,
                     std::vector<ApprovalExchangeRevision> revisions,
                     std::vector<ApprovalExchangeComment> comments, std::vector<UUID> assetIDs)
        : id(id)
        , title(std::move(title))
        , author(std::move(author))
        , reviewer(std::move(reviewer))
        , status(status)
        , createdAt(createdAt)
        , dueDate(dueDate)
        , revisions(std::move(revisions))
        , comments(std::move(comments))
        , assetIDs(std::move(assetIDs)) {}

    UUID id;
    std::string title;
    std::string author;
    std::optional<std::string> reviewer;
    ApprovalExchangeStatus status;
    assets::AssetTime createdAt;
    std::optional<assets::AssetTime> dueDate;
    std::vector<ApprovalExchangeRevision> revisions;
    std::vector<ApprovalExchangeComment> comments;
    std::vector<UUID> assetIDs;

    // Texts compare as their NFC forms, dates to the microsecond.
    bool operator==(const ApprovalExchange& other) const;

    assets::ApprovalRound toApprovalRound(const UUID& documentID, const UUID& versionID) const;
};

// The author is the version's creator when a version is given, else the reviewer, else "".
ApprovalExchange toExchange(const assets::ApprovalRound& round,
                            const std::optional<assets::DocumentVersion>& version,
                            std::vector<UUID> assetIDs);
assets::ApprovalRoundStatus roundStatus(ApprovalExchangeStatus status);
ApprovalExchangeStatus exchangeStatus(assets::ApprovalRoundStatus status);

class ApprovalExchangeError : public KelvoError {
public:
    enum class Kind { encodingFailed, decodingFailed, writeFailed, readFailed };
    explicit ApprovalExchangeError(Kind kind);
    Kind kind;
};

namespace ApprovalExchangeService {

inline constexpr std::string_view fileExtension = "qvapproval";
// Installed as a shared-mime-info type (glob "*.qvapproval", a kind of application/octet-stream).
inline constexpr std::string_view contentType = "application/x-kelvo-approval";
// Bigger files are refused unread (readFailed), as decided for this format: an exchange holds a few
// kilobytes of JSON, and reading a file of any size into memory first would let any file end the program.
inline constexpr std::uintmax_t maxFileBytes = std::uintmax_t{64} << 20;

// The file's text: pretty, keys sorted, "/" escaped, absent values left out.
std::string encoded(const ApprovalExchange& exchange);
// Throws ApprovalExchangeError::decodingFailed.
ApprovalExchange decoded(std::string_view text);

// Atomic; throws encodingFailed or writeFailed, and then an earlier file stays as it was.
void write(const ApprovalExchange& exchange, const std::filesystem::path& file);
// Throws readFailed or decodingFailed.
ApprovalExchange read(const std::filesystem::path& file);
// Spaces become "_", both slashes "-", and the extension is appended: always one plain file name.
std::string suggestedFileName(const ApprovalExchange& exchange);

} // namespace ApprovalExchangeService

} // namespace kelvo::interop
