#include "AtomicFile.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using kelvo::platform::AtomicFileError;
namespace AtomicFile = kelvo::platform::AtomicFile;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kelvo-atomic-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        AtomicFile::setFailureForTesting(std::nullopt);
        fs::remove_all(dir);
    }
    // Only the given names remain: no temporary file is left behind.
    void expectOnly(std::initializer_list<std::string> names) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, std::vector<std::string>(names));
    }
    fs::path dir;
};

} // namespace

TEST_F(AtomicFileTest, CreatesAndReplacesKeepingMode) {
    const fs::path file = dir / "data.json";
    AtomicFile::write(file, std::string("first\0line", 10));
    EXPECT_EQ(readFile(file), std::string("first\0line", 10));

    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    AtomicFile::write(file, "second");
    EXPECT_EQ(readFile(file), "second");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    expectOnly({"data.json"});
}

TEST_F(AtomicFileTest, FailureLeavesOldFileIdentical) {
    const fs::path file = dir / "data.json";
    AtomicFile::write(file, "original bytes");
    for (auto step : {AtomicFileError::Kind::createTemporary, AtomicFileError::Kind::write,
                      AtomicFileError::Kind::sync, AtomicFileError::Kind::rename}) {
        AtomicFile::setFailureForTesting(step);
        try {
            AtomicFile::write(file, "replacement");
            ADD_FAILURE() << "no error at step " << static_cast<int>(step);
        } catch (const AtomicFileError& e) {
            EXPECT_EQ(e.kind, step);
        }
        EXPECT_EQ(readFile(file), "original bytes");
        expectOnly({"data.json"});
    }
}

TEST_F(AtomicFileTest, RealErrorsAreReported) {
    // A folder in the way makes the rename fail after the temporary file was written.
    fs::create_directory(dir / "taken");
    fs::create_directory(dir / "taken" / "inner");
    EXPECT_THROW(AtomicFile::write(dir / "taken", "x"), AtomicFileError);
    expectOnly({"taken"});
    try {
        AtomicFile::write(dir / "missing" / "file", "x");
        ADD_FAILURE();
    } catch (const AtomicFileError& e) {
        EXPECT_EQ(e.kind, AtomicFileError::Kind::createTemporary);
        EXPECT_EQ(e.code, std::errc::no_such_file_or_directory);
    }
}
