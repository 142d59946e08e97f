// The shared folder's path rules and its scan: what may be a path, which items are listed, their digests
// (against sha256sum), sizes and times.
#include "KelvoAssetKit/SharedDirectory/SharedFolder.hpp"
#include "KelvoAssetKit/SharedDirectory/SharedFolderError.hpp"
#include "KelvoAssetKit/SharedDirectory/SharedFolderPaths.hpp"
#include "KelvoAssetKit/sync/SharedDirectoryError.hpp"
#include "KelvoAssetKit/tests/TestFolder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace shared_folder_tests {
// Set by a test: the next open of this name first lets the change happen, as if another program had
// acted between the scan's listing and its read.
std::string oeffnenStoert;
// The change receives the descriptor and name that were passed to openat, so it acts inside the
// very folder the scan holds open. It must be set before oeffnenStoert is armed: the hook calls it
// unchecked, and calling an empty std::function throws.
std::function<void(int folder, const char* name)> stoerung;
// The same for the next reading of this name's values (size, date, kind).
std::string werteStoert;
} // namespace shared_folder_tests

// Defined under the C library's own name, so calls from the linked program that use this symbol
// arrive here. The real work goes straight to the kernel, because calling fstatat again would
// recurse.
extern "C" int fstatat(int folder, const char* name, struct stat* info, int flags) {
    if (!shared_folder_tests::werteStoert.empty() && shared_folder_tests::werteStoert == name) {
        // Disarmed first, so the removal happens once. The test later takes the empty name as
        // proof that the values were asked for.
        shared_folder_tests::werteStoert.clear();
        ::unlinkat(folder, name, 0);
    }
    // The syscall wrapper returns -1 and sets errno just as the library function does, so after
    // the removal the caller sees an ordinary "no such file" failure.
    return static_cast<int>(::syscall(SYS_newfstatat, folder, name, info, flags));
}

// The same interception for opening. With no name armed it only passes the call through, so the
// other tests see normal behaviour.
extern "C" int openat(int folder, const char* name, int flags, ...) {
    mode_t mode = 0;
    // The mode argument exists only when a file may be created; reading it otherwise would be
    // undefined. O_TMPFILE shares a bit with O_DIRECTORY, hence the comparison with the whole
    // mask, or opening a plain directory would count as creating.
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, flags);
        mode = static_cast<mode_t>(va_arg(rest, int));
        va_end(rest);
    }
    if (!shared_folder_tests::oeffnenStoert.empty() && shared_folder_tests::oeffnenStoert == name) {
        // Disarmed before the change runs, so an open of the same name from within it could not
        // trigger it again. The open below then meets the altered folder.
        shared_folder_tests::oeffnenStoert.clear();
        shared_folder_tests::stoerung(folder, name);
    }
    return static_cast<int>(::syscall(SYS_openat, folder, name, flags, mode));
}

namespace shared_folder_tests {

using namespace kelvo;
using namespace kelvo::assets;
using assets::testing::TestFolder;
using assets::testing::writeFile;

// Gets an independent digest from the command line tool. The path stands in single quotes, so it
// must not contain one itself.
std::string sha256sumOf(const std::filesystem::path& file) {
    const std::string command = "sha256sum '" + file.string() + "'";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {};
    std::array<char, 65> digest{};
    // The output line begins with 64 hexadecimal digits and goes on with the file name, so reading
    // stops after 64. If the tool prints nothing, the result is empty and matches no real digest.
    const size_t n = std::fread(digest.data(), 1, 64, pipe);
    ::pclose(pipe);
    return std::string(digest.data(), n);
}

TEST(SharedFolderPaths, RejectionCodes) {
    std::string accents;
    // The 1024 repeats make 3072 bytes and 2048 code points, yet no rejection is expected: the
    // limit of 1024 counts characters as a reader sees them.
    for (int i = 0; i < 1024; ++i)
        accents += "e\xCC\x81"; // one user-perceived character of two code points
    // Several cases break two rules at once and so fix the order of the checks. A slash followed
    // by 1024 letters is 1025 long and is reported as too long, not as absolute; "./../b" is
    // reported for its first segment, before the ".." is reached. The explicit length 3 keeps the
    // NUL byte inside the string.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"", "EMPTY_PATH"},
        {std::string(1025, 'x'), "PATH_TOO_LONG"},
        {"/" + std::string(1024, 'x'), "PATH_TOO_LONG"},
        {std::string(1024, 'x'), std::nullopt},
        {accents, std::nullopt},
        {"/etc/x", "ABSOLUTE_PATH"},
        {"C:x", "ABSOLUTE_PATH"},
        {"a\\b", "BACKSLASH_IN_PATH"},
        {std::string("a\0b", 3), "NUL_BYTE"},
        {"a/../b", "PATH_TRAVERSAL"},
        {"a/./b", "EMPTY_SEGMENT"},
        {"./../b", "EMPTY_SEGMENT"},
        {"a//b", std::nullopt},
        {"a/", std::nullopt},
        {"a..b/c", std::nullopt},
    };
    for (const auto& [path, code] : cases)
        EXPECT_EQ(SharedFolderPaths::rejectionReason(path), code) << path.substr(0, 40);
}

