// The migrator loop, the generic steps and the motion steps.
#include "KelvoInteropKit/formats/DocumentFormatError.hpp"
#include "KelvoInteropKit/formats/DocumentFormatMigration.hpp"
#include "KelvoInteropKit/formats/MotionMigrations.hpp"
#include "KelvoInteropKit/tests/TestSupport.hpp"

#include <gtest/gtest.h>

#include <type_traits>

namespace document_format_migration_tests {

// All six fields are given; none has a default.
static_assert(!std::is_default_constructible_v<kelvo::interop::MigrationPayload>);

using namespace kelvo::interop;
using namespace kelvo::interop::test;
using kelvo::json::JSONObject;
using kelvo::json::JSONValue;

// An embedding's result names what was embedded and how many references stayed unresolved.
static_assert(!std::is_default_constructible_v<MotionMediaEmbedding::Result>);

namespace {

// The id must be registered, because the lookup's result is dereferenced without a check.
DocumentFormat fmt(const std::string& id) {
    return *DocumentFormatRegistry::format(id);
}

// An empty payload at source version 0, with no file path and not marked as a flat legacy source.
// Tests fill in the fields they need.
MigrationPayload leer() {
    return {{}, {}, {}, 0, std::nullopt, false};
}

// The text must hold a JSON object at the top level; any other value has no object to dereference.
JSONObject parse(std::string_view text) {
    return *JSONValue::parse(text).asObject();
}

// Serialises without indentation and in key order, so comparing the text also checks the order in
// which keys were added.
std::string compact(const JSONObject& o) {
    return JSONValue(o).serialized(false);
}

// A migration step whose work is a function supplied by the test. It states just the version it
// starts from; the errors expected below show that a step leads to the version one higher.
struct Step : DocumentFormatMigration {
    int64_t from;
    std::string text;
    std::function<void(MigrationPayload&)> body;
    Step(int64_t from, std::string text, std::function<void(MigrationPayload&)> body)
        : from(from)
        , text(std::move(text))
        , body(std::move(body)) {}
    int64_t fromVersion() const override { return from; }
    // No set of identifiers means the step is not tied to a format, so it also serves the
    // unregistered "mig-test" used below.
    std::optional<std::set<std::string>> formatIdentifiers() const override { return std::nullopt; }
    std::string summary() const override { return text; }
    // Whatever the body throws passes through unchanged, which leaves the translation into a
    // format error to the migrator.
    void migrate(MigrationPayload& p) const override { body(p); }
};

} // namespace

TEST(DocumentFormatMigrator, QvcadHasNoStepFromZero) {
    MigrationPayload payload = leer();
    auto& migrator = DocumentFormatMigrator::shared();
    // A source already at version 1 needs no step, so the list of applied migrations is empty.
    EXPECT_TRUE(migrator.migrate(payload, fmt("qvcad"), 1, "a.qvcad").empty());
    try {
        migrator.migrate(payload, fmt("qvcad"), 0, "a.qvcad");
        // Reached just when migrate() returned without throwing, which would mean the gap from 0
        // to 1 went unnoticed.
        FAIL();
    } catch (const DocumentFormatError& e) {
        EXPECT_EQ(e, DocumentFormatError::missingMigration("a.qvcad", fmt("qvcad"), 0, 1));
    }
}

TEST(DocumentFormatMigrator, UnversionedContainerToV1) {
    MigrationPayload payload = leer();
    // The empty document_id counts as missing and is replaced by a new one.
    payload.meta = parse(R"({"title":"T","document_id":""})");
    payload.document = parse(R"({"metadata":{"app":"eigen"},"x":1})");
    const auto applied = DocumentFormatMigrator::shared().migrate(payload, fmt("qvtext"), 0, "t.qvtext");
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0],
              (AppliedMigration{0, 1, "Container ohne Versionsangabe auf Formatversion 1 gehoben"}));
    // Keys that were present keep their places, title and document_id first, and the added ones
    // follow in this order.
    EXPECT_EQ(payload.meta.keys(),
              (std::vector<std::string>{"title", "document_id", "version", "color_profile", "app",
                                        "app_version", "author"}));
    const auto id = *payload.meta.get("document_id")->stringValue();
    ASSERT_TRUE(kelvo::UUID::parse(id));
    // Parsing and writing the id in lowercase must give the same text back, so the generated id
    // has to be lowercase already.
    EXPECT_EQ(id, kelvo::UUID::parse(id)->lowercaseString());
    EXPECT_EQ(*payload.meta.get("title")->stringValue(), "T");
    EXPECT_EQ(*payload.meta.get("color_profile")->stringValue(), "sRGB");
    // The metadata keeps its own "app" and gets the rest copied in after it.
    const auto& metadata = *payload.document.get("metadata")->asObject();
    EXPECT_EQ(metadata.keys(),
              (std::vector<std::string>{"app", "version", "document_id", "color_profile", "app_version"}));
    EXPECT_EQ(*metadata.get("app")->stringValue(), "eigen");

    MigrationPayload keep = leer();
    // An id that is not empty is kept even though "ABC" is no UUID, while a color_profile that is
    // not a string is replaced.
    keep.meta = parse(R"({"document_id":"ABC","color_profile":7})");
    DocumentFormatMigrator::shared().migrate(keep, fmt("qvd"), 0, "k.qvd");
    EXPECT_EQ(*keep.meta.get("document_id")->stringValue(), "ABC");
    EXPECT_EQ(*keep.meta.get("color_profile")->stringValue(), "sRGB");
}

