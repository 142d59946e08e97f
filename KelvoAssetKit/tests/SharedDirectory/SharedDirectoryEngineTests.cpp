// The shared-folder sync engine on the in-memory client, and once over HTTP: conflict copies, refused
// and hostile paths, hash checks, stamps, deletions on both sides, and two devices converging.
#include "KelvoAssetKit/SharedDirectory/SharedDirectoryEngine.hpp"
#include "KelvoAssetKit/sync/FakeSharedDirectoryClient.hpp"
#include "KelvoAssetKit/sync/SharedDirectoryClient.hpp"
#include "KelvoAssetKit/sync/SharedDirectoryError.hpp"
#include "KelvoAssetKit/tests/TestFolder.hpp"
#include "KelvoAssetKit/tests/sync/SyncTestServer.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <type_traits>

namespace shared_directory_engine_tests {

using namespace kelvo;
using namespace kelvo::assets;
using assets::testing::TestFolder;
using assets::testing::writeFile;
namespace fs = std::filesystem;

// A result is made with all its fields.
static_assert(!std::is_default_constructible_v<SyncResult>);

// Reads the bytes of a regular file and gives nullopt for anything else. symlink_status() does not
// follow links, so a link to a file counts as absent, just like a missing path or a folder, and a
// test comparing content cannot pass by reading through a link.
std::optional<std::string> contentOf(const fs::path& file) {
    if (!fs::is_regular_file(fs::symlink_status(file))) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every regular file below the folder with its content; links and hidden items left out.
std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        if (it->path().filename().string().front() == '.') {
            // Skipping the entry alone would not be enough: the iterator would still descend into
            // a hidden folder and report what is inside it under names without a leading dot.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        // This is the same check contentOf() makes, so its optional holds a value when it is
        // dereferenced here.
        if (fs::is_regular_file(it->symlink_status()))
            out[fs::relative(it->path(), folder).string()] = *contentOf(it->path());
    }
    return out;
}

// Sets a file's times to a whole second, which lets a test choose the modification time the engine
// finds instead of depending on when the file was written. Negative seconds lie before 1970.
void setTime(const fs::path& file, time_t seconds) {
    // utimensat() takes the access time first and the modification time second; both get the same
    // value.
    const struct timespec both[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, file.c_str(), both, 0);
}

// One engine, one in-memory service with a single directory, and a local folder in a temporary
// root. The members build on each other in declaration order: folder needs root, directory needs
// client, and engine needs client and now, so reordering them would use members before they are
// made.
struct EngineSetup {
    TestFolder root;
    fs::path folder = root / "share";
    std::shared_ptr<FakeSharedDirectoryClient> client = std::make_shared<FakeSharedDirectoryClient>();
    UUID directory = client->createDirectory("Pläne", std::nullopt).id;
    AssetTime now = timeFromSeconds(1.7e9);
    // The clock reads the member on every call, so a test can move the time by assigning now after
    // the engine is built. Since the lambda holds this, the setup must stay where it was
    // constructed and not be copied or moved.
    SharedDirectoryEngine engine{client, "Atelier", [this] { return now; }};

    // The engine does not make a missing folder when there is nothing to download, and its scan
    // would then fail, so the folder has to exist up front.
    EngineSetup() { fs::create_directories(folder); }

