// Old flat motion files read through the container reader, with their sidecar media embedded.
#include "KelvoInteropKit/container/KelvoContainer.hpp"
#include "KelvoInteropKit/formats/MotionMigrations.hpp"
#include "KelvoInteropKit/tests/TestSupport.hpp"

#include <gtest/gtest.h>

using namespace kelvo::interop;
using namespace kelvo::interop::test;
using kelvo::json::JSONValue;

TEST(MotionMigrations, FlatFileBecomesAContainerWithItsMediaEmbedded) {
    // The document lives one level below the scratch root, which leaves room for a file that
    // exists but lies outside the document's folder.
    ScratchFolder root;
    const auto docFolder = root / "projekt";
    // The folder Film bears the document's name without its extension and is searched as its
    // companion folder for media.
    std::filesystem::create_directories(docFolder / "Film" / "sub");
    // Each file holds a different text, so the two files called clip.mov can be told apart after
    // embedding.
    writeFile(docFolder / "clip.mov", bytes("base"));
    writeFile(docFolder / "Film" / "clip.mov", bytes("companion"));
    writeFile(docFolder / "Film" / "take.mov", bytes("take"));
    writeFile(docFolder / "my clip.mov", bytes("space"));
    writeFile(docFolder / "Film" / "sub" / "abs.mov", bytes("abs"));
    writeFile(root / "draussen.mov", bytes("outside"));
    const auto absInside = (docFolder / "Film" / "sub" / "abs.mov").string();
    // The clips cover one kind of reference after another: relative paths, a URL to a place that
    // no longer exists, a percent-encoded URL, an absolute path inside the folder, one outside it,
    // and a reference that is already a container entry.
    const auto doc = R"({"name":"Film","timeline":{"tracks":[{"name":"V","clips":[)"
                     R"({"startTime":1.5,"sourceURL":"clip.mov"},)"
                     R"({"sourceURL":"Film/clip.mov","imageURL":"file:///alter/ort/take.mov"},)"
                     R"({"sourceURL":"file:///x/my%20clip.mov","lutURL":")" +
                     absInside +
                     R"("},)"
                     R"({"sourceURL":")" +
                     (root / "draussen.mov").string() + R"(","designURL":"assets/schon.png"}]}]}})";
    writeFile(docFolder / "Film.qvmotion", bytes(doc));

    const auto c =
        KelvoContainer::read(docFolder / "Film.qvmotion", std::nullopt, DocumentFormatMigrator::shared());
    // The file names no version, which counts as 0. One step per version then leads from 0 to 7,
    // hence seven migrations.
    EXPECT_EQ(c.originalFileVersion, 0);
    EXPECT_EQ(c.appliedMigrations.size(), 7u);
    EXPECT_EQ(c.meta.get("version")->intValue(), 7);
    EXPECT_FALSE(c.document.contains("schemaVersion"));
    // Entries appear in the order in which the clips refer to them. The second clip.mov would
    // collide with the first and gets the suffix -2; %20 is decoded, so that entry's name has a
    // real space.
    EXPECT_EQ(c.entries.names(),
              (std::vector<std::string>{"assets/clip.mov", "assets/clip-2.mov", "assets/take.mov",
                                        "assets/my clip.mov", "assets/abs.mov"}));
    // The content proves that the suffixed entry is the companion folder's file and not a second
    // copy of the first.
    EXPECT_EQ(text(*c.entries.get("assets/clip-2.mov")), "companion");
    EXPECT_EQ(text(*c.entries.get("assets/take.mov")), "take");
    // The migrated document has tracks at its top level, no longer inside timeline.
    const auto& clips = *c.document.get("tracks")->asArray()->at(0).asObject()->get("clips")->asArray();
    auto ref = [&](size_t i, const char* key) { return *clips[i].asObject()->get(key)->stringValue(); };
    EXPECT_EQ(ref(0, "sourceURL"), "assets/clip.mov");
    // Seconds become a fraction over 600: 1.5 * 600 = 900. The key changes from startTime to
    // start.
    EXPECT_EQ(clips[0].asObject()->get("start")->serialized(), R"({"value":900,"timescale":600})");
    EXPECT_EQ(ref(1, "sourceURL"), "assets/clip-2.mov");
    // Nothing exists under /alter/ort, so the file was found by its name, take.mov, in the
    // companion folder.
    EXPECT_EQ(ref(1, "imageURL"), "assets/take.mov");
    EXPECT_EQ(ref(2, "sourceURL"), "assets/my clip.mov");
    EXPECT_EQ(ref(2, "lutURL"), "assets/abs.mov");
    // A file outside the document's folder is never taken in; an entry reference stays as it is.
    EXPECT_EQ(ref(3, "sourceURL"), (root / "draussen.mov").string());
    EXPECT_EQ(ref(3, "designURL"), "assets/schon.png");
}

TEST(MotionMigrations, ResolveFileFindsMovedFilesOnlyInsideTheDocumentFolder) {
    ScratchFolder root;
    const auto base = root / "doc";
    std::filesystem::create_directories(base / "Film");
    std::filesystem::create_directories(base / "sub");
    writeFile(base / "Film" / "a.mov", bytes("a"));
    // b.mov exists twice, so the returned path reveals which search rule matched.
    writeFile(base / "sub" / "b.mov", bytes("b"));
    writeFile(base / "b.mov", bytes("b by name"));
    writeFile(root / "geheim.txt", bytes("g"));
    using MotionMediaEmbedding::resolveFile;
    const auto companion = base / "Film";
    // Moved: a file:// URL and an absolute path are found by their file name inside the folder.
    EXPECT_EQ(resolveFile("file:///weg/a.mov", base, companion), base / "Film" / "a.mov");
    EXPECT_EQ(resolveFile("/weg/a.mov", base, companion), base / "Film" / "a.mov");
    // An absolute path is also taken under the document's folder, before the bare file name.
    EXPECT_EQ(resolveFile("/sub/b.mov", base, companion), base / "sub" / "b.mov");
    EXPECT_EQ(resolveFile("sub/b.mov", base, companion), base / "sub" / "b.mov");
    // Host and query play no part: what matches is the name a.mov in the companion folder.
    EXPECT_TRUE(resolveFile("http://host/x/a.mov?x=1", base, companion));
    // The file exists, but outside base, and nothing inside has its name. Being readable is not
    // enough to be taken in.
    EXPECT_FALSE(resolveFile("file://" + (root / "geheim.txt").string(), base, companion));
    // Joined to base this path would reach an existing file, so climbing out through .. has to be
    // refused explicitly.
    EXPECT_FALSE(resolveFile("../geheim.txt", base, companion));
    EXPECT_FALSE(resolveFile("Film", base, companion)) << "a folder is no file";
    // %zz is not a valid percent escape. The result is empty, not an exception.
    EXPECT_FALSE(resolveFile("file:///x/%zz.mov", base, companion));
    // Joined to base, an empty reference would name the folder itself, which is no file either.
    EXPECT_FALSE(resolveFile("", base, companion));
}
