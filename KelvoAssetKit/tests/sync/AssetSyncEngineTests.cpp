// The asset sync engine against a recording transport and a real store in a test folder.
#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoAssetKit/sync/AssetSyncEngine.hpp"
#include "KelvoAssetKit/sync/SyncAssetPayload.hpp"

#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <type_traits>

namespace asset_sync_engine_tests {

using namespace kelvo;
using namespace kelvo::assets;

// A conflict is made with all its fields; a resolution only as one of its cases.
static_assert(!std::is_default_constructible_v<AssetSyncConflict>);
static_assert(!std::is_default_constructible_v<AssetSyncConflictResolution>);
// There is no default report, so a run that did nothing is compared with AssetSyncReport::empty.
static_assert(!std::is_default_constructible_v<AssetSyncReport>);

// One logged request. The transport fills it with positional brace lists, so the order of the
// fields must match those in RecordingTransport. Fields that an operation does not use stay
// value-initialised: a pull has empty lists, and an asset push has since 0.
struct TransportCall {
    std::string operation; // "pushAssets", "pullAssets", "pushEntities", "pullEntities"
    int64_t since = 0;
    SyncEntityTable table = SyncEntityTable::collections;
    std::vector<SyncAssetPayload> assets;
    std::vector<SyncEntityPayload> entities;
    // Set by log() on the calling thread, so a test can tell which run made a request.
    std::thread::id thread;
};

// Answers from what the test sets; every call is logged before it is answered.
class RecordingTransport : public AssetSyncTransport {
public:
    // While this is empty, pushAssets accepts the whole batch. A test sets it to refuse,
    // undercount or overcount.
    std::function<SyncPushResult(const std::vector<SyncAssetPayload>&)> onPushAssets;
    // The since value here is what the engine should ask from on its next run. The same answer is
    // given on every pull until the test changes it.
    SyncAssetPullResult assetAnswer{0, {}};
    // Kept as JSON text and parsed on each pull, so the real decoding of entity records runs in
    // these tests too.
    std::string entityAnswer =
        R"({"since":0,"entities":{"collections":[],"tags":[],"clients":[],"projects":[]}})";
    // When set, pullEntities throws this after logging the call, so a failed pull still counts in
    // callsOf().
    std::exception_ptr entityFailure;
    // Stretches an asset pull to leave time for a second run to interfere. With zero the sleep
    // returns at once.
    std::chrono::milliseconds pullDelay{0};

    // Returns a copy made under the lock, so a test can walk it while another thread is still
    // logging.
    std::vector<TransportCall> calls() const {
        std::lock_guard guard(lock_);
        return calls_;
    }
    std::vector<TransportCall> callsOf(const std::string& operation) const {
        std::vector<TransportCall> out;
        // The copy returned by calls() lives until the loop ends, and its order is kept, so index
        // n of the result is the nth request of that kind.
        for (auto& c : calls())
            if (c.operation == operation) out.push_back(c);
        return out;
    }

    SyncPushResult pushAssets(const std::vector<SyncAssetPayload>& assets, std::string_view) override {
        log({"pushAssets", 0, {}, assets, {}, {}});
        // The answer is worked out after log() has released its lock, so a callback may read
        // calls() without a deadlock.
        if (onPushAssets) return onPushAssets(assets);
        return SyncPushResult{static_cast<int64_t>(assets.size()), 0, std::nullopt};
    }
    SyncAssetPullResult pullAssets(int64_t since, std::string_view) override {
        log({"pullAssets", since, {}, {}, {}, {}});
        // Sleeps after the call is logged and without holding the lock. If two runs overlapped,
        // the other thread could log its own call during this pause and the order would show it.
        std::this_thread::sleep_for(pullDelay);
        return assetAnswer;
    }
    SyncPushResult pushEntities(const std::vector<SyncEntityPayload>& entities, SyncEntityTable table,
                                std::string_view) override {
        log({"pushEntities", 0, table, {}, entities, {}});
        return SyncPushResult{static_cast<int64_t>(entities.size()), 0, std::nullopt};
    }
    SyncEntityPullResult pullEntities(int64_t since, std::string_view) override {
        log({"pullEntities", since, {}, {}, {}, {}});
        if (entityFailure) std::rethrow_exception(entityFailure);
        return SyncEntityPullResult::decode(json::JSONValue::parse(entityAnswer));
    }

private:
    void log(TransportCall call) {
        // Must be read here on the caller's thread. The entry is completed before the lock is
        // taken, so only the append is guarded.
        call.thread = std::this_thread::get_id();
        std::lock_guard guard(lock_);
        calls_.push_back(std::move(call));
    }
    mutable std::mutex lock_;
    std::vector<TransportCall> calls_;
};

// Uses the library's own conversion from wire milliseconds, so expected times are built the same
// way as those of the records.
AssetTime ms(int64_t milliseconds) {
    return syncTime(milliseconds);
}

// An image record with source "server" and no deletion time. modifiedAt is in milliseconds, so
// 9'500 here matches ms(9'500) in a local asset. Tests overwrite single fields afterwards to make
// odd records.
RemoteAsset remoteRecord(const UUID& id, const std::string& name, const std::string& path,
                         int64_t modifiedAt) {
    return RemoteAsset(id.uuidString(), name, path, "image", "server", std::nullopt, std::nullopt, {}, {},
                       "synced", modifiedAt, std::nullopt, std::nullopt);
}

class AssetSyncEngineTest : public ::testing::Test {
protected:
    // Declared first on purpose: the store's path is built from it, and members are destroyed in
    // reverse order, so the engine and the store are gone before the folder is.
    kelvo::testwerkzeuge::TempOrdner folder{"KelvoAssetSyncEngine"};
    std::shared_ptr<AssetStore> store = std::make_shared<AssetStore>(folder / "library.sqlite");
    // Not owned. It points into the transport that the engine holds and is valid only as long as
    // that engine lives.
    RecordingTransport* transport = nullptr;
    std::unique_ptr<AssetSyncEngine> engine;