TEST(DocumentFormatMigrator, FlatJSONFormatsOnlyGetTheirVersion) {
    MigrationPayload payload = leer();
    payload.meta = parse(R"({"kits":[]})");
    const auto applied =
        DocumentFormatMigrator::shared().migrate(payload, fmt("brandkit"), 0, "brandkits.json");
    ASSERT_EQ(applied.size(), 1u);
    // The version is added behind the existing key and nothing else: no document_id or
    // color_profile as for containers.
    EXPECT_EQ(compact(payload.meta), R"({"kits":[],"version":1})");
}

TEST(DocumentFormatMigrator, FirstRegisteredStepWinsAndForeignErrorsBecomeMigrationFailed) {
    // The current version is 3, so a source at 0 has to pass through 0 → 1, 1 → 2 and 2 → 3.
    DocumentFormat f{"mig-test", "", "Test", "TestApp", 3, 0, DocumentFormatLayout::zipContainer,
                     "version",  {}, 1};
    // Starts without steps, so the ones registered below are the whole chain.
    DocumentFormatMigrator migrator({});
    migrator.registerMigration(std::make_shared<Step>(0, "erst", [](auto& p) { p.meta.set("a", true); }));
    // Starts at 0 like the step before it. Running it fails the test, which pins that the earlier
    // registration is used.
    migrator.registerMigration(std::make_shared<Step>(0, "zweit", [](auto&) { FAIL(); }));
    migrator.registerMigration(std::make_shared<Step>(1, "b", [](auto& p) {
        // The payload began at 0, so the migrator must have moved sourceVersion on before calling
        // the second step.
        EXPECT_EQ(p.sourceVersion, 1);
        p.meta.set("b", true);
    }));
    migrator.registerMigration(std::make_shared<Step>(2, "c", [](auto& p) {
        // Changes the payload before throwing. The key "c" must be absent at the end, so a failed
        // step may not leave half its work with the caller.
        p.meta.set("c", true);
        throw std::runtime_error("Kaputt");
    }));
    MigrationPayload payload = leer();
    try {
        migrator.migrate(payload, f, 0, "f.x");
        FAIL();
    } catch (const DocumentFormatError& e) {
        // The runtime_error is wrapped, with its what() text as the reason and the failing step's
        // versions, 2 and 3, rather than those of the whole run.
        EXPECT_EQ(e, DocumentFormatError::migrationFailed("f.x", 2, 3, "Kaputt"));
    }
    // The caller's payload holds the state after the last successful step.
    EXPECT_EQ(compact(payload.meta), R"({"a":true,"b":true})");
}

