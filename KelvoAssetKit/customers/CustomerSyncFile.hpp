// The customer sync file's records: customers, document assignments and the per-customer sync state.
// The file is shared with another side, which may run a newer version: members this one does not know
// are kept with the records and written back, since dropping them on the next write would erase what
// the other side stored.
#pragma once

#include "KelvoAssetKit/customers/CustomerRecord.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::assets {

// An instant as seconds (with fraction) since 2001-01-01 00:00:00 UTC, the file's time base.
struct CustomerSyncTime {
    static constexpr double unixOffset = 978307200; // 2001-01-01 in seconds since 1970

    double secondsSince2001 = 0;

    static CustomerSyncTime now();
    static CustomerSyncTime fromUnixSeconds(double seconds) { return {seconds - unixOffset}; }
    double unixSeconds() const { return secondsSince2001 + unixOffset; }
    bool isFinite() const;

    auto operator<=>(const CustomerSyncTime&) const = default;
};

struct CustomerFieldChange {
    std::string field; // sync key, e.g. "name" or "office.city"
    std::string oldValue;
    std::string newValue;
    CustomerSyncTime at;
    std::string by;

    bool operator==(const CustomerFieldChange& other) const;
};

struct CustomerSyncState {
    CustomerSyncState(int64_t revision, std::map<std::string, CustomerSyncTime> fieldTimestamps,
                      std::vector<CustomerFieldChange> history, std::string updatedBy, bool deletionBlocked)
        : revision(revision)
        , fieldTimestamps(std::move(fieldTimestamps))
        , history(std::move(history))
        , updatedBy(std::move(updatedBy))
        , deletionBlocked(deletionBlocked) {}

    int64_t revision;
    std::map<std::string, CustomerSyncTime> fieldTimestamps;
    std::vector<CustomerFieldChange> history; // oldest first
    std::string updatedBy;
    bool deletionBlocked;
    // Members this program does not know, written back as read (not part of equality).
    json::JSONObject otherMembers{};

    // Keys of the time map compare by the text rule.
    bool operator==(const CustomerSyncState& other) const;
};

struct CustomerSyncFileEntry {
    UUID id;
    std::string name;
    std::string identifier;
    std::string note;
    std::optional<std::string> agencyClientID{};
    std::optional<CustomerOfficeFields> office{};
    // Members this program does not know, written back as read (not part of equality).
    json::JSONObject otherMembers{};

    bool operator==(const CustomerSyncFileEntry& other) const;
};

struct CustomerSyncFileAssignment {
    UUID documentID;
    UUID customerID;
    // Members this program does not know, written back as read (not part of equality).
    json::JSONObject otherMembers{};

    bool operator==(const CustomerSyncFileAssignment& o) const {
        return documentID == o.documentID && customerID == o.customerID;
    }
};

struct CustomerSyncFile {
    std::vector<CustomerSyncFileEntry> customers;
    std::vector<CustomerSyncFileAssignment> assignments;
    // Keys are the caller's; this component neither builds nor reads them.
    std::map<std::string, CustomerSyncState> syncStates;
    // Top-level members this program does not know (another version's), written back as read; not part
    // of equality.
    json::JSONObject otherMembers{};

    bool operator==(const CustomerSyncFile& other) const;

    // Members in record order, then the unknown ones read with the file; the codec sorts them when writing.
    // Throws json::JSONError for non-finite numbers.
    json::JSONValue toJSON() const;
    // Missing or null top-level members give empty lists and maps; everything below is required except an
    // entry's "agencyClientID" and "office". Throws AssetDecodingError.
    static CustomerSyncFile fromJSON(const json::JSONValue& value);
};

} // namespace kelvo::assets
