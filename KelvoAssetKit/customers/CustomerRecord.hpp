// A customer of the user's office with its billing block; texts compare by canonical Unicode equivalence.
#pragma once

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kelvo::assets {

struct CustomerSyncFileEntry;

// Canonically equivalent UTF-8 texts are equal (precomposed or combining accents); no trimming, no case
// folding. Bytes that are not UTF-8 compare as they are.
bool kanonischGleich(std::string_view a, std::string_view b);

struct CustomerOfficeFields {
    CustomerOfficeFields(std::string contactPerson, std::string email, std::string phone, std::string address,
                         std::string city, std::string postalCode, std::string country, std::string vatID,
                         std::string paymentTerms, double defaultDiscount, std::string leitwegID);

    std::string contactPerson;
    std::string email;
    std::string phone;
    std::string address;
    std::string city;
    std::string postalCode;
    std::string country;
    std::string vatID;
    std::string paymentTerms;
    double defaultDiscount;
    std::string leitwegID;

    // The block of a customer that arrives without one: "Deutschland", "14 Tage netto", the rest empty.
    static CustomerOfficeFields standard();

    // Discounts compare numerically: 0 equals -0, and a block with a NaN discount equals no block.
    bool operator==(const CustomerOfficeFields& other) const;

    // All eleven members. Throws json::JSONError for a non-finite discount.
    json::JSONValue toJSON() const;
    // All eleven members are required (null counts as missing), unknown members are ignored, nothing is
    // defaulted. Throws AssetDecodingError (missingKey, wrongType).
    static CustomerOfficeFields fromJSON(const json::JSONValue& value);
};

struct CustomerRecord {
    CustomerRecord(UUID id, std::string name, std::string identifier, std::string note,
                   std::optional<std::string> agencyClientID, CustomerOfficeFields office);
    // Without an agency client id (absent).
    CustomerRecord(UUID id, std::string name, std::string identifier, std::string note,
                   CustomerOfficeFields office);

    UUID id;
    std::string name;
    std::string identifier;
    std::string note;
    // Absent and the empty text are different values.
    std::optional<std::string> agencyClientID;
    CustomerOfficeFields office;

    bool operator==(const CustomerRecord& other) const;

    // The entry's fields; a missing office block becomes the standard one.
    static CustomerRecord fromEntry(const CustomerSyncFileEntry& entry);
    // The sync-file entry of the record; its office block is always present.
    CustomerSyncFileEntry dateiEintrag() const;
};

} // namespace kelvo::assets