    // Puts a file on the service as another device would: the bytes under their hash and an entry
    // pointing at that hash. Calling it again for the same path with a later modifiedAt plays a
    // remote edit.
    void remote(const std::string& path, const std::string& content, int64_t modifiedAt) {
        const auto hash = sha256Hex(content);
        client->setBinary(content, hash);
        client->setEntry(directory, {path, hash, static_cast<int64_t>(content.size()), modifiedAt, false});
    }
    // Waits for the sync to finish. What the engine knows about the directory carries over from
    // one call to the next, so the order of syncs within a test matters.
    SyncResult sync() { return engine.sync(directory.uuidString(), folder).get(); }
    // Gives the entries of the latest push. An empty list can mean an empty push or no push at
    // all; a test that cares about the difference has to look at pushCalls() itself.
    std::vector<SharedDirectoryEntry> lastPush() const {
        const auto calls = client->pushCalls();
        return calls.empty() ? std::vector<SharedDirectoryEntry>{} : calls.back().entries;
    }
    // A deleted file still has an entry, with its deleted flag set; nullopt means the service has
    // no record of the path.
    std::optional<SharedDirectoryEntry> remoteEntry(const std::string& path) const {
        const auto entries = client->entries()[directory];
        const auto it = entries.find(path);
        return it == entries.end() ? std::nullopt : std::optional(it->second);
    }
};

// The four zeros are the counts and the two empty lists the messages and conflict paths. The push
// goes out even without entries, so lastPush() after a completed sync shows that sync and not an
// earlier one.
TEST(SharedDirectoryEngine, NothingToDoSendsOneEmptyPush) {
    EngineSetup s;
    EXPECT_EQ(s.sync(), SyncResult(SyncResult::Status::success, 0, 0, 0, 0, {}, {}));
    ASSERT_EQ(s.client->pushCalls().size(), 1u);
    EXPECT_TRUE(s.lastPush().empty());
}

// The engine compares three states of a path: the hash both sides last agreed on, the local file
// and the remote entry. Here they are "eins", "hier" and "dort", so both sides have moved away
// from the agreed content and neither may be dropped.
TEST(SharedDirectoryEngine, ChangedOnBothSidesKeepsTheLocalContentAsACopy) {
    EngineSetup s;
    s.remote("Plan.pdf", "eins", 1000);
    auto result = s.sync();
    EXPECT_EQ(result.downloaded, 1);
    EXPECT_EQ(contentOf(s.folder / "Plan.pdf"), "eins");
    EXPECT_TRUE(s.lastPush().empty()); // what was just downloaded is not pushed back

    writeFile(s.folder / "Plan.pdf", "hier");
    s.remote("Plan.pdf", "dort", 2000);
    result = s.sync();
    EXPECT_EQ(result.status, SyncResult::Status::success);
    EXPECT_EQ(result.conflicts, 1);
    EXPECT_EQ(result.conflictPaths, std::vector<std::string>{"Plan (Konflikt von Atelier).pdf"});
    EXPECT_EQ(contentOf(s.folder / "Plan.pdf"), "dort");
    EXPECT_EQ(contentOf(s.folder / "Plan (Konflikt von Atelier).pdf"), "hier");
    // The folder is scanned after the pull is applied, so the fresh copy is found as a new local
    // file and goes up in the same sync. Plan.pdf already equals the remote entry and is not
    // counted.
    EXPECT_EQ(result.uploaded, 1); // the copy
    EXPECT_TRUE(s.remoteEntry("Plan (Konflikt von Atelier).pdf"));

    // Again: the copy's name is taken, so nothing is downloaded, replaced or pushed for the path.
    writeFile(s.folder / "Plan.pdf", "hier wieder");
    s.remote("Plan.pdf", "dort wieder", 3000);
    result = s.sync();
    EXPECT_EQ(result.downloaded, 0);
    // A conflict is counted when its copy is made; here the sync stops for this path before that
    // and reports an error instead.
    EXPECT_EQ(result.conflicts, 0);
    ASSERT_EQ(result.errorMessages.size(), 1u);
    EXPECT_TRUE(result.errorMessages[0].starts_with("Plan.pdf: ")) << result.errorMessages[0];
    EXPECT_EQ(contentOf(s.folder / "Plan.pdf"), "hier wieder");
    EXPECT_EQ(contentOf(s.folder / "Plan (Konflikt von Atelier).pdf"), "hier");
    // The local edit must not be pushed in this state, or it would replace the remote content this
    // device has not taken in yet.
    EXPECT_EQ(s.remoteEntry("Plan.pdf")->contentHash, sha256Hex("dort wieder"));
    // The failed entry comes again with the next pull.
    EXPECT_EQ(s.engine.lastSeenSince(s.directory.uuidString()), 2999);
}

// With no agreed state yet, the engine cannot tell which side changed. Equal content is taken as
// agreed, differing content is treated as a conflict, and a file found only locally is uploaded.
TEST(SharedDirectoryEngine, FirstSyncKeepsDifferingLocalFilesAndRecordsEqualOnes) {
    EngineSetup s;
    writeFile(s.folder / "Plan.pdf", "meins");
    writeFile(s.folder / "Notizen", "gleich");
    writeFile(s.folder / "nur-hier.txt", "lokal");
    s.remote("Plan.pdf", "deins", 1000);
    s.remote("Notizen", "gleich", 1000);
    const auto result = s.sync();
    // Just Plan.pdf: the hash of Notizen already matches, so its bytes are not fetched.
    EXPECT_EQ(result.downloaded, 1);
    EXPECT_EQ(result.conflictPaths, std::vector<std::string>{"Plan (Konflikt von Atelier).pdf"});
    EXPECT_EQ(contentOf(s.folder / "Plan.pdf"), "deins");
    EXPECT_EQ(contentOf(s.folder / "Plan (Konflikt von Atelier).pdf"), "meins");
    std::vector<std::string> pushed;
    for (const auto& e : s.lastPush())
        pushed.push_back(e.relativePath);
    // Uppercase letters sort before lowercase ones by byte value, which puts the copy ahead of
    // nur-hier.txt. Plan.pdf and Notizen are missing because they now match the service.
    EXPECT_EQ(pushed, (std::vector<std::string>{"Plan (Konflikt von Atelier).pdf", "nur-hier.txt"}));
    EXPECT_EQ(s.client->binaries()[sha256Hex("lokal")], "lokal");
    // The equal file is recorded although nothing was transferred; later syncs need this hash to
    // tell a local change from a remote one.
    EXPECT_EQ(s.engine.knownState(s.directory.uuidString())["Notizen"], sha256Hex("gleich"));
}

// Entries that are refused for what they are would be refused again on every pull, so they must
// not hold back the last seen time. It moves to 500, the highest stamp here, unlike a failed
// download, which keeps it just below the entry.
TEST(SharedDirectoryEngine, RefusedEntriesWriteNothingAndPassTheLastSeenTime) {
    EngineSetup s;
    // The two dots are part of a file name and not a parent step, yet the path is refused all the
    // same.
    s.remote("notes..txt", "a", 100);
    s.remote("a/../b", "b", 200);
    // A live entry without a content hash: there is nothing to fetch or to check the bytes
    // against.
    s.client->setEntry(s.directory, {"ohne.txt", std::nullopt, 1, 300, false});
    s.remote(".versteckt/x", "c", 400); // excluded: neither written nor recorded
    s.remote("docs/.git/config", "d", 500);
    const auto result = s.sync();
    EXPECT_EQ(result.status, SyncResult::Status::success);
    // Messages come in the order of the stamps 100, 200 and 300, not by path. The two hidden paths
    // are passed over without a message.
    EXPECT_EQ(result.errorMessages, (std::vector<std::string>{"notes..txt: Pfad-Angriff abgelehnt",
                                                              "a/../b: abgelehnt (PATH_TRAVERSAL)",
                                                              "Fehlender Inhalts-Hash für ohne.txt"}));
    EXPECT_EQ(result.downloaded, 0);
    EXPECT_TRUE(filesIn(s.folder).empty());
    // filesIn() leaves hidden items out, so the hidden folder needs a check of its own.
    EXPECT_FALSE(fs::exists(s.folder / ".versteckt"));
    EXPECT_TRUE(s.lastPush().empty()); // no deletion of the excluded paths
    EXPECT_EQ(s.engine.lastSeenSince(s.directory.uuidString()), 500);
}

// On POSIX systems a backslash is an ordinary character in a file name, so such files can exist
// locally. Each one is reported and left out, while the rest of the folder still syncs and the
// status stays success.
TEST(SharedDirectoryEngine, LocalNamesWithABackslashStayHomeAndAreReported) {
    EngineSetup s;
    writeFile(s.folder / "Plan\\alt.pdf", "a");
    writeFile(s.folder / "sub" / "x\\y", "b");
    writeFile(s.folder / "sub" / "ok.txt", "c");
    const auto result = s.sync();
    EXPECT_EQ(result.status, SyncResult::Status::success);
    EXPECT_EQ(result.errorMessages, (std::vector<std::string>{"Plan\\alt.pdf: abgelehnt (BACKSLASH_IN_PATH)",
                                                              "sub/x\\y: abgelehnt (BACKSLASH_IN_PATH)"}));
    ASSERT_EQ(s.lastPush().size(), 1u) << "neither is pushed, not even as a file in a subfolder";
    EXPECT_EQ(s.lastPush()[0].relativePath, "sub/ok.txt");
    EXPECT_EQ(result.uploaded, 1);
}

// The download is hashed before anything is written, and a mismatch counts as a failure that may
// pass. The entry therefore has to come back with a later pull.
TEST(SharedDirectoryEngine, BytesNotMatchingTheirHashAreNotWritten) {
    EngineSetup s;
    s.remote("f.txt", "echt", 700);
    // Replaces the bytes stored under the hash of "echt" while the entry keeps naming that hash.
    s.client->setBinary("gefälscht", sha256Hex("echt"));
    writeFile(s.folder / "g.txt", "bleibt");
    auto result = s.sync();
    EXPECT_EQ(result.errorMessages, std::vector<std::string>{"f.txt: Inhalts-Hash stimmt nicht"});
    EXPECT_EQ(result.downloaded, 0);
    EXPECT_FALSE(fs::exists(s.folder / "f.txt"));
    // Recording the path without a file on disk would make the next scan take it for a local
    // deletion and push that to the service.
    EXPECT_FALSE(s.engine.knownState(s.directory.uuidString()).count("f.txt"));
    // 700 - 1, so that the entry at 700 is still newer than the last seen time and is pulled
    // again.
    EXPECT_EQ(s.engine.lastSeenSince(s.directory.uuidString()), 699);

    // Once the service holds the right bytes, the entry arrives with the next sync.
    s.client->setBinary("echt", sha256Hex("echt"));
    result = s.sync();
    EXPECT_EQ(result.downloaded, 1);
    EXPECT_EQ(contentOf(s.folder / "f.txt"), "echt");
}

// A pushed change has to be newer than what the service already reported, or other devices would
// not pick it up as a later state. Neither the file time nor the device clock can be relied on for
// that: one is in 1969, the other far behind 5000.
TEST(SharedDirectoryEngine, PushedStampsFollowTheLastSeenRemoteTime) {
    EngineSetup s;
    s.now = timeFromSeconds(3); // a clock behind the service
    s.remote("r.txt", "r", 5000);
    writeFile(s.folder / "l.txt", "l");
    setTime(s.folder / "l.txt", -86400); // 1969
    s.sync();
    auto pushed = s.lastPush();
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].relativePath, "l.txt");
    // The last seen stamp is 5000, so the push takes the next value, 5001.
    EXPECT_EQ(pushed[0].modifiedAt, 5001);

    // The service now reports l.txt at 5001; its local deletion is stamped after that.
    fs::remove(s.folder / "l.txt");
    // This sync pulls l.txt back at 5001, which raises the last seen stamp, and then finds the
    // file gone although its hash is known. That combination is what makes it a deletion, stamped
    // 5001 + 1.
    const auto result = s.sync();
    // A pushed deletion counts as an upload.
    EXPECT_EQ(result.uploaded, 1);
    pushed = s.lastPush();
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_TRUE(pushed[0].deleted);
    EXPECT_EQ(pushed[0].modifiedAt, 5002);
    EXPECT_FALSE(pushed[0].contentHash);
    EXPECT_TRUE(s.remoteEntry("l.txt")->deleted);
    const auto known = s.engine.knownState(s.directory.uuidString());
    // The key stays with an empty hash. A missing key would mean the path was never synced, which
    // is a different state.
    ASSERT_TRUE(known.count("l.txt"));
    EXPECT_FALSE(known.at("l.txt")); // known deleted
}

