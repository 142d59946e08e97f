/*
 * Checks the service that places, updates, embeds and removes links, and the session that connects
 * a monitor's notifications to a callback. The service works on a registry and a monitor it shares
 * with the tests: placing and removing change the registry and bring a running file watcher up to
 * date, and updates deliver reports through a completion on another thread. The session first has
 * asset URLs looked up by a provider, so that the registry can resolve them, and then passes
 * change notifications on until it is stopped or destroyed. Helpers block until a completion
 * arrives, while posts on the main executor need pumping.
 */
#include "KelvoInteropKit/linked/LinkedObjectService.hpp"
#include "KelvoInteropKit/linked/LinkedObjectSession.hpp"
#include "KelvoInteropKit/linked/LinkedSourceURL.hpp"
#include "KelvoInteropKit/tests/linked/LinkedObjectTestSupport.hpp"
#include "KelvoReactiveKit/SerialQueue.hpp"
#include "KelvoReactiveKit/TimerService.hpp"

#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <type_traits>

using namespace kelvo;
using namespace kelvo::interop;
using namespace kelvo::interop::test;

// A report names the link, the result and the status before the update; none has a default.
static_assert(!std::is_constructible_v<LinkedUpdateReport, LinkedObject, LinkedUpdateResult>);
static_assert(
    std::is_constructible_v<LinkedUpdateReport, LinkedObject, LinkedUpdateResult, LinkedObjectStatus>);

namespace {

struct LinkedObjectServiceTest : ::testing::Test {
    ScratchFolder folder;
    NotificationRecorder recorder;
    reactive::ManualTimerService timers;
    std::shared_ptr<reactive::SerialQueue> background =
        std::make_shared<reactive::SerialQueue>("test.service");
    std::shared_ptr<LinkedObjectRegistry> registry = std::make_shared<LinkedObjectRegistry>();
    // The initializer uses recorder, background, timers and registry, so this member has to be
    // declared after them, and the service after this one.
    std::shared_ptr<LinkedObjectMonitor> monitor = [this] {
        auto m = LinkedObjectMonitor::create(registry, 5.0, true);
        m->setEnvironment({recorder.delivery(), background, &timers});
        return m;
    }();
    LinkedObjectService service{registry, monitor};

    // The service also holds the monitor, so releasing a single reference would not be enough to
    // end it. Stopping it here ends its work while the timers and the recorder still exist.
    void TearDown() override { monitor->stop(); }

    // Places a link in a fixed document under the application given. The manual policy keeps
    // polling from reporting it, so updates happen only when a test asks for them, and
    // notifications come from the file watcher.
    LinkedObject place(const std::string& name, const std::string& app = "KelvoPAGE",
                       LinkedSourceType type = LinkedSourceType::file) {
        const auto path = (folder / name).string();
        return service.placeLinkedAsset(path, type, LinkedSourceURL::fileURL(path), app, "/docs/haus.qvcad",
                                        UUID::generate(), std::nullopt, LinkedUpdatePolicy::manual);
    }
    // Blocks until the completion has been called and returns its value; the thread it ran on is
    // dropped here.
    std::optional<LinkedUpdateReport> updateOne(const UUID& id) {
        return awaitCompletion<std::optional<LinkedUpdateReport>>(
                   [&](auto done) { service.updateLinkedObject(id, done); })
            .value;
    }
    std::vector<LinkedUpdateReport> updateAll(const std::string& document, const std::string& app) {
        return awaitCompletion<std::vector<LinkedUpdateReport>>(
                   [&](auto done) { service.updateLinkedObjects(document, app, done); })
            .value;
    }
};

} // namespace

