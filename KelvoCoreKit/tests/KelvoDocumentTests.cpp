// The layered-document owner over the shared library: values in and out, ownership of the handle.
#include "KelvoCoreKit/KelvoDocument.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using kelvo::corekit::KelvoDocument;
using MetaKey = KelvoDocument::MetaKey;
using Bytes = std::vector<std::uint8_t>;

TEST(KelvoDocument, NewDocumentAnswers) {
    const KelvoDocument doc("App", "T");
    EXPECT_EQ(doc.layerCount(), 1U);
    EXPECT_EQ(doc.assetCount(), 0U);
    EXPECT_FALSE(doc.thumbnailData());
    EXPECT_TRUE(doc.keywords().empty());
    EXPECT_EQ(doc.title(), "T");
    EXPECT_EQ(doc.meta(MetaKey::colorProfile), "sRGB");
    EXPECT_EQ(doc.meta(MetaKey::appVersion), "0.1.0");
    EXPECT_EQ(doc.meta(MetaKey::documentId).size(), 36U);
}

// The array is matched to allMetaKeys by position, so a key that is added or moved must change in
// both places. Each name is checked in both directions, and the lookup is exact: another case or
// spelling finds nothing.
TEST(KelvoDocument, MetaKeysAreTheNativeKeys) {
    const char* raw[] = {"app",          "appVersion", "documentId", "title",       "author",
                         "colorProfile", "createdAt",  "modifiedAt", "description", "keywords",
                         "copyright",    "thumbnail",  "preview",    "aiGenerated"};
    // Stops the test on a length mismatch, as the loop would otherwise index past the shorter
    // list.
    ASSERT_EQ(KelvoDocument::allMetaKeys.size(), std::size(raw));
    for (std::size_t i = 0; i < std::size(raw); ++i) {
        EXPECT_EQ(KelvoDocument::rawValue(KelvoDocument::allMetaKeys[i]), raw[i]);
        EXPECT_EQ(KelvoDocument::metaKey(raw[i]), KelvoDocument::allMetaKeys[i]);
    }
    EXPECT_FALSE(KelvoDocument::metaKey("Title"));
    EXPECT_FALSE(KelvoDocument::metaKey("app_version"));
}

TEST(KelvoDocument, MetadataKeywordsAndThumbnail) {
    KelvoDocument doc("App", "T");
    // Kept so that the refused writes below can be shown to leave the stored value unchanged.
    const std::string created = doc.meta(MetaKey::createdAt);
    for (MetaKey key : {MetaKey::createdAt, MetaKey::documentId, MetaKey::modifiedAt, MetaKey::thumbnail})
        EXPECT_FALSE(doc.setMeta(key, "x")) << KelvoDocument::rawValue(key);
    EXPECT_EQ(doc.meta(MetaKey::createdAt), created);
    EXPECT_TRUE(doc.setMeta(MetaKey::title, "Neu"));
    EXPECT_EQ(doc.title(), "Neu");
    // The explicit length 8 (3 + 1 + 4) carries the zero byte into the string; the title that
    // comes back ends before it.
    doc.setTitle(std::string("vor\0nach", 8));
    EXPECT_EQ(doc.title(), "vor");

    // Keywords come back trimmed, and blank ones are dropped.
    doc.setKeywords({"a", " b ", ""});
    EXPECT_EQ(doc.keywords(), (std::vector<std::string>{"a", "b"}));
    // A line break separates keywords, so one entry with a break inside returns as two.
    doc.setKeywords({"x\ny"});
    EXPECT_EQ(doc.keywords(), (std::vector<std::string>{"x", "y"}));

    doc.setThumbnailData(Bytes{1, 2, 3});
    EXPECT_EQ(doc.thumbnailData(), (Bytes{1, 2, 3}));
    doc.setThumbnailData(Bytes{});
    EXPECT_FALSE(doc.thumbnailData());
    // Set again so that the nullopt call has something to clear; an empty vector and nullopt both
    // remove the thumbnail.
    doc.setThumbnailData(Bytes{4});
    doc.setThumbnailData(std::nullopt);
    EXPECT_FALSE(doc.thumbnailData());
}

TEST(KelvoDocument, AssetsByName) {
    KelvoDocument doc("App", "T");
    const auto id = doc.addAsset("x", Bytes{});
    ASSERT_TRUE(id);
    EXPECT_EQ(id->size(), 36U);
    EXPECT_EQ(doc.assetCount(), 1U);
    // An asset without bytes still exists: the answer is an empty vector, not an empty optional.
    EXPECT_EQ(doc.assetData(0), Bytes{});
    EXPECT_EQ(doc.assetPath(0), "assets/x");
    // Adding under a known name replaces the bytes and keeps the id. The count therefore stays 1,
    // which makes index 1 below the first one out of range.
    EXPECT_EQ(doc.addAsset("x", Bytes{7}), id);
    EXPECT_EQ(doc.assetData(0), Bytes{7});
    EXPECT_FALSE(doc.assetPath(-1));
    EXPECT_FALSE(doc.assetData(-1));
    EXPECT_FALSE(doc.assetPath(1));
    EXPECT_FALSE(doc.assetData(static_cast<std::ptrdiff_t>(doc.assetCount())));
}

TEST(KelvoDocument, SaveLoadAndOwnership) {
    const kelvo::testwerkzeuge::TempOrdner folder("kelvo-core-doc");
    KelvoDocument doc("App", "Plan");
    doc.addAsset("versions/v.json", Bytes{'{', '}'});
    doc.setThumbnailData(Bytes{9, 9});
    // Saving does not create the missing parent folder; it answers false.
    EXPECT_FALSE(doc.save(folder / "missing" / "doc.kvd"));
    ASSERT_TRUE(doc.save(folder / "doc.kvd"));

    auto back = KelvoDocument::load(folder / "doc.kvd");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title(), "Plan");
    // The metadata entry holds the picture's name, while the bytes come from thumbnailData.
    EXPECT_EQ(back->meta(MetaKey::thumbnail), "thumbnail.png");
    EXPECT_EQ(back->thumbnailData(), (Bytes{9, 9}));
    EXPECT_EQ(back->assetPath(0), "assets/versions/v.json");
    EXPECT_EQ(back->assetData(0), (Bytes{'{', '}'}));

    // A moved-from owner holds nothing and frees nothing.
    KelvoDocument moved = std::move(*back);
    // The optional itself stays engaged after its value is moved out, so back-> is still valid
    // here and reaches the emptied owner.
    EXPECT_EQ(back->handle(), nullptr);
    EXPECT_EQ(back->assetCount(), 0U);
    EXPECT_EQ(back->title(), "");
    EXPECT_FALSE(back->save(folder / "other.kvd"));
    // Assigns to an owner that already holds a document, the case where the old handle has to be
    // released.
    moved = KelvoDocument("B", "C");
    EXPECT_EQ(moved.title(), "C");

    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before load opens it.
    std::ofstream(folder / "junk.kvd") << "not a container";
    EXPECT_FALSE(KelvoDocument::load(folder / "junk.kvd"));
    EXPECT_FALSE(KelvoDocument::load(folder / "absent.kvd"));
}

} // namespace
