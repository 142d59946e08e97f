// A link from an object inside a suite document to an outside source, with the source's fingerprint as of
// the last update.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/formats/ContainerEntries.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::interop {

enum class LinkedSourceType { asset, file, document };
enum class LinkedUpdatePolicy { automatic, manual, notify };
enum class LinkedObjectStatus { ok, modified, missing, embedded };

std::string_view toString(LinkedSourceType value);
std::string_view toString(LinkedUpdatePolicy value);
std::string_view toString(LinkedObjectStatus value);
// Exactly the case names; any other text gives no value.
std::optional<LinkedSourceType> linkedSourceTypeFromString(std::string_view text);
std::optional<LinkedUpdatePolicy> linkedUpdatePolicyFromString(std::string_view text);
std::optional<LinkedObjectStatus> linkedObjectStatusFromString(std::string_view text);

using LinkedDate = std::chrono::system_clock::time_point;

struct LinkedObject {
    // Every field is given: a link made without its source, target or status would be a wrong link.
    LinkedObject(UUID id, std::string sourceID, LinkedSourceType sourceType, std::string targetApp,
                 std::optional<std::string> targetDocumentID, UUID targetObjectID,
                 LinkedUpdatePolicy updatePolicy, std::optional<std::string> lastKnownChecksum,
                 LinkedDate lastUpdatedAt, LinkedObjectStatus status, std::optional<std::string> sourcePath,
                 std::optional<Bytes> embeddedCopy)
        : id(std::move(id))
        , sourceID(std::move(sourceID))
        , sourceType(sourceType)
        , targetApp(std::move(targetApp))
        , targetDocumentID(std::move(targetDocumentID))
        , targetObjectID(std::move(targetObjectID))
        , updatePolicy(updatePolicy)
        , lastKnownChecksum(std::move(lastKnownChecksum))
        , lastUpdatedAt(lastUpdatedAt)
        , status(status)
        , sourcePath(std::move(sourcePath))
        , embeddedCopy(std::move(embeddedCopy)) {}

    UUID id;
    std::string sourceID; // asset id, file path or "file://" URL text
    LinkedSourceType sourceType;
    std::string targetApp;
    std::optional<std::string> targetDocumentID;
    UUID targetObjectID;
    LinkedUpdatePolicy updatePolicy;
    std::optional<std::string> lastKnownChecksum;
    LinkedDate lastUpdatedAt;
    LinkedObjectStatus status;
    std::optional<std::string> sourcePath;
    std::optional<Bytes> embeddedCopy;

    // Texts compare by canonical equivalence, everything else exactly.
    bool operator==(const LinkedObject& other) const;
};

class LinkedObjectError : public KelvoError {
public:
    enum class Kind { invalidRecord };
    LinkedObjectError(Kind kind, const std::string& message)
        : KelvoError("linkedObject", kind, message)
        , kind(kind) {}
    Kind kind;
};

// Absent optionals are left out; dates are ISO 8601 UTC texts with the fraction they need, bytes Base64.
json::JSONValue toJSON(const LinkedObject& link);
// Throws LinkedObjectError when a required key is missing, of the wrong type or an unknown case.
LinkedObject linkedObjectFromJSON(const json::JSONValue& value);

// "2023-11-14T22:13:20.5Z"; the fraction has as many digits as needed (none for whole seconds).
std::string iso8601Text(LinkedDate date);
std::optional<LinkedDate> dateFromISO8601(std::string_view text);

// The outcome of one update.
struct LinkedUpdateResult {
    enum class Case { success, unchanged, failure };
    Case result;
    std::string message; // only for failure

    LinkedUpdateResult(Case result, std::string message)
        : result(result)
        , message(std::move(message)) {}

    static LinkedUpdateResult success() { return {Case::success, {}}; }
    static LinkedUpdateResult unchanged() { return {Case::unchanged, {}}; }
    static LinkedUpdateResult failure(std::string message) { return {Case::failure, std::move(message)}; }

    bool operator==(const LinkedUpdateResult& other) const {
        return result == other.result && (result != Case::failure || message == other.message);
    }
};

} // namespace kelvo::interop