// A remote deletion takes away a file whose content is still the agreed one, and a link as such. A
// locally edited file is kept as a conflict copy, and a folder standing at the path stays with its
// content.
TEST(SharedDirectoryEngine, RemoteDeletionsRemoveOnlyAgreedFilesAndLinks) {
    EngineSetup s;
    writeFile(s.root / "outside" / "secret", "geheim");
    s.remote("same.txt", "s", 100);
    s.remote("edited.txt", "e", 100);
    s.sync();
    writeFile(s.folder / "edited.txt", "e, geändert");
    writeFile(s.folder / "docs" / "inhalt.txt", "bleibt");
    fs::create_symlink(s.root / "outside" / "secret", s.folder / "verweis");
    // Five cases in one pull: an unchanged file, an edited file, a folder, a link and a path that
    // does not exist here.
    for (const char* path : {"same.txt", "edited.txt", "docs", "verweis", "nie-da.txt"})
        s.client->setEntry(s.directory, {path, std::nullopt, 0, 200, true});
    const auto result = s.sync();
    EXPECT_TRUE(result.errorMessages.empty());
    // Counts the deletions handled, not the files taken off the disk: the folder "docs" and the
    // missing nie-da.txt are included.
    EXPECT_EQ(result.removed, 5);
    EXPECT_EQ(result.conflictPaths, std::vector<std::string>{"edited (Konflikt von Atelier).txt"});
    EXPECT_EQ(filesIn(s.folder),
              (std::map<std::string, std::string>{{"docs/inhalt.txt", "bleibt"},
                                                  {"edited (Konflikt von Atelier).txt", "e, geändert"}}));
    // exists() on the path alone would follow the link and look at its target; symlink_status()
    // asks about the link itself.
    EXPECT_FALSE(fs::exists(fs::symlink_status(s.folder / "verweis")));
    // The link is gone, but the file it pointed to outside the folder is untouched.
    EXPECT_EQ(contentOf(s.root / "outside" / "secret"), "geheim");
}

