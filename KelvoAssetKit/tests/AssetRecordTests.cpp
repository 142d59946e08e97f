/*
 * Checks the asset records on their own and then the import that fills a store with them. The
 * first tests fix what the JSON readers accept, refuse and write back, and which constructor
 * argument lands in which field. Others cover titles, hex colours, enum values and the type
 * detection by identifier or extension. The last two run the import against a temporary database,
 * once with good data twice over and once with failures in the middle.
 */
#include "KelvoAssetKit/Asset.hpp"
#include "KelvoAssetKit/AssetCollection.hpp"
#include "KelvoAssetKit/AssetLog.hpp"
#include "KelvoAssetKit/AssetTypeDetector.hpp"
#include "KelvoAssetKit/ClientProjectTag.hpp"
#include "KelvoAssetKit/ThumbnailRecord.hpp"
#include "KelvoAssetKit/store/AFAssetsLibraryImport.hpp"
#include "KelvoAssetKit/tests/TestFolder.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <type_traits>

using namespace kelvo;
using namespace kelvo::assets;
using json::JSONValue;

// Every caller chooses the date coding: there is none to fall back on.
template <typename Record>
concept CodedWithoutDates = requires(const Record& record, const JSONValue& value) {
    // A type meets this concept only if both calls compile without a date coding. The assertions
    // below demand that none of the record types does.
    record.toJSON();
    Record::fromJSON(value);
};
static_assert(!CodedWithoutDates<Asset> && !CodedWithoutDates<AssetMetadata> &&
              !CodedWithoutDates<AssetCollection>);
static_assert(!CodedWithoutDates<Client> && !CodedWithoutDates<Project> && !CodedWithoutDates<Tag>);

namespace {
// Contains the required fields, one optional field given as null and the others left out. The two
// times differ by half a second, so a reader that drops fractions is noticed.
const char* assetJSON =
    R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"A","url":"/a.png","type":"image",
"source":"import","tags":[],"metadata":{},"createdAt":"2024-03-15T10:20:30Z","modifiedAt":"2024-03-15T10:20:30.5Z",
"syncStatus":"local","contentHash":null})";
}

TEST(AssetRecords, StrictAssetJSON) {
    auto a = Asset::fromJSON(JSONValue::parse(assetJSON), DateCoding::iso8601);
    EXPECT_EQ(a.source, AssetSource::import);
    // A null counts as absent for an optional field.
    EXPECT_FALSE(a.contentHash);
    // These are two separate questions: an imported asset is not part of the shared library, yet
    // it may be synchronised.
    EXPECT_FALSE(a.gehoertZurGemeinsamenBibliothek());
    EXPECT_TRUE(istSynchronisierbar(a.source));
    EXPECT_EQ(a.modifiedAt - a.createdAt, std::chrono::milliseconds(500));
    // An absent optional field is left out on writing, not written as null.
    EXPECT_FALSE(a.toJSON(DateCoding::iso8601).asObject()->contains("clientID"));
    // The round trip uses the other date coding, and equality covers the half second as well.
    EXPECT_EQ(Asset::fromJSON(a.toJSON(DateCoding::secondsSince1970), DateCoding::secondsSince1970), a);

    // A value in the wrong case and two missing fields must each be refused. The tags are required
    // even when there are none.
    for (auto [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"\"image\"", "\"Image\""}, {"\"tags\":[],", ""}, {"\"syncStatus\":\"local\",", ""}}) {
        // Each case starts from a fresh copy. The text to replace must occur in assetJSON;
        // otherwise replace throws std::out_of_range before the expectation is reached.
        std::string text = assetJSON;
        text.replace(text.find(from), from.size(), to);
        EXPECT_THROW(Asset::fromJSON(JSONValue::parse(text), DateCoding::iso8601), AssetDecodingError) << to;
    }
    // The marker may stand anywhere among the tags, but it has to match exactly: neither another
    // case nor a trailing blank counts.
    a.tags = {"x", "kelvo.dokument-ablage"};
    EXPECT_TRUE(a.stammtAusDokumentAblage());
    a.tags = {"Kelvo.dokument-ablage", "kelvo.dokument-ablage "};
    EXPECT_FALSE(a.stammtAusDokumentAblage());
    EXPECT_EQ(titleKey(AssetType::model3D), "asset.type.model3D");
    EXPECT_EQ(rawValue(AssetType::template_), "template");
}