namespace {
// A suite error whose internal what() is a key and whose user text is a sentence.
struct KeyedError : kelvo::KelvoError {
    enum class Kind { one };
    KeyedError()
        : KelvoError("test", Kind::one, "test.key") {}
    // Differs from the key given to the base class, so the test below can tell which of the two
    // texts ends up in the error.
    std::string userText() const override { return "Lesbarer Grund"; }
};
} // namespace

TEST(DocumentFormatMigrator, AStepsFailureOfAnyTypeNamesItsUserText) {
    DocumentFormat f{"mig-test", "", "Test", "TestApp", 1, 0, DocumentFormatLayout::zipContainer,
                     "version",  {}, 1};
    // One error carries a user text; the other, a thrown int, has no message at all and needs the
    // fixed wording.
    const struct {
        std::function<void(MigrationPayload&)> body;
        std::string reason;
    } cases[] = {
        {[](auto&) { throw KeyedError(); }, "Lesbarer Grund"},
        {[](auto&) { throw 42; }, "unbekannter Fehler"},
    };
    for (const auto& c : cases) {
        // A new migrator per case, because the first step registered for a version wins and would
        // hide the second case's body.
        DocumentFormatMigrator migrator({std::make_shared<Step>(0, "s", c.body)});
        MigrationPayload payload = leer();
        try {
            migrator.migrate(payload, f, 0, "f.x");
            // ADD_FAILURE records the problem and goes on, so the second case still runs; FAIL
            // would leave the test here.
            ADD_FAILURE() << c.reason;
        } catch (const DocumentFormatError& e) {
            EXPECT_EQ(e, DocumentFormatError::migrationFailed("f.x", 0, 1, c.reason));
        } catch (...) {
            ADD_FAILURE() << "not a format error: " << c.reason;
        }
    }
}

TEST(MotionMigrations, FlatFileRunsAllSevenStepsIntoAContainer) {
    MigrationPayload payload = leer();
    // A flat file has no separate document part, so its whole content starts in meta and the steps
    // have to split it into meta and document.
    payload.meta =
        parse(R"({"name":"Clip","timeline":{"tracks":[{"name":"Audio 2","clips":[{"startTime":1.5}]},
        {"name":"Musik"},{"name":"x","kind":"keep"}],"playhead":0.00084},"extra":true})");
    // Without this mark the flat steps refuse the payload as a container.
    payload.isLegacyFlatSource = true;
    const auto applied = DocumentFormatMigrator::shared().migrate(payload, fmt("qvmotion"), 0, "m.qvmotion");
    ASSERT_EQ(applied.size(), 7u);
    // The steps start at 0, 1, 2 and so on up to 6, so none is left out, repeated or run out of
    // order.
    for (size_t i = 0; i < applied.size(); ++i)
        EXPECT_EQ(applied[i].fromVersion, static_cast<int64_t>(i));
    EXPECT_EQ(applied[1].summary,
              "KelvoMotion-Schema 1 → 2 (Prototyp-Schnappschuss auf Spuren und rationale Zeiten)");

    // What describes the file ends up here: the old "name" supplies the title, and the version
    // stands at 7 after the last step.
    EXPECT_EQ(payload.meta.keys(), (std::vector<std::string>{"version", "app", "app_version", "document_id",
                                                             "title", "author", "color_profile"}));
    EXPECT_EQ(payload.meta.get("version")->intValue(), 7);
    EXPECT_EQ(*payload.meta.get("title")->stringValue(), "Clip");
    const auto& doc = payload.document;
    EXPECT_FALSE(doc.contains("schemaVersion"));
    // The content of "timeline" has moved up one level, missing lists and settings are filled in,
    // and the unknown key "extra" survives at the end.
    EXPECT_EQ(doc.keys(), (std::vector<std::string>{"name", "tracks", "markers", "playhead", "zoom", "media",
                                                    "brandkitIDs", "extra"}));
    // 0.00084 s × 600 = 0.504, which rounds to 1.
    EXPECT_EQ(doc.get("playhead")->serialized(false), R"({"value":1,"timescale":600})");
    const auto& tracks = *doc.get("tracks")->asArray();
    // 1.5 s × 600 = 900 for the start, while the missing duration and source offset become 0. The
    // track named "Audio 2" gets the kind audio.
    EXPECT_EQ(
        tracks[0].serialized(false),
        R"({"name":"Audio 2","clips":[{"start":{"value":900,"timescale":600},)"
        R"("duration":{"value":0,"timescale":600},"sourceOffset":{"value":0,"timescale":600},)"
        R"("isEnabled":true}],"kind":"audio","isMuted":false,"isLocked":false,"isSolo":false,"isMagnet":false})");
    // "Musik" gives no hint of audio to the step, so the track falls back to video.
    EXPECT_EQ(*tracks[1].asObject()->get("kind")->stringValue(), "video");
    // A kind that is already there is kept as it is, even an unknown one.
    EXPECT_EQ(*tracks[2].asObject()->get("kind")->stringValue(), "keep");
}