TEST(SharedFolderPaths, ExclusionAndPieces) {
    // One segment with a leading dot excludes the path, wherever it stands. A dot inside or at the
    // end of a segment does not.
    for (const char* path : {"docs/.git/config", ".DS_Store", "a/.cache/b"})
        EXPECT_TRUE(SharedFolderPaths::isExcludedPath(path)) << path;
    for (const char* path : {"a.b/c", "a//b", "x."})
        EXPECT_FALSE(SharedFolderPaths::isExcludedPath(path)) << path;
    // Empty segments vanish when joined, so the doubled and the trailing slash leave just
    // /base/a/b.
    EXPECT_EQ(SharedFolderPaths::appendingPathComponents("/base", "a//b/"),
              std::filesystem::path("/base/a/b"));
}

TEST(SharedFolder, ScanListsRegularFilesWithTheirDigests) {
    TestFolder root;
    const auto folder = root / "share";
    writeFile(folder / "b.txt", "zwei");
    writeFile(folder / "a" / "plan.pdf", std::string(3 << 20, 'p')); // more than one read chunk
    writeFile(folder / "leer", "");
    // This name has the same shape as "C:x", a letter and a colon, which the path rules reject as
    // absolute; the scan therefore leaves it out.
    writeFile(folder / "a:b.txt", "drive");
    writeFile(folder / ".git" / "config", "x");
    writeFile(folder / "sub" / ".DS_Store", "x");
    // A backslash is a legal character in a Linux file name but not in a shared path, so this file
    // is left out as well.
    writeFile(folder / "back\\slash", "x");
    writeFile(root / "outside" / "secret", "geheim");
    // Both links lead to a file outside the share. Following either would list content that does
    // not belong to the folder.
    std::filesystem::create_symlink(root / "outside" / "secret", folder / "link");
    std::filesystem::create_directory_symlink(root / "outside", folder / "dirlink");
    // One day before the epoch gives a negative time, which the scan must raise to its lower bound
    // of 1.
    const struct timespec old[2] = {{-86400, 0}, {-86400, 0}}; // 31 Dec 1969
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder / "b.txt").c_str(), old, 0), 0);

    const auto entries = SharedFolder::scan(folder);
    std::vector<std::string> paths;
    for (const auto& e : entries)
        paths.push_back(e.relativePath);
    // Of the nine items created, three remain: the hidden ones, the links and the names that break
    // a path rule are gone.
    EXPECT_EQ(paths, (std::vector<std::string>{"a/plan.pdf", "b.txt", "leer"}));
    ASSERT_EQ(entries.size(), 3u);
    for (const auto& e : entries) {
        EXPECT_EQ(e.contentHash, sha256sumOf(folder / e.relativePath)) << e.relativePath;
        EXPECT_FALSE(e.deleted);
        EXPECT_GE(e.modifiedAt, 1);
    }
    EXPECT_EQ(entries[0].sizeBytes, 3 << 20);
    EXPECT_EQ(entries[1].modifiedAt, 1);
    // This is the SHA-256 of zero bytes, so an empty file still gets a real digest and not an
    // empty string.
    EXPECT_EQ(entries[2].contentHash, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(entries[2].sizeBytes, 0);
    // The bound shows the unit: the present time in milliseconds is above 1.6 trillion, while in
    // seconds it would be about a thousand times smaller.
    EXPECT_GT(entries[2].modifiedAt, 1'600'000'000'000);
}

TEST(SharedFolder, ScanSortsByBytesAndFailsOnAMissingFolder) {
    TestFolder root;
    for (const char* name : {"\xC3\xA4.txt", "Z.txt", "a.txt", "a/b"})
        writeFile(root / "share" / name, name);
    std::vector<std::string> paths;
    for (const auto& e : SharedFolder::scan(root / "share"))
        paths.push_back(e.relativePath);
    // The order compares whole relative paths byte by byte. "Z" (0x5A) precedes "a" (0x61), the
    // dot (0x2E) puts "a.txt" before "a/b" (slash, 0x2F), and the umlaut starts with 0xC3 and
    // comes last.
    EXPECT_EQ(paths, (std::vector<std::string>{"Z.txt", "a.txt", "a/b", "\xC3\xA4.txt"}));
    EXPECT_THROW(SharedFolder::scan(root / "missing"), SharedDirectoryError);
}

