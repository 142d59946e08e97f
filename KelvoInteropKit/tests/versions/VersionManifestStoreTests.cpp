// The version manifest and snapshots as assets of a layered document, also across a save and load.
#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoInteropKit/versions/VersionManifestStore.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

namespace {

using kelvo::UUID;
using kelvo::assets::VersionManifest;
using kelvo::assets::VersionOfficeLink;
using kelvo::corekit::KelvoDocument;
using kelvo::interop::VersionManifestStore;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// The three empty lists leave branches to the manifest code; see the branch check after loading.
VersionManifest manifestOf(const UUID& documentID) {
    return VersionManifest(documentID, {}, {}, {}, VersionOfficeLink::empty());
}

TEST(VersionManifestStore, NamesAreTheContainerNames) {
    EXPECT_EQ(VersionManifestStore::manifestAssetName, "versions/version-manifest.json");
    // Parsed from lower case on purpose: the asset name must carry the id in upper case.
    const UUID id = *UUID::parse("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    EXPECT_EQ(VersionManifestStore::snapshotAssetName(id),
              "versions/0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D.snapshot.json");
}

TEST(VersionManifestStore, ManifestSavedAgainReplacesTheFirst) {
    KelvoDocument doc("App", "T");
    EXPECT_FALSE(VersionManifestStore::loadManifest(doc));
    const UUID first = UUID::generate();
    const UUID second = UUID::generate();
    VersionManifestStore::saveManifest(manifestOf(first), doc);
    VersionManifestStore::saveManifest(manifestOf(second), doc);
    // Still one asset after two saves, so the second replaced the first instead of being added
    // beside it.
    ASSERT_EQ(doc.assetCount(), 1U);
    // The document puts "assets/" in front of the name it is given.
    EXPECT_EQ(doc.assetPath(0), "assets/versions/version-manifest.json");
    const auto text = doc.assetData(0);
    ASSERT_TRUE(text);
    // No line break at all: the manifest is stored in compact form, unlike the pretty exchange
    // files.
    EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), 0);
    const auto back = VersionManifestStore::loadManifest(doc);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->documentID, second);
    // manifestOf passed no branches, yet a loaded manifest has one, the main branch with its
    // German name.
    ASSERT_EQ(back->branches.size(), 1U);
    EXPECT_EQ(back->branches[0].name, "Hauptversion");
}

TEST(VersionManifestStore, ExactPathWinsOverALaterLookalike) {
    KelvoDocument doc("App", "T");
    const UUID id = UUID::generate();
    VersionManifestStore::saveManifest(manifestOf(id), doc);
    // These bytes don't parse, so picking the lookalike would throw instead of returning a wrong
    // id.
    doc.addAsset("old/version-manifest.json", bytesOf("not a manifest"));
    EXPECT_EQ(VersionManifestStore::loadManifest(doc)->documentID, id);

    // Without the exact path, the last lookalike is read.
    KelvoDocument other("App", "T");
    const UUID lookalike = UUID::generate();
    // An empty object lacks the required members, so a result at all means that the later
    // lookalike was chosen.
    other.addAsset("old/version-manifest.json", bytesOf("{}"));
    other.addAsset("older/version-manifest.json", bytesOf(manifestOf(lookalike).encoded().serialized(false)));
    EXPECT_EQ(VersionManifestStore::loadManifest(other)->documentID, lookalike);
}

TEST(VersionManifestStore, DamagedManifestsThrow) {
    KelvoDocument doc("App", "T");
    // Cut off after the colon, so this isn't JSON at all; the test leaves the exception type open.
    doc.addAsset(std::string(VersionManifestStore::manifestAssetName), bytesOf("{\"documentID\":"));
    EXPECT_ANY_THROW(VersionManifestStore::loadManifest(doc));
    std::string text = manifestOf(UUID::generate()).encoded().serialized(false);
    // 12 is the length of the key with its two quotes. The text stays valid JSON, so what fails is
    // the missing officeLink member, reported as AssetDecodingError.
    text.replace(text.find("\"officeLink\""), 12, "\"officeLinx\"");
    doc.addAsset(std::string(VersionManifestStore::manifestAssetName), bytesOf(text));
    EXPECT_THROW(VersionManifestStore::loadManifest(doc), kelvo::assets::AssetDecodingError);
}

TEST(VersionManifestStore, Snapshots) {
    KelvoDocument doc("App", "T");
    const UUID version = UUID::generate();
    EXPECT_FALSE(VersionManifestStore::loadSnapshot(version, doc));
    const auto id = VersionManifestStore::saveSnapshot(bytesOf("one"), version, doc);
    ASSERT_TRUE(id);
    // Saving for the same version again keeps the asset id and replaces the bytes.
    EXPECT_EQ(VersionManifestStore::saveSnapshot(bytesOf("two"), version, doc), id);
    EXPECT_EQ(VersionManifestStore::loadSnapshot(version, doc), bytesOf("two"));

    const UUID empty = UUID::generate();
    VersionManifestStore::saveSnapshot({}, empty, doc);
    // An empty snapshot is a present value with no bytes, which differs from the nullopt of a
    // version that was never saved.
    EXPECT_EQ(VersionManifestStore::loadSnapshot(empty, doc), Bytes{});

    // Letters are compared exactly: the lower-case form of the id is another name.
    const UUID lower = UUID::generate();
    doc.addAsset("versions/" + lower.lowercaseString() + ".snapshot.json", bytesOf("x"));
    EXPECT_FALSE(VersionManifestStore::loadSnapshot(lower, doc));

    // The move leaves doc without its content; saving into it must return no id instead of
    // crashing.
    KelvoDocument gone = std::move(doc);
    EXPECT_FALSE(VersionManifestStore::saveSnapshot(bytesOf("x"), version, doc));
}

TEST(VersionManifestStore, SurvivesTheContainer) {
    const kelvo::testwerkzeuge::TempOrdner folder("kelvo-manifest-store");
    KelvoDocument doc("App", "T");
    const UUID id = UUID::generate();
    const UUID version = UUID::generate();
    VersionManifestStore::saveManifest(manifestOf(id), doc);
    VersionManifestStore::saveSnapshot({}, version, doc);
    // Added after the real manifest, so the loaded container must still prefer the exact path over
    // the last match.
    doc.addAsset("old/version-manifest.json", bytesOf("{}"));
    const std::filesystem::path file = folder / "doc.kvd";
    ASSERT_TRUE(doc.save(file));

    const auto back = KelvoDocument::load(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(VersionManifestStore::loadManifest(*back)->documentID, id);
    // Zero-length entries must survive the container as present and empty.
    EXPECT_EQ(VersionManifestStore::loadSnapshot(version, *back), Bytes{});

    if (!kelvo::testwerkzeuge::programmVorhanden("unzip") ||
        !kelvo::testwerkzeuge::programmVorhanden("python3")) {
        KELVO_WERKZEUG_FEHLT("unzip or python3 missing");
    }
    // The pipeline's exit status is that of json.tool. If the entry were missing, its input would
    // be empty, which isn't valid JSON, and the status would not be 0.
    EXPECT_EQ(
        std::system(("unzip -p '" + file.string() +
                     "' assets/versions/version-manifest.json | /usr/bin/python3 -m json.tool > /dev/null")
                        .c_str()),
        0);
}

} // namespace