// The kinds' and labels' titles are the texts of their keys in the interface language, the labels'
// from the asset kit's own texts, which nothing has to register first.
TEST(AssetRecords, TitlesInTheInterfaceLanguage) {
    // The override applies to the whole process, so the earlier value is kept and set again at the
    // end. The checks between are EXPECT, which go on after a failure and still reach that line.
    const ui::AppLanguage before = ui::L10n::overrideLanguage();
    ui::L10n::setOverrideLanguage(ui::AppLanguage::de);
    EXPECT_EQ(title(AssetColorLabel::purple), "Lila");
    EXPECT_EQ(title(AssetType::model3D), "3D-Modell");
    EXPECT_EQ(title(AssetType::template_), "Vorlage");
    ui::L10n::setOverrideLanguage(ui::AppLanguage::en);
    EXPECT_EQ(title(AssetColorLabel::purple), "Purple");
    EXPECT_EQ(title(AssetType::model3D), "3D model");
    ui::L10n::setOverrideLanguage(before);
}

TEST(AssetRecords, MetadataFilterAndCollectionJSON) {
    // Every metadata field is optional: an empty object reads as the default value, and the
    // default value writes an empty object.
    EXPECT_EQ(AssetMetadata::fromJSON(JSONValue::parse("{}"), DateCoding::iso8601), AssetMetadata{});
    EXPECT_EQ(AssetMetadata{}.toJSON(DateCoding::iso8601).serialized(), "{}");
    // Null means absent, and a key the reader does not know is ignored.
    auto m = AssetMetadata::fromJSON(JSONValue::parse(R"({"rating": null, "note": "x", "unbekannt": 1})"),
                                     DateCoding::iso8601);
    EXPECT_FALSE(m.rating);
    EXPECT_EQ(m.note, "x");
    // Decoding does not check the range of a rating, so 9 is kept as it stands.
    EXPECT_EQ(AssetMetadata::fromJSON(JSONValue::parse(R"({"rating": 9})"), DateCoding::iso8601).rating, 9);
    // A wrong case, a number given as text and a fraction for a whole number are errors. None of
    // them is converted or dropped.
    for (const char* bad : {R"({"colorLabel": "Red"})", R"({"rating": "5"})", R"({"width": 12.5})"})
        EXPECT_THROW(AssetMetadata::fromJSON(JSONValue::parse(bad), DateCoding::iso8601), AssetDecodingError)
            << bad;

    EXPECT_EQ(AssetFilter{}.toJSON().serialized(), "{}");
    EXPECT_THROW(AssetFilter::fromJSON(JSONValue::parse(R"({"syncStatus": "PendingDelete"})")),
                 AssetDecodingError);
    const char* withNull =
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"c","assetIDs":[],"filter":null,
        "createdAt":"2024-01-01T00:00:00Z","modifiedAt":"2024-01-01T00:00:00Z"})";
    auto c = AssetCollection::fromJSON(JSONValue::parse(withNull), DateCoding::iso8601);
    // Null and a missing key both mean that there is no filter, and writing the collection back
    // leaves the key out.
    EXPECT_FALSE(c.filter);
    EXPECT_FALSE(c.toJSON(DateCoding::iso8601).asObject()->contains("filter"));
    std::string noIDs = withNull;
    // 14 is the length of the text being cut, comma included. What remains is still valid JSON, so
    // the error comes from the missing member list and not from the parser.
    noIDs.replace(noIDs.find("\"assetIDs\":[],"), 14, "");
    EXPECT_THROW(AssetCollection::fromJSON(JSONValue::parse(noIDs), DateCoding::iso8601), AssetDecodingError);

    // A collection needs its id, name, members and times; only the filter may be left out.
    EXPECT_FALSE(std::is_default_constructible_v<AssetCollection>);
    const AssetCollection manuell(UUID::generate(), "m", {}, AssetTime{}, AssetTime{});
    EXPECT_FALSE(manuell.filter);
}

TEST(AssetRecords, ClientsProjectsAndTagsAreMadeFromAllTheirFields) {
    EXPECT_FALSE(std::is_default_constructible_v<Client>);
    EXPECT_FALSE(std::is_default_constructible_v<Project>);
    EXPECT_FALSE(std::is_default_constructible_v<Tag>);
    // Notes and external id are both optional texts that would compile in each other's place.
    // Different values show that each lands in its own field.
    const Project p(UUID::generate(), "Haus", std::nullopt, ProjectStatus::archived, std::nullopt, "n",
                    AssetTime{}, AssetTime{}, "x");
    EXPECT_EQ(p.status, ProjectStatus::archived);
    EXPECT_EQ(p.notes, "n");
    EXPECT_EQ(p.externalID, "x");
}

