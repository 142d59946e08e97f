/*
 * Runs a LinkedObjectFileWatcher against real files in a scratch folder and checks which links are
 * told that their source changed or vanished. Tests register links, pass them to watch(), alter
 * files and wait on a recorder for what the watcher posts. The watcher fetches a link's record
 * through a provider that reads the same registry, so an unregistered link gets no notification.
 * Posts arrive some time after the file change: waitFor() awaits the expected number, settle()
 * lets stragglers in before exact counts, and received is cleared before the next step.
 */
#include "KelvoInteropKit/linked/LinkedObjectFileWatcher.hpp"
#include "KelvoInteropKit/tests/linked/LinkedObjectTestSupport.hpp"

#include <gtest/gtest.h>

#include <type_traits>

using namespace kelvo;
using namespace kelvo::interop;
using namespace kelvo::interop::test;

// Made from the registry and the provider alone; where it posts is set afterwards.
static_assert(
    !std::is_constructible_v<LinkedObjectFileWatcher, std::shared_ptr<LinkedObjectRegistry>,
                             LinkedObjectFileWatcher::LinkProvider, reactive::LinkedObjectDelivery>);

namespace {

// Member order matters: members are destroyed in reverse, so the watcher goes first, while the
// registry its provider reads, the recorder it posts to and the folder it watches still exist.
struct LinkedObjectFileWatcherTest : ::testing::Test {
    ScratchFolder folder;
    NotificationRecorder recorder;
    std::shared_ptr<LinkedObjectRegistry> registry = std::make_shared<LinkedObjectRegistry>();
    // The registry's current record, as the monitor's provider gives it.
    LinkedObjectFileWatcher watcher{registry, [this](const UUID& id) -> std::optional<LinkedObject> {
                                        // Searches the registry afresh on each call, so the
                                        // watcher sees re-registered links in their new state and
                                        // gets nullopt for removed ones.
                                        for (auto& link : registry->linkedObjects())
                                            if (link.id == id) return link;
                                        return std::nullopt;
                                    }};
    // Set before any watch() call, so no file event can occur while the watcher has nowhere to
    // post.
    LinkedObjectFileWatcherTest() { watcher.setDelivery(recorder.delivery()); }

    std::filesystem::path path(const std::string& name) { return folder / name; }
    // Registers the link and returns a copy. Changes to that copy reach the registry only after
    // another registerLink().
    LinkedObject add(const std::string& sourceID, LinkedSourceType type = LinkedSourceType::file) {
        auto link = makeLink(sourceID, type);
        registry->registerLink(link);
        return link;
    }
};

} // namespace

TEST_F(LinkedObjectFileWatcherTest, TwoLinksToOneFileEachGetTheNotification) {
    writeText(path("f"), "a");
    const auto a = add(path("f"));
    const auto b = add(path("f"));
    watcher.watch({a, b});
    EXPECT_EQ(watcher.watchedPathCount(), 1u);

    appendText(path("f"), "x\n");
    ASSERT_TRUE(recorder.waitFor(2));
    // waitFor() returns once two have arrived; without this pause, a duplicate arriving late would
    // escape the exact counts below.
    recorder.settle();
    EXPECT_EQ(recorder.count(a.id, "needsUpdate"), 1u);
    EXPECT_EQ(recorder.count(b.id, "needsUpdate"), 1u);
    EXPECT_EQ(recorder.received.size(), 2u);
    EXPECT_EQ(recorder.received[0].sender, &watcher);

    recorder.received.clear();
    std::filesystem::remove(path("f"));
    ASSERT_TRUE(recorder.waitFor(2));
    recorder.settle();
    EXPECT_EQ(recorder.count(a.id, "sourceMissing"), 1u);
    EXPECT_EQ(recorder.count(b.id, "sourceMissing"), 1u);
}

TEST_F(LinkedObjectFileWatcherTest, RenameReportsMissingAndTheReturningFileIsWatchedAgain) {
    writeText(path("f"), "a");
    const auto link = add(path("f"));
    watcher.watch({link});

    std::filesystem::rename(path("f"), path("g"));
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(recorder.received[0].kind, "sourceMissing");
    // The watcher has let go of the moved file but still remembers the path, which is how it
    // notices a new file there later.
    EXPECT_EQ(watcher.attachedPathCount(), 0u);

    // Writing to the moved file is no business of the link any more.
    recorder.received.clear();
    appendText(path("g"), "b");
    recorder.settle();
    EXPECT_TRUE(recorder.received.empty());

    // A file under the old name counts as changed content, even though it is a different file from
    // the one that was watched.
    writeText(path("f"), "new");
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(recorder.received[0].kind, "needsUpdate");
    EXPECT_EQ(watcher.attachedPathCount(), 1u);
    // Creating and filling a file may raise more than one event. Late ones must arrive before the
    // clear, or they would pass for the answer to the append below.
    recorder.settle();
    recorder.received.clear();
    appendText(path("f"), "more");
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(recorder.received.back().kind, "needsUpdate");
}