// A remote path may be harmless as text and still lead elsewhere on disk. Both parents are wrong
// in their own way: "out" is a link to a folder outside, and "datei" is a regular file where a
// folder would be needed.
TEST(SharedDirectoryEngine, NeverWritesThroughALinkOutOfTheFolder) {
    EngineSetup s;
    fs::create_directories(s.root / "outside");
    fs::create_directory_symlink(s.root / "outside", s.folder / "out");
    writeFile(s.folder / "datei", "eine Datei");
    s.remote("out/x", "böse", 100);
    s.remote("datei/y", "böse", 100);
    const auto result = s.sync();
    // Both entries carry the stamp 100, so the path decides the order.
    EXPECT_EQ(result.errorMessages, (std::vector<std::string>{"datei/y: würde Zielordner verlassen",
                                                              "out/x: würde Zielordner verlassen"}));
    EXPECT_TRUE(fs::is_empty(s.root / "outside"));
    EXPECT_EQ(contentOf(s.folder / "datei"), "eine Datei");
}

// Failures of a whole step come back as a status with one message, so get() returns a result here
// instead of throwing.
TEST(SharedDirectoryEngine, FailuresBecomeStatuses) {
    EngineSetup s;
    SharedDirectoryEngine unknown(s.client, "Atelier");
    // The service has no directory with this id, so the sync ends at the pull, before the folder
    // is looked at.
    auto result = unknown.sync("0A1B2C3D-0000-4000-8000-000000000009", s.folder).get();
    EXPECT_EQ(result.status, SyncResult::Status::pullFailed);
    EXPECT_EQ(result.errorMessages.size(), 1u);

    // A file in place of the folder: the pull is applied, the scan cannot list it.
    writeFile(s.root / "keinOrdner", "x");
    result = s.engine.sync(s.directory.uuidString(), s.root / "keinOrdner").get();
    EXPECT_EQ(result.status, SyncResult::Status::localScanFailed);
    EXPECT_EQ(result.errorMessages.size(), 1u);

    // A missing folder with nothing to download is not made, so the scan fails; the first download
    // makes it with its parents.
    result = s.engine.sync(s.directory.uuidString(), s.root / "neu" / "ordner").get();
    EXPECT_EQ(result.status, SyncResult::Status::localScanFailed);
    EXPECT_FALSE(fs::exists(s.root / "neu"));
    s.remote("docs/a.txt", "a", 1000);
    // State is kept per directory id, and s.engine has already used this id with other folders; a
    // new engine starts with nothing known.
    SharedDirectoryEngine fresh(s.client, "Atelier");
    result = fresh.sync(s.directory.uuidString(), s.root / "neu" / "ordner").get();
    EXPECT_EQ(result.status, SyncResult::Status::success);
    EXPECT_EQ(result.downloaded, 1);
    EXPECT_EQ(contentOf(s.root / "neu" / "ordner" / "docs" / "a.txt"), "a");
}

