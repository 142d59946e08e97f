// The secret stores: the keychain store's rules and answer cache over a counting backend, the same
// store over a real Secret Service (a keyring daemon on a private session bus), and the in-memory store.
#include "KelvoAssetKit/secrets/InMemorySecretStore.hpp"
#include "KelvoAssetKit/secrets/KeychainSecretStore.hpp"

#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <type_traits>

namespace secret_store_tests {

using namespace kelvo;
using namespace kelvo::assets;

// Every error names its status; none is made from its case alone.
static_assert(!std::is_constructible_v<SecretStoreError, SecretStoreError::Kind>);

// Keeps items like a keychain and counts every call.
class CountingKeychain : public KeychainBackend {
public:
    // Keyed by service and account together, so two stores can share this backend without their
    // items colliding. Tests also plant values here directly, past the store's own checks.
    std::map<std::pair<std::string, std::string>, std::string> items;
    // Raised on entry, before a forced status is looked at, so failing calls count too.
    int reads = 0, adds = 0, updates = 0, removes = 0;
    int32_t readStatus = KeychainStatus::success; // anything else is answered instead of the item
    int32_t addStatus = KeychainStatus::success;

    KeychainRead copyMatching(const std::string& service, const std::string& account) override {
        ++reads;
        if (readStatus != KeychainStatus::success) return {readStatus, {}};
        const auto it = items.find({service, account});
        if (it == items.end()) return {KeychainStatus::itemNotFound, {}};
        return {KeychainStatus::success, it->second};
    }
    // Refuses to overwrite: an existing item gives duplicateItem, which is the store's cue to call
    // update. A forced addStatus wins over that check and leaves the items untouched.
    int32_t add(const std::string& service, const std::string& account, std::string_view bytes) override {
        ++adds;
        if (addStatus != KeychainStatus::success) return addStatus;
        if (items.count({service, account})) return KeychainStatus::duplicateItem;
        items[{service, account}] = std::string(bytes);
        return KeychainStatus::success;
    }
    // Reports success whether or not the item was there, so a test tells from the counter, not
    // from the status, that the store came this way.
    int32_t update(const std::string& service, const std::string& account, std::string_view bytes) override {
        ++updates;
        items[{service, account}] = std::string(bytes);
        return KeychainStatus::success;
    }
    int32_t remove(const std::string& service, const std::string& account) override {
        ++removes;
        // erase gives the number of items removed: 1 becomes success, 0 becomes itemNotFound.
        return items.erase({service, account}) ? KeychainStatus::success : KeychainStatus::itemNotFound;
    }
};

// Runs the operation and hands back a copy of the error it threw, so that a test can compare kind,
// status and text. Exceptions of another type pass through to the test runner.
template <typename F> SecretStoreError failure(F&& operation) {
    try {
        operation();
    } catch (const SecretStoreError& error) {
        return error;
    }
    ADD_FAILURE() << "no SecretStoreError";
    // The test has already been marked as failed; this value merely lets a function with a return
    // type finish, where a fatal assertion could not be used.
    return SecretStoreError(SecretStoreError::Kind::unexpectedData, 0);
}

class KeychainSecretStoreTest : public ::testing::Test {
protected:
    // Must stand before the store: members are initialised in order of declaration, and the
    // store's initialiser uses this pointer. Sharing it lets a test change statuses after the
    // store has been built.
    std::shared_ptr<CountingKeychain> keychain = std::make_shared<CountingKeychain>();
    KeychainSecretStore store{"biz.do-vrik.kelvo", keychain};

