// Independent tools judge our archives, and archives made by those tools read back byte-exact.
#include "KelvoArchiveKit/ZIPArchiveReader.hpp"
#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "KelvoArchiveKit/tests/ZIPTestSupport.hpp"

#include "testsupport/KelvoTestTools.hpp"
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <sys/wait.h>

using namespace kelvo::archive;
using namespace kelvo::archive::test;

namespace {

// Looks at one absolute path and not at PATH. The commands below call the same absolute paths, so
// what was checked is what runs.
bool haveTool(const char* path) {
    return std::filesystem::exists(path);
}

// The command goes through the shell, which is why redirections, pipes and "cd ... &&" work in it.
// Without a normal exit there is no exit code, and -1 then fails every comparison with 0.
int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Single quotes keep the shell from splitting or expanding the path; this holds as long as the
// path contains no single quote itself.
std::string quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// Missing parent folders are made first, so "in/sub/nested.json" needs no preparation. Empty data
// still leaves an empty file. The stream closes on return, so a tool started next finds all the
// bytes.
void writeFile(const std::filesystem::path& path, const Bytes& data) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// Reads the bytes unchanged, newlines included. A file that cannot be opened reads as an empty
// string, which then fails the comparison with a non-empty expectation.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Contents used for every tool: compressible, incompressible, empty, nested.
std::map<std::string, Bytes> sampleFiles() {
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "line " + std::to_string(i) + " of a building description\n";
    // The map keeps the names in byte order: empty.txt, noise.bin, sub/nested.json, text.txt,
    // tiny. The listing compared with Python's sorted output relies on that. The 70000 noise bytes
    // are more than the 65535 that one stored deflate block can hold.
    return {
        {"text.txt", bytesOf(text)}, {"noise.bin", randomBytes(70000, 42)},
        {"empty.txt", {}},           {"sub/nested.json", bytesOf("{\"walls\": []}")},
        {"tiny", bytesOf("x")},
    };
}

// Compares in both directions: a path that is not in the map stops the check at once, and a file
// that never turned up leaves the count short at the end.
void expectSameFiles(const ZIPArchiveReader& reader, const std::map<std::string, Bytes>& files) {
    size_t seen = 0;
    for (const auto& entry : reader.entries()) {
        // "zip -r" also records folders, such as "sub/". They must read as empty and are not
        // counted, since the map holds files only.
        if (!entry.path.empty() && entry.path.back() == '/') {
            EXPECT_TRUE(reader.extract(entry).empty()) << entry.path;
            continue;
        }
        const auto it = files.find(entry.path);
        // Has to come before it->second is used. A failure leaves only this helper; the calling
        // test goes on.
        ASSERT_NE(it, files.end()) << entry.path;
        EXPECT_EQ(reader.extract(entry), it->second) << entry.path;
        ++seen;
    }
    EXPECT_EQ(seen, files.size());
}

} // namespace

