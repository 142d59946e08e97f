/*
 * Checks how LogFile appends lines and rotates files, using real files in a temporary folder. The
 * tests set up files of chosen sizes and numbers, call appendLine or rotateIfNeeded, and then
 * compare names, sizes and contents. The unnumbered file takes new lines, 1 is the latest rotated
 * file, and higher numbers are older.
 */
#include "KelvoDiagnosticsKit/LogFile.hpp"
#include "KelvoDiagnosticsKit/tests/DiagnosticsTestSupport.hpp"

using namespace kelvo::diagnostics;
using namespace kelvo::diagnostics::testing;
namespace fs = std::filesystem;

namespace {

const LogFileNames names{"kelvo.log", "kelvo"};
constexpr std::uint64_t limit = 1'048'576;

// Sorted, because directory iteration has no fixed order and the tests compare whole lists.
std::vector<std::string> folderNames(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir))
        found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

TEST(LogFile, RotatesOnlyBeyondTheLimit) {
    struct Case {
        std::uint64_t existing;
        std::size_t line;
        bool rotates;
    };
    const Case cases[] = {
        {1'048'000, 700, true},  // 1,048,700 would exceed the limit
        {1'047'876, 700, false}, // reaches exactly 1,048,576
        {0, limit + 1, true},    // a line longer than the limit rotates even an empty file
        {limit, 0, false},
    };
    for (const auto& c : cases) {
        TempDir temp;
        writeFile(temp.path() / "kelvo.log", std::string(c.existing, 'o'));
        // The length includes the line feed, so 700 means 699 letters and a feed. The check for 0
        // keeps the unsigned subtraction from wrapping round to a huge length.
        const std::string line = std::string(c.line - (c.line ? 1 : 0), 'n') + (c.line ? "\n" : "");
        ASSERT_TRUE(LogFile::appendLine(temp.path(), names, limit, 5, line));
        if (c.rotates) {
            // The old file moves as a whole, even when it is empty, and the new line then stands
            // alone in a fresh one.
            EXPECT_EQ(fs::file_size(temp.path() / "kelvo.1.log"), c.existing);
            EXPECT_EQ(readFile(temp.path() / "kelvo.log"), line) << c.existing;
        } else {
            EXPECT_FALSE(fs::exists(temp.path() / "kelvo.1.log"));
            EXPECT_EQ(fs::file_size(temp.path() / "kelvo.log"), c.existing + c.line);
        }
    }
}

TEST(LogFile, ShiftsRotatedFilesAndDropsTheOldest) {
    TempDir temp;
    const fs::path dir = temp.path();
    writeFile(dir / "kelvo.log", "active");
    writeFile(dir / "kelvo.1.log", "one");
    writeFile(dir / "kelvo.3.log", "three"); // number 2 missing
    writeFile(dir / "kelvo.4.log", "four");
    writeFile(dir / "kelvo.protocol.1.log", "other log");
    // The 2000 bytes announced exceed the limit of 1024 on their own and force a rotation. File 4
    // is dropped, 3 becomes 4, 1 becomes 2 and the active file becomes 1. No new active file
    // appears, because rotating writes nothing.
    LogFile::rotateIfNeeded(dir, names, 1024, 5, 2000);
    EXPECT_EQ(folderNames(dir), (std::vector<std::string>{"kelvo.1.log", "kelvo.2.log", "kelvo.4.log",
                                                          "kelvo.protocol.1.log"}));
    EXPECT_EQ(readFile(dir / "kelvo.1.log"), "active");
    EXPECT_EQ(readFile(dir / "kelvo.2.log"), "one");
    EXPECT_EQ(readFile(dir / "kelvo.4.log"), "three");
    // The name shares the beginning "kelvo." but has no number right after it, so it belongs to
    // another log and must stay.
    EXPECT_EQ(readFile(dir / "kelvo.protocol.1.log"), "other log");

    // Each line is exactly 1024 bytes and fills a file, so every append after the first rotates.
    // Six lines are one more than five files can hold.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(LogFile::appendLine(dir, names, 1024, 5, std::string(1023, 'x') + "\n"));
    EXPECT_EQ(folderNames(dir),
              (std::vector<std::string>{"kelvo.1.log", "kelvo.2.log", "kelvo.3.log", "kelvo.4.log",
                                        "kelvo.log", "kelvo.protocol.1.log"}));
}

TEST(LogFile, EdgeCountsOfFiles) {
    TempDir temp;
    // One file kept: the old lines go instead of piling up in a second file.
    writeFile(temp.path() / "kelvo.log", std::string(1000, 'o'));
    // 1000 + 100 bytes exceed 1024, and with one file allowed the old content is deleted, leaving
    // the 100 new bytes.
    ASSERT_TRUE(LogFile::appendLine(temp.path(), names, 1024, 1, std::string(99, 'n') + "\n"));
    EXPECT_EQ(folderNames(temp.path()), std::vector<std::string>{"kelvo.log"});
    EXPECT_EQ(fs::file_size(temp.path() / "kelvo.log"), 100u);

    // A huge count costs nothing: only files present are shifted.
    writeFile(temp.path() / "kelvo.7.log", "seven");
    LogFile::rotateIfNeeded(temp.path(), names, 1024, INT64_MAX, 2000);
    // Every file moves up by one, 7 to 8, and the gap between 1 and 8 stays open.
    EXPECT_EQ(folderNames(temp.path()), (std::vector<std::string>{"kelvo.1.log", "kelvo.8.log"}));

    // A folder that cannot be made loses the line.
    writeFile(temp.path() / "file", "x");
    // The parent "file" is a regular file, so no folder can be created below it; the failure comes
    // back as false.
    EXPECT_FALSE(LogFile::appendLine(temp.path() / "file" / "sub", names, 1024, 5, "line\n"));
}
