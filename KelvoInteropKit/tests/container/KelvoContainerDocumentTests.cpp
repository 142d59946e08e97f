// The container document view: metadata, thumbnail, layered form, version data; and the opener.
#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoInteropKit/container/KelvoContainerDocument.hpp"
#include "KelvoInteropKit/container/KelvoDocumentFile.hpp"
#include "KelvoInteropKit/formats/DocumentFormatError.hpp"
#include "KelvoInteropKit/tests/TestSupport.hpp"

#include "KelvoArchiveKit/ZIPArchiveReader.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace kelvo_container_document_tests {

using namespace kelvo::interop;
using namespace kelvo::interop::test;
using kelvo::json::JSONObject;
using kelvo::json::JSONValue;
using Key = KelvoDocumentMetaKey;

namespace {
// The lookup result is dereferenced unchecked, so the id has to be one the registry knows.
DocumentFormat fmt(const std::string& id) {
    return *DocumentFormatRegistry::format(id);
}
// Malformed text makes the parser throw, and a top level that is no object leaves nothing to
// dereference, so callers pass object literals.
JSONObject obj(std::string_view text) {
    return *JSONValue::parse(text).asObject();
}
} // namespace

TEST(KelvoContainerDocument, NewDocumentSavedKeepsItsFourteenMembersAndGetsTheLayeredForm) {
    ScratchFolder dir;
    KelvoContainerDocument doc(fmt("qvd"), "KelvoCREATE", "2.0", "Plakat");
    // Taken before the save, so the comparison after loading shows that neither saving nor loading
    // stamps a new creation date.
    const auto created = *doc.meta(Key::createdAt);
    doc.addAsset("bild.png", bytes("png"));
    doc.save(dir / "Plakat.qvd");

    const auto back = KelvoContainerDocument::load(dir / "Plakat.qvd", fmt("qvd"));
    const auto& meta = back.container().meta;
    EXPECT_EQ(meta.keys(),
              (std::vector<std::string>{"version", "app", "app_version", "document_id", "title", "author",
                                        "color_profile", "created_at", "modified_at", "description",
                                        "keywords", "copyright", "thumbnail", "preview"}));
    EXPECT_EQ(*back.meta(Key::createdAt), created);
    // The key is present with JSON null, which is not the same as a missing key: get() has to give
    // a member here.
    EXPECT_TRUE(meta.get("thumbnail")->isNull());
    const auto& document = back.container().document;
    EXPECT_EQ(document.keys(), (std::vector<std::string>{"metadata", "layer_tree", "assets"}));
    // Thirteen of the fourteen meta members are repeated here in the same order; "preview" stays
    // in meta alone.
    EXPECT_EQ(document.get("metadata")->asObject()->keys(),
              (std::vector<std::string>{"version", "app", "app_version", "document_id", "title", "author",
                                        "color_profile", "created_at", "modified_at", "description",
                                        "keywords", "copyright", "thumbnail"}));
    const auto& assets = *document.get("assets")->asArray();
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(*assets[0].asObject()->get("path")->stringValue(), "assets/bild.png");

    // Looks at the JSON text itself, because a parsed number would no longer show whether it was
    // written as 1 or 1.0.
    const auto raw =
        text(kelvo::archive::ZIPArchiveReader::fromFile(dir / "Plakat.qvd").extract("document.json"));
    EXPECT_NE(raw.find("\"opacity\": 1.0"), std::string::npos);
    EXPECT_NE(raw.find("\"ty\": 0.0"), std::string::npos);
    // jq -e exits with 0 only when its last result is neither false nor null, so the exit status
    // alone tells whether both conditions hold.
    if (toolPresent("/usr/bin/jq") && toolPresent("/usr/bin/unzip")) {
        EXPECT_EQ(run("/usr/bin/unzip -p '" + (dir / "Plakat.qvd").string() +
                      "' document.json | /usr/bin/jq -e '.metadata and .layer_tree.root.name == \"Root\"'")
                      .first,
                  0);
    }
}