// Kind, source and state have no default: a record is only made with all its required fields.
TEST(AssetRecords, AssetIsMadeFromItsFieldsInTableOrder) {
    static_assert(!std::is_default_constructible_v<Asset>);
    // Client and project have the same type, as do the times 10, 20 and 30 below. Distinct values
    // reveal arguments that have changed places, which the compiler would accept.
    const UUID id = UUID::generate(), kunde = UUID::generate(), projekt = UUID::generate();
    AssetMetadata metadata;
    metadata.note = "n";
    const Asset voll(id, "Logo", "/a/logo.svg", AssetType::vector, AssetSource::server, kunde, projekt,
                     {"b", "a"}, metadata, timeFromSeconds(10), timeFromSeconds(20), timeFromSeconds(30),
                     AssetSyncStatus::conflict, "h");
    EXPECT_EQ(voll.id, id);
    EXPECT_EQ(voll.name, "Logo");
    EXPECT_EQ(voll.url, "/a/logo.svg");
    EXPECT_EQ(voll.type, AssetType::vector);
    EXPECT_EQ(voll.source, AssetSource::server);
    EXPECT_EQ(voll.clientID, kunde);
    EXPECT_EQ(voll.projectID, projekt);
    // Tags keep the order in which they were given and are not sorted.
    EXPECT_EQ(voll.tags, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(voll.metadata, metadata);
    EXPECT_EQ(voll.createdAt, timeFromSeconds(10));
    EXPECT_EQ(voll.modifiedAt, timeFromSeconds(20));
    EXPECT_EQ(voll.lastSyncedAt, timeFromSeconds(30));
    EXPECT_EQ(voll.syncStatus, AssetSyncStatus::conflict);
    EXPECT_EQ(voll.contentHash, "h");

    // The ten required fields alone leave the four optional ones absent.
    const Asset knapp(id, "Logo", "/a/logo.svg", AssetType::vector, AssetSource::server, {"b", "a"}, metadata,
                      timeFromSeconds(10), timeFromSeconds(20), AssetSyncStatus::conflict);
    // The expected record is the full one with the four optional fields cleared, so one comparison
    // covers all fields of the shorter constructor.
    Asset erwartet = voll;
    erwartet.clientID.reset();
    erwartet.projectID.reset();
    erwartet.lastSyncedAt.reset();
    erwartet.contentHash.reset();
    EXPECT_EQ(knapp, erwartet);
}

TEST(AssetRecords, HexColours) {
    // Turns the components from 0 to 1 back into 0 to 255. lround returns long, hence the L on the
    // expected numbers.
    auto rgb = [](const KelvoColor& c) {
        return std::tuple{std::lround(c.red * 255), std::lround(c.green * 255), std::lround(c.blue * 255)};
    };
    EXPECT_EQ(rgb(colorFromKelvoHex("#FF8000")), std::tuple(255L, 128L, 0L));
    EXPECT_EQ(rgb(colorFromKelvoHex(" #ff8000\n")), std::tuple(255L, 128L, 0L));
    // Three digits are doubled one by one: "abc" becomes AA BB CC, which is 170, 187, 204.
    EXPECT_EQ(rgb(colorFromKelvoHex("#abc")), std::tuple(170L, 187L, 204L));
    // A tag reads the same text by another rule, without doubling: 0x000ABC gives 0, 10 and 188.
    EXPECT_EQ(rgb(Tag{UUID::generate(), "t", "#abc", {}}.color()), std::tuple(0L, 10L, 188L));
    // Every leading # is dropped, and of more than six digits the last six count: 12345678 gives
    // 34 56 78.
    EXPECT_EQ(rgb(colorFromKelvoHex("##12345678")), std::tuple(0x34L, 0x56L, 0x78L));
    // Text without a leading hex digit gives black instead of an error.
    for (const char* black : {"", "#", "xyz", "#GG0000"})
        EXPECT_EQ(rgb(colorFromKelvoHex(black)), std::tuple(0L, 0L, 0L));
    // Reading stops at the first character that is not a hex digit. Only "12" remains, so the
    // value is 0x000012 and 18 ends up in blue.
    EXPECT_EQ(rgb(colorFromKelvoHex("12GG34")), std::tuple(0L, 0L, 18L));
    // Any white space of either end goes, and three characters are doubled whatever their bytes.
    EXPECT_EQ(rgb(colorFromKelvoHex("\u00A0#ff8000\u2028")), std::tuple(255L, 128L, 0L));
    // Three characters, the last of them three bytes long. Doubling gives "aabb" followed by two
    // euro signs, reading stops at the first of these, and 0x00AABB remains.
    EXPECT_EQ(rgb(colorFromKelvoHex("ab\u20AC")), std::tuple(0L, 0xAAL, 0xBBL));
    // The combining accent belongs to the c, so this too is three characters. Doubling puts the
    // first accent after "aabbc", where reading stops: 0x0AABBC.
    EXPECT_EQ(rgb(colorFromKelvoHex("abc\u0301")), std::tuple(0x0AL, 0xABL, 0xBCL));
    // Half of 255 is 127.5 and rounds up to 128, hex 80. The fourth component leaves no trace in
    // the text.
    EXPECT_EQ(kelvoHexString({1.0, 0.5, 0.0, 0.5}), "#FF8000");
    // An unknown status is an error; it does not fall back to one of the known states.
    EXPECT_THROW(
        Project::fromJSON(JSONValue::parse(
                              R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"p","status":"paused",
                        "createdAt":"2024-01-01T00:00:00Z","modifiedAt":"2024-01-01T00:00:00Z"})"),
                          DateCoding::iso8601),
        AssetDecodingError);
}