TEST(MotionMigrations, RationalTimeRoundsHalfAwayFromZeroAndRefusesOverflow) {
    // 0.0008 × 600 = 0.48, below one half, so the value becomes 0.
    EXPECT_EQ(MotionMigrationSupport::rationalTime(0.0008).serialized(false),
              R"({"value":0,"timescale":600})");
    // -1/1200 × 600 = -0.5, and the half goes away from zero to -1 instead of up to 0.
    EXPECT_EQ(MotionMigrationSupport::rationalTime(-1.0 / 1200).serialized(false),
              R"({"value":-1,"timescale":600})");
    // 1e300 × 600 is far beyond the range of a 64-bit integer, so the function has to throw before
    // converting it.
    EXPECT_THROW(MotionMigrationSupport::rationalTime(1e300), std::range_error);
}

TEST(MotionMigrations, ContainerSourcesAreRefusedByTheFlatSteps) {
    MigrationPayload payload = leer(); // a container at version 1
    try {
        DocumentFormatMigrator::shared().migrate(payload, fmt("qvmotion"), 1, "m.qvmotion");
        FAIL();
    } catch (const DocumentFormatError& e) {
        EXPECT_EQ(e.kind(), DocumentFormatError::Kind::migrationFailed);
        EXPECT_EQ(e.fileName(), "m.qvmotion") << "bytes without a path: the migrator's name";
        EXPECT_EQ(e.version(), 1);
        EXPECT_EQ(e.detail(),
                  "Der Schritt gilt nur für die frühere flache Ablage von .qvmotion; hier lag bereits "
                  "ein Container vor.");
    }
    // Read from a file, the step names it by the file's last path component.
    for (const int64_t from : {0, 1, 5}) {
        MigrationPayload container{{}, {}, {}, from, std::filesystem::path("/ordner/Film.qvmotion"), false};
        try {
            // The name passed here differs from the path in the payload on purpose, to show which
            // of the two the error uses.
            DocumentFormatMigrator::shared().migrate(container, fmt("qvmotion"), from, "anders.qvmotion");
            FAIL() << from;
        } catch (const DocumentFormatError& e) {
            EXPECT_EQ(e.kind(), DocumentFormatError::Kind::migrationFailed) << from;
            EXPECT_EQ(e.fileName(), "Film.qvmotion") << from;
            EXPECT_EQ(e.version(), from);
            EXPECT_EQ(e.toVersion(), from + 1);
        }
    }
    // The last step, 6 → 7, does accept a container: the payload is not marked as flat and still
    // reaches version 7.
    MigrationPayload six = leer();
    six.meta = parse(R"({"version":6})");
    const auto applied = DocumentFormatMigrator::shared().migrate(six, fmt("qvmotion"), 6, "m.qvmotion");
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(six.meta.get("version")->intValue(), 7);
}

