// Only a regular file is read, never waited on; the size limit refuses rather than cuts.
#include "KelvoPlatform/RegularFile.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace regular_file_tests {

using kelvo::platform::RegularFile::readBytes;
using kelvo::platform::RegularFile::readText;
namespace fs = std::filesystem;

// GoogleTest builds a new object for each test, so each has a folder of its own and file names may
// repeat between tests.
class RegularFileTest : public testing::Test {
protected:
    kelvo::testwerkzeuge::TempOrdner ordner_{"kelvo-regular-file"};

    fs::path schreibe(const std::string& name, const std::string& inhalt) {
        const fs::path pfad = ordner_ / name;
        std::ofstream(pfad, std::ios::binary) << inhalt;
        return pfad;
    }
};

TEST_F(RegularFileTest, ReadsWhatIsARegularFileAndNothingElse) {
    // The length is given because the text contains a NUL; without it the string would end after
    // the first letter.
    const std::string inhalt("a\0b\nc", 5);
    const fs::path datei = schreibe("datei.bin", inhalt);
    fs::create_symlink(datei, ordner_ / "verweis");
    fs::create_directory(ordner_ / "ordner");
    // No writer: opening it blocking would wait for ever.
    ASSERT_EQ(::mkfifo((ordner_ / "fifo").c_str(), 0600), 0);

    struct Fall {
        fs::path pfad;
        std::optional<std::string> erwartet;
    };
    // An empty file must give an empty string, while a refusal gives no value, so callers can tell
    // the two apart. A link is followed to its regular target.
    const Fall faelle[] = {
        {datei, inhalt},
        {ordner_ / "verweis", inhalt},
        {schreibe("leer", ""), std::string()},
        {ordner_ / "ordner", std::nullopt},
        {ordner_ / "fifo", std::nullopt},
        {"/dev/null", std::nullopt}, // reads as empty were it not refused
        {ordner_ / "fehlt", std::nullopt},
    };
    for (const auto& [pfad, erwartet] : faelle) {
        EXPECT_EQ(readText(pfad), erwartet) << pfad;
        const auto bytes = readBytes(pfad);
        EXPECT_EQ(bytes.has_value(), erwartet.has_value()) << pfad;
        if (bytes && erwartet) {
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *erwartet) << pfad;
        }
    }
}

TEST_F(RegularFileTest, MoreThanTheLimitIsRefusedWhole) {
    const std::string inhalt(70000, 'x'); // more than one read
    const fs::path datei = schreibe("gross", inhalt);
    // The limit is inclusive: 70000 bytes pass at 70000 and give nothing at 69999, not a shortened
    // text. An empty file passes even a limit of 0.
    EXPECT_EQ(readText(datei, inhalt.size()), inhalt);
    EXPECT_EQ(readText(datei, inhalt.size() - 1), std::nullopt);
    EXPECT_EQ(readBytes(datei, 10), std::nullopt);
    EXPECT_EQ(readText(schreibe("leer", ""), 0), std::string());
}

TEST_F(RegularFileTest, FilesThatReportNoSizeAreReadToTheirEnd) {
    // Files under /proc report size 0 although they have content, so a reader that trusted the
    // size would return nothing. The closing bracket after the process name shows that real
    // content arrived.
    const auto stat = readText("/proc/self/stat", 4096);
    ASSERT_TRUE(stat);
    EXPECT_NE(stat->find(')'), std::string::npos);
}

} // namespace regular_file_tests
