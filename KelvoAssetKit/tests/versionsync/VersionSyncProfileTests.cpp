// Connection profiles: the profile set's rules, the store over the user defaults (read back with jq)
// and a secret store, the migration of the single-connection layout, and the coordinator with an
// injected network monitor and clock.
#include "KelvoAssetKit/secrets/InMemorySecretStore.hpp"
#include "KelvoAssetKit/sync/AssetSyncError.hpp"
#include "KelvoAssetKit/tests/sync/SyncTestServer.hpp"
#include "KelvoAssetKit/versionsync/VersionManifestSyncStore.hpp"
#include "KelvoAssetKit/versionsync/VersionSyncCoordinator.hpp"
#include "KelvoAssetKit/versionsync/WorkspaceSyncConnectionStore.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"

#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <type_traits>

namespace version_sync_profile_tests {

using namespace kelvo;
using namespace kelvo::assets;

// A connection is made from all eight fields, in field order.
static_assert(!std::is_default_constructible_v<WorkspaceSyncConnection>);
// The set has no default constructor either, so a set without profiles comes from `empty()`.
static_assert(!std::is_default_constructible_v<WorkspaceSyncProfileSet>);

// The fixed part is 24 characters and the number fills 12, so with the terminator the text needs
// exactly 37 bytes. `n` must not be negative, because a sign would take the place of a digit and
// the parse result is dereferenced unchecked.
UUID profileID(int n) {
    char text[37];
    std::snprintf(text, sizeof text, "abcdef00-0000-4000-8000-%012d", n);
    return *UUID::parse(text);
}

// The defaults give a profile that counts as configured: a workspace, an access key, no session
// token, a last sync time of 0 and readable secrets. Tests change single fields on the returned
// value.
WorkspaceSyncConnection profile(int n, std::string workspace = "w", std::string key = "k") {
    return {profileID(n),
            "P" + std::to_string(n),
            "https://sync.example/v1",
            std::move(workspace),
            std::move(key),
            "",
            0,
            true};
}

// The in-memory store, with keys whose reads or writes fail and a count of writes per key.
class TroubledSecretStore : public SecretStore {
public:
    // Public so that tests can look at or plant entries directly, past the failures and the write
    // count.
    InMemorySecretStore inner;
    std::set<std::string> failingReads;
    std::set<std::string> failingWrites;
    std::map<std::string, int> writes;

    // A failing read throws instead of returning an empty optional, which lets the store tell an
    // unreadable entry from an absent one.
    std::optional<std::string> read(const std::string& key) override {
        if (failingReads.count(key)) throw SecretStoreError::unexpectedStatus(-1);
        return inner.read(key);
    }
    // The throw comes before the count and the inner write, so a failed write leaves the old value
    // in place and `writes` holds successful writes only.
    void write(const std::string& value, const std::string& key) override {
        if (failingWrites.count(key)) throw SecretStoreError::unexpectedStatus(-2);
        ++writes[key];
        inner.write(value, key);
    }
    void remove(const std::string& key) override { inner.remove(key); }
};

// Gives each test a temporary root folder, user defaults, and a store with prefix "P" over a
// secret store that can be made to fail. The root override is static state, so TearDown has to
// clear it or it would stay set for whatever runs next.
class ProfileStoreTest : public ::testing::Test {
protected:
    void SetUp() override { platform::PlatformFolders::setOverrideRoot(folder_.path); }
    void TearDown() override { platform::PlatformFolders::setOverrideRoot(std::nullopt); }

    // Reads the inner store, so assertions work even while the same key is listed in
    // `failingReads`.
    std::optional<std::string> secret(const std::string& key) { return secrets->inner.read(key); }
    // Credential keys are built from the store's prefix "P", the name "S" given to load and save,
    // the profile's id and the field. Two profiles therefore never share an entry.
    std::string accessKeyOf(int n) { return "P.S.profile." + profileID(n).uuidString() + ".accessKey"; }
    std::string tokenOf(int n) { return "P.S.profile." + profileID(n).uuidString() + ".sessionToken"; }