// Changed on both sides since they agreed, even to the same content: the local file becomes the copy.
TEST(SharedDirectoryEngine, AKnownPathChangedToTheSameContentOnBothSidesStillGetsItsCopy) {
    // Unlike Notizen in the first-sync test, this path already has an agreed hash, that of "eins".
    // Both sides differ from it, and that alone decides for a conflict, without comparing "zwei"
    // with "zwei".
    EngineSetup s;
    s.remote("Plan.pdf", "eins", 1000);
    s.sync();
    writeFile(s.folder / "Plan.pdf", "zwei");
    s.remote("Plan.pdf", "zwei", 2000);
    const auto result = s.sync();
    EXPECT_EQ(result.conflicts, 1);
    EXPECT_EQ(result.downloaded, 1);
    EXPECT_EQ(contentOf(s.folder / "Plan (Konflikt von Atelier).pdf"), "zwei");
    EXPECT_EQ(contentOf(s.folder / "Plan.pdf"), "zwei");
}

// The addition goes before the last dot so the file keeps its type: a.tar.gz splits into "a.tar"
// and ".gz". Without a dot, or with nothing after it as in "ende.", it goes at the end.
TEST(SharedDirectoryEngine, ConflictNames) {
    EngineSetup s;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Plan.pdf", "Plan (Konflikt von Atelier).pdf"},
        {"Notizen", "Notizen (Konflikt von Atelier)"},
        {"a.tar.gz", "a.tar (Konflikt von Atelier).gz"},
        {"ende.", "ende. (Konflikt von Atelier)"},
    };
    for (const auto& [name, copy] : cases)
        EXPECT_EQ(s.engine.conflictName(name), copy);
    // A slash in the device name would turn the copy's name into a path with a subfolder, so it
    // becomes an underscore.
    SharedDirectoryEngine slashed(s.client, "A/B");
    EXPECT_EQ(slashed.conflictName("x.txt"), "x (Konflikt von A_B).txt");
}

