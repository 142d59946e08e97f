/*
 * Converts a payload to the text a QR symbol carries and to and from its stored JSON form.
 * stringValue picks the syntax by the variant's alternative and escapes or percent-encodes fields
 * where that syntax needs it. toJSON wraps the fields in an object under a single case name, and
 * fromJSON finds that name again and reads the fields through helpers that throw QRCodeError with
 * the path. The position in caseNames links the variant's index, the Kind value and the stored
 * name, so these three orders have to match.
 */
#include "KelvoUI/qt/qr/QRCodePayload.hpp"

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/qr/QRCodeError.hpp"

#include <array>
#include <functional>

namespace kelvo::ui::QRCodeService {

using json::JSONObject;
using json::JSONValue;

const char* const defaultWebAddress = "https://kelvo.example";

namespace {

// toJSON indexes this with the variant's index, and fromJSON casts the position found to Kind.
// Reordering the names alone would store payloads under the wrong name.
constexpr std::array<const char*, 5> caseNames{"url", "vCard", "wifi", "email", "raw"};

// Works in one pass over the input, so backslashes it adds are not escaped again. With ; among the
// special characters, a;b becomes a\;b. With lineBreaks set, a break becomes a backslash and the
// letter n.
std::string escaped(std::string_view text, std::string_view special, bool lineBreaks) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (lineBreaks && (c == '\r' || c == '\n')) {
            // CR LF is one break, so the LF is skipped and a single escape is written.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\\n";
            continue;
        }
        if (special.find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

// The characters &, =, #, ? and % are not in the set. In a subject or body they would end the
// value, start another field or read as an escape.
bool allowedInQuery(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!$'()*+,-./:;@_~").find(static_cast<char>(c)) != std::string_view::npos;
}

// The reference points into value, which must outlive it.
const JSONObject& object(const JSONValue& value, const std::string& path) {
    const JSONObject* o = value.asObject();
    if (!o) throw QRCodeError(QRCodeError::Kind::typeMismatch, "Expected an object.", path);
    return *o;
}

// A missing key is reported with the path of the enclosing object, a wrong type with the path of
// the field itself: wifi in the first case, wifi.ssid in the second.
std::string text(const JSONObject& o, const char* key, const std::string& path) {
    const JSONValue* v = o.get(key);
    if (!v)
        throw QRCodeError(QRCodeError::Kind::keyNotFound, std::string("No value for key \"") + key + "\".",
                          path);
    auto s = v->stringValue();
    if (!s) throw QRCodeError(QRCodeError::Kind::typeMismatch, "Expected a string.", path + "." + key);
    return *s;
}

bool boolean(const JSONObject& o, const char* key, const std::string& path) {
    const JSONValue* v = o.get(key);
    if (!v)
        throw QRCodeError(QRCodeError::Kind::keyNotFound, std::string("No value for key \"") + key + "\".",
                          path);
    auto b = v->boolValue();
    if (!b) throw QRCodeError(QRCodeError::Kind::typeMismatch, "Expected a Boolean.", path + "." + key);
    return *b;
}

} // namespace

// Encodes byte by byte, so a character of several UTF-8 bytes gives several escapes: ä, the bytes
// C3 A4, becomes %C3%A4, and a space becomes %20.
std::string percentEncoded(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // char may be signed; without the cast a byte from 80 upwards could turn negative and
        // index outside hex.
        const auto c = static_cast<unsigned char>(ch);
        if (allowedInQuery(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

// The visitor needs an overload for each alternative of the variant; one added without it does not
// compile.
std::string Payload::stringValue() const {
    struct {
        std::string operator()(const URL& p) const { return p.text; }
        std::string operator()(const Raw& p) const { return p.text; }
        std::string operator()(const VCard& p) const {
            // A raw line break would end the property and let the rest of the field be read as a
            // new line of the card, hence the escaped breaks.
            const auto v = [](const std::string& s) { return escaped(s, "\\;,", true); };
            return "BEGIN:VCARD\nVERSION:3.0\nFN:" + v(p.name) + "\nTEL:" + v(p.phone) +
                   "\nEMAIL:" + v(p.email) + "\nEND:VCARD";
        }
        std::string operator()(const WiFi& p) const {
            // Semicolons and colons structure this text, so they are escaped within fields: the
            // name cafe;1 with the password a:b gives WIFI:S:cafe\;1;T:WPA;P:a\:b;H:false;; while
            // line breaks pass unchanged.
            const auto v = [](const std::string& s) { return escaped(s, "\\;,:\"", false); };
            return "WIFI:S:" + v(p.ssid) + ";T:WPA;P:" + v(p.password) +
                   ";H:" + (p.isHidden ? "true" : "false") + ";;";
        }
        // Only the values are encoded. The ? and & that join the parts must stay literal: the
        // subject Hi & bye becomes subject=Hi%20%26%20bye.
        std::string operator()(const EMail& p) const {
            return "mailto:" + p.address + "?subject=" + percentEncoded(p.subject) +
                   "&body=" + percentEncoded(p.body);
        }
    } visitor;
    return std::visit(visitor, value);
}

const char* typeKey(Payload::Kind kind) {
    switch (kind) {
    case Payload::Kind::url:
        return "qr.type.url";
    case Payload::Kind::vCard:
        return "qr.type.vcard";
    case Payload::Kind::wifi:
        return "qr.type.wifi";
    case Payload::Kind::email:
        return "qr.type.email";
    case Payload::Kind::raw:
        return "qr.type.raw";
    }
    return "qr.type.raw";
}

std::string Payload::displayName() const {
    return L10n::resolve(typeKey(kind()));
}

// Only the web address starts with text of its own, from defaultWebAddress.
Payload startPayload(Payload::Kind kind) {
    switch (kind) {
    case Payload::Kind::url:
        return {Payload::URL{defaultWebAddress}};
    case Payload::Kind::vCard:
        return {Payload::VCard{}};
    case Payload::Kind::wifi:
        return {Payload::WiFi{"", "", false}};
    case Payload::Kind::email:
        return {Payload::EMail{}};
    case Payload::Kind::raw:
        return {Payload::Raw{}};
    }
    return {Payload::Raw{}};
}

// Gives an object with one key, for example {"wifi": {"ssid": ..., "password": ..., "isHidden":
// false}}. The single text of url and raw is stored under _0. fromJSON reads exactly these keys,
// so a renamed one makes stored payloads unreadable.
JSONValue Payload::toJSON() const {
    JSONObject inner;
    switch (kind()) {
    case Kind::url:
        inner.set("_0", JSONValue(std::get<URL>(value).text));
        break;
    case Kind::raw:
        inner.set("_0", JSONValue(std::get<Raw>(value).text));
        break;
    case Kind::vCard: {
        const auto& p = std::get<VCard>(value);
        inner.set("name", JSONValue(p.name));
        inner.set("phone", JSONValue(p.phone));
        inner.set("email", JSONValue(p.email));
        break;
    }
    case Kind::wifi: {
        const auto& p = std::get<WiFi>(value);
        inner.set("ssid", JSONValue(p.ssid));
        inner.set("password", JSONValue(p.password));
        inner.set("isHidden", JSONValue(p.isHidden));
        break;
    }
    case Kind::email: {
        const auto& p = std::get<EMail>(value);
        inner.set("address", JSONValue(p.address));
        inner.set("subject", JSONValue(p.subject));
        inner.set("body", JSONValue(p.body));
        break;
    }
    }
    JSONObject outer;
    outer.set(caseNames[value.index()], JSONValue(std::move(inner)));
    return JSONValue(std::move(outer));
}

Payload Payload::fromJSON(const JSONValue& value) {
    const JSONObject& outer = object(value, "");
    int found = -1;
    int count = 0;
    // Counts the known names only, so further unknown keys beside one known name are ignored.
    for (std::size_t i = 0; i < caseNames.size(); ++i)
        if (outer.contains(caseNames[i])) {
            found = static_cast<int>(i);
            ++count;
        }
    // This must come before found is used: with no known name it is still -1. Two known names are
    // refused too, as neither would have precedence.
    if (count != 1)
        throw QRCodeError(QRCodeError::Kind::typeMismatch, "Invalid number of keys found, expected one.", "");
    const std::string path = caseNames[static_cast<std::size_t>(found)];
    const JSONObject& o = object(*outer.get(path), path);
    switch (static_cast<Kind>(found)) {
    case Kind::url:
        return {URL{text(o, "_0", path)}};
    case Kind::raw:
        return {Raw{text(o, "_0", path)}};
    case Kind::vCard:
        // Braced initialisation evaluates from left to right, so with several faulty fields the
        // first in this order is the one reported.
        return {VCard{text(o, "name", path), text(o, "phone", path), text(o, "email", path)}};
    case Kind::wifi:
        return {WiFi{text(o, "ssid", path), text(o, "password", path), boolean(o, "isHidden", path)}};
    case Kind::email:
        return {EMail{text(o, "address", path), text(o, "subject", path), text(o, "body", path)}};
    }
    throw QRCodeError(QRCodeError::Kind::typeMismatch, "Invalid number of keys found, expected one.", "");
}

std::size_t hashValue(const Payload& payload) {
    // Starts from the alternative's index, so a URL and a raw payload with the same text begin
    // from different values.
    std::size_t h = std::hash<std::size_t>{}(payload.value.index());
    const auto mix = [&h](const auto& part) {
        // The shifted old value enters each step, which makes the order of the fields count:
        // swapping name and phone generally gives another hash.
        h ^= std::hash<std::decay_t<decltype(part)>>{}(part) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    };
    std::visit(
        [&](const auto& p) {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<T, Payload::URL> || std::is_same_v<T, Payload::Raw>) {
                mix(p.text);
            } else if constexpr (std::is_same_v<T, Payload::VCard>) {
                mix(p.name), mix(p.phone), mix(p.email);
            } else if constexpr (std::is_same_v<T, Payload::WiFi>) {
                mix(p.ssid), mix(p.password), mix(p.isHidden);
            } else {
                // The last branch takes whatever alternative is left, today the e-mail; a new one
                // without these three fields fails to compile here.
                mix(p.address), mix(p.subject), mix(p.body);
            }
        },
        payload.value);
    return h;
}

} // namespace kelvo::ui::QRCodeService