// A file that is listed but can no longer be read fails the scan, whether it was removed or replaced by
// a link meanwhile; nothing comes back that would push its deletion.
TEST(SharedFolder, AFileGoneBeforeItsReadFailsTheScan) {
    // In the second case the link points at a.txt, which exists and can be read. An open that
    // followed links would succeed and report the wrong content under b.txt, so this case checks
    // that links are refused at the open too.
    const std::vector<std::pair<const char*, std::function<void(int, const char*)>>> faelle{
        {"removed", [](int folder, const char* name) { ::unlinkat(folder, name, 0); }},
        {"replaced by a link",
         [](int folder, const char* name) {
             ::unlinkat(folder, name, 0);
             ::symlinkat("a.txt", folder, name);
         }},
    };
    for (const auto& [fall, aenderung] : faelle) {
        TestFolder root;
        writeFile(root / "share" / "a.txt", "a");
        writeFile(root / "share" / "b.txt", "b");
        // Arming the name comes after the files are written and directly before the scan, so the
        // change hits the scan's own open.
        oeffnenStoert = "b.txt";
        stoerung = aenderung;
        try {
            const auto entries = SharedFolder::scan(root / "share");
            ADD_FAILURE() << fall << ": scan listed " << entries.size() << " entries";
        } catch (const SharedFolderError& error) {
            EXPECT_EQ(error.path, "b.txt") << fall;
        }
        // Without this check the case could pass for another reason, with the hook still armed and
        // the change never made.
        EXPECT_TRUE(oeffnenStoert.empty()) << fall << ": the file was never opened";
        oeffnenStoert.clear();
    }
}

// Removed after the listing but before its size and date are read: the scan fails as well.
TEST(SharedFolder, AFileGoneBeforeItsValuesAreReadFailsTheScan) {
    TestFolder root;
    writeFile(root / "share" / "a.txt", "a");
    writeFile(root / "share" / "b.txt", "b");
    // The hook removes the file and then asks the kernel for its values, so the scan gets the
    // failure for a name it has just listed.
    werteStoert = "b.txt";
    try {
        const auto entries = SharedFolder::scan(root / "share");
        ADD_FAILURE() << "scan listed " << entries.size() << " entries";
    } catch (const SharedFolderError& error) {
        EXPECT_EQ(error.path, "b.txt");
    }
    EXPECT_TRUE(werteStoert.empty()) << "its values were never read";
    werteStoert.clear();
}

} // namespace shared_folder_tests

namespace shared_folder_tests {

// Whoever gives the path, ".." never climbs out of the folder: nothing is written beside it, and the
// refusal names the rule's code.
TEST(SharedFolder, PathsThatClimbOutAreRefusedAndWriteNothing) {
    TestFolder root;
    writeFile(root / "share" / "a" / "keep.txt", "x");
    const SharedFolder folder(root / "share");
    // The paths climb from the top, from inside an existing folder, by several levels, and by
    // ending on "..". Even "a/..", which would lead back to the share itself, is refused.
    for (const char* path :
         {"../escape1.txt", "a/../../escape2.txt", "a/../../../escape3", "..", "a/..", "/etc/x"}) {
        const auto place = folder.reach(path, true);
        EXPECT_TRUE(place.outside) << path;
        EXPECT_FALSE(place.reached()) << path;
        // The expected code follows from the first character: a leading slash means absolute, and
        // the remaining paths here are traversals.
        EXPECT_EQ(place.rejection, std::string_view(path).front() == '/' ? "ABSOLUTE_PATH" : "PATH_TRAVERSAL")
            << path;
        // Writing to a refused place must give a nonzero result; 0 stands for success, as the last
        // write below shows.
        EXPECT_NE(SharedFolder::writeAtomically(place, "boese", 1000), 0) << path;
    }
    std::vector<std::string> beside;
    // The listing starts one level above the share, so a file or folder left beside it would show
    // up. Directory order is unspecified, hence the sort before comparing.
    for (const auto& item : std::filesystem::recursive_directory_iterator(root.path))
        beside.push_back(std::filesystem::relative(item.path(), root.path).string());
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{"share", "share/a", "share/a/keep.txt"}));

    // The folder b does not exist yet. After the two calls the file stands in it, so an allowed
    // path gets its missing parent created.
    const auto inside = folder.reach("b/neu.txt", true);
    ASSERT_TRUE(inside.reached());
    EXPECT_TRUE(inside.rejection.empty());
    EXPECT_EQ(SharedFolder::writeAtomically(inside, "gut", 1000), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(root / "share" / "b" / "neu.txt"));
}

} // namespace shared_folder_tests