TEST(ZIPInterop, OurArchivesPassUnzipZipinfoAndPython) {
    const auto files = sampleFiles();
    TempDir dir;
    ZIPArchiveWriter writer;
    // One line per file as "name size crc", built in the order of the map. The empty file gives
    // "empty.txt 0 0".
    std::string expectedListing;
    for (const auto& [name, data] : files) {
        writer.addFile(name, std::span<const uint8_t>(data), true);
        expectedListing +=
            name + " " + std::to_string(data.size()) + " " + std::to_string(crcOf(data)) + "\n";
    }
    ASSERT_TRUE(writer.write(dir / "ours.zip"));
    // An archive without a single entry must be valid too; the Python script opens it and expects
    // an empty list of names.
    ASSERT_TRUE(ZIPArchiveWriter().write(dir / "empty.zip"));

    // Each tool is optional and those present all run; only when none was found does the last line
    // of the test report it.
    bool ranAny = false;
    if (haveTool("/usr/bin/unzip")) {
        ranAny = true;
        // "-t" inflates every entry and compares its CRC without writing files. unzip also returns
        // a non-zero code for mere warnings, so 0 means it had nothing to remark on.
        EXPECT_EQ(run("/usr/bin/unzip -t -qq " + quoted(dir / "ours.zip") + " >/dev/null"), 0);
    }
    if (haveTool("/usr/bin/zipinfo")) {
        ranAny = true;
        EXPECT_EQ(run("/usr/bin/zipinfo " + quoted(dir / "ours.zip") + " >" + quoted(dir / "zipinfo.txt")),
                  0);
        const std::string listing = readText(dir / "zipinfo.txt");
        for (const auto& [name, data] : files)
            EXPECT_NE(listing.find(name), std::string::npos) << name;
    }
    if (haveTool("/usr/bin/python3")) {
        ranAny = true;
        // testzip() returns the name of the first bad entry, or None. Sorting by file name gives
        // the map's order, and print puts single spaces between the values, so the output can be
        // compared with expectedListing as a whole.
        const std::string script = "import sys, zipfile, zlib\n"
                                   "z = zipfile.ZipFile(sys.argv[1])\n"
                                   "assert z.testzip() is None\n"
                                   "for i in sorted(z.infolist(), key=lambda i: i.filename):\n"
                                   "    d = z.read(i)\n"
                                   "    print(i.filename, len(d), zlib.crc32(d))\n"
                                   "assert zipfile.ZipFile(sys.argv[2]).namelist() == []\n";
        writeFile(dir / "check.py", bytesOf(script));
        ASSERT_EQ(run("/usr/bin/python3 " + quoted(dir / "check.py") + " " + quoted(dir / "ours.zip") + " " +
                      quoted(dir / "empty.zip") + " >" + quoted(dir / "python.txt")),
                  0);
        EXPECT_EQ(readText(dir / "python.txt"), expectedListing);
    }
    if (!ranAny) KELVO_WERKZEUG_FEHLT("no unzip, zipinfo or python3");
}

// A big entry written in pieces, with their table in the directory.
TEST(ZIPInterop, EntriesWrittenInPiecesPassUnzipAndPython) {
    std::string text;
    // Stops with the first line that reaches 5 MiB, so the text ends slightly above that and
    // always with a complete line.
    for (int i = 0; text.size() < (size_t{5} << 20); ++i)
        text +=
            "    {\"id\": \"W-" + std::to_string(i) + "\", \"x\": " + std::to_string(i * 7 % 1000) + "},\n";
    const Bytes data = bytesOf(text);
    TempDir dir;
    ZIPArchiveWriter writer;
    writer.addFileUncopied("document.json", data, true);
    writer.addFile("meta.json", std::string_view("{}"), true);
    ASSERT_TRUE(writer.write(dir / "pieces.zip"));
    // Without a table in the directory the checks below would pass on an ordinary entry and prove
    // nothing about pieces. Index 0 is document.json because it was added first.
    ASSERT_FALSE(ZIPArchiveReader::fromFile(dir / "pieces.zip").entries()[0].pieces.empty());
    bool ranAny = false;
    if (haveTool("/usr/bin/unzip")) {
        ranAny = true;
        EXPECT_EQ(run("/usr/bin/unzip -t -qq " + quoted(dir / "pieces.zip") + " >/dev/null"), 0);
        // "-p" sends only the entry's contents to standard output, so the redirected file must
        // equal the text byte for byte.
        EXPECT_EQ(run("/usr/bin/unzip -p " + quoted(dir / "pieces.zip") + " document.json >" +
                      quoted(dir / "unzipped.json")),
                  0);
        EXPECT_EQ(readText(dir / "unzipped.json"), text);
    }
    if (haveTool("/usr/bin/python3")) {
        ranAny = true;
        const std::string script = "import sys, zipfile, zlib\n"
                                   "z = zipfile.ZipFile(sys.argv[1])\n"
                                   "assert z.testzip() is None\n"
                                   "d = z.read('document.json')\n"
                                   "print(len(d), zlib.crc32(d))\n";
        writeFile(dir / "check.py", bytesOf(script));
        ASSERT_EQ(run("/usr/bin/python3 " + quoted(dir / "check.py") + " " + quoted(dir / "pieces.zip") +
                      " >" + quoted(dir / "python.txt")),
                  0);
        EXPECT_EQ(readText(dir / "python.txt"),
                  std::to_string(data.size()) + " " + std::to_string(crcOf(data)) + "\n");
    }
    if (!ranAny) KELVO_WERKZEUG_FEHLT("no unzip or python3");
}