// The scripted server answers from an in-memory client, so both devices talk HTTP to one service.
struct HttpService {
    // Declared before the server and so destroyed after it, because the server's answers use the
    // store.
    FakeSharedDirectoryClient store;
    synctest::SyncTestServer server;

    HttpService() {
        server.answer([this](const synctest::SeenRequest& request) { return answer(request); });
    }

    // Maps the service's HTTP routes onto the store: POST and GET of a binary by hash, GET for
    // pulling a directory's entries and any other method for pushing them. The prefix has to match
    // the base URL and workspace that client() sets.
    synctest::ScriptedAnswer answer(const synctest::SeenRequest& request) {
        const std::string prefix = "/api/v1/sync/workspaces/w1";
        std::string target = request.target.substr(prefix.size());
        std::string query;
        // The query is copied out before resize() cuts it off, leaving the bare path for the fixed
        // offsets below.
        if (const auto q = target.find('?'); q != std::string::npos) {
            query = target.substr(q + 1);
            target.resize(q);
        }
        try {
            if (target.starts_with("/assets/")) {
                // "/assets/" is 8 characters long, and a SHA-256 hash in hex is 64.
                const auto hash = target.substr(8, 64);
                if (request.method == "POST") {
                    store.uploadBinary(hash, request.body);
                    return {200, "{}"};
                }
                return {200, store.downloadBinary(hash)};
            }
            // "/directories/" is 13 characters long, and a UUID in text form is 36.
            const auto directory = target.substr(13, 36); // "/directories/<id>/entries"
            if (request.method == "GET") {
                int64_t since = 0;
                std::from_chars(query.data() + 6, query.data() + query.size(), since); // "since="
                json::JSONArray list;
                for (const auto& e : store.pullEntries(directory, since))
                    list.push_back(e.encoded());
                return {200, json::JSONValue(json::JSONObject{{"since", json::JSONValue::integer(since)},
                                                              {"entries", json::JSONValue(std::move(list))}})
                                 .serialized()};
            }
            std::vector<SharedDirectoryEntry> entries;
            const auto body = json::JSONValue::parse(request.body);
            for (const auto& e : *body.asObject()->get("entries")->asArray())
                entries.push_back(SharedDirectoryEntry::decode(e));
            // Entries the store skips are passed on with path and reason, so the engine sees the
            // same outcome as with the in-memory client.
            const auto result = store.pushEntries(directory, entries);
            json::JSONArray skipped;
            for (const auto& e : result.skipped)
                skipped.push_back(json::JSONValue(json::JSONObject{{"path", json::JSONValue(e.path)},
                                                                   {"reason", json::JSONValue(e.reason)}}));
            return {200,
                    json::JSONValue(json::JSONObject{{"accepted", json::JSONValue::integer(result.accepted)},
                                                     {"skipped", json::JSONValue(std::move(skipped))}})
                        .serialized()};
        } catch (const SharedDirectoryError& error) {
            // The store's error travels as an HTTP status, which the real client has to turn back
            // into a failure.
            return {static_cast<int>(error.status), R"({"error":"x"})"};
        }
    }

