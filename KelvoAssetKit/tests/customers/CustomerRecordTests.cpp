// Customer records: text-rule equality and the strict JSON form of the office block.
#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/customers/CustomerRecord.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

using namespace kelvo;
using namespace kelvo::assets;
using json::JSONValue;

// The office block takes all eleven values; a record may leave out only its agency client id.
static_assert(!std::is_default_constructible_v<CustomerOfficeFields>);
static_assert(!std::is_default_constructible_v<CustomerRecord>);
// These five arguments stop short of the full form: the agency client id, which otherwise stands
// just before the office block, is left out.
static_assert(std::is_constructible_v<CustomerRecord, UUID, std::string, std::string, std::string,
                                      CustomerOfficeFields>);
// Leaving out the office block as well must not compile, otherwise a caller could create a record
// without ever deciding on its office values.
static_assert(!std::is_constructible_v<CustomerRecord, UUID, std::string, std::string, std::string>);

namespace {

CustomerOfficeFields sampleOffice() {
    // The values are positional and ten of the eleven are strings, so two swapped entries would
    // still compile. They are all different and non-empty, so a member that is lost in reading
    // makes the round trip below unequal.
    return {"Eva Roth",    "eva@example.org", "+49 30 1234", "Hauptstr. 1", "Köln",        "50667",
            "Deutschland", "DE123456789",     "30 Tage",     12.5,          "991-12345-67"};
}

CustomerRecord sampleRecord() {
    return {UUID::parse("6F9619FF-8B86-D011-B42D-00C04FC964FF").value(),
            "Müller GmbH",
            "K-1001",
            "Notiz",
            std::nullopt,
            sampleOffice()};
}

// Turns the exception into a value that can be compared. Only AssetDecodingError is caught;
// another exception type escapes and fails the test by itself.
AssetDecodingError::Kind decodeFailure(const JSONValue& value) {
    try {
        CustomerOfficeFields::fromJSON(value);
    } catch (const AssetDecodingError& e) {
        return e.kind;
    }
    // The kind returned after this is just a filler, and one test below does expect notAnObject.
    // The recorded failure is therefore what makes an unexpected success visible.
    ADD_FAILURE() << "read without error: " << value.serialized();
    return AssetDecodingError::Kind::notAnObject;
}

} // namespace

TEST(CustomerRecord, EqualityFollowsTheTextRule) {
    const auto base = sampleRecord();

    auto withEmptyAgency = base;
    // An agency id that is present but empty differs from an absent one when records are compared.
    withEmptyAgency.agencyClientID = "";
    EXPECT_NE(base, withEmptyAgency);

    auto decomposed = base;
    // The composed letter is the bytes C3 BC, this one is 75 CC 88. The strings differ as
    // std::string, yet the records are equal because they compare by text rule. The escape ends
    // before the l because l is no hex digit.
    decomposed.name = "Mu\xCC\x88ller GmbH"; // u + combining diaeresis
    EXPECT_NE(decomposed.name, base.name);
    EXPECT_EQ(decomposed, base);
    // The same rule has to reach the strings nested in the office block.
    decomposed.office.city = "Ko\xCC\x88ln";
    EXPECT_EQ(decomposed, base);

    auto trailingBlank = base;
    trailingBlank.name += " ";
    EXPECT_NE(trailingBlank, base);
    auto otherCase = base;
    otherCase.name = "MÜLLER GmbH";
    EXPECT_NE(otherCase, base);
    auto otherID = base;
    otherID.id = UUID::generate();
    EXPECT_NE(otherID, base);

    // The discount compares like a plain double: 0 equals -0.0, and NaN is unequal even to its own
    // copy.
    auto zero = sampleOffice(), minusZero = sampleOffice();
    zero.defaultDiscount = 0;
    minusZero.defaultDiscount = -0.0;
    EXPECT_EQ(zero, minusZero);
    auto notANumber = sampleOffice();
    notANumber.defaultDiscount = std::numeric_limits<double>::quiet_NaN();
    const auto copy = notANumber;
    EXPECT_NE(copy, notANumber);

    const auto standard = CustomerOfficeFields::standard();
    EXPECT_EQ(standard.country, "Deutschland");
    EXPECT_EQ(standard.paymentTerms, "14 Tage netto");
    EXPECT_EQ(standard.defaultDiscount, 0);
    EXPECT_TRUE(standard.contactPerson.empty() && standard.leitwegID.empty() && standard.vatID.empty());
}

TEST(CustomerRecord, OfficeBlockJSONIsStrict) {
    const auto office = sampleOffice();
    const auto json = office.toJSON();
    EXPECT_EQ(json.asObject()->count(), 11u);
    // Goes through the serialized text, so escaping and number formatting are covered as well as
    // the member names.
    EXPECT_EQ(CustomerOfficeFields::fromJSON(JSONValue::parse(json.serialized())), office);

    // Every member is required, and null counts as missing.
    for (const auto& key : json.asObject()->keys()) {
        SCOPED_TRACE(key);
        // Each pass damages a fresh copy, so exactly one key is wrong and the reported kind can
        // come from no other member.
        auto without = json;
        without.asObject()->remove(key);
        EXPECT_EQ(decodeFailure(without), AssetDecodingError::Kind::missingKey);
        auto nulled = json;
        nulled.asObject()->set(key, nullptr);
        EXPECT_EQ(decodeFailure(nulled), AssetDecodingError::Kind::missingKey);
    }

    auto extra = json;
    // Strictness covers the known keys: an additional member neither fails the read nor makes the
    // result unequal.
    extra.asObject()->set("fax", "0221 99");
    EXPECT_EQ(CustomerOfficeFields::fromJSON(extra), office);

    auto textDiscount = json;
    // A number written as text is not converted, even where the text would parse.
    textDiscount.asObject()->set("defaultDiscount", "12.5");
    EXPECT_EQ(decodeFailure(textDiscount), AssetDecodingError::Kind::wrongType);
    auto numberCity = json;
    numberCity.asObject()->set("city", JSONValue::integer(5));
    EXPECT_EQ(decodeFailure(numberCity), AssetDecodingError::Kind::wrongType);
    // A literal beyond the double range would read as infinity, which cannot be written back.
    auto huge = JSONValue::parse(R"({"contactPerson":"","email":"","phone":"","address":"","city":"",
        "postalCode":"","country":"","vatID":"","paymentTerms":"","defaultDiscount":1e400,"leitwegID":""})");
    EXPECT_EQ(decodeFailure(huge), AssetDecodingError::Kind::wrongType);

    auto integral = json;
    // The reader asks for a number, not for a fraction, so the integer 15 becomes 15.0.
    integral.asObject()->set("defaultDiscount", JSONValue::integer(15));
    EXPECT_EQ(CustomerOfficeFields::fromJSON(integral).defaultDiscount, 15.0);
    EXPECT_EQ(decodeFailure(JSONValue::parse("[]")), AssetDecodingError::Kind::notAnObject);

    auto nan = office;
    // JSON has no NaN, so the error already comes while the value is built, as a JSONError and not
    // as a decoding error.
    nan.defaultDiscount = std::nan("");
    EXPECT_THROW(nan.toJSON(), json::JSONError);
}
