// The fifteen addressable fields of a customer record, their sync keys and their values as text.
#pragma once

#include "KelvoAssetKit/AssetEnum.hpp"
#include "KelvoAssetKit/customers/CustomerRecord.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <string>
#include <string_view>

namespace kelvo::assets {

class CustomerSyncError : public KelvoError {
public:
    // unlesbarerFeldwert: a text that is no value of the field (the discount); ungueltigeZeit: a time that
    // is not finite, which the sync file could not store.
    enum class Kind { unlesbarerFeldwert, ungueltigeZeit };
    CustomerSyncError(Kind kind, std::string syncKey, std::string text);
    Kind kind;
    std::string syncKey;
    std::string text; // exactly as given
};

enum class CustomerField {
    name,
    identifier,
    note,
    agencyClientID,
    contactPerson,
    email,
    phone,
    address,
    city,
    postalCode,
    country,
    vatID,
    paymentTerms,
    defaultDiscount,
    leitwegID
};

template <> struct EnumCases<CustomerField> {
    static constexpr std::array<std::pair<CustomerField, std::string_view>, 15> cases{{
        {CustomerField::name, "name"},
        {CustomerField::identifier, "identifier"},
        {CustomerField::note, "note"},
        {CustomerField::agencyClientID, "agencyClientID"},
        {CustomerField::contactPerson, "contactPerson"},
        {CustomerField::email, "email"},
        {CustomerField::phone, "phone"},
        {CustomerField::address, "address"},
        {CustomerField::city, "city"},
        {CustomerField::postalCode, "postalCode"},
        {CustomerField::country, "country"},
        {CustomerField::vatID, "vatID"},
        {CustomerField::paymentTerms, "paymentTerms"},
        {CustomerField::defaultDiscount, "defaultDiscount"},
        {CustomerField::leitwegID, "leitwegID"},
    }};
};

// True from contactPerson on.
bool istOfficeFeld(CustomerField field);
// The raw value, prefixed with "office." for the office fields.
std::string syncSchluessel(CustomerField field);

// The field's value as text: an absent agencyClientID is the empty text; the discount as
// discountText.
std::string wert(CustomerField field, const CustomerRecord& record);
// Writes a field text into the record: the empty text makes agencyClientID absent and gives country
// "Deutschland"; the discount goes through parseDiscount. Throws CustomerSyncError(unlesbarerFeldwert) with
// the text as given; the record is then unchanged.
void setze(CustomerField field, std::string_view text, CustomerRecord& record);

// Whole numbers within int64 as integers ("15", -0 gives "0"); others the shortest round-trip text with an
// exponent below 1e-4 and from 1e16 on ("15.5", "1e-05", "1e+16"); "nan", "inf", "-inf".
std::string discountText(double value);
// "," counts as "."; one complete floating-point literal (decimal or 0x hexadecimal, optional sign) with
// nothing before or after it. Non-finite values are refused: the sync file could not store them.
std::optional<double> parseDiscount(std::string_view text);

} // namespace kelvo::assets