TEST_F(LinkedObjectServiceTest, PlacedLinkUpdatesOnceThenReportsUnchanged) {
    writeText(folder / "model.glb", "glb");
    const auto link = place("model.glb");
    // Placing a link does not read its source, so there is no checksum until the first update.
    EXPECT_FALSE(link.lastKnownChecksum.has_value());
    EXPECT_EQ(link.sourcePath, (folder / "model.glb").string());
    EXPECT_EQ(service.linkedObject(link.id), link);

    const auto first = updateOne(link.id);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->result, LinkedUpdateResult::success());
    // The report keeps the status from before the update beside the link as it is afterwards, so a
    // caller can see the transition.
    EXPECT_EQ(first->previousStatus, LinkedObjectStatus::ok);
    EXPECT_TRUE(first->link.lastKnownChecksum.has_value());
    EXPECT_EQ(updateOne(link.id)->result, LinkedUpdateResult::unchanged());
    // The completion must be called for an unknown id too, with no report; otherwise the caller
    // would wait for it in vain.
    EXPECT_EQ(updateOne(UUID::generate()), std::nullopt);
}

TEST_F(LinkedObjectServiceTest, UpdatesOnlyTheDocumentsLinksOfTheApp) {
    writeText(folder / "a", "a");
    writeText(folder / "b", "b");
    // Both links belong to the same document and differ in their application, so the second
    // condition is what separates them.
    const auto page = place("a", "KelvoPAGE");
    place("b", "KelvoMOTION");
    const auto reports = updateAll("/docs/haus.qvcad", "KelvoPAGE");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].link.id, page.id);
    EXPECT_TRUE(updateAll("/docs/other.qvcad", "KelvoPAGE").empty());
    // The application is compared by canonical equivalence: a decomposed spelling is the same one.
    const auto zusammen = place("a", "Kelvo\u00c9");
    // The link was placed with the single code point É; E followed by U+0301 has to find the same
    // link.
    ASSERT_EQ(updateAll("/docs/haus.qvcad", "KelvoE\u0301").size(), 1u);
    ASSERT_EQ(updateAll("/docs/haus.qvcad", "Kelvo\u00c9").size(), 1u);
    service.removeLinkedObject(zusammen.id);

    // The earlier update succeeded, so the status goes from ok to missing once the file is gone. A
    // failed update still produces a report with the changed link.
    std::filesystem::remove(folder / "a");
    const auto failed = updateAll("/docs/haus.qvcad", "KelvoPAGE").at(0);
    EXPECT_EQ(failed.result, LinkedUpdateResult::failure("Quelle nicht gefunden: " + page.sourceID));
    EXPECT_EQ(failed.previousStatus, LinkedObjectStatus::ok);
    EXPECT_EQ(failed.link.status, LinkedObjectStatus::missing);

    ASSERT_TRUE(service.embedLinkedObject(page.id, bytes("copy")));
    // The source is still missing, but the embedded copy makes the update succeed. Embedding had
    // already set the status, so it is embedded before and after.
    const auto embedded = updateOne(page.id);
    EXPECT_EQ(embedded->result, LinkedUpdateResult::success());
    EXPECT_EQ(embedded->previousStatus, LinkedObjectStatus::embedded);
    EXPECT_EQ(embedded->link.status, LinkedObjectStatus::embedded);
}

TEST_F(LinkedObjectServiceTest, AssetURLsGoToTheCacheAndFileURLsDoNot) {
    writeText(folder / "real", "r");
    const auto url = LinkedSourceURL::fileURL((folder / "real").string());
    // The source has the type file, so the URL given with it must not enter the asset cache.
    service.placeLinkedAsset("asset-7", LinkedSourceType::file, url, "KelvoPAGE", std::nullopt,
                             UUID::generate(), std::nullopt, LinkedUpdatePolicy::manual);
    const auto probe = makeLink("asset-7", LinkedSourceType::asset);
    // No resolver is set, nothing is cached, and the id "asset-7" does not lead to a file when it
    // is taken as a path, so the probe has no source left.
    EXPECT_EQ(waitForUpdate(*registry, probe).result, LinkedUpdateResult::Case::failure);
    service.placeLinkedAsset("asset-7", LinkedSourceType::asset, url, "KelvoPAGE", std::nullopt,
                             UUID::generate(), std::nullopt, LinkedUpdatePolicy::manual);
    // Placing the same id as an asset put its URL into the cache. The probe is a separate record
    // and profits because the cache is keyed by source id, not by link.
    EXPECT_EQ(waitForUpdate(*registry, probe), LinkedUpdateResult::success());
}

