/*
 * Gives uniform text access to the fields of a customer record. Reading goes through wert and
 * writing through setze; both treat the optional client id and the numeric discount separately and
 * reach the plain texts through one shared field-to-member switch. Discounts are converted by
 * discountText and parseDiscount, which use the locale-independent charconv functions. A discount
 * that cannot be read ends in a CustomerSyncError carrying the field's sync key.
 */
#include "KelvoAssetKit/customers/CustomerField.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace kelvo::assets {

namespace {

std::string describe(CustomerSyncError::Kind kind, const std::string& key, const std::string& text) {
    if (kind == CustomerSyncError::Kind::ungueltigeZeit) return "Ungültige Zeit für " + key;
    return "Unlesbarer Wert für " + key + ": \"" + text + "\"";
}

// The record's text member behind a field; null for agencyClientID and the discount.
template <typename Record> auto textField(CustomerField field, Record& record) -> decltype(&record.name) {
    // Record is deduced as const or mutable, so the same switch serves reading in wert and writing
    // in setze; for a const record the result points to const.
    auto& office = record.office;
    switch (field) {
    case CustomerField::name:
        return &record.name;
    case CustomerField::identifier:
        return &record.identifier;
    case CustomerField::note:
        return &record.note;
    case CustomerField::contactPerson:
        return &office.contactPerson;
    case CustomerField::email:
        return &office.email;
    case CustomerField::phone:
        return &office.phone;
    case CustomerField::address:
        return &office.address;
    case CustomerField::city:
        return &office.city;
    case CustomerField::postalCode:
        return &office.postalCode;
    case CustomerField::country:
        return &office.country;
    case CustomerField::vatID:
        return &office.vatID;
    case CustomerField::paymentTerms:
        return &office.paymentTerms;
    case CustomerField::leitwegID:
        return &office.leitwegID;
    // These two are not plain texts. wert and setze handle them before they dereference the
    // result.
    case CustomerField::agencyClientID:
    case CustomerField::defaultDiscount:
        return nullptr;
    }
    return nullptr;
}

// Whether an out-of-range decimal literal is too small (rather than too large) for a double: the position
// of its first significant digit plus its exponent.
bool underflows(std::string_view literal) {
    // Position is the power of ten just above the first significant digit. "0.001e-400" gives -2 -
    // 400 = -402, too small; "123e400" gives 3 + 400 = 403, too large.
    long long position = 0;
    bool seenPoint = false, seenDigit = false;
    size_t i = 0;
    for (; i < literal.size() && literal[i] != 'e' && literal[i] != 'E'; ++i) {
        const char c = literal[i];
        if (c == '.') {
            seenPoint = true;
        } else if (!seenDigit && c == '0') {
            if (seenPoint) --position;
        } else {
            seenDigit = true;
            if (!seenPoint) ++position;
        }
    }
    if (!seenDigit) return true;
    long long exponent = 0;
    if (i < literal.size()) {
        std::string_view digits = literal.substr(i + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
        for (char c : digits) {
            // The cap keeps an exponent of many digits from overflowing while its sign still
            // decides the outcome.
            exponent = std::min<long long>(exponent * 10 + (c - '0'), 1'000'000'000);
        }
        if (negative) exponent = -exponent;
    }
    return position + exponent < 0;
}

} // namespace

// In the initialisers the names mean the parameters. The base class is built first and gets
// copies, so the texts are moved only after describe has used them.
CustomerSyncError::CustomerSyncError(Kind kind, std::string syncKey, std::string text)
    : KelvoError("customerSync", kind, describe(kind, syncKey, text), syncKey)
    , kind(kind)
    , syncKey(std::move(syncKey))
    , text(std::move(text)) {}

bool istOfficeFeld(CustomerField field) {
    // Relies on the declaration order of the enum: a new field outside the office block has to
    // stand before contactPerson, a new office field after it.
    return static_cast<int>(field) >= static_cast<int>(CustomerField::contactPerson);
}

// CustomerField::name gives "name", CustomerField::email gives "office.email".
std::string syncSchluessel(CustomerField field) {
    const std::string raw(rawValue(field));
    return istOfficeFeld(field) ? "office." + raw : raw;
}

std::string discountText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buffer[64];
    // The range is tested before the cast because converting a double outside int64 is undefined.
    // The upper bound is exclusive: 2^63 is exactly representable as a double but is one more than
    // the largest int64.
    if (std::trunc(value) == value && value >= -9223372036854775808.0 && value < 9223372036854775808.0) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<int64_t>(value));
        return std::string(buffer, result.ptr);
    }
    // Shortest round-trip digits, then laid out with a point or an exponent at the thresholds that
    // readers of the file's other writer expect.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view scientific(buffer, static_cast<size_t>(result.ptr - buffer));
    std::string out;
    if (scientific.front() == '-') {
        out.push_back('-');
        scientific.remove_prefix(1);
    }
    const size_t e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e))
        if (c != '.') digits.push_back(c);
    int exponent = 0;
    std::string_view exponentText = scientific.substr(e + 1);
    // from_chars accepts a leading minus but no plus, so the plus of "e+01" has to go.
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // For 15.5 the scientific text is "1.55e+01": digits "155", exponent 1, pointAt 2, which gives
    // "15.5".
    const int pointAt = exponent + 1; // digits before the decimal point
    const int count = static_cast<int>(digits.size());
    if (pointAt > -4 && pointAt <= 16) {
        if (pointAt <= 0) {
            // 0.00025 has digits "25" and pointAt -3, so three zeros follow the point.
            out += "0." + std::string(static_cast<size_t>(-pointAt), '0') + digits;
        } else if (pointAt >= count) {
            out += digits + std::string(static_cast<size_t>(pointAt - count), '0') + ".0";
        } else {
            out += digits.substr(0, static_cast<size_t>(pointAt)) + "." +
                   digits.substr(static_cast<size_t>(pointAt));
        }
        return out;
    }
    // Reached for magnitudes outside the range above: 0.00001 becomes "1e-05" and 1e20 becomes
    // "1e+20". The exponent is padded to at least two digits.
    out.push_back(digits.front());
    if (count > 1) out += "." + digits.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    out += exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) out.push_back('0');
    out += std::to_string(magnitude);
    return out;
}

