// Flat JSON suite files: version checks, migration, order-keeping writes, merge.
#include "KelvoInteropKit/formats/DocumentFormatError.hpp"
#include "KelvoInteropKit/formats/VersionedJSONFile.hpp"
#include "KelvoInteropKit/tests/TestSupport.hpp"
#include "KelvoPlatform/AtomicFile.hpp"

#include "KelvoInteropKit/formats/DocumentWriteCheck.hpp"
#include <gtest/gtest.h>
#include <type_traits>

namespace versioned_json_file_tests {

using namespace kelvo::interop;
using namespace kelvo::interop::test;
using kelvo::json::JSONValue;

// A file is made with all five values; a new one through make.
static_assert(!std::is_default_constructible_v<VersionedJSONFile>);

namespace {

DocumentFormat brandkit() {
    return *DocumentFormatRegistry::format("brandkit");
}

// Reads from memory through the same version check and migration as a file on disk, and lets
// DocumentFormatError pass to the caller. The name given here is the one errors must report.
VersionedJSONFile lies(std::string_view text) {
    return VersionedJSONFile::read(bytes(text), "brandkits.json", brandkit(),
                                   DocumentFormatMigrator::shared());
}

// Parses and writes again without layout. Key order survives, so comparisons pin order and values
// but not white space.
std::string compact(const Bytes& pretty) {
    return JSONValue::parse(text(pretty)).serialized(false);
}

} // namespace

TEST(VersionedJSONFile, UnversionedFileIsMigratedAndWrittenWithItsVersion) {
    const auto file = lies(R"({"a":1})");
    // A missing version key counts as version 0, so exactly one step, to version 1, has to run.
    // The key it adds goes behind the existing ones.
    EXPECT_EQ(file.originalFileVersion, 0);
    ASSERT_EQ(file.appliedMigrations.size(), 1u);
    EXPECT_EQ(file.appliedMigrations[0].toVersion, 1);
    EXPECT_EQ(compact(file.serialized()), R"({"a":1,"version":1})");
    // Looks at the raw text, because compact() would remove the very layout being checked.
    EXPECT_NE(text(file.serialized()).find("\n  \"a\": 1"), std::string::npos) << "pretty, two spaces";

    // Current files run no step; keys, the version key included, keep their places.
    const auto current = lies(R"({"b":1,"version":1,"a":{"z":0,"y":1}})");
    EXPECT_TRUE(current.appliedMigrations.empty());
    EXPECT_EQ(compact(current.serialized()), R"({"b":1,"version":1,"a":{"z":0,"y":1}})");

    // A new file starts at the format's current version, 1 and not 0, and so has nothing to
    // migrate.
    const auto made = VersionedJSONFile::make(brandkit(), "neu.json");
    EXPECT_EQ(made.originalFileVersion, 1);
    EXPECT_EQ(compact(made.serialized()), R"({"version":1})");
}

TEST(VersionedJSONFile, ReadErrors) {
    using K = DocumentFormatError::Kind;
    // An empty third value means the detail is not compared. Only a non-negative whole number
    // passes as a version: the string "1" is not converted and 1.5 is not rounded. The detail
    // repeats the rejected value as JSON, quotes included.
    const std::vector<std::tuple<std::string, K, std::string>> faelle{
        {R"({"version":2})", K::fileIsNewer, ""},
        {R"({"version":"1"})", K::invalidVersionField, R"("1")"},
        {R"({"version":-1})", K::invalidVersionField, "-1"},
        {R"({"version":1.5})", K::invalidVersionField, "1.5"},
        {R"({"version":true})", K::invalidVersionField, "true"},
        {R"({"version":[1]})", K::invalidVersionField, "[1]"},
        {"[1]", K::corruptJSON, "kein JSON-Objekt"},
        {"{} x", K::corruptJSON, ""},
    };
    for (const auto& [input, kind, detail] : faelle) {
        try {
            lies(input);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << input;
        } catch (const DocumentFormatError& e) {
            EXPECT_EQ(e.kind(), kind) << input;
            if (!detail.empty()) {
                EXPECT_EQ(e.detail(), detail) << input;
            }
            EXPECT_EQ(e.fileName(), "brandkits.json");
        }
    }
    try {
        lies("{} x");
    } catch (const DocumentFormatError& e) {
        // A flat file has no inner entries, so the file's own name stands in as the entry.
        EXPECT_EQ(e.entry(), "brandkits.json");
        // Positions count from zero: in "{} x" the braces are 0 and 1, the space 2 and the stray x
        // 3.
        EXPECT_TRUE(e.detail().ends_with(" (Position 3)")) << e.detail();
    }
    ScratchFolder dir;
    try {
        // A file that cannot be read reports unreadableContainer even for a flat format, and
        // fileName holds the last path component only.
        VersionedJSONFile::read(dir / "fehlt.json", brandkit(), DocumentFormatMigrator::shared());
        ADD_FAILURE();
    } catch (const DocumentFormatError& e) {
        EXPECT_EQ(e.kind(), K::unreadableContainer);
        EXPECT_EQ(e.fileName(), "fehlt.json");
    }
}

TEST(VersionedJSONFile, MergeAndDecode) {
    auto file = lies(R"({"version":1,"kits":{"a":1,"b":[1,2]}})");
    // Objects are merged key by key, also inside kits: a stays, c is added. Arrays are replaced
    // whole, so b becomes [3] and not [1,2,3]. New keys go to the end.
    file.merge(JSONValue::parse(R"({"kits":{"b":[3],"c":true},"neu":"x"})"));
    // A value that is not an object has no keys to merge and leaves the file as it was.
    file.merge(JSONValue::parse("[1,2]"));
    EXPECT_EQ(JSONValue(file.root).serialized(),
              R"({"version":1,"kits":{"a":1,"b":[3],"c":true},"neu":"x"})");
    // This overload first turns the value into JSON with the given function, then merges it;
    // decode does the reverse and hands the whole root to its function.
    file.merge(7, [](int v) { return JSONValue::parse(R"({"zahl":)" + std::to_string(v) + "}"); });
    EXPECT_EQ(file.decode([](const JSONValue& v) { return v.asObject()->get("zahl")->intValue(); }), 7);
}

TEST(VersionedJSONFile, WritesAtomicallyAndOnlyWhenAllowed) {
    ScratchFolder dir;
    const auto path = dir / "brandkits.json";
    auto file = lies(R"({"kits":[]})");
    // The input had no version, yet reading it back needs no migration, because the migrated state
    // is what gets written.
    file.write(path);
    const auto back = VersionedJSONFile::read(path, brandkit(), DocumentFormatMigrator::shared());
    EXPECT_TRUE(back.appliedMigrations.empty());
    EXPECT_EQ(back.fileName, "brandkits.json");
    EXPECT_EQ(JSONValue(back.root).serialized(), R"({"kits":[],"version":1})");

    const auto before = readFile(path);
    // The content in memory now differs from the file, so a write that slipped through would show
    // in the comparisons with before.
    file.root.set("kits", JSONValue("anders"));
    // Makes the final rename fail, the step at which new content would take the old file's place.
    // The caller must see a DocumentFormatError, not the platform's own error.
    kelvo::platform::AtomicFile::setFailureForTesting(kelvo::platform::AtomicFileError::Kind::rename);
    try {
        file.write(path);
        ADD_FAILURE();
    } catch (const DocumentFormatError& e) {
        EXPECT_EQ(e.kind(), DocumentFormatError::Kind::writeFailed);
        EXPECT_EQ(e.fileName(), "brandkits.json");
    }
    // The forced failure outlives the call and has to be cleared, or the next part would fail for
    // this reason instead of the check's refusal.
    kelvo::platform::AtomicFile::setFailureForTesting(std::nullopt);
    EXPECT_EQ(readFile(path), before);

    // A type unrelated to DocumentFormatError shows that the check's exception reaches the caller
    // unwrapped.
    struct Refused {};
    installDocumentWriteCheck([](const std::filesystem::path&) { throw Refused{}; });
    EXPECT_THROW(file.write(path), Refused);
    // The check is installed globally, so leaving it in place would make writes in later tests
    // throw Refused.
    installDocumentWriteCheck(nullptr);
    EXPECT_EQ(readFile(path), before);
}

} // namespace versioned_json_file_tests
