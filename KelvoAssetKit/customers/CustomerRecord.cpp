/*
 * Implements the customer record and its office block: construction, comparison and the JSON form
 * of the block. Texts compare through kanonischGleich, which normalises both sides with ICU when
 * their bytes differ, so one visible text matches in either accent encoding. Writing and reading
 * JSON use the same member names, and reading refuses a block that is incomplete or has a discount
 * that is not finite.
 */
#include "KelvoAssetKit/customers/CustomerRecord.hpp"

#include "KelvoAssetKit/AssetCoding.hpp"

#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <cmath>
#include <utility>
#include <vector>

namespace kelvo::assets {

namespace {

// NFC in UTF-16, or nothing when the bytes are not UTF-8 (or ICU fails).
std::optional<std::u16string> nfc(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* normalizer = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status)) return std::nullopt;
    int32_t length = 0;
    // Status is reset before each ICU call, since ICU functions do nothing when they are handed a
    // failure code.
    status = U_ZERO_ERROR;
    // This first pass only measures: without a target buffer it reports the UTF-16 length and, for
    // a text that is not empty, a buffer overflow. That one error is expected; others, such as
    // malformed UTF-8, end the attempt.
    u_strFromUTF8(nullptr, 0, &length, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    std::u16string source(static_cast<size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8(source.data(), length, nullptr, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    // NFC never grows a text by more than a factor of three.
    std::u16string out(source.size() * 3 + 1, u'\0');
    status = U_ZERO_ERROR;
    // The normalizer is a shared ICU instance and must not be closed. The extra unit in the buffer
    // keeps it from being empty for an empty text.
    const int32_t written = unorm2_normalize(normalizer, source.data(), length, out.data(),
                                             static_cast<int32_t>(out.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    out.resize(static_cast<size_t>(written));
    return out;
}

} // namespace

bool kanonischGleich(std::string_view a, std::string_view b) {
    // Besides being quick, this is the one way for texts that are not UTF-8 to be equal, because
    // nfc gives nothing for them.
    if (a == b) return true;
    const auto na = nfc(a);
    const auto nb = nfc(b);
    // "é" as U+00E9 and as "e" with U+0301 both normalise to U+00E9 and match. Both results must
    // be present; otherwise two different malformed texts would count as equal because both are
    // empty optionals.
    return na && nb && *na == *nb;
}

// Nine texts stand next to each other, so swapped arguments still compile; callers have to keep
// the declared order.
CustomerOfficeFields::CustomerOfficeFields(std::string contactPerson, std::string email, std::string phone,
                                           std::string address, std::string city, std::string postalCode,
                                           std::string country, std::string vatID, std::string paymentTerms,
                                           double defaultDiscount, std::string leitwegID)
    : contactPerson(std::move(contactPerson))
    , email(std::move(email))
    , phone(std::move(phone))
    , address(std::move(address))
    , city(std::move(city))
    , postalCode(std::move(postalCode))
    , country(std::move(country))
    , vatID(std::move(vatID))
    , paymentTerms(std::move(paymentTerms))
    , defaultDiscount(defaultDiscount)
    , leitwegID(std::move(leitwegID)) {}

CustomerOfficeFields CustomerOfficeFields::standard() {
    // The country is the same one that setze stores for an empty text.
    return CustomerOfficeFields("", "", "", "", "", "", "Deutschland", "", "14 Tage netto", 0, "");
}

CustomerRecord::CustomerRecord(UUID id, std::string name, std::string identifier, std::string note,
                               std::optional<std::string> agencyClientID, CustomerOfficeFields office)
    : id(id)
    , name(std::move(name))
    , identifier(std::move(identifier))
    , note(std::move(note))
    , agencyClientID(std::move(agencyClientID))
    , office(std::move(office)) {}

// Delegates with an explicitly absent agency client id, which differs from passing an empty text.
CustomerRecord::CustomerRecord(UUID id, std::string name, std::string identifier, std::string note,
                               CustomerOfficeFields office)
    : CustomerRecord(id, std::move(name), std::move(identifier), std::move(note), std::nullopt,
                     std::move(office)) {}

bool CustomerOfficeFields::operator==(const CustomerOfficeFields& o) const {
    // A new member has to be added here as well as in toJSON and fromJSON, or blocks that differ
    // in it count as equal.
    return kanonischGleich(contactPerson, o.contactPerson) && kanonischGleich(email, o.email) &&
           kanonischGleich(phone, o.phone) && kanonischGleich(address, o.address) &&
           kanonischGleich(city, o.city) && kanonischGleich(postalCode, o.postalCode) &&
           kanonischGleich(country, o.country) && kanonischGleich(vatID, o.vatID) &&
           kanonischGleich(paymentTerms, o.paymentTerms) && defaultDiscount == o.defaultDiscount &&
           kanonischGleich(leitwegID, o.leitwegID);
}

json::JSONValue CustomerOfficeFields::toJSON() const {
    // Empty texts are written too, since fromJSON treats a member that is not there as an error.
    // The keys must match the ones it asks for.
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
    // The key serves both for the lookup and for naming the member in an error.
    const auto text = [&](std::string_view key) {
        return coding::text(coding::requiredMember(object, key), key);
    };
    // Member by member in field order, so the first bad member is the one reported.
    auto contactPerson = text("contactPerson");
    auto email = text("email");
    auto phone = text("phone");
    auto address = text("address");
    auto city = text("city");
    auto postalCode = text("postalCode");
    auto country = text("country");
    auto vatID = text("vatID");
    auto paymentTerms = text("paymentTerms");
    const double defaultDiscount =
        coding::real(coding::requiredMember(object, "defaultDiscount"), "defaultDiscount");
    // A literal beyond the double range reads as infinity, which no file could hold again.
    if (!std::isfinite(defaultDiscount))
        throw AssetDecodingError(AssetDecodingError::Kind::wrongType, "defaultDiscount");
    auto leitwegID = text("leitwegID");
    // The values were read into locals first because the arguments of a parenthesised call have no
    // fixed order of evaluation, which would leave open which bad member is reported.
    return CustomerOfficeFields(std::move(contactPerson), std::move(email), std::move(phone),
                                std::move(address), std::move(city), std::move(postalCode),
                                std::move(country), std::move(vatID), std::move(paymentTerms),
                                defaultDiscount, std::move(leitwegID));
}

bool CustomerRecord::operator==(const CustomerRecord& o) const {
    // Comparing presence first makes the dereference of the other side valid: once both agree, a
    // value here means a value there. An absent id and an empty one are unequal.
    const bool agencyEqual = agencyClientID.has_value() == o.agencyClientID.has_value() &&
                             (!agencyClientID || kanonischGleich(*agencyClientID, *o.agencyClientID));
    return id == o.id && kanonischGleich(name, o.name) && kanonischGleich(identifier, o.identifier) &&
           kanonischGleich(note, o.note) && agencyEqual && office == o.office;
}

} // namespace kelvo::assets