// Since commas become points, "12,5" reads as 12.5, but "1.234,5" turns into "1.234.5" and is
// refused: thousands separators are not supported.
std::optional<double> parseDiscount(std::string_view text) {
    std::string literal(text);
    for (char& c : literal)
        if (c == ',') c = '.';
    std::string_view rest = literal;
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // from_chars would take a second sign (and skips no white space, which is wanted).
    if (rest.empty() || rest.front() == '+' || rest.front() == '-') return std::nullopt;
    auto format = std::chars_format::general;
    if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        // from_chars reads hexadecimal digits without the "0x" prefix, so "0x1F" is passed on as
        // "1F" and gives 31. A sign after the prefix would be taken by from_chars and is refused
        // here.
        rest.remove_prefix(2);
        if (rest.empty() || rest.front() == '+' || rest.front() == '-') return std::nullopt;
        format = std::chars_format::hex;
    }
    double value = 0;
    const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value, format);
    // Trailing characters such as the "%" in "15%" make the text invalid. An out-of-range literal
    // still moves ptr past itself and reaches the next check.
    if (result.ptr != rest.data() + rest.size()) return std::nullopt;
    // from_chars reports too small and too large alike and leaves value untouched. "1e-400" is
    // taken as 0, "1e400" is refused; out-of-range hexadecimal literals are refused either way.
    if (result.ec == std::errc::result_out_of_range && format == std::chars_format::general &&
        underflows(rest)) {
        value = 0;
    } else if (result.ec != std::errc()) {
        return std::nullopt;
    }
    // from_chars also accepts "inf" and "nan", which stop here.
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::string wert(CustomerField field, const CustomerRecord& record) {
    if (field == CustomerField::agencyClientID) return record.agencyClientID.value_or(std::string());
    if (field == CustomerField::defaultDiscount) return discountText(record.office.defaultDiscount);
    return *textField(field, record);
}

void setze(CustomerField field, std::string_view text, CustomerRecord& record) {
    switch (field) {
    case CustomerField::agencyClientID:
        record.agencyClientID = text.empty() ? std::nullopt : std::optional<std::string>(text);
        return;
    case CustomerField::country:
        record.office.country = text.empty() ? std::string("Deutschland") : std::string(text);
        return;
    case CustomerField::defaultDiscount: {
        // Parsed completely before anything is assigned, so a throw leaves the old discount in
        // place.
        const auto value = parseDiscount(text);
        if (!value)
            throw CustomerSyncError(CustomerSyncError::Kind::unlesbarerFeldwert, syncSchluessel(field),
                                    std::string(text));
        record.office.defaultDiscount = *value;
        return;
    }
    // The remaining fields are those for which textField returns a member; an empty text is stored
    // as it is.
    default:
        *textField(field, record) = std::string(text);
    }
}

} // namespace kelvo::assets