TEST(AssetRecords, EnumsOfThumbnailRecords) {
    // Raw priorities are single fixed numbers. One that lies between them is refused, not rounded
    // to a neighbour.
    EXPECT_FALSE(thumbnailPriorityFromRaw(7));
    EXPECT_EQ(thumbnailPriorityFromRaw(10), ThumbnailPriority::high);
    EXPECT_LT(ThumbnailPriority::normal, ThumbnailPriority::high);
    EXPECT_FALSE(enumFromRaw<ThumbnailStatus>("Ready"));
    AssetRelation a{UUID::generate(), RelationType::task, UUID::generate(), {}, {}, {}};
    // The copy has the same ids and times, so the confidence alone decides. An absent confidence
    // and one of 0.0 are different values.
    auto b = a;
    b.confidence = 0.0;
    EXPECT_NE(a, b);
}

// Every field is given on construction, in declaration order; the values stay assignable.
TEST(AssetRecords, ThumbnailRecordsJobsAndRelationsAreMadeFromAllTheirFields) {
    static_assert(!std::is_default_constructible_v<ThumbnailRecord>);
    static_assert(!std::is_default_constructible_v<ThumbnailJob>);
    static_assert(!std::is_default_constructible_v<AssetRelation>);
    static_assert(std::is_copy_assignable_v<ThumbnailRecord> && std::is_copy_assignable_v<ThumbnailJob> &&
                  std::is_copy_assignable_v<AssetRelation>);
    // Two different ids, since asset and target have the same type and could be swapped without a
    // compile error.
    const UUID asset = UUID::generate(), ziel = UUID::generate();
    // Width, height and the two times differ from each other for the same reason.
    const ThumbnailRecord r(asset, 128, 64, 2.0, "/c/a.jpg", "h", ThumbnailStatus::failed, timeFromSeconds(1),
                            timeFromSeconds(2));
    EXPECT_EQ(std::tuple(r.assetID, r.width, r.height, r.scale, r.cachePath, r.contentHash, r.status),
              std::tuple(asset, int64_t{128}, int64_t{64}, 2.0, std::string("/c/a.jpg"),
                         std::optional<std::string>("h"), ThumbnailStatus::failed));
    EXPECT_EQ(std::pair(r.createdAt, r.updatedAt), std::pair(timeFromSeconds(1), timeFromSeconds(2)));

    ThumbnailJob job(asset, ThumbnailPriority::high, timeFromSeconds(3));
    EXPECT_EQ(std::tuple(job.assetID, job.priority, job.requestedAt),
              std::tuple(asset, ThumbnailPriority::high, timeFromSeconds(3)));
    // Replaces the whole job by assignment, and the id read afterwards must be the new one.
    job = ThumbnailJob(ziel, ThumbnailPriority::low, timeFromSeconds(4));
    EXPECT_EQ(job.assetID, ziel);

    const AssetRelation rel(asset, RelationType::contact, ziel, "contacts", 0.25, timeFromSeconds(5));
    EXPECT_EQ(
        std::tuple(rel.assetID, rel.type, rel.targetID, rel.targetCollection, rel.confidence, rel.createdAt),
        std::tuple(asset, RelationType::contact, ziel, std::optional<std::string>("contacts"),
                   std::optional<double>(0.25), timeFromSeconds(5)));
}

