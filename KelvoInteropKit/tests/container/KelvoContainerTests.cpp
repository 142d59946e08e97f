// Reading and writing suite containers, checked against unzip and Python's zipfile where present.
#include "KelvoArchiveKit/ZIPArchiveReader.hpp"
#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "KelvoInteropKit/container/KelvoContainer.hpp"
#include "KelvoInteropKit/formats/DocumentFormatError.hpp"
#include "KelvoInteropKit/tests/TestSupport.hpp"
#include "KelvoPlatform/AtomicFile.hpp"

#include "testsupport/KelvoTestTools.hpp"
#include <gtest/gtest.h>

#include "KelvoInteropKit/formats/DocumentWriteCheck.hpp"
#include <algorithm>
#include <map>
#include <type_traits>

namespace kelvo_container_tests {

using namespace kelvo::interop;
using namespace kelvo::interop::test;
using kelvo::json::JSONObject;
using kelvo::json::JSONValue;

// A version info names its format, file version, app and app version.
static_assert(!std::is_default_constructible_v<ContainerVersionInfo>);

namespace {

DocumentFormat fmt(const std::string& id) {
    return *DocumentFormatRegistry::format(id);
}

// A container-only format at version 2 whose unversioned containers count as version `first`.
DocumentFormat version2Format(int64_t first = 1) {
    // No migration step exists for this format, so a file that counts as older than version 2
    // cannot be lifted and has to end in missingMigration.
    return {"test-v2", "tv2", "Test-Dokument", "TestApp", 2, 0, DocumentFormatLayout::zipContainer, "version",
            {},        first};
}

// The file name is made up from the format's extension, which is why the expected errors below
// speak of "f.tv2" or "f.qvcad". No file on disk is involved.
KelvoContainer readBytes(const Bytes& data, const DocumentFormat& f, const ContainerReadLimits& limits = {}) {
    return KelvoContainer::read(data, "f." + f.fileExtension, f, DocumentFormatMigrator::shared(),
                                std::nullopt, limits);
}

// Turns the thrown error into a value, so a test can compare file name, entry and detail in one
// EXPECT_EQ. Other exception types pass through and fail the test by themselves.
DocumentFormatError readError(const Bytes& data, const DocumentFormat& f,
                              const ContainerReadLimits& limits = {}) {
    try {
        readBytes(data, f, limits);
    } catch (const DocumentFormatError& e) {
        return e;
    }
    // Reached only when the read succeeded. The failure is recorded here, and the error returned
    // below merely satisfies the return type; its empty file name matches none of the expected
    // errors.
    ADD_FAILURE() << "no error";
    return DocumentFormatError::missingMetaFile("");
}

} // namespace

TEST(KelvoContainer, RecognisesZIPByItsFirstBytes) {
    // The second pair of bytes decides: 3,4 starts a local entry, 5,6 the end record (all an empty
    // archive has) and 7,8 a spanned archive. 1,2 starts a directory record, which does not open
    // an archive, and the last array is one byte too short to judge.
    const uint8_t pk34[] = {'P', 'K', 3, 4}, pk56[] = {'P', 'K', 5, 6}, pk78[] = {'P', 'K', 7, 8},
                  pk12[] = {'P', 'K', 1, 2}, pk[] = {'P', 'K', 3};
    EXPECT_TRUE(KelvoContainer::isZIPArchive(pk34));
    EXPECT_TRUE(KelvoContainer::isZIPArchive(pk56));
    EXPECT_TRUE(KelvoContainer::isZIPArchive(pk78));
    EXPECT_FALSE(KelvoContainer::isZIPArchive(pk12));
    EXPECT_FALSE(KelvoContainer::isZIPArchive(pk));
}

TEST(KelvoContainer, VersionRules) {
    const auto f = version2Format();
    // Missing or null version: 0, lifted by nothing (no step for this format) -> missingMigration.
    EXPECT_EQ(readError(zipOf({{"meta.json", "{}"}}), f),
              DocumentFormatError::missingMigration("f.tv2", f, 0, 1));
    // A version that is present but null is treated like a missing one and not as an invalid
    // field.
    EXPECT_EQ(readError(zipOf({{"meta.json", R"({"version":null})"}}), f),
              DocumentFormatError::missingMigration("f.tv2", f, 0, 1));
    // An unversioned container of a format that moved into containers at 2 counts as 2.
    EXPECT_EQ(readBytes(zipOf({{"meta.json", "{}"}}), version2Format(2)).originalFileVersion, 2);
    // Each text is put into the JSON unquoted and comes back in the error exactly as written.
    // "1.0" is refused although its value is whole: the version has to be written as an integer,
    // and a negative one is no version either.
    for (const char* bad : {R"("2")", "1.0", "-1", "true", "[]", "{}"}) {
        EXPECT_EQ(readError(zipOf({{"meta.json", std::string(R"({"version":)") + bad + "}"}}), f),
                  DocumentFormatError::invalidVersionField("f.tv2", bad));
    }
    // Newer files are refused before any other entry is extracted, even a broken one.
    auto newer = zipOf({{"meta.json", R"({"version":3})"}, {"assets/x.png", "data"}});
    const auto at = std::search(newer.begin(), newer.end(), std::begin("data"), std::end("data") - 1);
    // The change below relies on the asset's letters standing in the archive uncompressed. Were
    // they not found, it would write past the end, so the test stops here.
    ASSERT_NE(at, newer.end());
    *at = 'X'; // CRC no longer matches
    // The format is at version 2 and the file says 3. Getting this error, and not one about the
    // damaged asset, shows that the version is judged first.
    EXPECT_EQ(readError(newer, f), DocumentFormatError::fileIsNewer("f.tv2", f, 3));
}

TEST(KelvoContainer, StructureErrors) {
    const auto qvcad = fmt("qvcad");
    EXPECT_EQ(readError(bytes("not a zip"), qvcad),
              DocumentFormatError::unreadableContainer("f.qvcad", "ZIP-Struktur unlesbar"));
    // Entry names are matched exactly: neither another letter case nor a leading "./" makes an
    // entry the meta file.
    EXPECT_EQ(readError(zipOf({{"Meta.json", "{}"}, {"./meta.json", "{}"}}), qvcad),
              DocumentFormatError::missingMetaFile("f.qvcad"));
    // The entry is well-formed JSON; it is refused because its top level is a list.
    EXPECT_EQ(readError(zipOf({{"meta.json", "[1]"}}), qvcad),
              DocumentFormatError::corruptJSON("f.qvcad", "meta.json", "kein JSON-Objekt"));
    // The version has to be valid here, otherwise the read would already end at meta.json and not
    // get as far as the document.
    EXPECT_EQ(readError(zipOf({{"meta.json", R"({"version":1})"}, {"document.json", "[]"}}), qvcad),
              DocumentFormatError::corruptJSON("f.qvcad", "document.json", "kein JSON-Objekt"));
    // Two values in one entry. The parser's message carries a position, so just the beginning of
    // the detail is compared.
    const auto trailing =
        readError(zipOf({{"meta.json", R"({"version":1})"}, {"document.json", "{} {}"}}), qvcad);
    EXPECT_EQ(trailing.entry(), "document.json");
    EXPECT_TRUE(trailing.detail().starts_with("Zeichen nach dem Ende des Dokuments (Position "))
        << trailing.detail();
    EXPECT_EQ(readError(zipOf({{"meta.json", "{}"}}), qvcad),
              DocumentFormatError::missingMigration("f.qvcad", qvcad, 0, 1));

    // The archive itself is readable; the format is what refuses it, since its files are plain
    // JSON. The format has no extension of its own, so the made-up file name ends at the dot:
    // "f.".
    const auto flat = fmt("brandkit");
    EXPECT_EQ(readError(zipOf({{"meta.json", "{}"}}), flat),
              DocumentFormatError::unreadableContainer(
                  "f.", "Brandkit-Bibliothek ist kein ZIP-Container — über KelvoDocumentFile laden"));
}

TEST(KelvoContainer, EntriesKeepArchiveOrderAndDuplicatesFollowTheRules) {
    // Three names occur twice, and each follows another rule. The first meta.json counts, or
    // version 99 would have been refused as newer. The last document.json counts. For the other
    // entries the last content counts too, but in the place of the first: b.png stays in front and
    // holds "B2".
    const auto c = readBytes(zipOf({{"meta.json", R"({"version":1,"a":1})"},
                                    {"b.png", "B"},
                                    {"document.json", R"({"first":true})"},
                                    {"assets/x", "X"},
                                    {"meta.json", R"({"version":99})"},
                                    {"a.png", "A"},
                                    {"b.png", "B2"},
                                    {"document.json", R"({"second":true})"}}),
                             fmt("qvcad"));
    EXPECT_EQ(c.entries.names(), (std::vector<std::string>{"b.png", "assets/x", "a.png"}));
    EXPECT_EQ(text(*c.entries.get("b.png")), "B2");
    EXPECT_TRUE(c.document.contains("second"));
    EXPECT_FALSE(c.document.contains("first"));
    EXPECT_TRUE(c.meta.contains("a"));
    EXPECT_TRUE(c.hadDocumentEntry);

    // A missing document reads as an empty one, so hadDocumentEntry is what tells the two apart.
    // The save below depends on it to avoid adding an entry the file did not have.
    const auto noDoc = readBytes(zipOf({{"meta.json", R"({"version":1})"}}), fmt("qvcad"));
    EXPECT_FALSE(noDoc.hadDocumentEntry);
    EXPECT_TRUE(noDoc.document.isEmpty());
    // ... and it is written back without "document.json".
    const auto back = readBytes(noDoc.serialized(), fmt("qvcad"));
    EXPECT_FALSE(back.hadDocumentEntry);
}

TEST(KelvoContainer, BigEntriesAreTooLargeAndInflatedOnlyWhenUsed) {
    const std::string big(1 << 20, 'a'); // deflates to about a kilobyte
    const auto data = zipOf({{"meta.json", R"({"version":1})"}, {"assets/a", big}, {"assets/b", big}});
    ContainerReadLimits perEntry;
    // One byte below the real size: 1048575 allowed against 1048576 needed, so each asset just
    // misses the limit.
    perEntry.maxEntrySize = big.size() - 1;
    // Reading inflates neither asset; using one does, and it is refused as too large.
    const auto c = readBytes(data, fmt("qvcad"), perEntry);
    // Both names are known although neither content would pass the limit, because names come from
    // the directory alone.
    EXPECT_EQ(c.entries.names(), (std::vector<std::string>{"assets/a", "assets/b"}));
    try {
        c.entries.get("assets/a");
        FAIL();
    } catch (const DocumentFormatError& e) {
        EXPECT_EQ(e, DocumentFormatError::tooLarge("f.qvcad", "assets/a"));
    }
    // Written back as stored: the copy holds the same bytes without the limit ever applying.
    const auto back = readBytes(c.serialized(), fmt("qvcad"));
    // The copy was read with the default limits, so this is the first time the asset is inflated
    // in full.
    EXPECT_EQ(text(*back.entries.get("assets/b")), big);

    // The document is needed while reading, so its size counts at once, unlike that of an asset.
    // Its text is the 1048576 letters plus 8 characters of JSON around them, 1048584 bytes, which
    // exceeds the total set below.
    const auto bigDocument =
        zipOf({{"meta.json", R"({"version":1})"}, {"document.json", "{\"a\":\"" + big + "\"}"}});
    ContainerReadLimits total;
    total.maxTotalSize = big.size();
    EXPECT_EQ(readError(bigDocument, fmt("qvcad"), total),
              DocumentFormatError::tooLarge("f.qvcad", "document.json"));
    // The archive has three entries, meta.json included, against two allowed. Too many entries
    // make the whole container unreadable, so there is no single entry to report as too large.
    ContainerReadLimits count;
    count.maxEntryCount = 2;
    EXPECT_EQ(readError(data, fmt("qvcad"), count).kind(), DocumentFormatError::Kind::unreadableContainer);
}

TEST(KelvoContainer, DamagedAssetsFailWhenUsedAndSurviveASave) {
    auto data =
        zipOf({{"meta.json", R"({"version":1})"}, {"document.json", "{}"}, {"assets/x.bin", "payload"}});
    // Flip a byte of the stored asset data: its CRC no longer matches.
    const std::string needle = "payload";
    auto at = std::search(data.begin(), data.end(), needle.begin(), needle.end());
    // Guards the write that follows: without a match the iterator would be the end of the data.
    ASSERT_NE(at, data.end());
    *at = 'P';
    // Reading succeeds in spite of the damage, since the asset's bytes are not checked until it is
    // asked for.
    const auto c = readBytes(data, fmt("qvcad"));
    try {
        c.entries.get("assets/x.bin");
        FAIL();
    } catch (const DocumentFormatError& e) {
        // Damage to a binary entry is reported under corruptJSON as well, so the entry name is
        // what tells which one it was.
        EXPECT_EQ(e.kind(), DocumentFormatError::Kind::corruptJSON);
        EXPECT_EQ(e.entry(), "assets/x.bin");
    }
    // The save copies the stored bytes without inflating them, so one damaged asset does not block
    // it. The iterator still points at the changed bytes in the data read, and the same seven,
    // "Payload", have to turn up in the output.
    const auto saved = c.serialized();
    EXPECT_NE(std::search(saved.begin(), saved.end(), at, at + static_cast<long>(needle.size())),
              saved.end());
}

TEST(KelvoContainer, OverlappingEntriesAreRefusedBeforeInflating) {
    // Two directory records pointing at one local entry.
    auto data =
        zipOf({{"meta.json", R"({"version":1})"}, {"assets/a", std::string(1000, 'x')}, {"assets/b", "y"}});
    // The central records follow the local entries; point the last one at the second entry.
    const uint8_t sig[] = {0x50, 0x4b, 0x01, 0x02};
    // Collects where each directory record starts by looking for its signature. The bound i + 4
    // keeps the comparison inside the data.
    std::vector<size_t> records;
    for (size_t i = 0; i + 4 <= data.size(); ++i)
        if (std::equal(sig, sig + 4, data.begin() + static_cast<long>(i))) records.push_back(i);
    // One record per entry. Another count would mean that the signature also turned up by chance
    // in the contents, and the indexes used below would be wrong.
    ASSERT_EQ(records.size(), 3u);
    // Bytes 42 to 45 of a directory record hold the offset of its local entry. Copying them from
    // the second record to the third makes "assets/b" point at the data of "assets/a".
    for (int k = 0; k < 4; ++k)
        data[records[2] + 42 + k] = data[records[1] + 42 + k];
    // Reading alone has to fail here. No asset is asked for, so the overlap is noticed from the
    // directory and not while inflating.
    EXPECT_EQ(readError(data, fmt("qvcad")).kind(), DocumentFormatError::Kind::unreadableContainer);
}

TEST(KelvoContainer, LegacyFlatMotionFile) {
    const auto motion = fmt("qvmotion");
    // Plain JSON instead of an archive: this format still accepts its old flat files. With no
    // version given it counts as 0 and takes the seven steps up to version 7, where it carries a
    // version in meta like any container.
    const auto c = readBytes(bytes(R"({"name":"Alt"})"), motion);
    EXPECT_EQ(c.originalFileVersion, 0);
    EXPECT_EQ(c.appliedMigrations.size(), 7u);
    EXPECT_EQ(c.meta.get("version")->intValue(), 7);
    EXPECT_TRUE(c.hadDocumentEntry);
    // A flat file may not claim version 6, the one that unversioned containers of this format
    // count as. The detail then names the field with its value, while a value that is no number is
    // reported as its bare JSON text.
    EXPECT_EQ(readError(bytes(R"({"schemaVersion":6})"), motion),
              DocumentFormatError::invalidVersionField("f.qvmotion", "schemaVersion=6"));
    EXPECT_EQ(readError(bytes(R"({"schemaVersion":"x"})"), motion),
              DocumentFormatError::invalidVersionField("f.qvmotion", R"("x")"));
    // An unversioned motion container counts as 6 and takes the last step only.
    const auto container = readBytes(zipOf({{"meta.json", "{}"}}), motion);
    EXPECT_EQ(container.originalFileVersion, 6);
    // Asserted rather than expected, because the next line reads the first element and would run
    // past an empty list.
    ASSERT_EQ(container.appliedMigrations.size(), 1u);
    EXPECT_EQ(container.appliedMigrations[0].fromVersion, 6);
}

TEST(KelvoContainer, FileLevelErrorsAndInspect) {
    ScratchFolder dir;
    try {
        // The file does not exist, yet the error concerns the extension: without a known format
        // the read ends before it touches the disk.
        KelvoContainer::read(dir / "plan.xyz", std::nullopt, DocumentFormatMigrator::shared());
        FAIL();
    } catch (const DocumentFormatError& e) {
        EXPECT_EQ(e, DocumentFormatError::unknownFormat("plan.xyz", "xyz"));
    }
    try {
        KelvoContainer::read(dir / "fehlt.qvcad", std::nullopt, DocumentFormatMigrator::shared());
        FAIL();
    } catch (const DocumentFormatError& e) {
        EXPECT_EQ(e.kind(), DocumentFormatError::Kind::unreadableContainer);
        EXPECT_EQ(e.fileName(), "fehlt.qvcad");
    }
    // inspect() reports a file that is no archive as lacking its meta file, whereas read() on
    // similar bytes calls the container unreadable.
    writeFile(dir / "text.qvcad", bytes("hello"));
    try {
        KelvoContainer::inspect(dir / "text.qvcad");
        FAIL();
    } catch (const DocumentFormatError& e) {
        EXPECT_EQ(e, DocumentFormatError::missingMetaFile("text.qvcad"));
    }
    // The app version is a number where a text belongs. inspect() leaves it empty instead of
    // failing, and still reports the rest.
    writeFile(dir / "v.qvtext", zipOf({{"meta.json", R"({"app":"KelvoText","app_version":3})"}}));
    const auto info = KelvoContainer::inspect(dir / "v.qvtext");
    EXPECT_EQ(info.fileVersion, 0);
    // A missing version counts as 0, which is below the format's current version, so a migration
    // is due.
    EXPECT_TRUE(info.needsMigration());
    EXPECT_EQ(info.app, "KelvoText");
    EXPECT_FALSE(info.appVersion);
    // Recognised by content as well as by extension: an unknown extension with the format given reads.
    writeFile(
        dir / "doc.bin",
        KelvoContainer::make(fmt("qvcad"), "KelvoCAD", "1.0", "X", kelvo::UUID::generate()).serialized());
    EXPECT_EQ(
        KelvoContainer::read(dir / "doc.bin", fmt("qvcad"), DocumentFormatMigrator::shared()).meta.count(),
        9u);
}

TEST(KelvoContainer, MadeContainerRoundTripsInOrder) {
    // Given in upper case on purpose: the id is written to meta in lower case, as the check below
    // shows.
    const auto id = *kelvo::UUID::parse("6BA7B810-9DAD-11D1-80B4-00C04FD430C8");
    auto c = KelvoContainer::make(fmt("qvcad"), "KelvoCAD", "1.0", "Haus", id);
    // The file name is put together from the title and the format's extension.
    EXPECT_EQ(c.fileName, "Haus.qvcad");
    EXPECT_EQ(c.meta.keys(),
              (std::vector<std::string>{"version", "app", "app_version", "document_id", "title", "author",
                                        "color_profile", "created_at", "modified_at"}));
    EXPECT_EQ(*c.meta.get("document_id")->stringValue(), "6ba7b810-9dad-11d1-80b4-00c04fd430c8");
    // A new container carries the same text in both dates, so it does not look modified before its
    // first change.
    EXPECT_EQ(*c.meta.get("created_at")->stringValue(), *c.meta.get("modified_at")->stringValue());
    EXPECT_EQ(c.meta.get("created_at")->stringValue()->size(), 20u);

    // "b" is set twice with an asset in between. The second call changes the content and keeps the
    // place, so the order after the round trip is still b, then plan.pdf.
    c.entries.set("b", bytes("1"));
    EXPECT_TRUE(c.setAsset("plan.pdf", bytes("%PDF")));
    c.entries.set("b", bytes("2"));
    // "plan.pdf" and "assets/plan.pdf" name the same entry, because the prefix is added only when
    // it is missing. This call therefore replaces the first content instead of adding a second
    // entry.
    EXPECT_TRUE(c.setAsset("assets/plan.pdf", bytes("%PDF-2")));
    EXPECT_EQ(text(*c.asset("plan.pdf")), "%PDF-2");
    c.mergeDocument(JSONValue::parse(R"({"metadata":{"x":1},"waende":[]})"));
    c.mergeDocument(JSONValue::parse("[1]")); // not an object: nothing happens

    const auto back = readBytes(c.serialized(), fmt("qvcad"));
    // Nothing is lost or added in meta, since the version it was made with is already the current
    // one.
    EXPECT_EQ(back.meta, c.meta);
    EXPECT_EQ(back.entries.names(), (std::vector<std::string>{"b", "assets/plan.pdf"}));
    EXPECT_EQ(text(*back.entries.get("b")), "2");
    // The save puts the version into the document's "metadata" object as well, after the members
    // that were already there.
    EXPECT_EQ(back.document.get("metadata")->serialized(false), R"({"x":1,"version":1})");
    EXPECT_EQ(back.document.keys(), (std::vector<std::string>{"metadata", "waende"}));

    // Opens the raw archive, because the container's own names leave out meta.json and
    // document.json. These two come first, whatever was set before them.
    const auto reader = kelvo::archive::ZIPArchiveReader(c.serialized());
    std::vector<std::string> names;
    for (const auto& e : reader.entries())
        names.push_back(e.path);
    EXPECT_EQ(names, (std::vector<std::string>{"meta.json", "document.json", "b", "assets/plan.pdf"}));
}

TEST(KelvoContainer, EmptyMadeDocumentIsWrittenAndVersionIsAlwaysCurrent) {
    auto c = KelvoContainer::make(fmt("qvcad"), "KelvoCAD", "1.0", "Leer", kelvo::UUID::generate());
    const auto reader = kelvo::archive::ZIPArchiveReader(c.serialized());
    // A made container writes its document even when it is empty, unlike one that was read from a
    // file without the entry.
    EXPECT_EQ(text(reader.extract("document.json")), "{}");
    // Tries to save an outdated version number and a "metadata" that is no object. The number is
    // overwritten with the current one on saving; the text has no room for a version and is
    // written unchanged.
    c.meta.set("version", JSONValue::integer(0));
    c.document = *JSONValue::parse(R"({"metadata":"text"})").asObject();
    const auto back = readBytes(c.serialized(), fmt("qvcad"));
    EXPECT_EQ(back.meta.get("version")->intValue(), 1);
    EXPECT_EQ(back.document.get("metadata")->serialized(false), R"("text")");
    // The pretty form with two-space indentation.
    EXPECT_TRUE(text(kelvo::archive::ZIPArchiveReader(c.serialized()).extract("meta.json"))
                    .starts_with("{\n  \"version\": 1,"));
}

TEST(KelvoContainer, MigratedContainerIsWrittenAtTheCurrentVersion) {
    // The file carries a title and no version, so it counts as 0 and takes one step. Saving has to
    // record the result, otherwise the same step would run again on the next read.
    const auto c = readBytes(zipOf({{"meta.json", R"({"title":"Alt"})"}}), fmt("qvtext"));
    EXPECT_EQ(c.originalFileVersion, 0);
    ASSERT_EQ(c.appliedMigrations.size(), 1u);
    const auto back = readBytes(c.serialized(), fmt("qvtext"));
    // The written file says 1, so nothing is left to migrate.
    EXPECT_EQ(back.originalFileVersion, 1);
    EXPECT_TRUE(back.appliedMigrations.empty());
}

TEST(KelvoContainer, EntryNamesThatCouldEscapeAreRefused) {
    // Refused are names that climb out with "..", absolute ones, backslashes, and empty or "."
    // parts; the slash at the end of "a/" leaves an empty last part.
    for (const char* bad : {"../x", "a/../../x", "/etc/passwd", "a\\b", "a//b", "a/", "", "./a"})
        EXPECT_FALSE(ContainerEntryNames::isSafe(bad)) << bad;
    // Dots are refused as a whole part of a path, not inside one, so "a..b" is an ordinary name.
    for (const char* good : {"a", "assets/versions/version-manifest.json", "thumbnail.png", "a..b"})
        EXPECT_TRUE(ContainerEntryNames::isSafe(good)) << good;

    auto c = KelvoContainer::make(fmt("qvcad"), "KelvoCAD", "1.0", "H", kelvo::UUID::generate());
    // The rule holds for the name with its prefix too: "assets/" alone has nothing behind it, and
    // "assets/../x" would leave the folder again.
    for (const char* bad : {"../plan.pdf", "sub/../../plan.pdf", "assets/../x", "..", "", "a\\b", "assets/"})
        EXPECT_FALSE(c.setAsset(bad, bytes("x"))) << bad;
    // A refused name leaves no trace: setAsset returns false and stores nothing.
    EXPECT_TRUE(c.entries.isEmpty());
    // A safe name in a subfolder goes under "assets/" like any other, and is found by either name.
    EXPECT_TRUE(c.setAsset("versions/v.json", bytes("v")));
    EXPECT_TRUE(c.setAsset("assets/sub/plan.pdf", bytes("p")));
    EXPECT_EQ(c.entries.names(), (std::vector<std::string>{"assets/versions/v.json", "assets/sub/plan.pdf"}));
    EXPECT_EQ(text(*c.asset("assets/versions/v.json")), "v");
    EXPECT_EQ(text(*c.asset("sub/plan.pdf")), "p");
    // Removal resolves names as setting and reading do, so the bare form finds an entry stored
    // under "assets/".
    EXPECT_TRUE(c.removeAsset("versions/v.json"));
    EXPECT_TRUE(c.removeAsset("sub/plan.pdf"));
    EXPECT_TRUE(c.entries.isEmpty());
    // Names read from a hostile archive are left out and reported, so the rest can be written again.
    const auto hostile = readBytes(
        zipOf({{"meta.json", R"({"version":1})"}, {"../evil", "x"}, {"assets/ok", "y"}}), fmt("qvcad"));
    // One such name does not spoil the archive: the read succeeds with the other entries, and the
    // list below keeps what was left out.
    EXPECT_EQ(hostile.entries.names(), std::vector<std::string>{"assets/ok"});
    EXPECT_EQ(hostile.droppedEntryNames, std::vector<std::string>{"../evil"});
    EXPECT_EQ(readBytes(hostile.serialized(), fmt("qvcad")).entries.names(),
              std::vector<std::string>{"assets/ok"});
}

TEST(KelvoContainer, WrittenFileIsAcceptedByIndependentTools) {
    ScratchFolder dir;
    const auto path = dir / "Haus.qvcad";
    auto c = KelvoContainer::make(fmt("qvcad"), "KelvoCAD", "1.0", "Haus", kelvo::UUID::generate());
    c.document = *JSONValue::parse(R"({"geschosse":[{"name":"EG","hoehe":2750}]})").asObject();
    c.setAsset("plan.pdf", Bytes(5000, 'p'));
    c.entries.set("thumbnail.png", bytes("\x89PNG"));
    c.write(path);

    // Meta and document first, then the entries in the order they are set above. The same text
    // serves for both tools, since each prints one name per line.
    const auto expected = "meta.json\ndocument.json\nassets/plan.pdf\nthumbnail.png\n";
    if (!toolPresent("/usr/bin/unzip")) KELVO_WERKZEUG_FEHLT("unzip not installed");
    EXPECT_EQ(run("/usr/bin/unzip -t '" + path.string() + "'").first, 0);
    EXPECT_EQ(run("/usr/bin/unzip -Z1 '" + path.string() + "'").second, expected);
    if (toolPresent("/usr/bin/jq")) {
        // keys_unsorted gives the keys in file order, where jq's plain keys would sort them and
        // hide a change of order.
        EXPECT_EQ(run("/usr/bin/unzip -p '" + path.string() +
                      "' meta.json | /usr/bin/jq -r 'keys_unsorted|join(\",\")'")
                      .second,
                  "version,app,app_version,document_id,title,author,color_profile,created_at,modified_at\n");
    }
    if (!toolPresent("/usr/bin/python3")) KELVO_WERKZEUG_FEHLT("python3 not installed");
    // testzip() returns None when every checksum matches. chr(10) stands for the line feed because
    // a backslash escape would have to get through both the C++ string and the shell's quotes.
    const auto [rc, out] = run("/usr/bin/python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
                               "assert z.testzip() is None; print(chr(10).join(z.namelist()))\" '" +
                               path.string() + "'");
    // run() adds the error output to the text, so a Python traceback appears in the failure
    // message.
    EXPECT_EQ(rc, 0) << out;
    EXPECT_EQ(out, expected);
}

TEST(KelvoContainer, RefusedLockAndFailedWriteLeaveTheFileUnchanged) {
    ScratchFolder dir;
    const auto path = dir / "Haus.qvcad";
    writeFile(path, bytes("old bytes"));
    // A type of its own, so the test sees that the check's exception leaves write() as it was
    // thrown and is not turned into a DocumentFormatError.
    struct Refused {};
    std::vector<std::filesystem::path> asked;
    // The check is installed for the process and holds references to locals of this test, so it
    // has to be taken out again before the test ends.
    installDocumentWriteCheck([&](const std::filesystem::path& url) {
        asked.push_back(url);
        throw Refused{};
    });
    auto c = KelvoContainer::make(fmt("qvcad"), "KelvoCAD", "1.0", "Haus", kelvo::UUID::generate());
    EXPECT_THROW(c.write(path), Refused);
    installDocumentWriteCheck(nullptr);
    // Asked exactly once, with the path as the caller gave it.
    EXPECT_EQ(asked, std::vector<std::filesystem::path>{path});
    EXPECT_EQ(text(readFile(path)), "old bytes");

    // Without the check the same container writes to the same path, so the refusal above came from
    // the check and not from the file.
    c.write(path);
    EXPECT_EQ(readBytes(readFile(path), fmt("qvcad")).meta, c.meta);

    // A write that fails reports unreadableContainer and leaves the old file.
    const auto before = readFile(path);
    // The container now differs from the file, so a write that got through would be noticed in the
    // comparison of bytes.
    c.setAsset("neu.png", bytes("neu"));
    // Lets the file write fail at three stages in turn: writing the bytes, syncing them and the
    // final rename.
    for (auto step :
         {kelvo::platform::AtomicFileError::Kind::write, kelvo::platform::AtomicFileError::Kind::sync,
          kelvo::platform::AtomicFileError::Kind::rename}) {
        kelvo::platform::AtomicFile::setFailureForTesting(step);
        try {
            c.write(path);
            // Not FAIL, which would return at once and leave the failure switched on for the tests
            // that follow.
            ADD_FAILURE() << "the write succeeded";
        } catch (const DocumentFormatError& e) {
            EXPECT_EQ(e.kind(), DocumentFormatError::Kind::unreadableContainer);
            EXPECT_EQ(e.fileName(), "Haus.qvcad");
        }
        kelvo::platform::AtomicFile::setFailureForTesting(std::nullopt);
        EXPECT_EQ(readFile(path), before);
    }
    // Counts what the failed writes left in the folder.
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path))
        ++files;
    EXPECT_EQ(files, 1u); // the document alone, no temporary left over
    EXPECT_EQ(readFile(path), before);
}

