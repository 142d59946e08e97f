/*
 * Exercises UserDefaults against real files below a temporary root: values and their types,
 * several objects on one file, entries that are no settings file, failed writes and writes that
 * can be spared. Results are mostly read back through a newly made object, so that they come from
 * the file and not from the writer's memory. The root override and the injected write failure are
 * static settings shared by the whole process, which is why the fixture sets and clears them
 * around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "testsupport/KelvoAdressraum.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

using namespace kelvo::platform;
using kelvo::json::JSONValue;
namespace fs = std::filesystem;

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override { PlatformFolders::setOverrideRoot(root_); }
    // Runs also when an ASSERT leaves a test early, so an injected failure or the temporary root
    // cannot reach the next test.
    void TearDown() override {
        AtomicFile::setFailureForTesting(std::nullopt);
        PlatformFolders::setOverrideRoot(std::nullopt);
    }
    static std::string fileText(const fs::path& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Must stay declared before root_, whose initializer uses it.
    kelvo::testwerkzeuge::TempOrdner ordner_{"kelvo-defaults"};
    fs::path root_ = ordner_ / "wurzel";
};

} // namespace

TEST_F(UserDefaultsTest, ValuesPersistWithVerbatimKeys) {
    {
        // The block ends this object's life before the file is opened again below.
        UserDefaults defaults("com.kelvocreate.test");
        EXPECT_EQ(defaults.filePath(), root_ / "config/KelvoCREATE/com.kelvocreate.test.json");
        EXPECT_FALSE(defaults.string("kelvo.sprache"));
        EXPECT_TRUE(defaults.setString("kelvo.sprache", "de"));
        EXPECT_TRUE(defaults.setBoolean("kelvo.diagnostics", false));
        EXPECT_TRUE(defaults.setInteger("cad.raster", 250));
        EXPECT_TRUE(defaults.setNumber("cad.zoom", 1.25));
        // The explicit length of 4 keeps the zero byte inside the string; zero and 0xFF show that
        // data may hold arbitrary bytes.
        EXPECT_TRUE(defaults.setData("kelvo.farbfelder.anwendung", std::string("[\0\xff]", 4)));
        // JSON has no notation for NaN, so the value is refused and, as checked below, leaves no
        // key behind.
        EXPECT_FALSE(defaults.setNumber("cad.nan", std::nan("")));
    }
    UserDefaults reopened("com.kelvocreate.test");
    EXPECT_EQ(reopened.string("kelvo.sprache"), "de");
    // A stored false must differ from a missing value: an empty optional does not compare equal to
    // false.
    EXPECT_EQ(reopened.boolean("kelvo.diagnostics"), false);
    EXPECT_EQ(reopened.integer("cad.raster"), 250);
    EXPECT_EQ(reopened.number("cad.zoom"), 1.25);
    EXPECT_EQ(reopened.data("kelvo.farbfelder.anwendung"), std::string("[\0\xff]", 4));
    EXPECT_FALSE(reopened.object("cad.nan"));
    // Keys come back in the order they were first set, not sorted.
    EXPECT_EQ(reopened.keys(), (std::vector<std::string>{"kelvo.sprache", "kelvo.diagnostics", "cad.raster",
                                                         "cad.zoom", "kelvo.farbfelder.anwendung"}));
    EXPECT_FALSE(reopened.integer("kelvo.sprache")); // wrong type gives no value

    const JSONValue onDisk = JSONValue::parse(fileText(reopened.filePath()));
    EXPECT_EQ(onDisk.asObject()->get("kelvo.sprache")->stringValue(), "de");
    struct stat info {};
    ASSERT_EQ(::stat(reopened.filePath().c_str(), &info), 0);
    // The mask drops the file type bits; what remains must be read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    EXPECT_TRUE(reopened.remove("cad.raster"));
    EXPECT_FALSE(UserDefaults("com.kelvocreate.test").object("cad.raster"));
}

TEST_F(UserDefaultsTest, SeesChangesOfOtherWriters) {
    UserDefaults first("suite");
    UserDefaults second("suite");
    EXPECT_TRUE(first.setString("kelvo.a", "1"));
    // second was made before this write and still has to see it.
    EXPECT_EQ(second.string("kelvo.a"), "1");
    EXPECT_TRUE(second.setString("kelvo.b", "2"));
    EXPECT_TRUE(first.setString("kelvo.c", "3")); // must not drop kelvo.b
    UserDefaults third("suite");
    EXPECT_EQ(third.string("kelvo.b"), "2");
    EXPECT_EQ(third.string("kelvo.c"), "3");
}

TEST_F(UserDefaultsTest, UnreadableFileIsKeptAside) {
    UserDefaults defaults("suite");
    fs::create_directories(defaults.filePath().parent_path());
    std::ofstream(defaults.filePath()) << "{not json";
    // Reading broken JSON only yields no value; the write that follows keeps the old text under
    // the .corrupt name and starts a new file.
    EXPECT_FALSE(defaults.string("kelvo.a"));
    EXPECT_TRUE(defaults.setString("kelvo.a", "x"));
    EXPECT_EQ(fileText(defaults.filePath().string() + ".corrupt"), "{not json");
    EXPECT_EQ(UserDefaults("suite").string("kelvo.a"), "x");
}

// Runs `probe` in a child with a time limit and a memory cap: true when it returned true. A probe that
// hangs, aborts or runs out of memory fails instead of taking the test program with it.
bool inChild(const std::function<bool()>& probe) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The child leaves through _exit on every path, so it neither runs the test program's exit
        // handlers nor flushes output buffers copied by fork.
        if (!kelvo::testwerkzeuge::begrenzeZuwachs(std::size_t{1} << 30)) ::_exit(1);
        // Running into the memory cap may abort the child, which should leave no core file. The
        // alarm after 20 seconds ends a probe that blocks.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::alarm(20);
        bool ok = false;
        // An exception has to end here, or it would unwind into the child's copy of the test
        // runner.
        try {
            ok = probe();
        } catch (...) {
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal, such as the alarm's, has not exited normally and counts as
    // failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What is at the settings' name but no settings file to read (a folder, a FIFO, a link to a device,
// more than 16 MiB) gives the defaults at once; the first write moves the entry aside as it does an
// unreadable file, the link as a link, and writes a regular file. A link to a regular file, as dotfile
// tools keep settings, is read and written through.
TEST_F(UserDefaultsTest, WhatIsNoSettingsFileGivesDefaultsAndIsSetAside) {
    // Well-formed JSON whose filler alone is 16 MiB, so the whole text lies just above the limit.
    // Only its size can be the reason that kelvo.a is not found.
    const std::string big = "{\"kelvo.a\": \"gross\", \"rest\": \"" + std::string(16 << 20, 'x') + "\"}";
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        // Whether the entry set aside must still be a symbolic link.
        bool link;
    } cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, false},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, true},
        {"over 16 MiB", [&](const fs::path& p) { std::ofstream(p) << big; }, false},
    };
    for (const auto& c : cases) {
        UserDefaults defaults("suite");
        const fs::path file = defaults.filePath(), aside = file.string() + ".corrupt";
        fs::create_directories(file.parent_path());
        c.make(file);
        // Reading /dev/zero never reaches an end and opening a FIFO for reading waits for a
        // writer, hence the child processes. Each child makes its own object; only the files carry
        // over from one probe to the next.
        EXPECT_TRUE(inChild([] {
            UserDefaults fresh("suite");
            return !fresh.string("kelvo.a") && fresh.keys().empty();
        })) << c.what;
        EXPECT_TRUE(inChild([] { return UserDefaults("suite").setString("kelvo.a", "neu"); })) << c.what;
        EXPECT_TRUE(inChild([] { return UserDefaults("suite").string("kelvo.a") == "neu"; })) << c.what;
        // symlink_status does not follow links, so a link left in place would fail here even if it
        // pointed to a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << c.what;
        EXPECT_EQ(fs::is_symlink(aside), c.link) << c.what;
        EXPECT_TRUE(fs::exists(fs::symlink_status(aside))) << c.what;
        // All cases use the same suite and so the same two names, which must be free for the next
        // one.
        fs::remove_all(file);
        fs::remove_all(aside);
    }

    UserDefaults defaults("suite");
    const fs::path file = defaults.filePath();
    const fs::path real = ordner_ / "dotfiles" / "settings.json";
    fs::create_directories(real.parent_path());
    std::ofstream(real) << R"({"kelvo.a": "verlinkt"})";
    fs::create_symlink(real, file);
    EXPECT_EQ(defaults.string("kelvo.a"), "verlinkt");
    EXPECT_TRUE(defaults.setString("kelvo.b", "dazu"));
    // Renaming a new file onto the link's own name would have replaced the link; the text must
    // arrive in the target instead.
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(UserDefaults("suite").string("kelvo.b"), "dazu");
    EXPECT_NE(fileText(real).find("dazu"), std::string::npos);
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
}

TEST_F(UserDefaultsTest, FailedWriteIsReportedAndOldFileKept) {
    UserDefaults defaults("suite");
    ASSERT_TRUE(defaults.setString("kelvo.a", "old"));
    // Makes the replacing step fail, so the new text never takes the place of the old file.
    AtomicFile::setFailureForTesting(AtomicFileError::Kind::rename);
    EXPECT_FALSE(defaults.setString("kelvo.a", "new"));
    AtomicFile::setFailureForTesting(std::nullopt);
    EXPECT_EQ(UserDefaults("suite").string("kelvo.a"), "old");
}

// Each write replaces the file (a new inode) and syncs the disk: a value the file holds already is not
// written again, unless another writer changed it meanwhile or the last write did not reach the disk.
TEST_F(UserDefaultsTest, AValueTheFileHoldsIsNotWrittenAgain) {
    UserDefaults defaults("suite");
    // Gives 0 when there is no file. An unchanged number shows that the file was not replaced.
    const auto inode = [&] {
        struct stat info {};
        return ::stat(defaults.filePath().c_str(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    ASSERT_TRUE(defaults.setString("kelvo.a", "1"));
    ASSERT_TRUE(defaults.setInteger("kelvo.b", 2));
    const ino_t erste = inode();
    EXPECT_TRUE(defaults.setString("kelvo.a", "1"));
    EXPECT_TRUE(defaults.setInteger("kelvo.b", 2));
    // Removing a key that is not there succeeds without a write.
    EXPECT_TRUE(defaults.remove("kelvo.fehlt"));
    EXPECT_EQ(inode(), erste);

    UserDefaults anderer("suite");
    ASSERT_TRUE(anderer.setString("kelvo.a", "2"));
    // This object last wrote "1" itself, but the file now holds "2". Comparing with its own last
    // value alone would wrongly spare the write.
    EXPECT_TRUE(defaults.setString("kelvo.a", "1"));
    EXPECT_EQ(UserDefaults("suite").string("kelvo.a"), "1");

    AtomicFile::setFailureForTesting(AtomicFileError::Kind::rename);
    EXPECT_FALSE(defaults.setString("kelvo.a", "3"));
    AtomicFile::setFailureForTesting(std::nullopt);
    // The same value as in the failed attempt: it must not count as already stored.
    EXPECT_TRUE(defaults.setString("kelvo.a", "3"));
    EXPECT_EQ(UserDefaults("suite").string("kelvo.a"), "3");
    EXPECT_TRUE(defaults.remove("kelvo.b"));
    EXPECT_FALSE(UserDefaults("suite").object("kelvo.b"));
}

// The suite name becomes part of a file name, so empty names, dot names and names with a separator
// are refused by the constructor.
TEST_F(UserDefaultsTest, RejectsSuiteNamesThatAreNotOneFileName) {
    for (const char* bad : {"", ".", "..", "a/b", "../x"})
        EXPECT_THROW(UserDefaults{bad}, UserDefaultsError) << bad;
}

TEST(UserDefaultsBase64Test, RoundTripsAndRejectsMalformedText) {
    // Covers the three padding lengths. The bytes 00 FF FE split into the six-bit values 0, 15, 63
    // and 62, which brings in both special characters, / and +.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\0\xff\xfe", 3), "AP/+"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(UserDefaults::base64Encode(plain), encoded);
        EXPECT_EQ(UserDefaults::base64Decode(encoded), plain);
    }
    // In turn: length not a multiple of four, a single character that carries only six bits, a
    // foreign character, padding in front, and text after the padding.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "=Zm9", "Zg==Zg=="})
        EXPECT_FALSE(UserDefaults::base64Decode(bad)) << bad;
}
