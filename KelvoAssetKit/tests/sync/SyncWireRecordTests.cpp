// The sync wire records: the scalar box, the lossless value, the push forms and the strict answers.
#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/sync/AnyCodable.hpp"
#include "KelvoAssetKit/sync/PreservedJSONValue.hpp"
#include "KelvoAssetKit/sync/SyncAssetPayload.hpp"
#include "KelvoAssetKit/sync/SyncEntityPayload.hpp"
#include "KelvoAssetKit/sync/SyncWireRecords.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

namespace sync_wire_record_tests {

using namespace kelvo;
using namespace kelvo::assets;
using json::JSONValue;

// Payloads are made with their fields; only an asset payload's "force" may be left out.
static_assert(!std::is_default_constructible_v<SyncAssetPayload>);
// The compile itself fails, not a test run, as soon as this type gains a usable constructor
// without arguments.
static_assert(!std::is_default_constructible_v<SyncEntityPayload>);
// Answers are made with every field, as the decoders make them.
static_assert(!std::is_default_constructible_v<RemoteAsset>);
static_assert(!std::is_default_constructible_v<SyncPushResult>);
static_assert(!std::is_default_constructible_v<SyncAssetPullResult>);
static_assert(!std::is_default_constructible_v<SyncEntityPullResult>);
static_assert(!std::is_default_constructible_v<SyncBinaryUploadResult>);
static_assert(!std::is_default_constructible_v<SyncSettingsPushResult>);
static_assert(!std::is_default_constructible_v<SyncSettings>);

// The expectations below start from JSON text, so they cover how the parser reads a number as well
// as what the decoder makes of it.
JSONValue parsed(std::string_view text) {
    return JSONValue::parse(text);
}

TEST(AnyCodable, DecodesInTheOrderBoolIntDoubleStringElseNothing) {
    using V = AnyCodable::Value;
    const std::vector<std::pair<std::string, std::optional<V>>> cases = {
        {"1", V(int64_t{1})},
        {"1.5", V(1.5)},
        {"3.0", V(int64_t{3})},
        {"2e3", V(int64_t{2000})},
        {"-9223372036854775808", V(std::numeric_limits<int64_t>::min())},
        {"9223372036854775808", V(9223372036854775808.0)},
        {"\"1\"", V(std::string("1"))},
        {"true", V(true)},
        {"null", std::nullopt},
        {"[1]", std::nullopt},
        {"{\"a\":1}", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        // Null, lists and objects do not throw here; they leave the box empty.
        const auto decoded = AnyCodable::fromJSON(parsed(text));
        EXPECT_EQ(decoded.value, expected) << text;
        if (!expected) {
            // An empty box is written as null, so a list or object that passes through it does not
            // come back.
            EXPECT_EQ(decoded.toJSON().serialized(), "null") << text;
        }
    }
    EXPECT_EQ(AnyCodable(V(int64_t{3})).toJSON().serialized(), "3");
    EXPECT_EQ(AnyCodable(V(false)).toJSON().serialized(), "false");
}

TEST(PreservedJSONValue, KeepsIntegersApartAndComparesObjectsWithoutOrder) {
    // std::get throws when the variant holds another alternative, so these lines check the kind
    // chosen as well as the number.
    EXPECT_EQ(std::get<int64_t>(PreservedJSONValue::fromJSON(parsed("2.0")).value), 2);
    EXPECT_EQ(std::get<double>(PreservedJSONValue::fromJSON(parsed("9223372036854775808")).value),
              9223372036854775808.0);
    // A detour through double would round 2^63 - 1 up to 2^63, so this largest integer has to stay
    // an integer all the way from the text.
    EXPECT_EQ(std::get<int64_t>(PreservedJSONValue::fromJSON(parsed("9223372036854775807")).value),
              std::numeric_limits<int64_t>::max());
    EXPECT_NE(PreservedJSONValue::fromJSON(parsed("1")), PreservedJSONValue::fromJSON(parsed("1.5")));
    // The kind is part of equality: an integer 1 and a double 1.0 differ although their numbers
    // are equal.
    EXPECT_NE(PreservedJSONValue{int64_t{1}}, PreservedJSONValue{1.0});
    // Two doubles compare by the usual floating point rules, so both zeros are equal and a NaN
    // differs even from another NaN.
    EXPECT_EQ(PreservedJSONValue{0.0}, PreservedJSONValue{-0.0});
    EXPECT_NE(PreservedJSONValue{std::nan("")}, PreservedJSONValue{std::nan("")});
    // Precomposed and combining forms of the same letter.
    EXPECT_EQ(PreservedJSONValue{std::string("\xC3\xA9")}, PreservedJSONValue{std::string("e\xCC\x81")});
    EXPECT_EQ(PreservedJSONValue::fromJSON(parsed(R"({"a":1,"b":[true,null]})")),
              PreservedJSONValue::fromJSON(parsed(R"({"b":[true,null],"a":1})")));
    // Lists, unlike objects, compare in order.
    EXPECT_NE(PreservedJSONValue::fromJSON(parsed(R"([1,2])")),
              PreservedJSONValue::fromJSON(parsed(R"([2,1])")));
    EXPECT_NE(PreservedJSONValue::fromJSON(parsed(R"({"a":1})")),
              PreservedJSONValue::fromJSON(parsed(R"({"a":1,"b":1})")));
    // Member names are texts too: the two spellings of é are one name, which keeps its first spelling
    // and its last value.
    EXPECT_EQ(PreservedJSONValue::fromJSON(parsed("{\"caf\u00e9\":1}")),
              PreservedJSONValue::fromJSON(parsed("{\"cafe\u0301\":1}")));
    const auto twice = PreservedJSONValue::fromJSON(parsed("{\"caf\u00e9\":1,\"cafe\u0301\":2}"));
    // The bytes C3 A9 are the precomposed spelling, which came first, while the 2 comes from the
    // second member.
    EXPECT_EQ(twice.toJSON().serialized(), "{\"caf\xC3\xA9\":2}");
}

TEST(PreservedJSONValue, NestedDocumentRoundTrips) {
    for (const char* text : {"{}", "[]", R"({"list":[1,2.5,"t",null,true,{"n":null}],"x":{}})"}) {
        const auto value = PreservedJSONValue::fromJSON(parsed(text));
        // The trip goes through text and back, and values are compared rather than strings, so a
        // change in member order alone would not fail here.
        EXPECT_EQ(PreservedJSONValue::fromJSON(parsed(value.toJSON().serialized())), value) << text;
    }
    const auto tree = PreservedJSONValue::fromJSON(parsed(R"({"list":[1,2.5,"t",null,true,{"n":null}]})"));
    const auto& list = std::get<PreservedJSONValue::Array>(
        std::get<PreservedJSONValue::Object>(tree.value).at("list").value);
    ASSERT_EQ(list.size(), 6u);
    // The index is the position of the alternative in the variant, so reordering the alternatives
    // breaks these three lines even where decoding still works.
    EXPECT_EQ(list[0].value.index(), 1u); // int
    EXPECT_EQ(list[1].value.index(), 2u); // double
    EXPECT_EQ(list[3].value.index(), 6u); // null
    EXPECT_EQ(PreservedJSONCodingKey(int64_t{-12}).stringValue, "-12");
}

// The tags are out of alphabetical order, so a sort on the way to the wire would show in the
// expected text. The later time is 750000 microseconds, which the payload carries as 750
// milliseconds.
Asset sampleAsset() {
    return Asset(*UUID::parse("0F8FAD5B-D9CB-469F-A165-70867728950E"), "Logo", {}, AssetType::model3D,
                 AssetSource::shared, {"b", "a"}, {}, AssetTime{},
                 AssetTime(std::chrono::microseconds(750000)), AssetSyncStatus::pendingUpload);
}

TEST(SyncAssetPayload, PushFormLeavesOutAbsentValuesEncodedFormKeepsThem) {
    auto p = SyncAssetPayload::fromAsset(sampleAsset(), "/tmp/logo.glb");
    EXPECT_EQ(p.modifiedAt, 750);
    // The whole text is compared, so the order of the members counts too. Force is false here and
    // is left out, as are the unset client and deletion time, and metadata without values shrinks
    // to an empty object.
    EXPECT_EQ(p.dictionary().serialized(),
              R"({"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","name":"Logo","localPath":"/tmp/logo.glb",)"
              R"("type":"model3D","source":"shared","tags":["b","a"],"syncStatus":"pendingUpload",)"
              R"("modifiedAt":750,"metadata":{}})");
    // The encoded form writes a false force and keeps metadata names with null as their value. An
    // unset clientId is missing from this form as well.
    const auto encoded = p.encoded();
    EXPECT_EQ(encoded.asObject()->get("force")->serialized(), "false");
    EXPECT_EQ(encoded.asObject()->get("metadata")->serialized(),
              R"({"colorSpace":null,"fileSize":null,"format":null,"height":null,"note":null,"width":null})");
    EXPECT_FALSE(encoded.asObject()->contains("clientId"));

    p.force = true;
    // Any set number counts as present, even a negative one; only an unset deletedAt drops out of
    // the push form.
    p.deletedAt = -1;
    p.metadata["width"] = AnyCodable(AnyCodable::Value(int64_t{640}));
    const auto pushed = p.dictionary();
    EXPECT_EQ(pushed.asObject()->get("force")->serialized(), "true");
    EXPECT_EQ(pushed.asObject()->get("deletedAt")->serialized(), "-1");
    // Of the six metadata names only width has a value now, so the other five are dropped from the
    // push form.
    EXPECT_EQ(pushed.asObject()->get("metadata")->serialized(), R"({"width":640})");
    EXPECT_TRUE(p.encoded().asObject()->contains("deletedAt"));
}

TEST(SyncAssetPayload, MillisecondsTruncateTowardZero) {
    EXPECT_EQ(syncMilliseconds(AssetTime(std::chrono::microseconds(750000))), 750);
    // -1500 microseconds are -1.5 ms and become -1, where rounding down would give -2. In the same
    // way -999 becomes 0 and not -1.
    EXPECT_EQ(syncMilliseconds(AssetTime(std::chrono::microseconds(-1500))), -1);
    EXPECT_EQ(syncMilliseconds(AssetTime(std::chrono::microseconds(-999))), 0);
}

TEST(SyncEntityPayload, MapsCarryTheirKeysAndOnlySetOptionals) {
    const Client client(UUID::generate(), "Acme", std::nullopt, std::nullopt, std::nullopt, AssetTime{},
                        AssetTime(std::chrono::microseconds(2000)), std::nullopt);
    // Unset optionals leave no key at all, not even one with null, and the comparison also fixes
    // the order of the keys.
    EXPECT_EQ(SyncEntityPayload::fromClient(client).dictionary.keys(),
              (std::vector<std::string>{"id", "name", "modifiedAt"}));
    const Tag tag(UUID::generate(), "rot", "#FF0000", AssetTime(std::chrono::microseconds(5000000)));
    const auto t = SyncEntityPayload::fromTag(tag);
    EXPECT_EQ(t.table, SyncEntityTable::tags);
    // The time is written as a plain number of milliseconds: 5000000 microseconds become 5000.
    EXPECT_EQ(t.dictionary.get("modifiedAt")->serialized(), "5000");
    EXPECT_EQ(t.id, tag.id.uuidString());
    // Raw table names match by exact case.
    EXPECT_EQ(enumFromRaw<SyncEntityTable>("Tags"), std::nullopt);
    EXPECT_EQ(enumFromRaw<SyncEntityTable>("tags"), SyncEntityTable::tags);
}

// Only AssetDecodingError counts as a refusal. Any other exception leaves the helper and fails the
// calling test, so a crash of another kind cannot pass for strictness.
template <typename T> bool decodes(std::string_view text) {
    try {
        T::decode(parsed(text));
        return true;
    } catch (const AssetDecodingError&) {
        return false;
    }
}

TEST(SyncWireRecords, AnswersAreReadStrictly) {
    const std::string asset =
        R"({"id":"A","name":"n","localPath":"/p","type":"image","source":"local","clientId":null,)"
        R"("tags":[],"metadata":{"w":1,"list":[1]},"syncStatus":"synced","modifiedAt":5})";
    const auto a = RemoteAsset::decode(parsed(asset));
    EXPECT_EQ(a.clientId, std::nullopt);
    EXPECT_EQ(a.metadata.at("list").value, std::nullopt); // kept, without a value
    EXPECT_EQ(a.metadata.at("w").value, AnyCodable::Value(int64_t{1}));

    EXPECT_FALSE(
        decodes<RemoteAsset>(R"({"id":"A","name":"n","localPath":"/p","type":"image","source":"local",)"
                             R"("tags":[],"metadata":{},"syncStatus":"synced"})"));
    // One incomplete asset refuses the whole answer; it is not skipped.
    EXPECT_FALSE(decodes<SyncAssetPullResult>(R"({"since":1,"assets":[{"id":"A"}]})"));
    // This text and the accepted one below differ only in the spelling of content_hash.
    EXPECT_FALSE(decodes<SyncBinaryUploadResult>(R"({"accepted":true,"contentHash":"h","size_bytes":3})"));
    EXPECT_TRUE(decodes<SyncBinaryUploadResult>(R"({"accepted":true,"content_hash":"h","size_bytes":3})"));
    EXPECT_FALSE(decodes<SyncSettings>(R"({"payload":{}})"));
    // A number in quotes is not converted.
    EXPECT_FALSE(decodes<SyncPushResult>(R"({"accepted":"1"})"));
    // An optional field may be absent, but once present it must have the right type; a wrong one
    // is not treated as missing.
    EXPECT_FALSE(decodes<SyncPushResult>(R"({"accepted":1,"conflicts":"2"})"));
    // The projects list is missing, and an absent list is not read as an empty one.
    EXPECT_FALSE(
        decodes<SyncEntityPullResult>(R"({"since":1,"entities":{"collections":[],"tags":[],"clients":[]}})"));
    EXPECT_FALSE(decodes<SyncWorkspaceInfo>(R"([])"));

    const auto push = SyncPushResult::decode(parsed(R"({"accepted":2})"));
    EXPECT_EQ(push.conflicts, std::nullopt);
    EXPECT_EQ(push.conflictAssets, std::nullopt);
    // Here the payload is optional while modifiedAt is not, the reverse of the refused settings
    // text above.
    EXPECT_EQ(SyncSettings::decode(parsed(R"({"modifiedAt":7})")).payload, std::nullopt);
    const auto devices = RemoteWorkspaceDevices::decode(parsed(
        R"({"devices":[{"deviceId":"b","deviceName":"B"},{"deviceId":"a","deviceName":"A","lastSeenAt":"x"}]})"));
    ASSERT_EQ(devices.devices.size(), 2u);
    // Devices keep the order of the answer, b before a.
    EXPECT_EQ(devices.devices[0].deviceId, "b");
    // The last seen time is kept as the text received, so a string that is no date passes too.
    EXPECT_EQ(devices.devices[1].lastSeenAt, "x");
    EXPECT_EQ(RemoteWorkspaceDevices::decode(devices.encoded()), devices);
    // The list in the metadata had already lost its value when a was decoded, so writing it as
    // null and reading it again gives an equal asset.
    EXPECT_EQ(RemoteAsset::decode(a.encoded()), a);
}

// A collection's members travel as a list, which the scalar maps cannot hold; they are read beside it.
TEST(SyncWireRecords, PulledCollectionsKeepTheirMembers) {
    AssetCollection c(UUID::generate(), "Haus", {UUID::generate(), UUID::generate()}, std::nullopt, {}, {});
    // The second row has a text where the list of members belongs. It tests that such a row is
    // still accepted.
    json::JSONArray collections{JSONValue(SyncEntityPayload::fromCollection(c).dictionary),
                                parsed(R"({"id":"x","assetIds":"none"})")};
    const JSONValue answer(json::JSONObject{{"collections", JSONValue(std::move(collections))},
                                            {"tags", JSONValue(json::JSONArray{})},
                                            {"clients", JSONValue(json::JSONArray{})},
                                            {"projects", JSONValue(json::JSONArray{})}});
    const auto entities = RemoteEntities::decode(answer);
    // The member lists run parallel to the collections by index. The row without a usable list
    // therefore gets an empty entry, since leaving it out would shift the members of later
    // collections.
    EXPECT_EQ(entities.collectionAssetIds,
              (std::vector<std::vector<std::string>>{{c.assetIDs[0].uuidString(), c.assetIDs[1].uuidString()},
                                                     {}}));
    EXPECT_EQ(entities.collections[0].at("name").value, AnyCodable::Value(std::string("Haus")));
    // Equality includes the member lists, so the encoded form has to carry them beside the scalar
    // values.
    EXPECT_EQ(RemoteEntities::decode(entities.encoded()), entities);
}

} // namespace sync_wire_record_tests