// Every entry is written compressed: one the old file held uncompressed is deflated, and so are
// new pictures, PDFs and glb; changed entries, also of the same length, are written from their bytes.
// The tools accept the result and every entry reads back as given.
TEST(KelvoContainer, SaveOverAFileCompressesEveryEntry) {
    ScratchFolder dir;
    const auto path = dir / "Haus.qvcad";
    // Builds 20000 bytes from a file signature and one repeated byte. The content looks like a
    // picture or PDF by its beginning and still compresses well, so an entry left uncompressed
    // because of its type would show.
    const auto wiederholt = [](std::string_view kopf, char fuell) {
        Bytes b = bytes(kopf);
        b.resize(20000, static_cast<uint8_t>(fuell));
        return b;
    };
    const Bytes notiz = wiederholt("notiz ", 'n');
    // Both texts are 20000 bytes long and differ in the first three letters only, so a comparison
    // by size alone would take the old content for the new.
    const Bytes gleichlangAlt = wiederholt("alt ", 'a');
    const Bytes gleichlangNeu = wiederholt("neu ", 'a');
    {
        kelvo::archive::ZIPArchiveWriter alt;
        alt.addFile("meta.json", std::string_view(R"({"version":1})"), true);
        alt.addFile("document.json", std::string_view("{}"), true);
        // The last argument switches compression off. These two entries are the ones a save could
        // be tempted to carry over uncompressed.
        alt.addFile("assets/notiz.txt", notiz, false);
        alt.addFile("assets/gleichlang.txt", gleichlangAlt, false);
        ASSERT_TRUE(alt.write(path));
    }

    auto c = KelvoContainer::make(fmt("qvcad"), "KelvoCAD", "1.0", "Haus", kelvo::UUID::generate());
    // The same bytes the old file holds, whereas the next asset keeps its name and length but not
    // its content.
    c.setAsset("notiz.txt", notiz);
    c.setAsset("gleichlang.txt", gleichlangNeu);
    const std::vector<std::pair<std::string, Bytes>> gepackt{
        {"assets/foto.jpg", wiederholt("\xFF\xD8\xFF\xE0", 0)},
        {"thumbnail.png", wiederholt("\x89PNG\r\n\x1A\n", 0)},
        {"assets/plan.pdf", wiederholt("%PDF-1.7\n", ' ')},
        {"assets/modell.glb", wiederholt("glTF", 0)}};
    for (const auto& [name, daten] : gepackt)
        c.entries.set(name, daten);
    // The content of notiz.txt under a new name, which the old file has no entry for.
    c.setAsset("neu.txt", notiz);
    c.write(path);

    const auto zip = kelvo::archive::ZIPArchiveReader::fromFile(path);
    std::map<std::string, uint16_t> methode;
    // In the ZIP format method 8 is deflate and 0 is stored, so the checks below read as
    // compressed or not.
    for (const auto& e : zip.entries())
        methode[e.path] = e.compressionMethod;
    EXPECT_EQ(methode["assets/notiz.txt"], 8) << "stored uncompressed in the old file";
    EXPECT_EQ(methode["assets/gleichlang.txt"], 8) << "changed: written anew";
    EXPECT_EQ(methode["assets/neu.txt"], 8);
    for (const auto& [name, daten] : gepackt) {
        EXPECT_EQ(methode[name], 8) << name;
        EXPECT_EQ(zip.extract(name), daten) << name;
    }
    EXPECT_EQ(zip.extract("assets/notiz.txt"), notiz);
    EXPECT_EQ(zip.extract("assets/gleichlang.txt"), gleichlangNeu);
    EXPECT_EQ(zip.extract("assets/neu.txt"), notiz);

    if (!toolPresent("/usr/bin/unzip")) KELVO_WERKZEUG_FEHLT("unzip not installed");
    EXPECT_EQ(run("/usr/bin/unzip -t '" + path.string() + "'").first, 0);
    const auto [zrc, zinfo] = run("/usr/bin/zipinfo '" + path.string() + "'");
    EXPECT_EQ(zrc, 0) << zinfo;
    // zipinfo prints "defN" for an entry deflated at the normal level.
    EXPECT_NE(zinfo.find("defN"), std::string::npos);
    if (!toolPresent("/usr/bin/python3")) KELVO_WERKZEUG_FEHLT("python3 not installed");
    // The expected text travels as a second argument. That works because it is plain ASCII without
    // a quote character, so it can stand between single quotes in the shell.
    const auto [rc, out] = run("/usr/bin/python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
                               "assert z.testzip() is None; "
                               "print(z.read('assets/notiz.txt') == bytes(sys.argv[2], 'ascii'))\" '" +
                               path.string() + "' '" + text(notiz) + "'");
    EXPECT_EQ(rc, 0) << out;
    EXPECT_EQ(out, "True\n");
}