TEST(ZIPInterop, ReadsArchivesMadeByZip) {
    if (!haveTool("/usr/bin/zip")) KELVO_WERKZEUG_FEHLT("zip is not installed");
    const auto files = sampleFiles();
    TempDir dir;
    for (const auto& [name, data] : files)
        writeFile(dir / "in" / name, data);
    // Changing into the folder first makes the stored names relative, "tiny" and not "in/tiny", as
    // the map has them. The archive's path comes after the cd, so it has to be absolute. "-X"
    // leaves out extra file attributes.
    const std::string in = "cd " + quoted(dir / "in") + " && /usr/bin/zip -q -X -r ";
    ASSERT_EQ(run(in + quoted(dir / "deflated.zip") + " ."), 0);
    ASSERT_EQ(run(in + "-0 " + quoted(dir / "stored.zip") + " ."), 0);
    // Streamed from a pipe with forced ZIP64: data descriptor and ZIP64 extra fields.
    ASSERT_EQ(run("printf x | /usr/bin/zip -q -fz " + quoted(dir / "stream.zip") + " -"), 0);

    for (const char* name : {"deflated.zip", "stored.zip"}) {
        SCOPED_TRACE(name);
        const auto reader = ZIPArchiveReader::fromFile(dir / name);
        // Method 8 is deflate and 0 is stored. One deflated entry is enough, because zip stores
        // files that would not shrink, such as "tiny". With "-0" there must be none at all.
        bool deflatedSeen = false;
        for (const auto& e : reader.entries())
            deflatedSeen = deflatedSeen || e.compressionMethod == 8;
        EXPECT_EQ(deflatedSeen, std::string(name) == "deflated.zip");
        expectSameFiles(reader, files);
    }
    const auto stream = ZIPArchiveReader::fromFile(dir / "stream.zip");
    ASSERT_EQ(stream.entries().size(), 1u);
    EXPECT_EQ(stream.extract("-"), bytesOf("x"));
}

TEST(ZIPInterop, ReadsArchivesMadeByPython) {
    if (!haveTool("/usr/bin/python3")) KELVO_WERKZEUG_FEHLT("python3 is not installed");
    const auto files = sampleFiles();
    TempDir dir;
    for (const auto& [name, data] : files)
        writeFile(dir / "in" / name, data);
    // Only files are written, never folders, under paths relative to the source folder. Leaving
    // each "with" block writes the directory that completes the archive. In many.zip entry "f7"
    // contains "7", so any mix-up of entries shows in the contents.
    const std::string script = "import sys, zipfile, os\n"
                               "src, out = sys.argv[1], sys.argv[2]\n"
                               "for method, name in ((zipfile.ZIP_STORED, 'stored.zip'),\n"
                               "                     (zipfile.ZIP_DEFLATED, 'deflated.zip')):\n"
                               "    with zipfile.ZipFile(os.path.join(out, name), 'w', method) as z:\n"
                               "        for root, _, names in os.walk(src):\n"
                               "            for n in names:\n"
                               "                p = os.path.join(root, n)\n"
                               "                z.write(p, os.path.relpath(p, src))\n"
                               "with zipfile.ZipFile(os.path.join(out, 'many.zip'), 'w') as z:\n"
                               "    for i in range(65536):\n"
                               "        z.writestr('f%d' % i, str(i))\n";
    writeFile(dir / "make.py", bytesOf(script));
    ASSERT_EQ(run("/usr/bin/python3 " + quoted(dir / "make.py") + " " + quoted(dir / "in") + " " +
                  quoted(dir.path())),
              0);

    for (const char* name : {"stored.zip", "deflated.zip"}) {
        SCOPED_TRACE(name);
        const auto reader = ZIPArchiveReader::fromFile(dir / name);
        expectSameFiles(reader, files);
    }
    // Python deflates even empty files: a stream that decodes to nothing is a valid empty entry.
    const auto deflated = ZIPArchiveReader::fromFile(dir / "deflated.zip");
    for (const auto& e : deflated.entries()) {
        if (e.path == "empty.txt") {
            EXPECT_EQ(e.compressionMethod, 8);
            EXPECT_GT(e.compressedSize, 0);
        }
    }

    // 65,536 entries do not fit the end record's count, so Python writes the ZIP64 records.
    const auto many = ZIPArchiveReader::fromFile(dir / "many.zip");
    // The end record's count has 16 bits and reaches 65535, so this is the smallest number of
    // entries that cannot fit.
    ASSERT_EQ(many.entries().size(), 65536u);
    // Entries are expected in the order they were written. The assertions stop at the first
    // mismatch instead of reporting thousands.
    for (size_t i = 0; i < many.entries().size(); ++i) {
        const auto& e = many.entries()[i];
        ASSERT_EQ(e.path, "f" + std::to_string(i));
        ASSERT_EQ(many.extract(e), bytesOf(std::to_string(i)));
    }
}