    // Each call makes a separate client, so two devices share nothing but the service. answer()
    // does not look at the key or token, so any text will do.
    std::shared_ptr<SharedDirectoryClient> client() const {
        SyncTransport::Settings settings;
        settings.baseURL = server.base("/api");
        settings.accessKey = "k";
        settings.sessionToken = "t";
        return std::make_shared<SharedDirectoryClient>(std::move(settings), "w1");
    }
};

TEST(SharedDirectoryEngine, TwoDevicesConvergeOverHttp) {
    TestFolder root;
    HttpService service;
    const auto directory = service.store.createDirectory("Projekt", std::nullopt).id.uuidString();
    SharedDirectoryEngine a(service.client(), "A");
    SharedDirectoryEngine b(service.client(), "B");
    const auto syncA = [&] { return a.sync(directory, root / "A").get(); };
    const auto syncB = [&] { return b.sync(directory, root / "B").get(); };

    writeFile(root / "A" / "Plan.pdf", "Plan von A");
    writeFile(root / "A" / "pläne" / "Schnitt.dxf", "Schnitt");
    writeFile(root / "B" / "Notiz.txt", "Notiz von B");
    // A's two files go up first. B then takes them and pushes its own note in the same sync, which
    // is why A needs a second sync to get that one file.
    EXPECT_EQ(syncA().uploaded, 2);
    EXPECT_EQ(syncB().downloaded, 2);
    EXPECT_EQ(syncA().downloaded, 1);
    EXPECT_EQ(filesIn(root / "A"), filesIn(root / "B"));

    // Both edit the plan; B's edit reaches the service first.
    writeFile(root / "A" / "Plan.pdf", "Plan, Fassung A");
    writeFile(root / "B" / "Plan.pdf", "Plan, Fassung B");
    // Later than anything synced so far, whatever the clock's granularity.
    const auto later = ::time(nullptr) + 100;
    setTime(root / "A" / "Plan.pdf", later);
    setTime(root / "B" / "Plan.pdf", later + 5);
    EXPECT_EQ(syncB().status, SyncResult::Status::success);
    // The service already holds B's version when A pulls. A's file differs from it and from the
    // agreed "Plan von A", so A's version becomes the copy, named after A, and is uploaded in this
    // same sync.
    const auto clash = syncA();
    EXPECT_EQ(clash.status, SyncResult::Status::success)
        << (clash.errorMessages.empty() ? "" : clash.errorMessages[0]);
    EXPECT_EQ(clash.conflictPaths, std::vector<std::string>{"Plan (Konflikt von A).pdf"});
    fs::remove(root / "B" / "Notiz.txt");
    // B first pulls A's conflict copy, then pushes the deletion of the note; A's sync after it
    // applies that deletion. In the opposite order A would still have the note.
    syncB();
    syncA();
    const auto files = filesIn(root / "A");
    EXPECT_EQ(files, filesIn(root / "B"));
    // To B the conflict copy is an ordinary new file, so both devices end with both versions of
    // the plan and without the note.
    EXPECT_EQ(files, (std::map<std::string, std::string>{{"Plan (Konflikt von A).pdf", "Plan, Fassung A"},
                                                         {"Plan.pdf", "Plan, Fassung B"},
                                                         {"pläne/Schnitt.dxf", "Schnitt"}}));
}

} // namespace shared_directory_engine_tests