TEST_F(LinkedObjectServiceTest, PlacingAndRemovingRearmTheRunningWatcherOnly) {
    writeText(folder / "f", "f");
    const auto stopped = place("f");
    // The monitor was created with a watcher, but placing a link must not start one while the
    // monitor is stopped.
    EXPECT_FALSE(monitor->hasFileWatcher());
    // Removing an unknown id leaves the registered link where it is.
    service.removeLinkedObject(UUID::generate());
    EXPECT_EQ(registry->linkedObjects().size(), 1u);
    service.removeLinkedObject(stopped.id);

    monitor->start();
    recorder.settle();
    // No call to refreshFileWatcher() follows: the service itself has to make the running watcher
    // include the new file.
    const auto link = place("f");
    appendText(folder / "f", "x");
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(recorder.received.back().link.id, link.id);

    service.removeLinkedObject(link.id);
    recorder.received.clear();
    // The file still exists and changes, so silence shows that the removal took it out of the
    // watcher.
    appendText(folder / "f", "y");
    recorder.settle();
    EXPECT_TRUE(recorder.received.empty());
}

TEST_F(LinkedObjectServiceTest, UpdatesRunBesideTheCallerAndResumeOnABackgroundThread) {
    writeText(folder / "a", "a");
    writeText(folder / "b", "b");
    const auto a = place("a");
    const auto b = place("b");
    const auto caller = std::this_thread::get_id();
    {
        // A service of its own, gone before its updates end: they hold the registry, not the service.
        auto own = std::make_unique<LinkedObjectService>(registry, monitor);
        // The service is released as soon as the call has returned, possibly before the updates
        // end; the completion must still arrive with both reports.
        const auto all = awaitCompletion<std::vector<LinkedUpdateReport>>([&](auto done) {
            own->updateLinkedObjects("/docs/haus.qvcad", "KelvoPAGE", done);
            own.reset();
        });
        EXPECT_NE(all.thread, caller);
        ASSERT_EQ(all.value.size(), 2u);
        for (const auto& report : all.value) {
            EXPECT_EQ(report.result, LinkedUpdateResult::success());
            EXPECT_TRUE(report.link.lastKnownChecksum.has_value());
        }
        // The order of the reports is not fixed, so the ids are compared as a set.
        std::set<UUID> ids{all.value[0].link.id, all.value[1].link.id};
        EXPECT_EQ(ids, (std::set<UUID>{a.id, b.id}));
    }
    const auto one = awaitCompletion<std::optional<LinkedUpdateReport>>(
        [&](auto done) { service.updateLinkedObject(a.id, done); });
    EXPECT_NE(one.thread, caller);
    ASSERT_TRUE(one.value);
    // The update of the whole document has already stored a checksum for this link, and the file
    // has not changed since.
    EXPECT_EQ(one.value->result, LinkedUpdateResult::unchanged());
}

