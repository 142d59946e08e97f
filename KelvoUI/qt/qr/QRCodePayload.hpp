// What a QR code holds: a web address, a contact card, a Wi-Fi network's access, a prepared e-mail
// or free text, kept exactly as entered, with the text that goes into the symbol and a stored form.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

#include "KelvoInteropKit/json/JSONValue.hpp"

namespace kelvo::ui::QRCodeService {

struct Payload {
    // In declaration order, which is also the order of the sheet's type picker.
    enum class Kind { url, vCard, wifi, email, raw };

    struct URL {
        std::string text;
        bool operator==(const URL&) const = default;
    };
    struct VCard {
        std::string name, phone, email;
        bool operator==(const VCard&) const = default;
    };
    struct WiFi {
        WiFi(std::string ssid, std::string password, bool isHidden)
            : ssid(std::move(ssid))
            , password(std::move(password))
            , isHidden(isHidden) {}

        std::string ssid, password;
        bool isHidden;
        bool operator==(const WiFi&) const = default;
    };
    struct EMail {
        std::string address, subject, body;
        bool operator==(const EMail&) const = default;
    };
    struct Raw {
        std::string text;
        bool operator==(const Raw&) const = default;
    };

    std::variant<URL, VCard, WiFi, EMail, Raw> value;

    Kind kind() const { return static_cast<Kind>(value.index()); }
    bool operator==(const Payload&) const = default;

    // The text to encode. Contact-card values and Wi-Fi fields have their special characters
    // escaped with a backslash, or a ";" in a password would end it early; e-mail subject and body
    // are percent-encoded; web address and free text stay as they are.
    std::string stringValue() const;
    // The localised name of the kind.
    std::string displayName() const;

    // {"<case>": {…}} with the keys in declaration order; free text and web address under "_0".
    json::JSONValue toJSON() const;
    // Exactly one key of the outer object must name a case (others are ignored); every nested key
    // is required. Throws QRCodeError (typeMismatch, keyNotFound).
    static Payload fromJSON(const json::JSONValue& value);
};

// The localisation key of a kind's name ("qr.type.url" …).
const char* typeKey(Payload::Kind kind);
// The starting payload of a kind in the sheet: the web address for `url`, empty fields otherwise.
Payload startPayload(Payload::Kind kind);
// The framework's default web address.
extern const char* const defaultWebAddress;

// Kind position first, then the values in declaration order: equal payloads hash equally.
std::size_t hashValue(const Payload& payload);

// The percent-encoding of e-mail parameters: UTF-8 bytes outside letters, digits and
// !$'()*+,-./:;@_~ become %XX.
std::string percentEncoded(std::string_view text);

} // namespace kelvo::ui::QRCodeService
