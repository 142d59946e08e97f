#include "KelvoAssetKit/customers/CustomerRecord.hpp"

#include "KelvoAssetKit/AssetCoding.hpp"

#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <cmath>
#include <vector>

namespace kelvo::assets {

namespace {

// NFC in UTF-16, or nothing when the bytes are not UTF-8 (or ICU fails).
std::optional<std::u16string> nfc(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* normalizer = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status)) return std::nullopt;
    int32_t length = 0;
    status = U_ZERO_ERROR;
    u_strFromUTF8(nullptr, 0, &length, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    std::u16string source(static_cast<size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8(source.data(), length, nullptr, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    // NFC never grows a text by more than a factor of three.
    std::u16string out(source.size() * 3 + 1, u'\0');
    status = U_ZERO_ERROR;
    const int32_t written = unorm2_normalize(normalizer, source.data(), length, out.data(),
                                             static_cast<int32_t>(out.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    out.resize(static_cast<size_t>(written));
    return out;
}

} // namespace

bool kanonischGleich(std::string_view a, std::string_view b) {
    if (a == b) return true;
    const auto na = nfc(a);
    const auto nb = nfc(b);
    return na && nb && *na == *nb;
}

CustomerOfficeFields CustomerOfficeFields::standard() {
    CustomerOfficeFields block;
    block.country = "Deutschland";
    block.paymentTerms = "14 Tage netto";
    return block;
}

bool CustomerOfficeFields::operator==(const CustomerOfficeFields& o) const {
    return kanonischGleich(contactPerson, o.contactPerson) && kanonischGleich(email, o.email) &&
           kanonischGleich(phone, o.phone) && kanonischGleich(address, o.address) &&
           kanonischGleich(city, o.city) && kanonischGleich(postalCode, o.postalCode) &&
           kanonischGleich(country, o.country) && kanonischGleich(vatID, o.vatID) &&
           kanonischGleich(paymentTerms, o.paymentTerms) && defaultDiscount == o.defaultDiscount &&
           kanonischGleich(leitwegID, o.leitwegID);
}

json::JSONValue CustomerOfficeFields::toJSON() const {
    return json::JSONObject{
        {"contactPerson", contactPerson},
        {"email", email},
        {"phone", phone},
        {"address", address},
        {"city", city},
        {"postalCode", postalCode},
        {"country", country},
        {"vatID", vatID},
        {"paymentTerms", paymentTerms},
        {"defaultDiscount", json::JSONValue::number(defaultDiscount)},
        {"leitwegID", leitwegID},
    };
}

CustomerOfficeFields CustomerOfficeFields::fromJSON(const json::JSONValue& value) {
    const auto& object = coding::object(value);
    const auto text = [&](std::string_view key) {
        return coding::text(coding::requiredMember(object, key), key);
    };
    CustomerOfficeFields block;
    block.contactPerson = text("contactPerson");
    block.email = text("email");
    block.phone = text("phone");
    block.address = text("address");
    block.city = text("city");
    block.postalCode = text("postalCode");
    block.country = text("country");
    block.vatID = text("vatID");
    block.paymentTerms = text("paymentTerms");
    block.defaultDiscount =
        coding::real(coding::requiredMember(object, "defaultDiscount"), "defaultDiscount");
    // A literal beyond the double range reads as infinity, which no file could hold again.
    if (!std::isfinite(block.defaultDiscount))
        throw AssetDecodingError(AssetDecodingError::Kind::wrongType, "defaultDiscount");
    block.leitwegID = text("leitwegID");
    return block;
}

bool CustomerRecord::operator==(const CustomerRecord& o) const {
    const bool agencyEqual = agencyClientID.has_value() == o.agencyClientID.has_value() &&
                             (!agencyClientID || kanonischGleich(*agencyClientID, *o.agencyClientID));
    return id == o.id && kanonischGleich(name, o.name) && kanonischGleich(identifier, o.identifier) &&
           kanonischGleich(note, o.note) && agencyEqual && office == o.office;
}

} // namespace kelvo::assets