// After a save the container holds its entries as the written archive: the next save copies them as
// stored without the old file (here even deleted), and changed, removed and new entries still land.
TEST(KelvoContainer, WriteAndHoldServesTheNextSaveFromTheWrittenArchive) {
    ScratchFolder dir;
    const auto path = dir / "Haus.qvcad";
    Bytes foto = bytes("\xFF\xD8\xFF\xE0 foto");
    foto.resize(50000, 7);
    Bytes notiz = bytes("notiz ");
    notiz.resize(30000, 'n');
    auto c = KelvoContainer::make(fmt("qvcad"), "KelvoCAD", "1.0", "Haus", kelvo::UUID::generate());
    c.document.set("titel", "Haus");
    c.setAsset("foto.jpg", foto);
    c.setAsset("notiz.txt", notiz);
    c.setAsset("weg.txt", bytes("weg"));
    c.writeAndHold(path);
    // After writeAndHold each entry is backed by the written archive and no longer by bytes in
    // memory. The next save depends on that to copy it as stored.
    for (const auto& name : c.entries.names()) {
        ASSERT_NE(c.entries.archiveSource(name), nullptr) << name;
    }
    EXPECT_EQ(*c.asset("foto.jpg"), foto);
    EXPECT_EQ(*c.asset("notiz.txt"), notiz);

    // A copy taken between the saves, to show that later changes to the container do not reach it.
    const KelvoContainer vorher = c;
    // With the file gone, the second save can get the unchanged photo only from what the container
    // holds.
    std::filesystem::remove(path);
    c.setAsset("notiz.txt", bytes("geändert"));
    c.removeAsset("weg.txt");
    c.setAsset("neu.png", bytes("\x89PNG neu"));
    c.writeAndHold(path);
    // The copy still reads its entries from the first archive, although that file was deleted and
    // another now stands at its path.
    EXPECT_EQ(*vorher.asset("notiz.txt"), notiz) << "a copy keeps its own entries";
    EXPECT_EQ(*vorher.asset("weg.txt"), bytes("weg"));

    const auto zip = kelvo::archive::ZIPArchiveReader::fromFile(path);
    std::map<std::string, uint16_t> methode;
    for (const auto& e : zip.entries())
        methode[e.path] = e.compressionMethod;
    // Uses count() because operator[] would insert the missing name and give 0 as its method.
    EXPECT_EQ(methode.count("assets/weg.txt"), 0u);
    EXPECT_EQ(methode["assets/foto.jpg"], 8);
    // The photo was neither set again nor available on disk, so these bytes came through the held
    // archive.
    EXPECT_EQ(zip.extract("assets/foto.jpg"), foto);
    EXPECT_EQ(zip.extract("assets/notiz.txt"), bytes("geändert"));
    EXPECT_EQ(zip.extract("assets/neu.png"), bytes("\x89PNG neu"));
    EXPECT_EQ(*readBytes(readFile(path), fmt("qvcad")).document.get("titel"), JSONValue("Haus"));

    if (!toolPresent("/usr/bin/unzip")) KELVO_WERKZEUG_FEHLT("unzip not installed");
    EXPECT_EQ(run("/usr/bin/unzip -t '" + path.string() + "'").first, 0);
    if (!toolPresent("/usr/bin/python3")) KELVO_WERKZEUG_FEHLT("python3 not installed");
    const auto [rc, out] = run("/usr/bin/python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
                               "assert z.testzip() is None; print(len(z.read('assets/foto.jpg')))\" '" +
                               path.string() + "'");
    EXPECT_EQ(rc, 0) << out;
    EXPECT_EQ(out, "50000\n");
}