TEST(MotionMediaEmbedding, EmbedsOnlyFilesInsideTheDocumentFolderAndFindsMovedOnesByName) {
    ScratchFolder root;
    // The document is to be "Film.qvmotion" in this folder, which makes "Film" beside it the
    // companion folder. The document file need not exist, as just its path is passed.
    const auto docFolder = root / "doc";
    std::filesystem::create_directories(docFolder / "Film");
    std::filesystem::create_directories(docFolder / "a");
    writeFile(docFolder / "clip.mov", bytes("one"));
    writeFile(docFolder / "a" / "clip.mov", bytes("two"));
    writeFile(docFolder / "Film" / "noext", bytes("three"));
    writeFile(root / "secret.txt", bytes("secret"));
    // The link lies inside the folder but its target does not, so judging by the link's own path
    // would let the file in.
    std::filesystem::create_symlink(root / "secret.txt", docFolder / "link.txt");

    auto doc = parse(R"({"media":[{"url":"clip.mov"},{"url":"a/clip.mov"},{"url":"assets/kept.png"},
        {"url":"../secret.txt"},{"url":"link.txt"},{"url":"/etc/hostname"},{"url":"file:///etc/hostname"},
        {"url":"/alter/ort/clip.mov"},{"url":"file:///alter/ort/noext"}],
        "tracks":[{"clips":[{"sourceURL":"clip.mov","imageURL":"noext"},{"lutURL":"gone.cube"}]}]})");
    ContainerEntries entries;
    // Takes the name "assets/noext" beforehand, so the file "noext" has to move to
    // "assets/noext-2".
    entries.set("assets/noext", bytes("taken"));
    const auto result = MotionMediaEmbedding::embedSidecarMedia(doc, entries, docFolder / "Film.qvmotion");

    // Two different files called clip.mov get separate entries, the second with "-2" before the
    // extension. A file that several references point to is stored once.
    EXPECT_EQ(entries.names(), (std::vector<std::string>{"assets/noext", "assets/clip.mov",
                                                         "assets/clip-2.mov", "assets/noext-2"}));
    EXPECT_EQ(text(*entries.get("assets/clip-2.mov")), "two");
    EXPECT_EQ(text(*entries.get("assets/noext-2")), "three");
    const auto& media = *doc.get("media")->asArray();
    std::vector<std::string> urls;
    for (const auto& m : media)
        urls.push_back(*m.asObject()->get("url")->stringValue());
    // Escapes and symlinks out of the folder stay as they were. An absolute path or file:// URL whose file
    // has moved is found by its file name in the document's folder or the companion folder; one whose
    // name is in neither ("hostname") stays, since nothing outside the folder is ever read.
    EXPECT_EQ(urls, (std::vector<std::string>{"assets/clip.mov", "assets/clip-2.mov", "assets/kept.png",
                                              "../secret.txt", "link.txt", "/etc/hostname",
                                              "file:///etc/hostname", "assets/clip.mov", "assets/noext-2"}));
    const auto& clips = *doc.get("tracks")->asArray()->at(0).asObject()->get("clips")->asArray();
    // Clip references are rewritten like those in "media" and share the entries; "noext" is found
    // in the companion folder.
    EXPECT_EQ(*clips[0].asObject()->get("sourceURL")->stringValue(), "assets/clip.mov");
    EXPECT_EQ(*clips[0].asObject()->get("imageURL")->stringValue(), "assets/noext-2");
    // The five are "../secret.txt", "link.txt", the two forms of "/etc/hostname" and the missing
    // "gone.cube".
    EXPECT_EQ(result.unresolvedReferences, 5);
    // Names the entries that references point to: "assets/kept.png" counts although nothing was
    // read for it, while "assets/noext", which no reference uses, is left out.
    EXPECT_EQ(result.embedded, (std::set<std::string>{"assets/clip.mov", "assets/clip-2.mov",
                                                      "assets/kept.png", "assets/noext-2"}));
    // Compares contents and not names, so the outside file would be noticed under a changed entry
    // name too.
    for (const auto& name : entries.names())
        EXPECT_NE(text(*entries.get(name)), "secret");
}

} // namespace document_format_migration_tests