TEST(KelvoContainerDocument, MetadataRules) {
    KelvoContainerDocument doc(fmt("qvd"), "A", "1", "T");
    // The text is split into lines, trimmed, and blank lines are dropped: "  Dach  ", "",
    // "Keller\t" and " " leave two keywords, which meta() joins again with a line feed.
    EXPECT_TRUE(doc.setMeta(Key::keywords, "  Dach  \n\nKeller\t\n "));
    EXPECT_EQ(doc.keywords(), (std::vector<std::string>{"Dach", "Keller"}));
    EXPECT_EQ(doc.meta(Key::keywords), "Dach\nKeller");
    const auto created = doc.meta(Key::createdAt);
    // Creation date and document id cannot be changed through setMeta: it returns false and leaves
    // the value as it was.
    EXPECT_FALSE(doc.setMeta(Key::createdAt, "x"));
    EXPECT_FALSE(doc.setMeta(Key::documentId, "x"));
    EXPECT_EQ(doc.meta(Key::createdAt), created);
    EXPECT_TRUE(doc.setMeta(Key::aiGenerated, "true"));
    EXPECT_EQ(doc.container().meta.get("ai_generated")->serialized(false), R"("true")");

    // Sets the member directly, past setMeta, to get other shapes: a list with a number in it,
    // whose number is skipped, and then a plain text, which counts as no keywords.
    auto c = KelvoContainer::make(fmt("qvd"), "A", "1", "T", kelvo::UUID::generate());
    c.meta.set("keywords", JSONValue::parse(R"(["a",1,"b"])"));
    EXPECT_EQ(KelvoContainerDocument(c).keywords(), (std::vector<std::string>{"a", "b"}));
    c.meta.set("keywords", "text");
    EXPECT_TRUE(KelvoContainerDocument(c).keywords().empty());
    EXPECT_EQ(KelvoContainerDocument(c).meta(Key::keywords), "");
    // An empty creation date is filled in by serialized(), which therefore changes the document it
    // is called on. Twenty characters is the length of "yyyy-MM-ddTHH:mm:ssZ".
    c.meta.set("created_at", "");
    KelvoContainerDocument fresh(c);
    fresh.serialized();
    EXPECT_EQ(fresh.meta(Key::createdAt)->size(), 20u);
}

TEST(KelvoContainerDocument, ThumbnailAndSuffixLookup) {
    KelvoContainerDocument doc(fmt("qvd"), "A", "1", "T");
    doc.addAsset("a.png", bytes("asset"));
    doc.setThumbnailData(bytes("thumb"));
    // "a.png" was added first and has the same suffix, yet the thumbnail is the one found.
    EXPECT_EQ(text(*doc.assetDataWithSuffix(".png")), "thumb");
    // serialized() brings the "thumbnail" member in line with the data, so it has to run before
    // meta is looked at, here and below.
    doc.serialized();
    EXPECT_EQ(*doc.container().meta.get("thumbnail")->stringValue(), "thumbnail.png");
    // Empty data removes the thumbnail instead of storing zero bytes.
    doc.setThumbnailData(Bytes{});
    EXPECT_FALSE(doc.thumbnailData());
    doc.serialized();
    EXPECT_TRUE(doc.container().meta.get("thumbnail")->isNull());
}

TEST(KelvoContainerDocument, LayeredRewriteIsAdditiveAndKeepsAssetIds) {
    ContainerEntries entries;
    entries.set("assets/a.png", bytes("a"));
    auto document = obj(R"({"eigen":1,"metadata":{"author":"alt"},"layer_tree":null,
        "assets":[{"id":5,"path":"assets/a.png"},{"id":"weg","path":"assets/weg.png"}]})");
    const auto meta = obj(R"({"title":"T","version":2,"preview":"p"})");
    // Of the two listed assets only "assets/a.png" has an entry, so the other one is dropped from
    // the result.
    auto once = KelvoContainerDocument::layeredReadableDocument(document, meta, entries);
    EXPECT_EQ(once.keys(), (std::vector<std::string>{"eigen", "metadata", "layer_tree", "assets"}));
    // Meta wins where it has a value (title, version), the document's value stays where meta has
    // none (author), and the remaining required texts become "". "preview" is not copied, and no
    // dates appear since neither side has them.
    EXPECT_EQ(once.get("metadata")->serialized(false),
              R"({"author":"alt","version":2,"app":"","app_version":"","document_id":"","title":"T",)"
              R"("color_profile":"","thumbnail":null})");
    // An explicit null is kept, while a missing key gets a default tree, as the empty document at
    // the end shows.
    EXPECT_TRUE(once.get("layer_tree")->isNull());
    const auto& assets = *once.get("assets")->asArray();
    ASSERT_EQ(assets.size(), 1u);
    const auto id = *assets[0].asObject()->get("id")->stringValue(); // the number id was ignored
    EXPECT_TRUE(kelvo::UUID::parse(id));

    entries.set("assets/b.png", bytes("b"));
    // Feeds the first result back in, as a second save would. Ids are carried over by path: a.png
    // keeps its id and the new b.png gets another.
    auto twice = KelvoContainerDocument::layeredReadableDocument(once, meta, entries);
    const auto& assets2 = *twice.get("assets")->asArray();
    ASSERT_EQ(assets2.size(), 2u);
    EXPECT_EQ(*assets2[0].asObject()->get("id")->stringValue(), id);
    EXPECT_NE(*assets2[1].asObject()->get("id")->stringValue(), id);

    const auto fresh = KelvoContainerDocument::layeredReadableDocument({}, {}, {});
    EXPECT_EQ(fresh.get("layer_tree")->asObject()->get("root")->asObject()->keys(),
              (std::vector<std::string>{"id", "name", "visible", "locked", "opacity", "blend_mode",
                                        "transform", "content", "mask", "children"}));
}