TEST(ZIPInterop, EntryDatesAreRealDOSDates) {
    if (!haveTool("/usr/bin/python3")) KELVO_WERKZEUG_FEHLT("no python3");
    TempDir dir;
    // This writer is never given a time, so its entry must show the format's earliest date,
    // 1980-01-01 at midnight.
    ZIPArchiveWriter ohne;
    ohne.addFile("a.txt", std::string_view("abc"), false);
    ASSERT_TRUE(ohne.write(dir / "ohne.zip"));
    // 2026-12-19 15:30:47 local time: seconds go in steps of two.
    std::tm tm{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 mean December 2026.
    tm.tm_year = 126;
    tm.tm_mon = 11;
    tm.tm_mday = 19;
    tm.tm_hour = 15;
    tm.tm_min = 30;
    tm.tm_sec = 47;
    // Lets mktime work out whether daylight saving time applies; a wrong fixed value could move
    // the hour.
    tm.tm_isdst = -1;
    ZIPArchiveWriter mit;
    // mktime reads the fields as local time and DOSTime::local turns the result back, so the
    // expected text is the same in every time zone. The time is set before the entries are added,
    // and both carry it.
    mit.setModified(ZIPArchiveWriter::DOSTime::local(std::mktime(&tm)));
    mit.addFile("a.txt", std::string_view("abc"), false);
    mit.addFile("b.txt", std::string(5000, 'b'), true);
    ASSERT_TRUE(mit.write(dir / "mit.zip"));
    const std::string script = "import sys, zipfile\n"
                               "for f in sys.argv[1:]:\n"
                               "    for i in zipfile.ZipFile(f).infolist(): print(i.filename, i.date_time)\n";
    writeFile(dir / "daten.py", bytesOf(script));
    ASSERT_EQ(run("/usr/bin/python3 " + quoted(dir / "daten.py") + " " + quoted(dir / "ohne.zip") + " " +
                  quoted(dir / "mit.zip") + " >" + quoted(dir / "daten.txt")),
              0);
    // The 47 seconds are kept as 47 / 2 = 23 steps and read back as 46. The lines follow the order
    // of the arguments, ohne.zip first.
    EXPECT_EQ(readText(dir / "daten.txt"), "a.txt (1980, 1, 1, 0, 0, 0)\n"
                                           "a.txt (2026, 12, 19, 15, 30, 46)\n"
                                           "b.txt (2026, 12, 19, 15, 30, 46)\n");
    // Outside the format's years 1980 to 2107 the entry keeps 1980-01-01.
    EXPECT_EQ(ZIPArchiveWriter::DOSTime::local(0), ZIPArchiveWriter::DOSTime{});
}