// Late entries come after the others, asked for only while the archive is written; one that gives
// nothing is left out, one of an entry's name replaces it, and writeAndHold holds the written ones.
TEST(KelvoContainer, LateEntriesAreAskedWhileWritingAndHeldAfterwards) {
    ScratchFolder dir;
    const auto path = dir / "Spaet.qvcad";
    auto c = KelvoContainer::make(fmt("qvcad"), "KelvoCAD", "1.0", "Spät", kelvo::UUID::generate());
    c.document.set("titel", "Spät");
    // plan.pdf is set before notiz.txt, so its later place in the archive shows that the late
    // entry took over and the early content was dropped.
    c.setAsset("plan.pdf", bytes("%PDF alt"));
    c.setAsset("notiz.txt", bytes("notiz"));
    Bytes plan = bytes("%PDF-1.7 ");
    plan.resize(3 << 20, 'p'); // pieced
    // From here on the name hides the helper text(), so the checks below compare bytes directly.
    Bytes text = bytes("text ");
    text.resize(100000, 't');
    std::vector<std::string> gefragt;
    // The callback hands out a pointer to bytes it does not give away, so the buffer has to stay
    // alive until the write is done. A null pointer means that there is no entry.
    c.lateEntries.emplace_back("assets/plan.pdf", [&]() -> const Bytes* {
        gefragt.push_back("plan");
        return &plan;
    });
    c.lateEntries.emplace_back("assets/leer.txt", [&]() -> const Bytes* {
        gefragt.push_back("leer");
        return nullptr;
    });
    c.lateEntries.emplace_back("assets/text.txt", [&]() -> const Bytes* { return &text; });
    // Adding the callbacks asks none of them, so their data need not exist before the write.
    EXPECT_TRUE(gefragt.empty());
    c.writeAndHold(path);
    // Each was asked once, in the order they were added. The third is missing here because it does
    // not record its call.
    EXPECT_EQ(gefragt, (std::vector<std::string>{"plan", "leer"}));

    const auto zip = kelvo::archive::ZIPArchiveReader::fromFile(path);
    std::vector<std::string> namen;
    std::map<std::string, uint16_t> methode;
    for (const auto& e : zip.entries()) {
        namen.push_back(e.path);
        methode[e.path] = e.compressionMethod;
    }
    // plan.pdf has moved behind notiz.txt to the late entries, and leer.txt is absent, not empty.
    EXPECT_EQ(namen, (std::vector<std::string>{"meta.json", "document.json", "assets/notiz.txt",
                                               "assets/plan.pdf", "assets/text.txt"}));
    EXPECT_EQ(methode["assets/plan.pdf"], 8);
    EXPECT_EQ(methode["assets/text.txt"], 8);
    EXPECT_EQ(zip.extract("assets/plan.pdf"), plan);
    EXPECT_EQ(zip.extract("assets/text.txt"), text);

    // Without the callbacks the checks that follow can be met only by what the container holds
    // from the written archive.
    c.lateEntries.clear();
    ASSERT_NE(c.entries.archiveSource("assets/plan.pdf"), nullptr);
    EXPECT_EQ(*c.asset("plan.pdf"), plan);
    EXPECT_EQ(*c.asset("text.txt"), text);
    // An entry left out while writing is not held afterwards either.
    EXPECT_FALSE(c.asset("leer.txt"));

    if (!toolPresent("/usr/bin/python3")) KELVO_WERKZEUG_FEHLT("python3 not installed");
    const auto [rc, out] = run("/usr/bin/python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
                               "assert z.testzip() is None; print(len(z.namelist()))\" '" +
                               path.string() + "'");
    EXPECT_EQ(rc, 0) << out;
    // Five names: meta.json, document.json and the three assets that were written.
    EXPECT_EQ(out, "5\n");
}