TEST_F(LinkedObjectServiceTest, SessionStartsMonitorFillsCacheAndForwardsChanges) {
    writeText(folder / "asset.png", "png");
    auto asset = makeLink("asset-1", LinkedSourceType::asset, LinkedUpdatePolicy::manual);
    registry->registerLink(asset);
    auto session = LinkedObjectSession::create(registry, monitor, recorder.delivery());
    std::vector<std::size_t> started;
    session->onStarted = [&](std::size_t count) { started.push_back(count); };
    std::vector<std::pair<UUID, LinkedObjectChangeKind>> first, second;
    const auto provider = [&](const std::string& id, std::function<void(std::optional<std::string>)> done) {
        // Answers from a detached thread, so the session has to cope with URLs that arrive after
        // the provider has returned. The lambda copies id and done because the call's arguments
        // may be gone by the time it runs.
        std::thread([=, this] {
            done(id == "asset-1" ? std::optional(LinkedSourceURL::fileURL((folder / "asset.png").string()))
                                 : std::nullopt);
        }).detach();
    };
    // Taken as a baseline because the center may already have observers of its own, such as the
    // recorder's.
    const std::size_t observersBefore = recorder.center->observerCount();
    session->start(provider,
                   [&](const LinkedObject& l, LinkedObjectChangeKind k) { first.emplace_back(l.id, k); });
    // Starting again replaces the previous callback. One observer more than before, not two, shows
    // that the first was removed, and the first list must stay empty.
    session->start(provider,
                   [&](const LinkedObject& l, LinkedObjectChangeKind k) { second.emplace_back(l.id, k); });
    EXPECT_EQ(recorder.center->observerCount(), observersBefore + 1);
    ASSERT_TRUE(recorder.pumpUntil([&] { return started.size() == 2; }));
    // Each start reports once, with a count of 1 for the single asset link in the registry.
    EXPECT_EQ(started, (std::vector<std::size_t>{1, 1}));
    EXPECT_TRUE(session->isRunning());
    EXPECT_EQ(waitForUpdate(*registry, asset), LinkedUpdateResult::success()); // resolved through the cache

    auto post = [&](std::optional<std::map<std::string, std::any>> info) {
        recorder.center->post({std::string(linkedObjectDidChangeNotification), nullptr, std::move(info)});
    };
    // A notification without details and one whose "link" holds a string instead of a link are
    // both ignored. Neither may throw or reach the callback.
    post(std::nullopt);
    post(std::map<std::string, std::any>{{"link", std::string("no link")},
                                         {"kind", std::string("needsUpdate")}});
    post(std::map<std::string, std::any>{{"link", asset}, {"kind", std::string("sourceMissing")}});
    // The link is valid but the kind is a number. The change is still forwarded and falls back to
    // updated, so a kind that cannot be read does not lose the event.
    post(std::map<std::string, std::any>{{"link", asset}, {"kind", 42}});
    EXPECT_TRUE(first.empty());
    // Two of the four posts count. Nothing is pumped before this check, so they must have reached
    // the callback within post().
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].second, LinkedObjectChangeKind::sourceMissing);
    EXPECT_EQ(second[1].second, LinkedObjectChangeKind::updated);

    session->stop();
    EXPECT_FALSE(session->isRunning());
    EXPECT_EQ(recorder.center->observerCount(), observersBefore);
    // A well-formed notification, so the unchanged count can only come from the stop.
    post(std::map<std::string, std::any>{{"link", asset}, {"kind", std::string("needsUpdate")}});
    EXPECT_EQ(second.size(), 2u);
}

TEST_F(LinkedObjectServiceTest, ADestroyedSessionLeavesItsObserverThatThenDoesNothing) {
    auto session = LinkedObjectSession::create(registry, monitor, recorder.delivery());
    bool started = false;
    session->onStarted = [&](std::size_t) { started = true; };
    int changes = 0;
    const std::size_t observersBefore = recorder.center->observerCount();
    session->start([](const std::string&, std::function<void(std::optional<std::string>)> done) { done({}); },
                   [&](const LinkedObject&, LinkedObjectChangeKind) { ++changes; });
    // The start has to be finished before the session is released, because work still under way
    // might keep it alive and the check for expiry would fail.
    ASSERT_TRUE(recorder.pumpUntil([&] { return started; }));
    std::weak_ptr<LinkedObjectSession> weak = session;
    session.reset();
    // Shows that the observer left in the center does not own the session. If it did, the two
    // would stay alive together.
    ASSERT_TRUE(weak.expired());
    // Only stop() removes the observer; letting go of the session without it leaves the entry in
    // place.
    EXPECT_EQ(recorder.center->observerCount(), observersBefore + 1);
    auto asset = makeLink("asset-1", LinkedSourceType::asset, LinkedUpdatePolicy::manual);
    registry->registerLink(asset);
    // Carries a valid link and kind, so it would be forwarded if the session still existed. The
    // observer has to notice that the session is gone and do nothing.
    recorder.center->post(
        {std::string(linkedObjectDidChangeNotification), nullptr,
         std::map<std::string, std::any>{{"link", asset}, {"kind", std::string("needsUpdate")}}});
    EXPECT_EQ(changes, 0);
}
