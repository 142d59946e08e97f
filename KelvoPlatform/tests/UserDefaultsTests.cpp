#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sys/stat.h>

#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

using namespace kelvo::platform;
using kelvo::json::JSONValue;
namespace fs = std::filesystem;

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override { PlatformFolders::setOverrideRoot(root_); }
    void TearDown() override {
        AtomicFile::setFailureForTesting(std::nullopt);
        PlatformFolders::setOverrideRoot(std::nullopt);
    }
    static std::string fileText(const fs::path& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    kelvo::testwerkzeuge::TempOrdner ordner_{"kelvo-defaults"};
    fs::path root_ = ordner_ / "wurzel";
};

} // namespace

TEST_F(UserDefaultsTest, ValuesPersistWithVerbatimKeys) {
    {
        UserDefaults defaults("com.kelvocreate.test");
        EXPECT_EQ(defaults.filePath(), root_ / "config/KelvoCREATE/com.kelvocreate.test.json");
        EXPECT_FALSE(defaults.string("kelvo.sprache"));
        EXPECT_TRUE(defaults.setString("kelvo.sprache", "de"));
        EXPECT_TRUE(defaults.setBoolean("kelvo.diagnostics", false));
        EXPECT_TRUE(defaults.setInteger("cad.raster", 250));
        EXPECT_TRUE(defaults.setNumber("cad.zoom", 1.25));
        EXPECT_TRUE(defaults.setData("kelvo.farbfelder.anwendung", std::string("[\0\xff]", 4)));
        EXPECT_FALSE(defaults.setNumber("cad.nan", std::nan("")));
    }
    UserDefaults reopened("com.kelvocreate.test");
    EXPECT_EQ(reopened.string("kelvo.sprache"), "de");
    EXPECT_EQ(reopened.boolean("kelvo.diagnostics"), false);
    EXPECT_EQ(reopened.integer("cad.raster"), 250);
    EXPECT_EQ(reopened.number("cad.zoom"), 1.25);
    EXPECT_EQ(reopened.data("kelvo.farbfelder.anwendung"), std::string("[\0\xff]", 4));
    EXPECT_FALSE(reopened.object("cad.nan"));
    EXPECT_EQ(reopened.keys(), (std::vector<std::string>{"kelvo.sprache", "kelvo.diagnostics", "cad.raster",
                                                         "cad.zoom", "kelvo.farbfelder.anwendung"}));
    EXPECT_FALSE(reopened.integer("kelvo.sprache")); // wrong type gives no value

    const JSONValue onDisk = JSONValue::parse(fileText(reopened.filePath()));
    EXPECT_EQ(onDisk.asObject()->get("kelvo.sprache")->stringValue(), "de");
    struct stat info {};
    ASSERT_EQ(::stat(reopened.filePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    EXPECT_TRUE(reopened.remove("cad.raster"));
    EXPECT_FALSE(UserDefaults("com.kelvocreate.test").object("cad.raster"));
}

TEST_F(UserDefaultsTest, SeesChangesOfOtherWriters) {
    UserDefaults first("suite");
    UserDefaults second("suite");
    EXPECT_TRUE(first.setString("kelvo.a", "1"));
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
    EXPECT_FALSE(defaults.string("kelvo.a"));
    EXPECT_TRUE(defaults.setString("kelvo.a", "x"));
    EXPECT_EQ(fileText(defaults.filePath().string() + ".corrupt"), "{not json");
    EXPECT_EQ(UserDefaults("suite").string("kelvo.a"), "x");
}

TEST_F(UserDefaultsTest, FailedWriteIsReportedAndOldFileKept) {
    UserDefaults defaults("suite");
    ASSERT_TRUE(defaults.setString("kelvo.a", "old"));
    AtomicFile::setFailureForTesting(AtomicFileError::Kind::rename);
    EXPECT_FALSE(defaults.setString("kelvo.a", "new"));
    AtomicFile::setFailureForTesting(std::nullopt);
    EXPECT_EQ(UserDefaults("suite").string("kelvo.a"), "old");
}

// Each write replaces the file (a new inode) and syncs the disk: a value the file holds already is not
// written again, unless another writer changed it meanwhile or the last write did not reach the disk.
TEST_F(UserDefaultsTest, AValueTheFileHoldsIsNotWrittenAgain) {
    UserDefaults defaults("suite");
    const auto inode = [&] {
        struct stat info {};
        return ::stat(defaults.filePath().c_str(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    ASSERT_TRUE(defaults.setString("kelvo.a", "1"));
    ASSERT_TRUE(defaults.setInteger("kelvo.b", 2));
    const ino_t erste = inode();
    EXPECT_TRUE(defaults.setString("kelvo.a", "1"));
    EXPECT_TRUE(defaults.setInteger("kelvo.b", 2));
    EXPECT_TRUE(defaults.remove("kelvo.fehlt"));
    EXPECT_EQ(inode(), erste);

    UserDefaults anderer("suite");
    ASSERT_TRUE(anderer.setString("kelvo.a", "2"));
    EXPECT_TRUE(defaults.setString("kelvo.a", "1"));
    EXPECT_EQ(UserDefaults("suite").string("kelvo.a"), "1");

    AtomicFile::setFailureForTesting(AtomicFileError::Kind::rename);
    EXPECT_FALSE(defaults.setString("kelvo.a", "3"));
    AtomicFile::setFailureForTesting(std::nullopt);
    EXPECT_TRUE(defaults.setString("kelvo.a", "3"));
    EXPECT_EQ(UserDefaults("suite").string("kelvo.a"), "3");
    EXPECT_TRUE(defaults.remove("kelvo.b"));
    EXPECT_FALSE(UserDefaults("suite").object("kelvo.b"));
}

TEST_F(UserDefaultsTest, RejectsSuiteNamesThatAreNotOneFileName) {
    for (const char* bad : {"", ".", "..", "a/b", "../x"})
        EXPECT_THROW(UserDefaults{bad}, UserDefaultsError) << bad;
}

TEST(UserDefaultsBase64Test, RoundTripsAndRejectsMalformedText) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\0\xff\xfe", 3), "AP/+"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(UserDefaults::base64Encode(plain), encoded);
        EXPECT_EQ(UserDefaults::base64Decode(encoded), plain);
    }
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "=Zm9", "Zg==Zg=="})
        EXPECT_FALSE(UserDefaults::base64Decode(bad)) << bad;
}