// New bytes for a read entry, made while the archive is written: written in the entry's place when
// given, else the entry as it was read, byte for byte; held afterwards as written.
TEST(KelvoContainer, LateReplacementsTakeTheirEntrysPlaceOrLeaveItAsRead) {
    ScratchFolder dir;
    const auto alt = dir / "Alt.qvcad";
    auto c = KelvoContainer::make(fmt("qvcad"), "KelvoCAD", "1.0", "Ersatz", kelvo::UUID::generate());
    c.document.set("titel", "Ersatz");
    c.setAsset("plan.pdf", bytes("%PDF alt"));
    c.setAsset("notiz.txt", bytes("notiz"));
    c.write(alt);
    // Returns the entry's bytes as they stand in the archive, still compressed, and checks on the
    // way that the four entries are in their places.
    const auto gespeichert = [](const std::filesystem::path& path) {
        const auto zip = kelvo::archive::ZIPArchiveReader::fromFile(path);
        std::vector<std::string> namen;
        Bytes plan;
        for (const auto& e : zip.entries()) {
            namen.push_back(e.path);
            if (e.path == "assets/plan.pdf") plan.assign(zip.storedData(e).begin(), zip.storedData(e).end());
        }
        EXPECT_EQ(namen, (std::vector<std::string>{"meta.json", "document.json", "assets/plan.pdf",
                                                   "assets/notiz.txt"}));
        return plan;
    };
    const Bytes neu = bytes("%PDF neu");
    // Runs once with new bytes and once with a callback that gives none.
    for (const bool gegeben : {true, false}) {
        SCOPED_TRACE(gegeben);
        // Read afresh in each round, so the second does not see what the first replaced. The
        // format comes from the file's extension.
        auto gelesen = KelvoContainer::read(alt, std::nullopt, DocumentFormatMigrator::shared());
        bool gefragt = false;
        gelesen.lateReplacements.emplace_back("assets/plan.pdf", [&]() -> const Bytes* {
            gefragt = true;
            return gegeben ? &neu : nullptr;
        });
        // Each round writes to a file of its own, which leaves the first file unchanged for the
        // comparison below.
        const auto path = dir / (gegeben ? "Neu.qvcad" : "Ohne.qvcad");
        gelesen.writeAndHold(path);
        gelesen.lateReplacements.clear();
        // The callback was asked in both rounds, also where it had nothing to give.
        EXPECT_TRUE(gefragt);
        const auto plan = gespeichert(path);
        if (!gegeben) {
            // Compares compressed bytes, which is stricter than comparing contents: the entry has
            // to be copied, not inflated and packed again.
            EXPECT_EQ(plan, gespeichert(alt));
        }
        EXPECT_EQ(kelvo::archive::ZIPArchiveReader::fromFile(path).extract("assets/plan.pdf"),
                  gegeben ? neu : bytes("%PDF alt"));
        EXPECT_EQ(*gelesen.asset("plan.pdf"), gegeben ? neu : bytes("%PDF alt"));
        // Replaced or not, the entry is held from the new archive, ready for a next save.
        EXPECT_NE(gelesen.entries.archiveSource("assets/plan.pdf"), nullptr);
    }
}