TEST(KelvoContainerDocument, VersionDataPrefersTheExactEntry) {
    KelvoContainerDocument doc(fmt("qvd"), "A", "1", "T");
    // The id is given in lower case but appears in upper case in the entry name, and loading has
    // to build the same name to find the snapshot.
    const auto versionID = *kelvo::UUID::parse("6ba7b810-9dad-11d1-80b4-00c04fd430c8");
    EXPECT_EQ(doc.saveVersionSnapshot(bytes("snap"), versionID),
              "versions/6BA7B810-9DAD-11D1-80B4-00C04FD430C8.snapshot.json");
    EXPECT_EQ(text(*doc.loadVersionSnapshot(versionID)), "snap");
    EXPECT_FALSE(doc.loadVersionManifest());

    // The manifests differ in their document id, which is how the checks below tell which one was
    // loaded.
    const auto erste = *kelvo::UUID::parse("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    const auto zweite = *kelvo::UUID::parse("1a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    const auto manifest = [](const kelvo::UUID& id) {
        return kelvo::assets::VersionManifest(id, {}, {}, {}, kelvo::assets::VersionOfficeLink::empty());
    };
    doc.saveVersionManifest(manifest(erste));
    // Placed between the two manifest saves to make the order visible: snapshot, manifest,
    // other.txt. The second save has to overwrite index 1, not append at index 3.
    doc.addAsset("other.txt", bytes("x"));
    const auto neu = manifest(zweite);
    doc.saveVersionManifest(neu);
    auto c = doc.container();
    // A stale top-level entry listed later must not win over the one just saved.
    const std::string alt = manifest(erste).encoded().serialized(false);
    c.entries.set("old-version-manifest.json", bytes(alt));
    const KelvoContainerDocument withStale(c);
    EXPECT_EQ(withStale.loadVersionManifest()->documentID, zweite);
    EXPECT_EQ(text(*c.entries.get(KelvoContainerDocument::versionManifestEntryName)),
              neu.encoded().serialized(false))
        << "stored as its compact JSON";
    const auto& names = c.entries.names();
    EXPECT_EQ(std::count(names.begin(), names.end(), KelvoContainerDocument::versionManifestEntryName), 1);
    EXPECT_EQ(names[1], KelvoContainerDocument::versionManifestEntryName); // the place of the first save

    // With the exact entry gone, the lookup falls back to the stale one.
    c.entries.remove(KelvoContainerDocument::versionManifestEntryName);
    EXPECT_EQ(KelvoContainerDocument(c).loadVersionManifest()->documentID, erste);
    // A fallback entry that is not valid JSON raises the parse error; it is not treated as a
    // missing manifest.
    c.entries.set("old-version-manifest.json", bytes("{kaputt"));
    EXPECT_THROW(KelvoContainerDocument(c).loadVersionManifest(), JSONValue::ParseError);
}

TEST(KelvoContainerDocument, AManifestWithAnotherDateFormIsRefused) {
    const auto id = *kelvo::UUID::parse("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    const std::string gut =
        kelvo::assets::VersionManifest(id, {}, {}, {}, kelvo::assets::VersionOfficeLink::empty())
            .encoded()
            .serialized(false);
    // The main branch's creation date: "yyyy-MM-ddTHH:mm:ssZ".
    const std::regex datum(R"re("\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ")re");
    // Stops the test when the pattern finds no date, since the replacement below would then leave
    // the text unchanged and the loop would load a good manifest.
    ASSERT_TRUE(std::regex_search(gut, datum)) << gut;
    // The pattern includes the quotes, so each form replaces a whole JSON value: a space instead
    // of the T and no Z, fractional seconds, and a bare number.
    for (const char* anders : {R"("2024-05-01 10:00:00")", R"("2024-05-01T10:00:00.250Z")", "1714557600"}) {
        KelvoContainer c;
        c.entries.set(KelvoContainerDocument::versionManifestEntryName,
                      bytes(std::regex_replace(gut, datum, anders, std::regex_constants::format_first_only)));
        EXPECT_THROW(KelvoContainerDocument(c).loadVersionManifest(), kelvo::assets::AssetDecodingError)
            << anders;
    }
    // The same text with its date untouched loads, so the refusals above come from the date alone.
    KelvoContainer c;
    c.entries.set(KelvoContainerDocument::versionManifestEntryName, bytes(gut));
    EXPECT_EQ(KelvoContainerDocument(c).loadVersionManifest()->documentID, id);
}

TEST(KelvoDocumentFile, OpensContainersAndFlatFilesAlike) {
    ScratchFolder dir;
    try {
        // No such file exists either, but the error is about the extension: the format is settled
        // before the file is opened.
        KelvoDocumentFile::read(dir / "plan.xyz", std::nullopt, DocumentFormatMigrator::shared());
        FAIL();
    } catch (const DocumentFormatError& e) {
        EXPECT_EQ(e, DocumentFormatError::unknownFormat("plan.xyz", "xyz"));
    }
    try {
        KelvoDocumentFile::read(dir / "fehlt.qvcad", std::nullopt, DocumentFormatMigrator::shared());
        FAIL();
    } catch (const DocumentFormatError& e) {
        EXPECT_EQ(e.kind(), DocumentFormatError::Kind::unreadableContainer);
    }
    // The extension refused above is no obstacle once the caller names the format.
    writeFile(dir / "a.xyz", zipOf({{"meta.json", R"({"version":1})"}}));
    const auto container =
        KelvoDocumentFile::read(dir / "a.xyz", fmt("qvcad"), DocumentFormatMigrator::shared());
    EXPECT_TRUE(container.container());
    EXPECT_FALSE(container.flatFile());

    writeFile(dir / "brandkits.json", bytes(R"({"kits":[]})"));
    const auto flat =
        KelvoDocumentFile::read(dir / "brandkits.json", fmt("brandkit"), DocumentFormatMigrator::shared());
    ASSERT_TRUE(flat.flatFile());
    EXPECT_FALSE(flat.container());
    // A file without a version counts as 0, and one step lifts it to 1, the version seen in the
    // written text below.
    EXPECT_EQ(flat.originalFileVersion(), 0);
    EXPECT_EQ(flat.appliedMigrations().size(), 1u);
    flat.write(dir / "brandkits.json");
    EXPECT_EQ(text(readFile(dir / "brandkits.json")), "{\n  \"kits\": [],\n  \"version\": 1\n}");
    // Version 2 lies above the format's current 1, so the file is refused as it stands.
    writeFile(dir / "neu.json", bytes(R"({"version":2})"));
    EXPECT_THROW(KelvoDocumentFile::read(dir / "neu.json", fmt("brandkit"), DocumentFormatMigrator::shared()),
                 DocumentFormatError);

    // A flat file is read as a container is: a device (and likewise a FIFO, which would block) is no
    // file to read, whatever the format.
    std::filesystem::create_symlink("/dev/null", dir / "geraet.json");
    for (const char* format : {"brandkit", "qvcad"}) {
        try {
            KelvoDocumentFile::read(dir / "geraet.json", fmt(format), DocumentFormatMigrator::shared());
            // ADD_FAILURE records the miss and lets the loop go on, where FAIL would leave the
            // test before the second format.
            ADD_FAILURE() << format;
        } catch (const DocumentFormatError& e) {
            EXPECT_EQ(e, DocumentFormatError::unreadableContainer("geraet.json", "keine reguläre Datei"))
                << format;
        }
    }
}

} // namespace kelvo_container_document_tests