    void SetUp() override {
        auto fake = std::make_unique<RecordingTransport>();
        // The raw pointer has to be taken before the move, since the unique_ptr is null
        // afterwards.
        transport = fake.get();
        engine = std::make_unique<AssetSyncEngine>(store, std::move(fake), "w1");
    }

    // Stores an asset and returns the same value, so a test can later compare it with reread() to
    // prove that nothing changed. The creation time is fixed at ms(1'000), and the path lies in
    // the test folder, though no image file is written there.
    Asset saved(const std::string& name, AssetSyncStatus status, AssetTime modified,
                AssetSource source = AssetSource::local) {
        Asset a(UUID::generate(), name, folder / (name + ".png"), AssetType::image, source, {}, {}, ms(1'000),
                modified, status);
        store->save(a);
        return a;
    }
    // Dereferences the result without a check, so use it only for assets that must still exist.
    // Where absence is possible, the tests ask store->asset() directly.
    Asset reread(const Asset& a) { return *store->asset(a.id); }
    // A peer's path inside the library's folder, the only kind the engine takes for a new asset.
    std::string peer(const std::string& name) const { return (folder / "peer" / name).string(); }
};

// sync() without a transport or workspace is a quiet no-op, while resolve() must throw. The
// pending asset gives the engine something it would otherwise push, so an empty call log means
// something.
TEST_F(AssetSyncEngineTest, WithoutTransportOrWorkspaceNothingIsTouched) {
    const auto pending = saved("a", AssetSyncStatus::pendingUpload, ms(5'000));
    AssetSyncEngine withoutTransport(store, nullptr, "w1");
    EXPECT_EQ(withoutTransport.sync(), AssetSyncReport::empty);
    auto fake = std::make_unique<RecordingTransport>();
    auto* seen = fake.get();
    AssetSyncEngine withoutWorkspace(store, std::move(fake), std::nullopt);
    EXPECT_EQ(withoutWorkspace.sync(), AssetSyncReport::empty);
    EXPECT_TRUE(seen->calls().empty());
    EXPECT_EQ(reread(pending), pending);

    for (auto* e : {&withoutTransport, &withoutWorkspace}) {
        try {
            // The remote record is blank because keepLocal has no use for its content. The asset
            // does exist in the store, so the error cannot come from a missing one.
            e->resolve(AssetSyncConflict{pending.id, "a", pending.modifiedAt, "a", ms(1),
                                         AssetSyncConflictOrigin::push,
                                         RemoteAsset({}, {}, {}, {}, {}, std::nullopt, std::nullopt, {}, {},
                                                     {}, 0, std::nullopt, std::nullopt)},
                       AssetSyncConflictResolution::keepLocal());
            ADD_FAILURE() << "resolve without transport or workspace went through";
        } catch (const AssetSyncError& error) {
            EXPECT_EQ(error.kind, SyncErrorKind::unexpectedResponse);
        }
    }
}

// Three runs show the two watermarks moving separately. Assets are asked from 0, then 500, then
// 100, since the last answer counts even when it is lower. Entities are asked from 0, then 900 and
// 900.
TEST_F(AssetSyncEngineTest, EachPullAsksFromItsOwnWatermark) {
    transport->assetAnswer.since = 500;
    transport->entityAnswer =
        R"({"since":900,"entities":{"collections":[],"tags":[],"clients":[],"projects":[]}})";
    engine->sync();
    transport->assetAnswer.since = 100; // the service may go back
    engine->sync();
    engine->sync();
    std::vector<int64_t> assetSince, entitySince;
    for (const auto& c : transport->callsOf("pullAssets"))
        assetSince.push_back(c.since);
    for (const auto& c : transport->callsOf("pullEntities"))
        entitySince.push_back(c.since);
    EXPECT_EQ(assetSince, (std::vector<int64_t>{0, 500, 100}));
    EXPECT_EQ(entitySince, (std::vector<int64_t>{0, 900, 900}));
}

// Five assets are saved but only two may be sent: pendingDelete, conflict and bundle assets stay
// out. Of the two sent, the one returned by the service becomes a conflict and the other becomes
// synced.
TEST_F(AssetSyncEngineTest, PushMarksConflictsAndWhatTheServiceTook) {
    const auto refused = saved("refused", AssetSyncStatus::pendingUpload, ms(9'000));
    const auto taken = saved("taken", AssetSyncStatus::pendingUpload, ms(8'000));
    saved("deleting", AssetSyncStatus::pendingDelete, ms(7'000));
    saved("stock", AssetSyncStatus::pendingUpload, ms(6'000), AssetSource::bundle);
    saved("in conflict", AssetSyncStatus::conflict, ms(5'000));
    transport->onPushAssets = [&](const std::vector<SyncAssetPayload>&) {
        auto remote = remoteRecord(refused.id, "theirs", "/elsewhere.png", 9'500);
        // The id comes back in lower case although it was sent in the form of uuidString(), so the
        // engine must match ids by value and not by text.
        remote.id = refused.id.lowercaseString();
        return SyncPushResult{1, 1, std::vector<RemoteAsset>{remote}};
    };
    // Taken before the run, so the lastSyncedAt set during it cannot be earlier.
    const auto before = assetNow();
    const auto report = engine->sync();

    const auto pushes = transport->callsOf("pushAssets");
    // An ASSERT and not an EXPECT, because the lines below index into the list and would read past
    // its end if it were empty.
    ASSERT_EQ(pushes.size(), 1u);
    ASSERT_EQ(pushes[0].assets.size(), 2u); // newest first, only pendingUpload and never stock
    EXPECT_EQ(pushes[0].assets[0].id, refused.id.uuidString());
    EXPECT_EQ(pushes[0].assets[1].id, taken.id.uuidString());
    EXPECT_EQ(pushes[0].assets[1].localPath, taken.url.string());

    EXPECT_EQ(report.pushedAssets, 1);
    ASSERT_EQ(report.conflicts.size(), 1u);
    EXPECT_EQ(report.conflicts[0].origin, AssetSyncConflictOrigin::push);
    EXPECT_EQ(report.conflicts[0].remoteName, "theirs");
    EXPECT_EQ(report.conflicts[0].remoteModifiedAt, ms(9'500));
    EXPECT_EQ(reread(refused).syncStatus, AssetSyncStatus::conflict);
    const auto synced = reread(taken);
    EXPECT_EQ(synced.syncStatus, AssetSyncStatus::synced);
    ASSERT_TRUE(synced.lastSyncedAt);
    EXPECT_GE(*synced.lastSyncedAt, before);
}

// With 0 accepted and no conflicts named, the engine cannot claim that anything arrived. Both
// assets must stay exactly as saved, and the second run must offer them again.
TEST_F(AssetSyncEngineTest, APushTheServiceDidNotTakeStaysPending) {
    const auto first = saved("first", AssetSyncStatus::pendingUpload, ms(9'000));
    const auto second = saved("second", AssetSyncStatus::pendingUpload, ms(8'000));
    transport->onPushAssets = [](const std::vector<SyncAssetPayload>&) {
        return SyncPushResult{0, 0, std::nullopt};
    };
    EXPECT_EQ(engine->sync().pushedAssets, 0);
    EXPECT_EQ(reread(first), first);
    EXPECT_EQ(reread(second), second);
    EXPECT_EQ(engine->sync().pushedAssets, 0);
    EXPECT_EQ(transport->callsOf("pushAssets").size(), 2u); // offered again
}

// The border is equality: a local time equal to the remote one lets the record in, and anything
// later makes a conflict. Five records are pulled: two are applied, one conflicts, and the bundle
// record and the one with a bad id are skipped without a conflict.
TEST_F(AssetSyncEngineTest, PullAppliesUnlessTheLocalAssetIsStrictlyNewer) {
    auto equal = saved("equal", AssetSyncStatus::synced, ms(10'000));
    // One microsecond past the record's 10'000 ms. Records carry whole milliseconds, so this fails
    // if the local time is rounded to milliseconds before the comparison.
    auto newer = saved("newer", AssetSyncStatus::synced, ms(10'000) + std::chrono::microseconds(1));
    // What the record does not carry stays with an existing asset, its path included.
    equal.metadata.rating = 4;
    equal.metadata.width = 7;
    equal.contentHash = std::string(64, 'a');
    store->save(equal);

    auto overEqual = remoteRecord(equal.id, "equal (remote)", peer("other.png"), 10'000);
    // Width replaces the local 7 with 640, and the fractional height is dropped. Rating is not in
    // the record, so the local 4 must survive.
    overEqual.metadata = {{"width", AnyCodable(AnyCodable::Value(int64_t{640}))},
                          {"height", AnyCodable(AnyCodable::Value(1.5))},
                          {"format", AnyCodable(AnyCodable::Value(std::string("png")))}};
    overEqual.deletedAt = 11'000; // applied like any other record
    const UUID fresh = UUID::generate(), strange = UUID::generate(), stock = UUID::generate();
    auto unknownKinds = remoteRecord(fresh, "new", peer("new.png"), 12'000);
    // An unknown type or source must not reject the record: the type falls back to other and the
    // source to shared.
    unknownKinds.type = "hologram";
    unknownKinds.source = "elsewhere";
    auto bundle = remoteRecord(stock, "stock", peer("stock.png"), 12'000);
    bundle.source = "bundle";
    auto notAnId = remoteRecord(strange, "no id", peer("x.png"), 12'000);
    notAnId.id = "not-a-uuid";
    transport->assetAnswer.assets = {overEqual, remoteRecord(newer.id, "stale", peer("n.png"), 10'000),
                                     unknownKinds, bundle, notAnId};
    const auto report = engine->sync();

    EXPECT_EQ(report.pulledAssets, 2);
    ASSERT_EQ(report.conflicts.size(), 1u);
    EXPECT_EQ(report.conflicts[0].assetID, newer.id);
    EXPECT_EQ(report.conflicts[0].origin, AssetSyncConflictOrigin::pull);
    EXPECT_EQ(report.conflicts[0].localModifiedAt, newer.modifiedAt);
    // The expected value is the local asset with only its status changed, so the comparison also
    // shows that no field of the stale record leaked in.
    auto inConflict = newer;
    inConflict.syncStatus = AssetSyncStatus::conflict;
    EXPECT_EQ(reread(newer), inConflict);

    const auto applied = reread(equal);
    EXPECT_EQ(applied.name, "equal (remote)");
    EXPECT_EQ(applied.syncStatus, AssetSyncStatus::synced);
    // The record named a different file, but an existing asset keeps its local path. Only a new
    // asset takes the path of the record.
    EXPECT_EQ(applied.url, equal.url);
    EXPECT_EQ(applied.createdAt, equal.createdAt);
    EXPECT_EQ(applied.contentHash, equal.contentHash);
    EXPECT_EQ(applied.metadata.rating, 4);
    EXPECT_EQ(applied.metadata.width, 640);
    EXPECT_FALSE(applied.metadata.height); // a fraction is no integer
    EXPECT_EQ(applied.metadata.format, "png");
    EXPECT_EQ(applied.source, AssetSource::server);

    const auto created = store->asset(fresh);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->type, AssetType::other);
    EXPECT_EQ(created->source, AssetSource::shared);
    EXPECT_EQ(created->url, std::filesystem::path(peer("new.png")));
    EXPECT_EQ(created->modifiedAt, ms(12'000));
    EXPECT_FALSE(created->contentHash);
    EXPECT_FALSE(store->asset(stock));
    // The two assets saved at the start plus the new one. The skipped records left nothing behind.
    EXPECT_EQ(store->allAssets().size(), 3u);
}

TEST_F(AssetSyncEngineTest, AFarFutureRemoteTimeIsLaterThanTheLocalOne) {
    // Near the end of what the dates hold: the record must win, not wrap into the past as a conflict.
    const auto local = saved("far", AssetSyncStatus::synced, ms(10'000));
    // In microseconds this is 9.3e18, above the signed 64-bit limit of about 9.22e18. A plain
    // multiplication by 1000 would wrap to a negative time, the local asset would look newer, and
    // the record would be reported as a conflict.
    transport->assetAnswer.assets = {
        remoteRecord(local.id, "far (remote)", peer("far.png"), 9'300'000'000'000'000)};
    const auto report = engine->sync();
    EXPECT_EQ(report.pulledAssets, 1);
    EXPECT_TRUE(report.conflicts.empty());
    EXPECT_GT(reread(local).modifiedAt, ms(1'000'000'000'000'000));
    // The same border for times in seconds: 9.9e12 s is 9.9e18 microseconds and too large, while
    // 1e12 s still fits.
    EXPECT_GT(timeFromSeconds(9.9e12), timeFromSeconds(1e12));
}

TEST_F(AssetSyncEngineTest, KeepBothStoresTheRemoteCopyAndForcesTheLocalOne) {
    // Saved as synced, so the run itself pushes nothing and the only pushAssets call in the log is
    // the forced one from resolve(). The conflict comes from the pull, as 20'000 is later than
    // 15'000.
    const auto local = saved("mine", AssetSyncStatus::synced, ms(20'000));
    transport->assetAnswer.assets = {remoteRecord(local.id, "theirs", peer("theirs.png"), 15'000)};
    const auto conflict = engine->sync().conflicts.at(0);

    engine->resolve(conflict, AssetSyncConflictResolution::keepBoth("mine (copy)"));
    const auto forced = transport->callsOf("pushAssets");
    ASSERT_EQ(forced.size(), 1u);
    ASSERT_EQ(forced[0].assets.size(), 1u);
    EXPECT_EQ(forced[0].assets[0].id, local.id.uuidString());
    EXPECT_TRUE(forced[0].assets[0].force);
    EXPECT_EQ(reread(local).syncStatus, AssetSyncStatus::synced);

    const auto all = store->allAssets();
    ASSERT_EQ(all.size(), 2u);
    // The order of allAssets() is not relied on: the copy is whichever asset does not have the
    // local id, which also means it was given a new one.
    const auto& copy = all[0].id == local.id ? all[1] : all[0];
    EXPECT_EQ(copy.name, "mine (copy)");
    // The copy is new to the service, so it must wait for the next run's push. It keeps the remote
    // time and path and differs from the record in name and id.
    EXPECT_EQ(copy.syncStatus, AssetSyncStatus::pendingUpload);
    EXPECT_EQ(copy.url, std::filesystem::path(peer("theirs.png")));
    EXPECT_EQ(copy.modifiedAt, ms(15'000));
}

// A peer cannot point a new asset at a file outside the library (the thumbnails would read and draw
// it): such records are skipped, by a pull and by takeRemote, and keepBoth refuses to copy one.
TEST_F(AssetSyncEngineTest, APeersPathOutsideTheLibraryIsNeverTaken) {
    const auto outside = kelvo::testwerkzeuge::TempOrdner("KelvoAssetSyncOutside");
    // A link inside the library that leads out of it. A path through it begins with the library
    // folder as text, so the check has to follow links and not just compare prefixes.
    std::filesystem::create_directory_symlink(outside.path, folder / "link");
    // Covers climbing out by relative steps, absolute paths, an empty path, a link, and the
    // library folder itself, which is no file below it. peer("../../escape.png") climbs from the
    // peer folder past the library to its parent.
    const std::vector<std::string> paths = {"../../../../etc/passwd",
                                            "/etc/passwd",
                                            "",
                                            peer("../../escape.png"),
                                            (folder / "link" / "x.png").string(),
                                            folder.path.string(),
                                            (outside / "x.png").string()};
    std::vector<RemoteAsset> records;
    for (const auto& path : paths)
        records.push_back(remoteRecord(UUID::generate(), "fremd", path, 12'000));
    transport->assetAnswer.assets = records;
    EXPECT_EQ(engine->sync().pulledAssets, 0);
    EXPECT_TRUE(store->allAssets().empty());

    for (const auto& record : records) {
        // None of these ids is in the store, so takeRemote would have to create a new asset and
        // take its path from the record.
        const AssetSyncConflict conflict{
            *UUID::parse(record.id),       "mine", ms(20'000), "fremd", ms(12'000),
            AssetSyncConflictOrigin::pull, record};
        // The two resolutions differ here: takeRemote skips the record quietly, while keepBoth
        // throws, because the copy it was asked for cannot be made.
        engine->resolve(conflict, AssetSyncConflictResolution::takeRemote());
        EXPECT_THROW(engine->resolve(conflict, AssetSyncConflictResolution::keepBoth("copy")), AssetSyncError)
            << record.localPath;
    }
    EXPECT_TRUE(store->allAssets().empty());
    EXPECT_TRUE(transport->callsOf("pushAssets").empty());

    // Other library folders, when given, are the only ones.
    auto fake = std::make_unique<RecordingTransport>();
    fake->assetAnswer.assets = {remoteRecord(UUID::generate(), "dort", (outside / "x.png").string(), 12'000),
                                remoteRecord(UUID::generate(), "hier", peer("x.png"), 12'000)};
    // The explicit list replaces the default folder and does not add to it. So "dort" under the
    // outside folder is taken, and "hier", which lies in the store's own folder, is refused.
    AssetSyncEngine elsewhere(store, std::move(fake), "w1", {outside.path});
    EXPECT_EQ(elsewhere.sync().pulledAssets, 1);
    ASSERT_EQ(store->allAssets().size(), 1u);
    EXPECT_EQ(store->allAssets()[0].name, "dort");
}

TEST_F(AssetSyncEngineTest, AForcedPushMustBeTakenExactlyOnce) {
    const auto local = saved("mine", AssetSyncStatus::conflict, ms(20'000));
    const AssetSyncConflict conflict{local.id,
                                     "mine",
                                     local.modifiedAt,
                                     "theirs",
                                     ms(1),
                                     AssetSyncConflictOrigin::pull,
                                     remoteRecord(local.id, "theirs", peer("t.png"), 1)};
    // One asset is sent, so 1 is the only valid count. Both 0 and 2 must fail, which rules out a
    // check that only looks for more than zero.
    for (int64_t accepted : {0, 2}) {
        // Captures by value, because the callback stays in the transport after the loop variable
        // is gone.
        transport->onPushAssets = [=](const std::vector<SyncAssetPayload>&) {
            return SyncPushResult{accepted, 0, std::nullopt};
        };
        try {
            engine->resolve(conflict, AssetSyncConflictResolution::keepLocal());
            ADD_FAILURE() << "accepted " << accepted << " passed";
        } catch (const AssetSyncError& error) {
            EXPECT_EQ(error.kind, SyncErrorKind::serverError);
            EXPECT_EQ(error.status, 409);
            EXPECT_EQ(error.message, "Forced push was not accepted.");
        }
        // The asset must still be in conflict after the failure. If it were marked synced before
        // the answer was checked, the conflict would be lost although the service had not taken
        // the change.
        EXPECT_EQ(reread(local), local);
    }

    // The callback still answers 2, so judging a push would end in serverError. Getting
    // unexpectedResponse instead shows that the missing asset is noticed on its own.
    auto gone = conflict;
    gone.assetID = UUID::generate();
    try {
        engine->resolve(gone, AssetSyncConflictResolution::keepLocal());
        ADD_FAILURE() << "a forced push of a missing asset passed";
    } catch (const AssetSyncError& error) {
        EXPECT_EQ(error.kind, SyncErrorKind::unexpectedResponse);
    }
}

TEST_F(AssetSyncEngineTest, TakeRemoteReplacesTheLocalAssetButNeverWithStock) {
    const auto local = saved("mine", AssetSyncStatus::conflict, ms(20'000));
    AssetSyncConflict conflict{local.id,
                               "mine",
                               local.modifiedAt,
                               "theirs",
                               ms(15'000),
                               AssetSyncConflictOrigin::pull,
                               remoteRecord(local.id, "theirs", peer("t.png"), 15'000)};
    // A bundle record is ignored without an error, and the local asset keeps its conflict status,
    // so the same conflict can be resolved again below.
    conflict.remote.source = "bundle";
    engine->resolve(conflict, AssetSyncConflictResolution::takeRemote());
    EXPECT_EQ(reread(local), local);

    conflict.remote.source = "server";
    engine->resolve(conflict, AssetSyncConflictResolution::takeRemote());
    const auto taken = reread(local);
    EXPECT_EQ(taken.name, "theirs");
    // The time goes back from 20'000 to 15'000: the choice of the user decides here, not the newer
    // date that a pull would respect.
    EXPECT_EQ(taken.modifiedAt, ms(15'000));
    EXPECT_EQ(taken.syncStatus, AssetSyncStatus::synced);
    EXPECT_TRUE(transport->calls().empty()); // nothing is sent
}

TEST_F(AssetSyncEngineTest, MarkingForUploadSparesStock) {
    // Starts in conflict, so this also shows that marking for upload overrides an open conflict
    // and does not just pick up synced assets.
    const auto mine = saved("mine", AssetSyncStatus::conflict, ms(1'000));
    const auto stock = saved("stock", AssetSyncStatus::synced, ms(1'000), AssetSource::bundle);
    const auto before = assetNow();
    engine->markAllPendingUpload();
    EXPECT_EQ(reread(mine).syncStatus, AssetSyncStatus::pendingUpload);
    // The modification time is renewed as well, so the local version counts as newer than records
    // that were changed earlier.
    EXPECT_GE(reread(mine).modifiedAt, before);
    EXPECT_EQ(reread(stock), stock);
}

// An empty store sends no entity request at all. Two tags and one project then make two requests,
// tags before projects, with none for the empty collections and clients.
TEST_F(AssetSyncEngineTest, EntitiesArePushedOneRequestPerNonEmptyTable) {
    engine->sync();
    EXPECT_TRUE(transport->callsOf("pushEntities").empty());

    store->save(Tag{UUID::generate(), "rot", "#FF0000", ms(1'000)});
    store->save(Tag{UUID::generate(), "blau", "#0000FF", ms(1'000)});
    store->save(Project{UUID::generate(), "Haus", std::nullopt, ProjectStatus::active, std::nullopt,
                        std::nullopt, ms(1'000), ms(2'000), std::nullopt});
    engine->sync();
    const auto pushes = transport->callsOf("pushEntities");
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(pushes[0].table, SyncEntityTable::tags);
    ASSERT_EQ(pushes[0].entities.size(), 2u);
    // "blau" was saved second but is sent first, so the order within a table is not the order of
    // saving.
    EXPECT_EQ(std::string(*pushes[0].entities[0].dictionary.get("name")->asString()), "blau");
    EXPECT_EQ(pushes[1].table, SyncEntityTable::projects);
}

// Collections compare times like assets do: 4999 loses to the local 5000, and an equal 5000 wins.
// A client is overwritten even though its local time of 99'000 is late, as its record carries no
// time to compare.
TEST_F(AssetSyncEngineTest, PulledEntitiesFollowTheirTablesRules) {
    const UUID tagID = UUID::generate(), clientID = UUID::generate(), projectID = UUID::generate(),
               oldID = UUID::generate(), equalID = UUID::generate(), member = UUID::generate();
    AssetFilter filter;
    filter.searchText = "haus";
    store->save(AssetCollection{oldID, "local", {}, filter, ms(1'000), ms(5'000)});
    store->save(AssetCollection{equalID, "before", {}, filter, ms(1'000), ms(5'000)});
    store->save(Client{clientID, "edited later", std::nullopt, std::nullopt, std::nullopt, ms(1'000),
                       ms(99'000), std::nullopt});
    // Adds the JSON quotes, so ids can be spliced between the raw string pieces.
    const auto id = [](const UUID& u) { return "\"" + u.uuidString() + "\""; };
    // Bad values are handled at the smallest level. Junk members are dropped from a collection's
    // list, a tag with a bad id or a numeric name is skipped alone, and a project with an odd
    // status and a fractional deadline is still stored.
    transport->entityAnswer = R"({"since":1,"entities":{"collections":[)"
                              R"({"id":)" +
                              id(oldID) +
                              R"(,"name":"older","modifiedAt":4999,"assetIds":[]},)"
                              R"({"id":)" +
                              id(equalID) + R"(,"name":"after","modifiedAt":5000,"assetIds":[)" + id(member) +
                              R"(,"junk",7]}],)"
                              R"("tags":[{"id":)" +
                              id(tagID) +
                              R"(,"name":"rot"},{"id":"x","name":"bad"},)"
                              R"({"id":)" +
                              id(UUID::generate()) +
                              R"(,"name":3}],)"
                              R"("clients":[{"id":)" +
                              id(clientID) +
                              R"(,"name":"remote","notes":"n"}],)"
                              R"("projects":[{"id":)" +
                              id(projectID) +
                              R"(,"name":"Haus","status":"paused",)"
                              R"("deadline":1.5,"clientId":)" +
                              id(clientID) + R"(}]}})";
    engine->sync();

    const auto collections = store->allCollections();
    ASSERT_EQ(collections.size(), 2u);
    EXPECT_EQ(collections[0].name, "after");
    EXPECT_EQ(collections[0].assetIDs, std::vector<UUID>{member});
    // The record has no filter, so the local one must survive the update.
    EXPECT_EQ(collections[0].filter, filter);
    EXPECT_EQ(collections[1].name, "local");

    const auto tags = store->allTags();
    ASSERT_EQ(tags.size(), 1u);
    // The record gave no colour, so the default is filled in.
    EXPECT_EQ(tags[0].colorHex, "#007AFF");
    const auto client = store->client(clientID);
    EXPECT_EQ(client->name, "remote");
    EXPECT_EQ(client->notes, "n");
    const auto project = store->project(projectID);
    ASSERT_TRUE(project);
    EXPECT_EQ(project->status, ProjectStatus::active);
    EXPECT_FALSE(project->deadline);
    EXPECT_EQ(project->clientID, clientID);

    // A renamed tag keeps its creation time.
    if (!kelvo::testwerkzeuge::programmVorhanden("sqlite3")) KELVO_WERKZEUG_FEHLT("sqlite3 is not installed");
    const auto createdAt = [&] {
        // Reads the column straight from the database file. The query has no WHERE clause and
        // relies on there being exactly one tag, as asserted above.
        return kelvo::testwerkzeuge::befehlsAusgabe("sqlite3 '" + store->dbURL().string() +
                                                    "' \"SELECT name, created_at FROM tags\"");
    };
    const auto first = createdAt();
    transport->entityAnswer = R"({"since":2,"entities":{"collections":[],"tags":[{"id":)" + id(tagID) +
                              R"(,"name":"rouge","colorHex":"#FF0000"}],"clients":[],"projects":[]}})";
    // Lets the clock move on, so a creation time written anew by the update would differ from the
    // first one.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    engine->sync();
    const auto second = createdAt();
    // The output has the form name|time. This check makes sure that substr(4) cuts exactly "rot|"
    // and leaves the time, which must then follow "rouge|" unchanged.
    ASSERT_EQ(first.rfind("rot|", 0), 0u) << first;
    EXPECT_EQ(second, "rouge|" + first.substr(4));
    EXPECT_EQ(store->allTags().at(0).colorHex, "#FF0000");
}

// The first run sets the watermarks to 500 and 900. The second applies its assets and then fails
// in the store, and the third fails in the transport. The fourth must ask from 500 and 900 again,
// so that nothing between is lost.
TEST_F(AssetSyncEngineTest, AFailedPullKeepsBothWatermarksAndWhatWasApplied) {
    store->save(Tag{UUID::generate(), "rot", "#FF0000", ms(1'000)});
    transport->assetAnswer.since = 500;
    transport->entityAnswer =
        R"({"since":900,"entities":{"collections":[],"tags":[],"clients":[],"projects":[]}})";
    engine->sync();

    const UUID pulled = UUID::generate();
    transport->assetAnswer = {700, {remoteRecord(pulled, "pulled", peer("p.png"), 1'000)}};
    // Another tag of the same name breaks the store's unique name.
    transport->entityAnswer = R"({"since":1000,"entities":{"collections":[],"tags":[{"id":")" +
                              UUID::generate().uuidString() +
                              R"(","name":"rot"}],"clients":[],"projects":[]}})";
    EXPECT_THROW(engine->sync(), AssetStoreError);
    // The asset pull ran before the entity failure and is not rolled back. Asking from 500 again
    // may deliver the same record twice, which does no harm because an equal time is simply
    // applied again.
    EXPECT_TRUE(store->asset(pulled));

    transport->entityFailure = std::make_exception_ptr(AssetSyncError(SyncErrorKind::serverError, 500, ""));
    EXPECT_THROW(engine->sync(), AssetSyncError);
    transport->entityFailure = nullptr;
    // The clashing tag has to leave the answer too, or this run would fail in the store like the
    // second.
    transport->entityAnswer =
        R"({"since":1000,"entities":{"collections":[],"tags":[],"clients":[],"projects":[]}})";
    engine->sync();
    const auto assetPulls = transport->callsOf("pullAssets");
    const auto entityPulls = transport->callsOf("pullEntities");
    ASSERT_EQ(assetPulls.size(), 4u);
    EXPECT_EQ(assetPulls[3].since, 500);
    // Failed pulls are logged before they throw, so index 3 is the fourth run in this list as
    // well.
    EXPECT_EQ(entityPulls[3].since, 900);
}

// Two threads start a run on the same engine. The store is empty, so each run makes just its two
// pulls, and the log must show them in pairs by thread. Which thread goes first is left open.
TEST_F(AssetSyncEngineTest, RunsNeverOverlap) {
    transport->pullDelay = std::chrono::milliseconds(30);
    std::thread other([&] { engine->sync(); });
    engine->sync();
    // The join must come before the log is read, so that both runs are complete, and before the
    // fixture destroys the engine that the thread uses.
    other.join();
    const auto calls = transport->calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].thread, calls[1].thread);
    EXPECT_EQ(calls[2].thread, calls[3].thread);
    EXPECT_NE(calls[1].thread, calls[2].thread);
    EXPECT_EQ(calls[0].operation, "pullAssets");
    EXPECT_EQ(calls[1].operation, "pullEntities");
}

} // namespace asset_sync_engine_tests