// Entries given as bytes that the replaced file already holds are copied from it and held from it
// afterwards, like those written anew: the next save needs neither file nor comparison.
TEST(KelvoContainer, WriteAndHoldHoldsEntriesCopiedFromTheReplacedFile) {
    ScratchFolder dir;
    const auto path = dir / "Haus.qvcad";
    Bytes notiz = bytes("notiz ");
    notiz.resize(40000, 'n');
    // Each call builds a separate container with a new id but the same two assets, given as bytes
    // and not read from an archive.
    const auto neuerContainer = [&] {
        auto c = KelvoContainer::make(fmt("qvcad"), "KelvoCAD", "1.0", "Haus", kelvo::UUID::generate());
        c.setAsset("notiz.txt", notiz);
        c.setAsset("foto.jpg", bytes("\xFF\xD8\xFF foto"));
        return c;
    };
    neuerContainer().write(path);
    auto c = neuerContainer();
    // One entry the file lacks, so the save below has to mix copied entries with a newly written
    // one.
    c.setAsset("neu.txt", bytes("neu"));
    c.writeAndHold(path);
    for (const auto& name : c.entries.names())
        EXPECT_NE(c.entries.archiveSource(name), nullptr) << name;
    // Takes away the file the entries were copied from, so the second save has nothing on disk to
    // compare with or copy from.
    std::filesystem::remove(path);
    c.writeAndHold(path);
    const auto zip = kelvo::archive::ZIPArchiveReader::fromFile(path);
    // All three assets have to arrive in full, whether they were first copied or newly written.
    EXPECT_EQ(zip.extract("assets/notiz.txt"), notiz);
    EXPECT_EQ(zip.extract("assets/foto.jpg"), bytes("\xFF\xD8\xFF foto"));
    EXPECT_EQ(zip.extract("assets/neu.txt"), bytes("neu"));
    EXPECT_EQ(*c.asset("notiz.txt"), notiz);
}

} // namespace kelvo_container_tests