TEST(AssetTypeDetector, ByIdentifierAndExtension) {
    using namespace AssetTypeDetector;
    struct Case {
        const char* ext;
        AssetType type;
    };
    // The extension is expected without its dot and in any case, and it is looked up as a whole:
    // ".png" and "tar.gz" are unknown and give other. By extension alone a pdf counts as a vector
    // and json as a colour file.
    for (auto [ext, expected] : std::vector<Case>{{"JPG", AssetType::image},
                                                  {"json", AssetType::color},
                                                  {"ts", AssetType::video},
                                                  {"pdf", AssetType::vector},
                                                  {"", AssetType::other},
                                                  {".png", AssetType::other},
                                                  {"tar.gz", AssetType::other},
                                                  {"abr", AssetType::brush}})
        EXPECT_EQ(typeForPathExtension(ext), expected) << ext;
    // A known identifier goes before the extension. A pdf is a document here, although its
    // extension alone made it a vector above.
    EXPECT_EQ(type("com.adobe.pdf", "pdf"), AssetType::document);
    EXPECT_EQ(type("public.svg-image", "svg"), AssetType::image);
    EXPECT_EQ(type("public.plain-text", "csv"), AssetType::document);
    // The extension decides only once the identifier is unknown.
    EXPECT_EQ(type("org.unbekannt", "blend"), AssetType::model3D);
    // For a path the extension is enough, whatever its case.
    EXPECT_EQ(type(std::filesystem::path("/gibt/es/nicht.MP3")), AssetType::audio);
}

TEST(AFAssetsLibraryImport, WritesAndReimports) {
    kelvo::assets::testing::TestFolder folder;
    AssetStore store(folder / "KelvoAssetKit.sqlite");
    // Every call makes new ids but the same names. That is what lets the second import show which
    // records are recognised again and which are added.
    auto makeInhalt = [] {
        auto now = assetNow();
        AFAssetsLibraryImport::Inhalt in{
            AssetCollection(UUID::generate(), "Sammlung", {}, std::nullopt, now, now), {}, {}, {}};
        in.tags = {Tag{UUID::generate(), "Moebel", "#007AFF", now},
                   Tag{UUID::generate(), "Pflanzen", "#007AFF", now}};
        for (int i = 0; i < 3; ++i) {
            AssetMetadata metadata;
            metadata.format = "afassets";
            // The path is left empty because the import fills it in, as the check on the first
            // stored asset shows.
            Asset a(UUID::generate(), "item" + std::to_string(i), {}, AssetType::other, AssetSource::local,
                    {i == 2 ? "Pflanzen" : "Moebel"}, std::move(metadata), now, now, AssetSyncStatus::local);
            in.assets.push_back(a);
            in.collection.assetIDs.push_back(a.id);
        }
        // One flag per asset, matched by position. Two of the three are true, which is the count
        // of drawable assets expected below.
        in.zeichnetInhalt = {true, false, true};
        return in;
    };
    auto quelle = folder / "samm.afassets";
    int previews = 0;
    auto result = AFAssetsLibraryImport::importiere(makeInhalt(), quelle, store, false,
                                                    [&](AssetStore&, const Asset&, size_t) { ++previews; });
    ASSERT_TRUE(std::holds_alternative<AFAssetsLibraryImport::Ergebnis>(result));
    auto ergebnis = std::get<AFAssetsLibraryImport::Ergebnis>(result);
    EXPECT_EQ(ergebnis.tags, 2);
    EXPECT_EQ(ergebnis.assets, 3);
    EXPECT_EQ(ergebnis.zeichnbar, 2);
    // With the fourth argument false no preview is asked for, although a callback was given.
    EXPECT_EQ(previews, 0);
    auto first = store.asset(store.allCollections()[0].assetIDs[0]);
    // The stored path is the source path plus the asset's own id and the extension "afasset".
    EXPECT_EQ(first->url, quelle / (first->id.uuidString() + ".afasset"));
    EXPECT_EQ(first->metadata.afassetsPreviewDrawn, true);

    auto again = AFAssetsLibraryImport::importiere(makeInhalt(), quelle, store, true,
                                                   [&](AssetStore&, const Asset&, size_t) { ++previews; });
    EXPECT_TRUE(std::holds_alternative<AFAssetsLibraryImport::Ergebnis>(again));
    // The second import brought tags with new ids but known names, and they are not doubled.
    // Assets are not matched by name: three more make six.
    EXPECT_EQ(store.allTags().size(), 2u);
    EXPECT_EQ(store.allAssets().size(), 6u);
    // The callback ran for all three assets, including the one whose flag is false.
    EXPECT_EQ(previews, 3);
}

