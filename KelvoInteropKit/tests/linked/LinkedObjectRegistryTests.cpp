/*
 * Checks the registry that stores links and decides whether their sources have changed. An update
 * resolves the source to a path, builds a checksum from the file's modification time and size,
 * compares it with the stored one, and writes the new checksum and status back to the record. The
 * tests set modification times explicitly so that checksums are predictable, and read the stored
 * record back after each step, because the link passed in is a copy that does not follow the
 * registry. Source URLs, text comparison, threading and the JSON form of a link are covered as
 * well.
 */
#include "KelvoInteropKit/linked/LinkedObjectRegistry.hpp"
#include "KelvoInteropKit/linked/LinkedSourceURL.hpp"
#include "KelvoInteropKit/tests/linked/LinkedObjectTestSupport.hpp"

#include "testsupport/KelvoTestTools.hpp"
#include <condition_variable>
#include <cstdio>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <type_traits>

using namespace kelvo;
using namespace kelvo::interop;
using namespace kelvo::interop::test;

namespace {

struct LinkedObjectRegistryTest : ::testing::Test {
    ScratchFolder folder;
    LinkedObjectRegistry registry;

    // The default content is 42 characters long, which is where the "|42" at the end of the
    // expected checksums comes from.
    std::string file(const std::string& name, const std::string& content = std::string(42, 'x')) {
        writeText(folder / name, content);
        return (folder / name).string();
    }
};

// Asks Python for the modification time as repr() prints it, to get a reference for the decimal
// form that does not depend on the code under test. Gives no value if the process cannot be
// started, exits with an error or prints nothing.
std::optional<std::string> pythonMTime(const std::string& path) {
    const std::string command =
        "/usr/bin/python3 -c 'import os,sys;print(repr(os.stat(sys.argv[1]).st_mtime))' '" + path +
        "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    char buffer[128] = {};
    const bool read = std::fgets(buffer, sizeof buffer, pipe) != nullptr;
    // pclose() stands first in the condition so that the pipe is closed even when reading failed.
    if (::pclose(pipe) != 0 || !read) return std::nullopt;
    std::string text(buffer);
    // print() ends its output with a newline, which would otherwise land in front of the size when
    // the caller appends "|3".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

} // namespace

TEST_F(LinkedObjectRegistryTest, ChecksumIsModificationTimeAndSize) {
    const auto path = file("f");
    struct Case {
        std::time_t seconds;
        long nanos;
        const char* expected;
    };
    // 500000000 ns are half a second, hence ".5". A whole second keeps its ".0", and 250000000 ns
    // after the epoch give "0.25", so the fraction has neither padding nor trailing zeros.
    for (const Case c : {Case{1700000000, 500000000, "1700000000.5|42"},
                         Case{1700000000, 0, "1700000000.0|42"}, Case{0, 250000000, "0.25|42"}}) {
        setModificationTime(path, c.seconds, c.nanos);
        EXPECT_EQ(LinkedObjectRegistry::fileChecksum(path), c.expected);
    }
    // A path without a file and an empty path give no checksum at all, not a checksum with zeros.
    EXPECT_EQ(LinkedObjectRegistry::fileChecksum((folder / "none").string()), std::nullopt);
    EXPECT_EQ(LinkedObjectRegistry::fileChecksum(""), std::nullopt);
}

TEST_F(LinkedObjectRegistryTest, ChecksumAgreesWithPythonForOddNanoseconds) {
    const auto path = file("f", "abc");
    // Near 1.7 billion seconds, neighbouring doubles are about 0.24 microseconds apart, so
    // 123456789 ns cannot be kept exactly. The text depends on how the rounded value is printed,
    // and that is what has to match Python.
    setModificationTime(path, 1712345678, 123456789);
    const auto expected = pythonMTime(path);
    if (!expected) KELVO_WERKZEUG_FEHLT("python3 not available");
    EXPECT_EQ(LinkedObjectRegistry::fileChecksum(path), *expected + "|3");
}

TEST_F(LinkedObjectRegistryTest, FirstUpdateStoresChecksumSecondReportsUnchanged) {
    const auto path = file("model.obj");
    setModificationTime(path, 1700000000, 500000000);
    const auto link = makeLink(path);
    registry.registerLink(link);
    // A link without a stored checksum counts as changed, which makes the first update do its
    // work.
    EXPECT_TRUE(registry.hasChanged(link));

    EXPECT_EQ(waitForUpdate(registry, link), LinkedUpdateResult::success());
    const auto stored = registry.linkedObjects().at(0);
    EXPECT_EQ(stored.lastKnownChecksum, "1700000000.5|42");
    EXPECT_EQ(stored.status, LinkedObjectStatus::ok);
    EXPECT_FALSE(registry.hasChanged(stored));

    EXPECT_EQ(waitForUpdate(registry, stored), LinkedUpdateResult::unchanged());
    // An unchanged result must leave the record alone, including the time of its last update.
    EXPECT_EQ(registry.linkedObjects().at(0).lastUpdatedAt, stored.lastUpdatedAt);

    // Same content and size, new time: a change. Same time and size, new content: unseen.
    setModificationTime(path, 1700000001, 0);
    // The checksum goes from "1700000000.5|42" to "1700000001.0|42"; the size part stays the same.
    EXPECT_TRUE(registry.hasChanged(stored));
    EXPECT_EQ(waitForUpdate(registry, stored), LinkedUpdateResult::success());
    const auto again = registry.linkedObjects().at(0);
    writeText(path, std::string(42, 'y'));
    // Writing the file gave it a new modification time. Setting it back restores the checksum
    // "1700000001.0|42", so the new content goes unnoticed.
    setModificationTime(path, 1700000001, 0);
    EXPECT_FALSE(registry.hasChanged(again));
}

TEST_F(LinkedObjectRegistryTest, MissingAndDocumentSources) {
    auto document = makeLink("/no/such/doc.qvcad", LinkedSourceType::document);
    // The checksum is set because change detection skips links without one; the empty result below
    // must come from the missing source instead.
    document.lastKnownChecksum = "1.0|1";
    registry.registerLink(document);
    EXPECT_TRUE(registry.hasChanged(document));
    EXPECT_EQ(waitForUpdate(registry, document),
              LinkedUpdateResult::failure("Quelle nicht gefunden: /no/such/doc.qvcad"));
    EXPECT_EQ(registry.linkedObjects().at(0).status, LinkedObjectStatus::missing);
    // The two queries differ for a source that cannot be found: hasChanged() says true, while
    // detectChanges() leaves the link out.
    EXPECT_TRUE(registry.detectChanges(std::nullopt).empty());

    // With an embedded copy, an update succeeds although the source is still missing. The status
    // then says embedded, and the old checksum stays because there is no file to take a new one
    // from.
    registry.embed(document.id, bytes("copy"));
    EXPECT_EQ(waitForUpdate(registry, document), LinkedUpdateResult::success());
    const auto stored = registry.linkedObjects().at(0);
    EXPECT_EQ(stored.status, LinkedObjectStatus::embedded);
    EXPECT_EQ(stored.lastKnownChecksum, "1.0|1"); // untouched

    const auto gone = makeLink((folder / "gone").string());
    // This link was never registered, and the failure still names its source id as given.
    EXPECT_EQ(waitForUpdate(registry, gone).message, "Quelle nicht gefunden: " + gone.sourceID);
}

TEST_F(LinkedObjectRegistryTest, FileURLSourcesAreDecoded) {
    const auto path = file("a b");
    setModificationTime(path, 1700000000, 0);
    // The space in the name becomes %20 in the URL, so the file is found only if the registry
    // decodes the URL before it opens the path.
    const auto link = makeLink(LinkedSourceURL::fileURL(path));
    EXPECT_NE(link.sourceID.find("a%20b"), std::string::npos);
    waitForUpdate(registry, link); // not registered before: registers it
    ASSERT_EQ(registry.linkedObjects().size(), 1u);
    EXPECT_EQ(registry.linkedObjects().at(0).lastKnownChecksum, "1700000000.0|42");

    // In order: an escape cut off after one digit, an escape with digits that are not hexadecimal,
    // a raw space, and a host other than localhost. Each is refused rather than passed on as a
    // partly decoded path.
    for (const char* broken : {"file:///tmp/a%2", "file:///tmp/a%zz", "file:///tmp/a b", "file://host/tmp/a"})
        EXPECT_EQ(LinkedSourceURL::path(broken), std::nullopt) << broken;
    // The host localhost is accepted, the query and fragment are dropped, and %C3%A4 becomes the
    // two UTF-8 bytes of ä.
    EXPECT_EQ(LinkedSourceURL::path("file://localhost/tmp/x%C3%A4?q#f"), "/tmp/x\xC3\xA4");
}

TEST_F(LinkedObjectRegistryTest, AssetSourcesAskResolverThenCacheThenTheIdAsPath) {
    // The three files hold one, two and three bytes, so the size in the checksum tells which of
    // the sources was used.
    const auto fromResolver = file("resolver", "1");
    const auto fromCache = file("cache", "22");
    const auto idAsPath = file("asset-1", "333");
    const auto link = makeLink(idAsPath, LinkedSourceType::asset);
    registry.registerLink(link);

    registry.cacheAssetURL(LinkedSourceURL::fileURL(fromCache), idAsPath);
    std::optional<std::string> resolved = LinkedSourceURL::fileURL(fromResolver);
    // Captures the variable by reference, so resetting it later makes the same resolver answer
    // with nothing.
    registry.assetURLResolver = [&](const std::string&) { return resolved; };
    // Updates the link and returns the part of the stored checksum after the bar:
    // "1700000000.5|42" would give "42".
    auto size = [&] {
        waitForUpdate(registry, link);
        const auto sum = *registry.linkedObjects().at(0).lastKnownChecksum;
        return sum.substr(sum.find('|') + 1);
    };
    EXPECT_EQ(size(), "1");
    // The resolver is still asked but has no answer, so the cached URL is next in line.
    resolved.reset();
    EXPECT_EQ(size(), "2");
    // With neither resolver nor cache, the source id itself is taken as a path.
    registry.assetURLResolver = nullptr;
    registry.clearAssetURLCache();
    EXPECT_EQ(size(), "3");
}

TEST_F(LinkedObjectRegistryTest, LookupsAndChangeDetection) {
    const auto path = file("f");
    auto a = makeLink(path, LinkedSourceType::file, LinkedUpdatePolicy::manual, "doc.qvcad", "KelvoCAD");
    auto b = makeLink(path, LinkedSourceType::file, LinkedUpdatePolicy::manual, std::nullopt, "KelvoPAGE");
    auto unchecked = makeLink(path, LinkedSourceType::file, LinkedUpdatePolicy::manual, "doc.qvcad");
    // The size fits the file, but the time of one second after the epoch does not, so both links
    // count as modified. The third link keeps no checksum.
    a.lastKnownChecksum = b.lastKnownChecksum = "1.0|42";
    for (const auto& link : {a, b, unchecked})
        registry.registerLink(link);

    EXPECT_EQ(registry.linksForDocument("doc.qvcad").size(), 2u);
    // For this lookup an absent document means the links that belong to no document, which is b
    // alone.
    ASSERT_EQ(registry.linksForDocument(std::nullopt).size(), 1u);
    EXPECT_EQ(registry.linksForDocument(std::nullopt).at(0).id, b.id);
    EXPECT_EQ(registry.linksForApp("KelvoPAGE").size(), 1u);

    const auto forDocument = registry.detectChanges("doc.qvcad");
    ASSERT_EQ(forDocument.size(), 1u); // the link without a checksum is skipped
    EXPECT_EQ(forDocument.at(0).id, a.id);
    EXPECT_EQ(forDocument.at(0).status, LinkedObjectStatus::modified);
    // Every link, not only those without a document.
    EXPECT_EQ(registry.detectChanges(std::nullopt).size(), 2u);
    // Detection marks a link as modified but must not store the new checksum. Otherwise the change
    // would be forgotten before an update has handled it.
    for (const auto& link : registry.linkedObjects()) {
        if (link.id != unchecked.id) {
            EXPECT_EQ(link.lastKnownChecksum, "1.0|42");
        }
    }

    // Unknown ids are no error: the two calls that return a record give none, and unregistering
    // leaves the three links in place.
    EXPECT_EQ(registry.updateStatus(LinkedObjectStatus::ok, UUID::generate()), std::nullopt);
    EXPECT_EQ(registry.embed(UUID::generate(), bytes("x")), std::nullopt);
    registry.unregister(UUID::generate());
    EXPECT_EQ(registry.linkedObjects().size(), 3u);

    auto replacement = a;
    replacement.status = LinkedObjectStatus::missing;
    replacement.lastKnownChecksum.reset();
    // The id is already known, so the record is replaced as a whole. The absent checksum replaces
    // the stored one as well, instead of being filled in from it.
    registry.registerLink(replacement);
    // Sets the status that the record already has, which makes the returned record comparable to
    // the replacement in all fields.
    EXPECT_EQ(registry.updateStatus(LinkedObjectStatus::missing, a.id), replacement);
}

TEST_F(LinkedObjectRegistryTest, TextsCompareByCanonicalEquivalence) {
    const std::string composed = "Caf\xC3\xA9";    // é as one code point
    const std::string decomposed = "Cafe\xCC\x81"; // e + combining acute
    const auto link = makeLink("x", LinkedSourceType::file, LinkedUpdatePolicy::manual, composed, composed);
    registry.registerLink(link);
    // The link was registered with the composed form, so both lookups must match text that differs
    // in its bytes.
    EXPECT_EQ(registry.linksForApp(decomposed).size(), 1u);
    EXPECT_EQ(registry.linksForDocument(decomposed).size(), 1u);

    auto copy = link;
    copy.targetApp = decomposed;
    // Equality of whole records follows the same rule; a bytewise comparison would find the two
    // different.
    EXPECT_EQ(copy, link);

    const auto path = file("asset");
    const auto asset = makeLink(composed, LinkedSourceType::asset);
    // The URL is cached under the decomposed id and looked up with the composed one. Only a hit in
    // the cache leads to the file; without it there would be no checksum to compare, and the link
    // would count as changed.
    registry.cacheAssetURL(LinkedSourceURL::fileURL(path), decomposed);
    EXPECT_FALSE(registry.hasChanged([&] {
        auto checked = asset;
        checked.lastKnownChecksum = LinkedObjectRegistry::fileChecksum(path);
        return checked;
    }()));
}

TEST_F(LinkedObjectRegistryTest, UpdateKeepsChangesMadeWhileItReadsTheSource) {
    const auto path = file("f");
    // An asset source is used because the resolver is asked for those. It answers with nothing,
    // and the id is then opened as a path, so the update still finds the file.
    const auto link = makeLink(path, LinkedSourceType::asset);
    registry.registerLink(link);
    // The resolver runs between the update's two lock sections: the moment another thread could change
    // the record.
    registry.assetURLResolver = [&](const std::string&) -> std::optional<std::string> {
        // Calls back into the registry from inside the resolver, which works only if the registry
        // does not hold its lock while it asks.
        registry.embed(link.id, bytes("late copy"));
        return std::nullopt;
    };
    EXPECT_EQ(waitForUpdate(registry, link), LinkedUpdateResult::success());
    const auto stored = registry.linkedObjects().at(0);
    // The update may write back only what it determined itself. Storing the record it read at the
    // start would wipe out the copy added in the meantime.
    EXPECT_EQ(stored.embeddedCopy, bytes("late copy"));
    EXPECT_EQ(stored.status, LinkedObjectStatus::ok);
    EXPECT_TRUE(stored.lastKnownChecksum.has_value());

    registry.assetURLResolver = [&](const std::string&) -> std::optional<std::string> {
        registry.unregister(link.id);
        return std::nullopt;
    };
    // An update registers a link that it does not know at the start, so one that disappears during
    // the work needs to be told apart from it.
    waitForUpdate(registry, stored);
    EXPECT_TRUE(registry.linkedObjects().empty()); // a removed link is not brought back
}

TEST_F(LinkedObjectRegistryTest, UpdateRunsOnAWorkerAndReturnsAtOnce) {
    const auto path = file("asset.png");
    const auto link = makeLink("asset-1", LinkedSourceType::asset);
    // The resolver is asked inside the update's work; it holds that work until the call has returned.
    std::mutex lock;
    // Together with lock, this connects the two threads: the worker waits here until the test
    // thread has set returned.
    std::condition_variable changed;
    bool returned = false;
    bool heldUntilReturned = false;
    std::thread::id workThread;
    registry.assetURLResolver = [&](const std::string&) -> std::optional<std::string> {
        std::unique_lock guard(lock);
        workThread = std::this_thread::get_id();
        // Waiting releases the lock, so the test thread can set the flag. If update() did its work
        // on the calling thread, the flag could not be set; the wait would end after two seconds
        // with false instead of blocking forever.
        heldUntilReturned = changed.wait_for(guard, std::chrono::seconds(2), [&] { return returned; });
        return LinkedSourceURL::fileURL(path);
    };
    const auto done = awaitCompletion<LinkedUpdateResult>([&](auto completion) {
        registry.update(link, completion);
        std::lock_guard guard(lock);
        returned = true;
        changed.notify_all();
    });
    EXPECT_TRUE(heldUntilReturned);
    // workThread is read without the lock here. That works because the completion has already
    // arrived, and it comes after the resolver has written the value.
    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_EQ(done.thread, workThread); // the completion follows the work on its thread
    EXPECT_EQ(done.value, LinkedUpdateResult::success());
    EXPECT_TRUE(registry.linkedObjects().at(0).lastKnownChecksum.has_value());
}

// A link is made with all twelve values; there is no default for any of them.
static_assert(!std::is_default_constructible_v<LinkedObject>);
static_assert(std::is_constructible_v<LinkedObject, UUID, std::string, LinkedSourceType, std::string,
                                      std::optional<std::string>, UUID, LinkedUpdatePolicy,
                                      std::optional<std::string>, LinkedDate, LinkedObjectStatus,
                                      std::optional<std::string>, std::optional<Bytes>>);
// An update's outcome always names its case.
static_assert(!std::is_default_constructible_v<LinkedUpdateResult>);

TEST(LinkedObjectJSON, RoundTripOmitsAbsentFieldsAndRejectsBadRecords) {
    auto link = makeLink("/tmp/x");
    // The microseconds are there to show that the date keeps six decimal places in the text form.
    link.lastUpdatedAt = LinkedDate{} + std::chrono::seconds(1700000000) + std::chrono::microseconds(123456);
    const auto value = toJSON(link);
    const auto& object = *value.asObject();
    // An absent optional value leaves its key out entirely; it is not written as null.
    for (const char* key : {"targetDocumentID", "lastKnownChecksum", "sourcePath", "embeddedCopy"})
        EXPECT_FALSE(object.contains(key)) << key;
    EXPECT_EQ(*object.get("id")->asString(), link.id.uuidString());
    EXPECT_EQ(*object.get("lastUpdatedAt")->asString(), "2023-11-14T22:13:20.123456Z");
    // This round trip goes through serialized text, while the later one with all fields set
    // converts the JSON value directly.
    EXPECT_EQ(linkedObjectFromJSON(json::JSONValue::parse(value.serialized())), link);

    link.targetDocumentID = "d";
    link.lastKnownChecksum = "1.0|2";
    link.sourcePath = "/p";
    // The length is given because the string starts with a zero byte and would otherwise be empty.
    // The byte 0xff is not valid UTF-8, so the copy cannot be stored as plain text.
    link.embeddedCopy = bytes(std::string("\0\xff", 2));
    EXPECT_EQ(linkedObjectFromJSON(toJSON(link)), link);

    // Changes a single field in a copy of a valid record, so that an exception can only be caused
    // by that field.
    auto withStatus = [&](const char* key, json::JSONValue v) {
        auto copy = *value.asObject();
        copy.set(key, std::move(v));
        return json::JSONValue(copy);
    };
    EXPECT_THROW(linkedObjectFromJSON(withStatus("status", "stale")), LinkedObjectError);
    EXPECT_THROW(linkedObjectFromJSON(withStatus("id", "nope")), LinkedObjectError);
    auto missing = *value.asObject();
    // Unlike the four optional fields, the update policy must be present.
    missing.remove("updatePolicy");
    EXPECT_THROW(linkedObjectFromJSON(json::JSONValue(missing)), LinkedObjectError);
    for (const char* text : {"asset", "file", "document"})
        EXPECT_EQ(toString(*linkedSourceTypeFromString(text)), text);
    // The text conversion gives no value for an unknown spelling, whereas reading a whole record
    // throws.
    EXPECT_EQ(linkedObjectStatusFromString("Ok"), std::nullopt);
}
