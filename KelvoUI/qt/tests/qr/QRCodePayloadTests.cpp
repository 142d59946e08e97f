// The texts that go into the symbol and the stored form of a payload.
#include <gtest/gtest.h>

#include <type_traits>

#include "KelvoUI/qt/qr/QRCodeError.hpp"
#include "KelvoUI/qt/qr/QRCodePayload.hpp"

namespace kelvo_qr_payload_tests {

using namespace kelvo::ui;
using kelvo::json::JSONValue;
using QRCodeService::Payload;

// A network's payload names whether it is hidden; the record has no value of its own for it.
static_assert(!std::is_default_constructible_v<Payload::WiFi>);
// A failure names its path, an empty text where there is none.
static_assert(!std::is_constructible_v<QRCodeError, QRCodeError::Kind, const std::string&>);

TEST(QRCodePayload, TextsToEncode) {
    // One payload and the exact text that must go into its symbol.
    struct Fall {
        Payload payload;
        std::string text;
    };
    // Web address and raw text pass through untouched, even with spaces at the ends. Card lines
    // stay when their value is empty, and a CR LF pair becomes a single escaped break. In network
    // values each special character gets one backslash of its own, so the four characters q"\,
    // grow to seven. In mail texts the question mark, ampersand and equals sign are
    // percent-encoded because they would split the query, while slash, colon and at sign stay; ä
    // becomes its two UTF-8 bytes, %C3%A4.
    const std::vector<Fall> faelle{
        {{Payload::URL{"  https://a.example/x  "}}, "  https://a.example/x  "},
        {{Payload::Raw{""}}, ""},
        {{Payload::VCard{}}, "BEGIN:VCARD\nVERSION:3.0\nFN:\nTEL:\nEMAIL:\nEND:VCARD"},
        {{Payload::VCard{"Ann Berg", "+49 30 1", "a@b.example"}},
         "BEGIN:VCARD\nVERSION:3.0\nFN:Ann Berg\nTEL:+49 30 1\nEMAIL:a@b.example\nEND:VCARD"},
        // Special characters of a card value are escaped, line breaks become \n.
        {{Payload::VCard{"Berg, Ann; Dr.\\", "1\r\n2", ""}},
         "BEGIN:VCARD\nVERSION:3.0\nFN:Berg\\, Ann\\; Dr.\\\\\nTEL:1\\n2\nEMAIL:\nEND:VCARD"},
        {{Payload::WiFi{"", "", false}}, "WIFI:S:;T:WPA;P:;H:false;;"},
        {{Payload::WiFi{"", "", true}}, "WIFI:S:;T:WPA;P:;H:true;;"},
        // Unescaped, the ";" would end the password early and the phone would join no network.
        {{Payload::WiFi{"Büro:1", "a;b", false}}, "WIFI:S:Büro\\:1;T:WPA;P:a\\;b;H:false;;"},
        {{Payload::WiFi{"x", "q\"\\,", false}}, "WIFI:S:x;T:WPA;P:q\\\"\\\\\\,;H:false;;"},
        {{Payload::EMail{"a@b.example", "Hi there?", "x=1&y=2"}},
         "mailto:a@b.example?subject=Hi%20there%3F&body=x%3D1%26y%3D2"},
        {{Payload::EMail{"a@b.example", "/:@", "ä\n#%"}},
         "mailto:a@b.example?subject=/:@&body=%C3%A4%0A%23%25"},
        {{Payload::EMail{"a@b.example", "", ""}}, "mailto:a@b.example?subject=&body="},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(f.payload.stringValue(), f.text) << f.text;
    // Checks by length that nothing follows the last line: 11 + 11 + 3 + 4 + 6 + 9 characters and
    // five line breaks make 49.
    EXPECT_EQ((Payload{Payload::VCard{}}.stringValue().size()), 49u);
}

TEST(QRCodePayload, StoredFormRoundTripsAndIsStrict) {
    const std::vector<Payload> alle{{Payload::URL{"u"}},
                                    {Payload::VCard{"n", "p", "e"}},
                                    {Payload::WiFi{"s", "p", true}},
                                    {Payload::EMail{"a", "s", "b"}},
                                    {Payload::Raw{"r"}}};
    // Goes through the serialized text and not just the JSON value, so quoting and parsing are
    // covered as well.
    for (const auto& p : alle)
        EXPECT_EQ(Payload::fromJSON(JSONValue::parse(p.toJSON().serialized())), p);
    // Fixes the stored form to the letter, order of keys included: the kind is the single outer
    // key and its fields sit inside. Payloads already stored depend on these names.
    EXPECT_EQ((Payload{Payload::WiFi{"s", "p", true}}.toJSON().serialized()),
              R"({"wifi":{"ssid":"s","password":"p","isHidden":true}})");
    EXPECT_EQ((Payload{Payload::Raw{"r"}}.toJSON().serialized()), R"({"raw":{"_0":"r"}})");

    // A key that names no case is ignored.
    EXPECT_EQ(Payload::fromJSON(JSONValue::parse(R"({"url":{"_0":"u"},"x":1})")),
              (Payload{Payload::URL{"u"}}));
    // Exactly one known kind must be present. The empty object has none and the second text has
    // two; both fail with the same kind and message, and neither is settled by picking the first
    // key.
    for (const char* zuVieleOderKeine : {"{}", R"({"url":{"_0":"u"},"raw":{"_0":"r"}})"}) {
        try {
            Payload::fromJSON(JSONValue::parse(zuVieleOderKeine));
            ADD_FAILURE() << zuVieleOderKeine;
        } catch (const QRCodeError& e) {
            EXPECT_EQ(e.kind, QRCodeError::Kind::typeMismatch);
            EXPECT_STREQ(e.what(), "Invalid number of keys found, expected one.");
        }
    }
    // Gives the kind of error a text causes. Where nothing is thrown it returns dataCorrupted,
    // which none of the checks below expects, so wrongly accepted input fails them too. Exceptions
    // of another type are not caught and fail the test.
    const auto art = [](const char* json) {
        try {
            Payload::fromJSON(JSONValue::parse(json));
        } catch (const QRCodeError& e) {
            return e.kind;
        }
        return QRCodeError::Kind::dataCorrupted;
    };
    // A missing field and a field of the wrong type are told apart. Nothing is converted: the text
    // "ja" is no truth value and the number 3 is no text.
    EXPECT_EQ(art(R"({"wifi":{"ssid":"s","password":"p"}})"), QRCodeError::Kind::keyNotFound);
    EXPECT_EQ(art(R"({"wifi":{"ssid":"s","password":"p","isHidden":"ja"}})"),
              QRCodeError::Kind::typeMismatch);
    EXPECT_EQ(art(R"({"vCard":{"name":"n","phone":"p","email":3}})"), QRCodeError::Kind::typeMismatch);
}

TEST(QRCodePayload, EqualityHashAndNames) {
    const Payload a{Payload::URL{"x"}};
    const Payload b{Payload::Raw{"x"}};
    // The same text under another kind is another payload. Only equal payloads are required to
    // share a hash; different hashes for different payloads are not demanded, since collisions are
    // allowed.
    EXPECT_NE(a, b);
    EXPECT_EQ(hashValue(a), hashValue(Payload{Payload::URL{"x"}}));
    EXPECT_EQ((Payload{Payload::VCard{}}.displayName()), "Contact");
    EXPECT_EQ(std::string(QRCodeService::typeKey(Payload::Kind::vCard)), "qr.type.vcard");
}

} // namespace kelvo_qr_payload_tests