// Failures that are not the store's own (a record it cannot encode, a preview that throws) come back as the
// import's result like the store's: none may escape to the caller.
TEST(AFAssetsLibraryImport, EveryFailureIsTheResultNotAnEscapingException) {
    kelvo::assets::testing::TestFolder folder;
    AssetStore store(folder / "KelvoAssetKit.sqlite");
    std::vector<std::pair<std::string, AssetLogDetails>> log;
    setAssetLogSink([&log](AssetLogLevel level, const std::string& message, const AssetLogDetails& details) {
        // Only errors are collected, so messages of a lower level cannot disturb the count below.
        if (level == AssetLogLevel::error) log.emplace_back(message, details);
    });
    const auto inhalt = [](bool zweitesKaputt) {
        const auto now = assetNow();
        std::vector<UUID> ids;
        std::vector<Asset> assets;
        // Just the second of three assets is spoiled, which leaves one before it to be saved and
        // one after it that must not be. The shift by 9000 years of 366 days is generous enough to
        // pass year 9999 from any present date.
        for (int i = 0; i < 3; ++i) {
            AssetMetadata metadata;
            // Year 10000 has no four-digit text: the record cannot be encoded.
            if (zweitesKaputt && i == 1) metadata.analyzedAt = now + std::chrono::hours(24 * 366 * 9000);
            Asset a(UUID::generate(), "item" + std::to_string(i), {}, AssetType::vector, AssetSource::local,
                    {}, std::move(metadata), now, now, AssetSyncStatus::local);
            // The id is read before the next line moves the asset away.
            ids.push_back(a.id);
            assets.push_back(std::move(a));
        }
        return AFAssetsLibraryImport::Inhalt{
            AssetCollection(UUID::generate(), zweitesKaputt ? "Kaputt" : "Heil", std::move(ids), now, now),
            {},
            std::move(assets),
            {true, true, true}};
    };

    const auto kaputt = AFAssetsLibraryImport::importiere(inhalt(true), folder / "k.afassets", store, true);
    ASSERT_TRUE(std::holds_alternative<std::exception_ptr>(kaputt));
    // The original exception travels inside the result; rethrowing it is how its type can be
    // checked.
    EXPECT_THROW(std::rethrow_exception(std::get<std::exception_ptr>(kaputt)), AssetTimeError);
    EXPECT_EQ(store.allAssets().size(), 1u); // what was saved before stays
    // The failure comes before the collection is saved, so no collection is left that names
    // missing assets.
    EXPECT_TRUE(store.allCollections().empty());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].first, "AFAssets-Sammlung nicht in die Bibliothek übernommen");
    // The details give the kind of error and its code as text, without the name of the asset
    // concerned.
    EXPECT_EQ(log[0].second, (AssetLogDetails{{"errorDomain", "assetTime"}, {"errorCode", "0"}}));

    std::vector<size_t> vorschauen;
    const auto heil = AFAssetsLibraryImport::importiere(
        inhalt(false), folder / "h.afassets", store, true, [&](AssetStore&, const Asset&, size_t i) {
            // The position is noted before the throw, so a failing preview is counted as well. The
            // list 0, 1, 2 then proves that the failure at 0 did not keep the other two from being
            // tried, and the import still reports three assets.
            vorschauen.push_back(i);
            if (i == 0) throw std::runtime_error("Decoder des Bildes");
        });
    ASSERT_TRUE(std::holds_alternative<AFAssetsLibraryImport::Ergebnis>(heil));
    EXPECT_EQ(std::get<AFAssetsLibraryImport::Ergebnis>(heil).assets, 3);
    EXPECT_EQ(vorschauen, (std::vector<size_t>{0, 1, 2}));
    // The sink writes into a local list, so an empty one takes its place before that list goes out
    // of scope.
    setAssetLogSink({});
}