    // The answer cache is static and outlives the fixture. The tests reuse the same service and
    // account names, so an answer left over from one would keep the next from reaching its fresh
    // backend.
    void SetUp() override { KeychainSecretStore::leereZwischenspeicher(); }
    void TearDown() override { KeychainSecretStore::leereZwischenspeicher(); }
};

TEST_F(KeychainSecretStoreTest, ReadsWritesAndDeletes) {
    EXPECT_EQ(store.read("a"), std::nullopt);
    EXPECT_EQ(store.read("a"), std::nullopt);
    EXPECT_EQ(keychain->reads, 1); // the second from the cache

    store.write("geheim", "a");
    EXPECT_EQ(store.read("a"), "geheim");
    EXPECT_EQ(keychain->reads, 2); // the write dropped the cached answer
    store.write("neu", "a");
    EXPECT_EQ(keychain->updates, 1); // the add met the item
    EXPECT_EQ(store.read("a"), "neu");

    // An empty secret is a stored value, distinct from a missing one: the item must exist and read
    // back as "", not as nullopt.
    store.write("", "a");
    EXPECT_EQ(keychain->items.at({"biz.do-vrik.kelvo", "a"}), "");
    EXPECT_EQ(store.read("a"), "");

    store.remove("a");
    // The backend answers itemNotFound this time, and the store must let that pass without an
    // error.
    store.remove("a");
    EXPECT_EQ(store.read("a"), std::nullopt);

    // Two services keep separate items and separate answers.
    KeychainSecretStore other("biz.do-vrik.kelvo.andere", keychain);
    store.write("eins", "k");
    other.write("zwei", "k");
    EXPECT_EQ(store.read("k"), "eins");
    EXPECT_EQ(other.read("k"), "zwei");
}

TEST_F(KeychainSecretStoreTest, AFailedReadIsRememberedUntilForgotten) {
    keychain->items[{"biz.do-vrik.kelvo", "a"}] = "geheim";
    keychain->readStatus = KeychainStatus::locked;
    const auto first = failure([&] { store.read("a"); });
    EXPECT_EQ(first, SecretStoreError::unexpectedStatus(-25308));
    EXPECT_STREQ(first.what(), "Keychain-Status -25308.");
    keychain->readStatus = KeychainStatus::success;
    // The backend would answer with the item by now, yet the remembered error is thrown again and
    // the count stays at 1.
    EXPECT_EQ(failure([&] { store.read("a"); }), first); // never read as an empty secret
    EXPECT_EQ(keychain->reads, 1);

    EXPECT_EQ(store.read("none"), std::nullopt);
    KeychainSecretStore::vergisstFehler();
    EXPECT_EQ(store.read("a"), "geheim");
    EXPECT_EQ(store.read("none"), std::nullopt); // a remembered empty answer survives
    // One locked read of "a", one of "none" and one of "a" after the errors were forgotten; the
    // second "none" came from the cache.
    EXPECT_EQ(keychain->reads, 3);
    KeychainSecretStore::leereZwischenspeicher();
    EXPECT_EQ(store.read("none"), std::nullopt);
    EXPECT_EQ(keychain->reads, 4);

    // A write retries too, also when it fails.
    keychain->readStatus = KeychainStatus::notAvailable;
    EXPECT_THROW(store.read("b"), SecretStoreError);
    keychain->readStatus = KeychainStatus::success;
    keychain->addStatus = KeychainStatus::serviceFailed;
    EXPECT_EQ(failure([&] { store.write("x", "b"); }), SecretStoreError::unexpectedStatus(-26276));
    // If the failed write had left the cache alone, this would throw the remembered notAvailable.
    // Instead the backend is asked again and, as the add stored nothing, finds no item.
    EXPECT_EQ(store.read("b"), std::nullopt);
}

TEST_F(KeychainSecretStoreTest, OnlyUTF8TextsAreSecrets) {
    // The byte FF cannot occur in UTF-8. The value is refused before the backend is called, hence
    // no add.
    const auto wrongValue = failure([&] { store.write("\xFF", "a"); });
    EXPECT_EQ(wrongValue.kind, SecretStoreError::Kind::encodingFailed);
    EXPECT_STREQ(wrongValue.what(), "Secret konnte nicht als UTF-8 kodiert werden.");
    EXPECT_EQ(keychain->adds, 0);
    // C3 opens a two-byte sequence that has no second byte. It is planted directly because the
    // store's own write checks its text.
    keychain->items[{"biz.do-vrik.kelvo", "a"}] = "\xC3";
    const auto wrongData = failure([&] { store.read("a"); });
    EXPECT_EQ(wrongData.kind, SecretStoreError::Kind::unexpectedData);
    EXPECT_STREQ(wrongData.what(), "Keychain lieferte unerwartete Daten.");
}

TEST(InMemorySecretStore, KeepsItsValues) {
    InMemorySecretStore store;
    EXPECT_TRUE(store.storedKeys().empty());
    store.write("1", "a");
    store.write("2", "a");
    store.write("", "b");
    EXPECT_EQ(store.read("a"), "2");
    EXPECT_EQ(store.read("b"), "");
    store.remove("a");
    store.remove("a");
    EXPECT_EQ(store.read("a"), std::nullopt);
    EXPECT_EQ(store.storedKeys(), std::vector<std::string>{"b"});
}

// Runs inside a private session bus with an unlocked keyring of its own (see the test below).
void checkAgainstTheKeyring() {
    namespace tools = kelvo::testwerkzeuge;
    // Asks through a separate program, so the answer comes from the keyring and not from the
    // store's cache.
    const auto lookup = [](const std::string& service, const std::string& account) {
        return tools::befehlsAusgabe("secret-tool lookup service '" + service + "' account '" + account +
                                     "' 2>&1");
    };
    KeychainSecretStore::leereZwischenspeicher();
    KeychainSecretStore store{"biz.do-vrik.kelvo"};
    store.write("geheim", "a");
    EXPECT_EQ(lookup("biz.do-vrik.kelvo", "a"), "geheim");
    store.write("neu", "a");
    EXPECT_EQ(lookup("biz.do-vrik.kelvo", "a"), "neu");
    const auto items =
        tools::befehlsAusgabe("secret-tool search --all service biz.do-vrik.kelvo account a 2>&1");
    EXPECT_NE(items.find("label = biz.do-vrik.kelvo: a"), std::string::npos) << items;
    // Each hit is headed by its object path in brackets, so equal first and last positions mean a
    // single item: the second write replaced the first. The label check above rules out that both
    // are npos.
    EXPECT_EQ(items.find("[/"), items.rfind("[/")) << "one item: " << items;
    EXPECT_EQ(store.read("a"), "neu");

    store.write("", "a");
    EXPECT_EQ(store.read("a"), "");
    store.remove("a");
    store.remove("a");
    EXPECT_EQ(store.read("a"), std::nullopt);

    KeychainSecretStore other{"biz.do-vrik.kelvo.andere"};
    store.write("eins", "k");
    other.write("zwei", "k");
    // Without this the reads below could be answered from memory instead of the service.
    KeychainSecretStore::leereZwischenspeicher();
    EXPECT_EQ(store.read("k"), "eins");
    EXPECT_EQ(other.read("k"), "zwei");
    EXPECT_EQ(lookup("biz.do-vrik.kelvo.andere", "k"), "zwei");
}

// Runs in two roles. The outer process checks the failure without a service, then starts this
// program again with the variable set; the inner one does just the keyring check and returns,
// which also stops it from starting further copies.
TEST(KeychainSecretStoreService, KeepsOneItemPerServiceAndAccount) {
    if (std::getenv("KELVO_KEYRING_SESSION")) {
        checkAgainstTheKeyring();
        return;
    }
    namespace tools = kelvo::testwerkzeuge;
    for (const char* program : {"dbus-run-session", "gnome-keyring-daemon", "secret-tool"})
        if (!tools::programmVorhanden(program)) KELVO_WERKZEUG_FEHLT(std::string(program) + " is missing");

    // Without a Secret Service the store fails; it never falls back to anything else.
    tools::TempOrdner home("KelvoKeyring");
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied because setenv may invalidate the pointer from getenv; afterwards the pointer serves
    // only to tell an unset variable from an empty one.
    const std::string busBefore = bus ? bus : "";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (home / "no-bus").string()).c_str(), 1);
    KeychainSecretStore::leereZwischenspeicher();
    KeychainSecretStore nowhere{"biz.do-vrik.kelvo"};
    EXPECT_EQ(failure([&] { nowhere.read("a"); }),
              SecretStoreError::unexpectedStatus(KeychainStatus::notAvailable));
    EXPECT_EQ(failure([&] { nowhere.write("x", "a"); }),
              SecretStoreError::unexpectedStatus(KeychainStatus::notAvailable));
    // Drops the failures remembered from the unreachable bus, so that later reads in this process
    // do not get them.
    KeychainSecretStore::leereZwischenspeicher();
    if (bus)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", busBefore.c_str(), 1);
    else
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");

    // The same program once more, under a bus and a keyring that end with it.
    std::filesystem::create_directories(home / "run");
    ::chmod((home / "run").c_str(), 0700);
    // Resolved here, since inside the shell command the same link would name another program.
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    // The sharding variables are removed because they could leave the child without its one test,
    // and the output variable so that it does not write over the parent's report. Home and XDG
    // folders point into the temporary folder, which keeps the keyring apart from the user's own.
    // The path after the script becomes $0, which exec then runs in place of the shell.
    const std::string command =
        "cd '" + home.string() +
        "' && env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX -u GTEST_OUTPUT HOME='" + home.string() +
        "' XDG_RUNTIME_DIR='" + (home / "run").string() + "' XDG_DATA_HOME='" + (home / "data").string() +
        "' XDG_CONFIG_HOME='" + (home / "config").string() +
        "' KELVO_KEYRING_SESSION=1 timeout 120 dbus-run-session -- sh -c "
        "'printf kelvo | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null 2>&1 && "
        "exec \"$0\" --gtest_filter=KeychainSecretStoreService.KeepsOneItemPerServiceAndAccount' '" +
        self.string() + "' 2>&1; echo \"exit $?\"";
    const auto output = tools::befehlsAusgabe(command);
    // A filter that matches nothing also exits with 0, so the count of one passed test is needed
    // as well as the exit status.
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    EXPECT_NE(output.find("exit 0"), std::string::npos) << output;
}

} // namespace secret_store_tests