TEST_F(LinkedObjectFileWatcherTest, AtomicReplaceKeepsBeingWatched) {
    writeText(path("f"), "v1");
    const auto link = add(path("f"));
    watcher.watch({link});

    // The second round replaces a file that itself arrived by rename, proving that the watch was
    // moved to it and not just kept once.
    for (int round = 0; round < 2; ++round) {
        writeText(path("f.tmp"), "v2-" + std::to_string(round));
        // The rename puts another file under the watched path, so a watch tied to the old file
        // would fall silent from here on.
        std::filesystem::rename(path("f.tmp"), path("f"));
        ASSERT_TRUE(recorder.waitFor(1));
        recorder.settle();
        EXPECT_EQ(recorder.received.back().kind, "needsUpdate"); // the new file is there
        EXPECT_EQ(watcher.attachedPathCount(), 1u);

        recorder.received.clear();
        // This edit touches only the new file; a notification shows that the watch is really
        // attached to it.
        appendText(path("f"), "edit");
        ASSERT_TRUE(recorder.waitFor(1));
        EXPECT_EQ(recorder.received[0].kind, "needsUpdate");
        recorder.settle();
        recorder.received.clear();
    }
}

TEST_F(LinkedObjectFileWatcherTest, WatchFollowsTheLinks) {
    writeText(path("a"), "a");
    writeText(path("b"), "b");
    // Links of type document are not watched as files. This one names the same path as url, so it
    // adds nothing to the count either way.
    auto document = add(path("a"), LinkedSourceType::document);
    auto preferred = add(path("nope"));
    // sourcePath takes precedence over the source ID, whose file nope does not exist.
    preferred.sourcePath = path("b").string();
    auto url = add("file://" + path("a").string());
    auto absent = add(path("later"));

    watcher.watch({document, preferred, url, absent});
    EXPECT_EQ(watcher.watchedPathCount(), 2u); // a (by URL) and b (by sourcePath); "later" does not exist
    // Repeating the same list must neither add watches nor drop any.
    watcher.watch({document, preferred, url, absent});
    EXPECT_EQ(watcher.watchedPathCount(), 2u);

    writeText(path("later"), "now");
    // Each call replaces the previous set and looks again for files that were missing: b drops
    // out, later joins, so 2 - 1 + 1 = 2.
    watcher.watch({url, absent});
    EXPECT_EQ(watcher.watchedPathCount(), 2u);

    appendText(path("b"), "x"); // dropped path: nothing
    appendText(path("later"), "x");
    ASSERT_TRUE(recorder.waitFor(1));
    recorder.settle();
    ASSERT_EQ(recorder.received.size(), 1u);
    EXPECT_EQ(recorder.received[0].link.id, absent.id);

    watcher.watch({});
    EXPECT_EQ(watcher.watchedPathCount(), 0u);
    // Watching must work again after an empty list, so that stop() has a live watch to end.
    watcher.watch({url});
    watcher.stop();
    recorder.received.clear();
    appendText(path("a"), "x");
    recorder.settle();
    EXPECT_TRUE(recorder.received.empty());
}

TEST_F(LinkedObjectFileWatcherTest, IdsStayOnAPathAndUnknownLinksPostNothing) {
    writeText(path("old"), "o");
    writeText(path("new"), "n");
    auto moving = add(path("old"));
    const auto staying = add(path("old"));
    watcher.watch({moving, staying});
    moving.sourcePath = path("new").string();
    // Registers the changed copy again, so that the provider returns the link with its new path.
    registry->registerLink(moving);
    watcher.watch({moving, staying});
    // staying holds the old path and moving adds the new one.
    EXPECT_EQ(watcher.watchedPathCount(), 2u);

    // watch() is not called again, so the removed link's ID is still on the path. Its notification
    // is dropped because the provider no longer finds a record.
    registry->unregister(staying.id);
    appendText(path("old"), "x");
    ASSERT_TRUE(recorder.waitFor(1));
    recorder.settle();
    ASSERT_EQ(recorder.received.size(),
              1u); // the moved link is still on the old path; the removed one posts nothing
    EXPECT_EQ(recorder.received[0].link.id, moving.id);
}

TEST_F(LinkedObjectFileWatcherTest, CanonicallyEquivalentPathsShareOneWatch) {
    // Both names read as café: one uses the single character é, bytes C3 A9, the other a plain e
    // followed by the combining accent CC 81. They differ as bytes but are canonically equivalent
    // in Unicode.
    const std::string composed = "caf\xC3\xA9";
    const std::string decomposed = "cafe\xCC\x81";
    writeText(path(composed), "x");
    const auto a = add(path(composed));
    const auto b = add(path(decomposed));
    watcher.watch({a, b});
    EXPECT_EQ(watcher.watchedPathCount(), 1u);
    appendText(path(composed), "y");
    // One shared watch still has to serve both links, including b, whose spelling differs from the
    // name the file was written under.
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(recorder.count(b.id, "needsUpdate"), 1u);
}