    testwerkzeuge::TempOrdner folder_{"kelvo-sync-profiles"};
    platform::UserDefaults defaults{"com.kelvocreate.test"};
    std::shared_ptr<TroubledSecretStore> secrets = std::make_shared<TroubledSecretStore>();
    // Declared last because its initializer uses `defaults` and `secrets`, and members are
    // initialized in declaration order.
    std::shared_ptr<WorkspaceSyncConnectionStore> store =
        std::make_shared<WorkspaceSyncConnectionStore>(defaults, "P", secrets);
};

TEST(WorkspaceSyncProfileSet, UpdateRemoveAndActiveProfile) {
    WorkspaceSyncProfileSet set = WorkspaceSyncProfileSet::empty();
    EXPECT_FALSE(set.activeProfile());
    // Updating with an unknown id appends the profile and makes it active, so the third one ends
    // up active.
    for (int n : {1, 2, 3})
        set.update(profile(n));
    EXPECT_EQ(set.activeID, profileID(3));
    auto renamed = profile(1);
    renamed.displayName = "neu";
    // A known id is replaced in place: the profile keeps index 0 and the active id stays at 3.
    set.update(renamed);
    EXPECT_EQ(set.profiles[0].displayName, "neu");
    EXPECT_EQ(set.activeID, profileID(3));
    set.remove(profileID(2));
    EXPECT_EQ(set.activeID, profileID(3));
    // Removing the active profile moves the active id to a remaining one, here 1, the only one
    // left.
    set.remove(profileID(3));
    EXPECT_EQ(set.activeID, profileID(1));
    // An active id that matches no profile is tolerated: `activeProfile()` falls back to the
    // profile that is there.
    set.activeID = profileID(9);
    EXPECT_EQ(set.activeProfile()->id, profileID(1));
    set.activeID = profileID(1);
    set.remove(profileID(1));
    EXPECT_FALSE(set.activeID);
}

TEST(WorkspaceSyncConnection, ConfiguredAndPickerTitle) {
    struct Case {
        std::string name, workspace, key, token;
        bool configured;
        std::string title;
    };
    // Configured means a non-blank workspace plus a non-blank key or token; one of the two
    // credentials is enough. Blank includes Unicode spaces, so the second row trims U+00A0 and
    // U+2028 to "team". The title is the trimmed name, else the trimmed workspace, else "Profil".
    const std::vector<Case> cases{
        {"", " \t\n", "k", "", false, "Profil"},
        {" ", "\u00A0team\u2028", "", "t", true, "team"},
        {" Büro ", "team", "  ", "\n", false, "Büro"},
        {"", "", "k", "", false, "Profil"},
    };
    for (const auto& c : cases) {
        auto connection = profile(1, c.workspace, c.key);
        connection.displayName = c.name;
        connection.sessionToken = c.token;
        EXPECT_EQ(connection.isConfigured(), c.configured) << c.workspace;
        EXPECT_EQ(connection.pickerTitle(), c.title);
    }
}

TEST_F(ProfileStoreTest, PlainFieldsGoToTheDefaultsAndCredentialsToTheSecretStore) {
    if (!testwerkzeuge::programmVorhanden("jq")) KELVO_WERKZEUG_FEHLT("jq is missing");
    // Loading a name that was never saved gives the empty set and must not write anything to the
    // defaults.
    EXPECT_EQ(store->load("S"), WorkspaceSyncProfileSet::empty());
    EXPECT_FALSE(defaults.data("P.S"));

    auto first = profile(1, "w", "geheim-1");
    first.sessionToken = "tok-1";
    // A key of spaces does not count towards being configured, yet it is stored unchanged. Only an
    // empty string means that there is no entry.
    auto second = profile(2, "w", "   ");
    second.sessionToken = "tok-2";
    WorkspaceSyncProfileSet set{profileID(1), {first, second}};
    // `save` returns the secret keys it could not write, so an empty list means that every
    // credential was stored.
    EXPECT_TRUE(store->save(set, "S").empty());
    EXPECT_EQ(secret(accessKeyOf(1)), "geheim-1");
    EXPECT_EQ(secret(tokenOf(1)), "tok-1");
    EXPECT_EQ(secret(accessKeyOf(2)), "   ");
    EXPECT_EQ(secret(tokenOf(2)), "tok-2");

    const auto file = defaults.filePath().string();
    // The defaults file holds the bytes as base64 under "$data"; the single quotes keep the shell
    // from expanding that name. The second jq takes the last element of every path, which lists
    // each object key and array index at any depth, so a credential field nested anywhere would
    // show up.
    const auto decoded = testwerkzeuge::befehlsAusgabe("jq -r '.\"P.S\".\"$data\"' " + file +
                                                       " | base64 -d | jq -c '[paths | .[-1]] | unique'");
    // The 0 and 1 are the indices of the two profiles; jq sorts numbers before strings. Neither
    // credential nor the `secretsReadable` flag may appear here.
    EXPECT_EQ(decoded, "[0,1,\"activeID\",\"baseURL\",\"displayName\",\"id\",\"lastSyncTimestamp\","
                       "\"profiles\",\"workspaceIdentifier\"]\n");
    EXPECT_EQ(store->load("S"), set);

    // A dropped profile loses both entries; an emptied key is deleted.
    first.accessKey = "";
    EXPECT_TRUE(store->save(WorkspaceSyncProfileSet{profileID(1), {first}}, "S").empty());
    EXPECT_FALSE(secret(accessKeyOf(1)));
    EXPECT_EQ(secret(tokenOf(1)), "tok-1");
    EXPECT_FALSE(secret(accessKeyOf(2)));
    EXPECT_FALSE(secret(tokenOf(2)));

    store->reset("S");
    EXPECT_FALSE(defaults.data("P.S"));
    EXPECT_TRUE(secrets->inner.storedKeys().empty());
}

TEST_F(ProfileStoreTest, UnreadableCredentialsAreNeverOverwrittenOrDeleted) {
    // Active id 9 belongs to no profile on purpose: the load below has to hand it back as stored.
    store->save(WorkspaceSyncProfileSet{profileID(9), {profile(1, "w", "alt")}}, "S");
    // No token is stored yet. The throwing read alone marks the profile as unreadable, while its
    // access key still loads.
    secrets->failingReads = {tokenOf(1)};
    auto loaded = store->load("S");
    EXPECT_EQ(loaded.activeID, profileID(9));
    ASSERT_EQ(loaded.profiles.size(), 1u);
    EXPECT_FALSE(loaded.profiles[0].secretsReadable);
    EXPECT_EQ(loaded.profiles[0].accessKey, "alt");

    // Planted past the failing read, this stands for a token that exists although the store could
    // not see it.
    secrets->inner.write("token-da", tokenOf(1));
    loaded.profiles[0].accessKey = "";
    loaded.profiles[0].sessionToken = "";
    // Empty fields normally delete their entries. With `secretsReadable` false they are left
    // alone, and that covers the access key too, although its own read had succeeded.
    store->save(loaded, "S");
    EXPECT_EQ(secret(accessKeyOf(1)), "alt");
    EXPECT_EQ(secret(tokenOf(1)), "token-da");
    // What the user typed into such a profile is still written.
    loaded.profiles[0].accessKey = "neu";
    store->save(loaded, "S");
    EXPECT_EQ(secret(accessKeyOf(1)), "neu");

    secrets->failingReads.clear();
    secrets->failingWrites = {accessKeyOf(1)};
    loaded.profiles[0].accessKey = "neuer";
    // A failed write does not throw out of `save`; its key comes back in the result.
    EXPECT_EQ(store->save(loaded, "S"), std::vector<std::string>{accessKeyOf(1)});
    // The reads work again, and the token is still there after three saves that each carried an
    // empty one.
    EXPECT_EQ(store->load("S").profiles[0].sessionToken, "token-da");
}

TEST_F(ProfileStoreTest, TheSingleConnectionLayoutIsMigratedOnce) {
    // The older layout is one flat object instead of a list of profiles, with its access key in
    // the secret store under "P.S.accessKey".
    defaults.setData("P.S", R"({"baseURL":"http://h/v1","workspaceIdentifier":"w","lastSyncTimestamp":5})");
    secrets->inner.write("L", "P.S.accessKey");

    // A failing read of the older key keeps bytes and entry for the next load.
    secrets->failingReads = {"P.S.accessKey"};
    auto blocked = store->load("S");
    ASSERT_EQ(blocked.profiles.size(), 1u);
    EXPECT_FALSE(blocked.profiles[0].secretsReadable);
    // The bytes still have their old form, so the next load can try the migration again with the
    // key included.
    EXPECT_NE(defaults.data("P.S")->find("lastSyncTimestamp\":5"), std::string::npos);
    EXPECT_EQ(secret("P.S.accessKey"), "L");

    secrets->failingReads.clear();
    const auto migrated = store->load("S");
    ASSERT_EQ(migrated.profiles.size(), 1u);
    const auto& only = migrated.profiles[0];
    EXPECT_EQ(migrated.activeID, only.id);
    EXPECT_EQ(only.baseURL, "http://h/v1");
    EXPECT_EQ(only.workspaceIdentifier, "w");
    EXPECT_EQ(only.lastSyncTimestamp, 5);
    EXPECT_EQ(only.accessKey, "L");
    EXPECT_TRUE(only.secretsReadable);
    // The old entry goes away only now that the migrated profile holds the key.
    EXPECT_FALSE(secret("P.S.accessKey"));
    // The comparison includes the profile's id, so the migrated set must have been saved; a second
    // migration would not be bound to give the same id.
    EXPECT_EQ(store->load("S"), migrated);

    // An older key that no profile holds stays where it is.
    secrets->inner.write("X", "P.U.accessKey");
    // Profile 1 holds "k", not "X". Deleting the older entry here would lose the only copy of "X".
    store->save(WorkspaceSyncProfileSet{profileID(1), {profile(1)}}, "U");
    EXPECT_EQ(secret("P.U.accessKey"), "X");

    // The key inside older bytes is used when no entry holds one.
    defaults.setData("P.T", R"({"baseURL":"http://h/v1","workspaceIdentifier":"x","lastSyncTimestamp":1,)"
                            R"("accessKey":"eingebettet"})");
    EXPECT_EQ(store->load("T").profiles.at(0).accessKey, "eingebettet");
    // The first load has already migrated "P.T", so this one reads the new layout and must still
    // find the workspace.
    EXPECT_EQ(store->load("T").profiles.at(0).workspaceIdentifier, "x");
}

TEST_F(ProfileStoreTest, BytesOfNoLayoutBecomeAnEmptyProfileAndAreKeptAside) {
    defaults.setData("P.S", "kaputt");
    const auto loaded = store->load("S");
    ASSERT_EQ(loaded.profiles.size(), 1u);
    EXPECT_EQ(loaded.profiles[0].baseURL, defaultSyncBaseURL);
    EXPECT_EQ(loaded.profiles[0].workspaceIdentifier, "");
    EXPECT_FALSE(loaded.profiles[0].isConfigured());
    std::vector<std::string> backups;
    // The backup key ends in a part the test does not know, so it is found by its prefix.
    for (const auto& key : defaults.keys())
        if (key.starts_with("P.S.unreadable-")) backups.push_back(key);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(defaults.data(backups[0]), "kaputt");
    // Equal sets mean that the replacement profile was saved: the broken bytes are not handled
    // afresh on the second load.
    EXPECT_EQ(store->load("S"), loaded);
}

// Reports by hand; counts its starts and cancellations.
struct FakeMonitor {
    // Set by `start` and emptied by `cancel`. It is kept here because the monitor object itself
    // belongs to the coordinator.
    NetworkPathMonitor::Handler handler;
    int starts = 0;
    int cancels = 0;

    // Each monitor points back to this object, so the counts run on across several monitors. The
    // `FakeMonitor` must outlive every monitor it has made.
    std::unique_ptr<NetworkPathMonitor> make() {
        struct Monitor : NetworkPathMonitor {
            FakeMonitor* owner;
            explicit Monitor(FakeMonitor* o)
                : owner(o) {}
            void start(Handler h) override {
                ++owner->starts;
                owner->handler = std::move(h);
            }
            void cancel() override {
                ++owner->cancels;
                owner->handler = nullptr;
            }
        };
        return std::make_unique<Monitor>(this);
    }
};

// Adds a coordinator whose executor, network monitor and clock are driven by the test. Callbacks
// posted to `main` run only while a helper or the test itself runs the executor.
class CoordinatorTest : public ProfileStoreTest {
protected:
    std::shared_ptr<VersionSyncCoordinator> makeCoordinator(bool loads) {
        VersionSyncCoordinator::Environment environment;
        environment.main = &main;
        environment.makeMonitor = [this] { return monitor.make(); };
        // Reads the member at each call, so a test moves time simply by changing `now`.
        environment.now = [this] { return now; };
        return VersionSyncCoordinator::make(store, "S", loads, environment);
    }
    // A failed ASSERT in this helper leaves only the helper, not the calling test; the same goes
    // for `runSync` and `report`.
    void loadAll(VersionSyncCoordinator& coordinator) {
        bool loaded = false;
        coordinator.loadProfiles([&] { loaded = true; });
        ASSERT_TRUE(main.runUntil([&] { return loaded; }, std::chrono::seconds(60)));
    }
    // An action that answers at once and counts its calls.
    VersionSyncAction answering(std::function<VersionSyncOutcome()> outcome) {
        return [this, outcome](const WorkspaceSyncConnection&, std::stop_token,
                               std::function<void(VersionSyncOutcome)> done) {
            ++actionCalls;
            done(outcome());
        };
    }
    // Waits for the completion callback rather than for the action, because a sync of an
    // unconfigured profile finishes without calling the action.
    void runSync(VersionSyncCoordinator& coordinator, VersionSyncAction action) {
        bool finished = false;
        coordinator.sync(std::move(action), [&] { finished = true; });
        ASSERT_TRUE(main.runUntil([&] { return finished; }, std::chrono::seconds(60)));
    }
    // Needs a started monitor, since `cancel` clears the handler. It then drains the executor, so
    // the effects of a report, or their absence, can be checked right after the call.
    void report(bool satisfied, bool expensive) {
        ASSERT_TRUE(monitor.handler);
        monitor.handler(NetworkPath{satisfied, expensive});
        main.runUntil([&] { return main.pendingCount() == 0; }, std::chrono::seconds(60));
    }

    reactive::MainExecutor main;
    FakeMonitor monitor;
    std::chrono::steady_clock::time_point now{std::chrono::hours(1000)};
    int actionCalls = 0;
};

TEST_F(CoordinatorTest, ASuccessfulSyncStoresOnlyTheNewTime) {
    store->save(WorkspaceSyncProfileSet{profileID(1), {profile(1)}}, "S");
    auto coordinator = makeCoordinator(true);
    loadAll(*coordinator);
    std::vector<bool> syncing;
    // The expected list below starts with true, so subscribing does not deliver the current value,
    // false, first.
    auto observation = coordinator->isSyncing().subscribe([&](bool value) { syncing.push_back(value); });

    // The user renames the profile while the sync runs.
    std::function<void(VersionSyncOutcome)> pending;
    // The action keeps `done` instead of calling it, which holds the sync open. `sync` has to call
    // the action before it returns, or `pending` would be empty when the outcome is delivered.
    coordinator->sync(
        [&](const WorkspaceSyncConnection& c, std::stop_token, std::function<void(VersionSyncOutcome)> done) {
            EXPECT_EQ(c.id, profileID(1));
            pending = std::move(done);
        });
    EXPECT_EQ(coordinator->status().value(), VersionSyncStatus::syncing());
    auto renamed = profile(1);
    renamed.displayName = "Umbenannt";
    coordinator->updateActiveProfile(renamed);
    // The sync started with the old name. Writing its copy of the profile back would undo the
    // rename, so only the time 1234 may be merged into the current profile.
    pending(VersionSyncOutcome{1234, {}});
    main.runUntil([&] { return !coordinator->isSyncing().value(); }, std::chrono::seconds(60));

    EXPECT_EQ(coordinator->status().value(), VersionSyncStatus::ok(1234));
    EXPECT_EQ(coordinator->statusMessage().value(), "Versionen synchronisiert.");
    EXPECT_EQ(syncing, (std::vector<bool>{true, false}));
    const auto stored = store->load("S");
    EXPECT_EQ(stored.profiles.at(0).lastSyncTimestamp, 1234);
    EXPECT_EQ(stored.profiles.at(0).displayName, "Umbenannt");

    // A profile removed during a sync stays removed.
    coordinator->sync([&](const WorkspaceSyncConnection&, std::stop_token,
                          std::function<void(VersionSyncOutcome)> done) { pending = std::move(done); });
    coordinator->removeActiveProfile();
    // The outcome now has no profile to go to; adding the one captured at the start would bring it
    // back.
    pending(VersionSyncOutcome{99, {}});
    main.runUntil([&] { return !coordinator->isSyncing().value(); }, std::chrono::seconds(60));
    EXPECT_TRUE(coordinator->profiles().empty());
    EXPECT_TRUE(store->load("S").profiles.empty());
}

TEST_F(CoordinatorTest, FailuresAndUnconfiguredProfilesBecomeStatuses) {
    auto coordinator = makeCoordinator(false);
    EXPECT_FALSE(coordinator->profilesLoaded().value());
    // With no profile present, each call builds a new blank connection with its own id, so callers
    // must not expect a stable one.
    EXPECT_NE(coordinator->connection().id, coordinator->connection().id);
    EXPECT_FALSE(coordinator->connection().isConfigured());
    EXPECT_EQ(coordinator->connection().baseURL, "http://127.0.0.1:8080/v1");

    runSync(*coordinator, answering([] { return VersionSyncOutcome{1, {}}; }));
    EXPECT_EQ(actionCalls, 0);
    EXPECT_EQ(coordinator->status().value(), VersionSyncStatus::misconfigured());
    EXPECT_EQ(coordinator->statusMessage().value(), "Team-Sync ist nicht konfiguriert.");

    coordinator->setConnection(profile(1));
    runSync(*coordinator, answering([] {
        // Failures travel inside the outcome as an exception pointer. Status 401 selects
        // `unauthorized`, although the error kind is the general `serverError`.
        return VersionSyncOutcome{
            0, std::make_exception_ptr(VersionSyncError(SyncErrorKind::serverError, 401, "nein"))};
    }));
    EXPECT_EQ(actionCalls, 1);
    EXPECT_EQ(coordinator->status().value(), VersionSyncStatus::unauthorized());
    EXPECT_TRUE(coordinator->statusMessage().value()->starts_with("Sync fehlgeschlagen: "));
    EXPECT_FALSE(coordinator->isSyncing().value());
    // Nothing was stored: the profiles were never loaded, so no save ran either.
    EXPECT_FALSE(defaults.data("P.S"));

    // A reset settles the set as empty, so it counts as loaded although no load ever ran.
    coordinator->resetConnection();
    EXPECT_TRUE(coordinator->profiles().empty());
    EXPECT_TRUE(coordinator->profilesLoaded().value());
    EXPECT_EQ(coordinator->status().value(), VersionSyncStatus::idle());
    EXPECT_FALSE(coordinator->statusMessage().value());
}

TEST_F(CoordinatorTest, AProfileAddedDuringTheLoadIsMergedAndSavedOnce) {
    store->save(WorkspaceSyncProfileSet{profileID(1), {profile(1)}}, "S");
    // Drops the count from preparing the store, so that only the coordinator's own writes are
    // seen.
    secrets->writes.clear();
    auto coordinator = makeCoordinator(true);
    coordinator->addProfile(profile(2, "w", "zwei"));
    // The addition stays in memory until the load is done. Saving now would replace the stored set
    // with one that lacks profile 1.
    EXPECT_EQ(store->load("S").profiles.size(), 1u);
    loadAll(*coordinator);
    const auto stored = store->load("S");
    ASSERT_EQ(stored.profiles.size(), 2u);
    // The profile added by the user stays active over the stored active id 1.
    EXPECT_EQ(stored.activeID, profileID(2));
    EXPECT_EQ(secrets->writes[accessKeyOf(2)], 1);

    // An unknown id is ignored: the active id stays and no credential is written.
    coordinator->switchActive(profileID(7));
    EXPECT_EQ(coordinator->activeID(), profileID(2));
    EXPECT_EQ(secrets->writes[accessKeyOf(2)], 1);

    secrets->failingWrites = {accessKeyOf(1)};
    // A real switch saves the set, which writes the credentials of profile 1 again, and the
    // failure of that write reaches the user as the status message.
    coordinator->switchActive(profileID(1));
    EXPECT_EQ(coordinator->statusMessage().value(), "Zugangsdaten konnten nicht gespeichert werden.");
}

TEST_F(CoordinatorTest, AResetDuringTheLoadIsNotUndoneByIt) {
    store->save(WorkspaceSyncProfileSet{profileID(1), {profile(1)}}, "S");
    auto coordinator = makeCoordinator(true);
    coordinator->resetConnection();
    loadAll(*coordinator);
    // Runs whatever is still queued, so a late save by the load would show in the checks below.
    main.runUntil([&] { return main.pendingCount() == 0; }, std::chrono::seconds(60));
    EXPECT_TRUE(coordinator->profiles().empty());
    EXPECT_FALSE(defaults.data("P.S"));
}

TEST_F(CoordinatorTest, AutomaticSyncRunsOncePerStartWhenTheNetworkIsUsable) {
    auto coordinator = makeCoordinator(false);
    coordinator->setConnection(profile(1));
    // The interval is given in minutes, so 10 becomes 600 seconds. The 0 in the next start is
    // raised to one minute.
    coordinator->startAutoSync(10, answering([] { return VersionSyncOutcome{5, {}}; }));
    EXPECT_EQ(coordinator->autoSyncInterval(), std::chrono::seconds(600));
    coordinator->startAutoSync(0, answering([] { return VersionSyncOutcome{5, {}}; }));
    EXPECT_EQ(coordinator->autoSyncInterval(), std::chrono::seconds(60));
    // Starting again cancels the monitor of the previous start.
    EXPECT_EQ(monitor.cancels, 1);

    // Neither no network nor an expensive one triggers a sync, and neither uses up this start's
    // single run.
    report(false, false);
    report(true, true);
    EXPECT_EQ(actionCalls, 0);
    report(true, false);
    EXPECT_EQ(actionCalls, 1);
    EXPECT_EQ(coordinator->status().value(), VersionSyncStatus::ok(5));
    now += std::chrono::hours(1);
    // An hour is far beyond the interval, yet the start has already had its run.
    report(true, false);
    EXPECT_EQ(actionCalls, 1);

    // A new start still waits out the interval since the last automatic attempt.
    coordinator->stopAutoSync();
    coordinator->startAutoSync(1, answering([] { return VersionSyncOutcome{6, {}}; }));
    // Back to the time of the last automatic attempt, then 59 seconds on: one second short of the
    // one-minute interval. At exactly 60 seconds the sync runs, so the limit is inclusive, and the
    // refused report before it did not count as an attempt.
    now -= std::chrono::hours(1);
    now += std::chrono::seconds(59);
    report(true, false);
    EXPECT_EQ(actionCalls, 1);
    now += std::chrono::seconds(1);
    report(true, false);
    EXPECT_EQ(actionCalls, 2);
    EXPECT_EQ(monitor.starts, 3);
}

TEST_F(CoordinatorTest, TheEngineActionSyncsADocumentWithTheService) {
    synctest::SyncTestServer server;
    // The two kinds of request get different `since` values, 4000 and 4500, so the test can tell
    // which one ends up as the sync time.
    server.answer([](const synctest::SeenRequest& seen) {
        if (seen.target.find("/versions") != std::string::npos)
            return synctest::ScriptedAnswer{200, R"({"since":4000,"documents":[],"versions":[]})"};
        return synctest::ScriptedAnswer{200, R"({"since":4500,"approvalRounds":[],"comments":[]})"};
    });
    VersionManifest manifest(profileID(50), {}, {}, {}, VersionOfficeLink::empty());
    // The store reads and replaces the manifest through these two callbacks, which refer to the
    // local variable; it has to outlive the sync.
    auto local = std::make_shared<VersionManifestSyncStore>(
        "Plan", "cad", [&] { return manifest; }, [&](const VersionManifest& m) { manifest = m; });
    auto connection = profile(1);
    connection.baseURL = server.base("/v1");
    connection.lastSyncTimestamp = 300;
    auto coordinator = makeCoordinator(true);
    loadAll(*coordinator);
    coordinator->addProfile(connection);
    runSync(*coordinator, VersionSyncCoordinator::engineAction(local, main));
    EXPECT_EQ(coordinator->status().value(), VersionSyncStatus::ok(4500));
    EXPECT_EQ(store->load("S").profiles.at(0).lastSyncTimestamp, 4500);
    ASSERT_EQ(server.seen().size(), 2u);
    // The base address already ends in "/v1" and the request path brings its own, hence the
    // doubled part. The 300 is the profile's last sync time, sent as the starting point.
    EXPECT_EQ(server.seen()[0].target, "/v1/v1/sync/workspaces/w/versions?since=300");
    EXPECT_EQ(server.seen()[0].header("X-Kelvo-Access-Key"), "k");
}

} // namespace version_sync_profile_tests
