/*
 * Saves documents to real ZIP files in a temporary folder, loads them back and compares what came
 * through, including the kind and wording of the errors. Good containers come from
 * `save_document`; faulty ones are put together entry by entry with the archive writer or patched
 * afterwards as raw bytes. A failing load runs through `loadFailure`, which turns the exception
 * into a value the tests can compare. Tests that touch the disk start with an emptied folder of
 * their own, and a container has to be fully written before it is patched or loaded.
 */
#include "KelvoArchiveKit/ZIPArchiveReader.hpp"
#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "kelvo_document/DocumentContainer.hpp"
#include "kelvo_document/DocumentError.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <type_traits>

namespace kelvo_document {
namespace {

namespace fs = std::filesystem;

// Where a reader stopped is always named, 0 and 0 outside the JSON reader.
static_assert(!std::is_constructible_v<DocumentError, DocumentError::Kind, std::string>);

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// Binary mode keeps the bytes as they are on disk, which the patching and the before-and-after
// comparison rely on. A file that cannot be opened gives an empty string, not an error.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The process id keeps test processes running side by side apart, the name keeps the tests of one
// process apart. Leftovers are removed first because one test counts the files in its folder;
// nothing is removed at the end.
fs::path scratchFolder(const char* name) {
    fs::path folder = fs::temp_directory_path() / ("kelvo-doc-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Returns a copy of the error so that the caller can look at kind and text after the handler is
// left. Exceptions of another type pass through and fail the test. If the load succeeds, the
// failure is recorded and a kind is returned that no test here expects.
DocumentError loadFailure(const fs::path& path) {
    try {
        load_document(path);
    } catch (const DocumentError& error) {
        return error;
    }
    ADD_FAILURE() << "loaded";
    return DocumentError(DocumentError::Kind::NotImplemented, "", 0, 0);
}

void writeZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    kelvo::archive::ZIPArchiveWriter zip;
    for (const auto& [name, data] : entries) {
        zip.addFile(name, data, true);
    }
    // A failed assertion leaves this helper but not the calling test, which carries on with
    // whatever file is there.
    ASSERT_TRUE(zip.write(path));
}

// Marks one entry of a written container as encrypted, in its directory record and its local header.
void markEncrypted(const fs::path& path, const std::string& name) {
    std::string bytes = fileText(path);
    // Reads two bytes, low byte first: 0x34 0x12 gives 0x1234. Without the casts to unsigned char
    // a byte from 0x80 up could turn negative and fill the upper bits.
    const auto u16 = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at]) |
                                        static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    bool marked = false;
    // Walks over the directory records by their signature. The same four bytes may also turn up
    // inside packed data, so a hit counts only once the name matches as well.
    for (std::size_t at = bytes.find("PK\1\2"); at != std::string::npos; at = bytes.find("PK\1\2", at + 4)) {
        // The name follows the 46 fixed bytes of a directory record and its length stands at
        // offset 28.
        if (bytes.compare(at + 46, u16(at + 28), name) != 0 || u16(at + 28) != name.size()) continue;
        // The position of the local header is a four-byte value at offset 42, put together from
        // its low and high halves.
        const std::size_t local = u16(at + 42) | u16(at + 44) << 16;
        // Bit 0 of the flags means encrypted; the flags stand at offset 8 in the directory record
        // and at offset 6 in the local header. The entry data itself stays as it was, so only the
        // flag can cause the refusal.
        bytes[at + 8] = static_cast<char>(bytes[at + 8] | 1);
        bytes[local + 6] = static_cast<char>(bytes[local + 6] | 1);
        marked = true;
    }
    // Checked before writing back, so a misspelt entry name leaves the file alone and shows up as
    // a test failure.
    ASSERT_TRUE(marked) << name;
    // The unnamed stream is closed at the end of the statement, so the bytes are on disk before a
    // caller loads the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(DocumentContainer, NewDocumentAndAssets) {
    Document doc = new_document("App", "Title");
    EXPECT_EQ(doc.metadata.version, 1U);
    EXPECT_EQ(doc.metadata.app_version, "0.1.0");
    EXPECT_EQ(doc.metadata.color_profile, "sRGB");
    EXPECT_EQ(doc.metadata.created_at, doc.metadata.modified_at);
    EXPECT_EQ(doc.layer_tree.root.count(), 1U);
    // Adding under a name that is already there replaces the bytes in place and returns the same
    // string, so one asset holding "two" remains.
    const std::string first = add_asset(doc, "a.bin", bytesOf("one"));
    EXPECT_EQ(add_asset(doc, "a.bin", bytesOf("two")), first);
    ASSERT_EQ(doc.assets.size(), 1U);
    EXPECT_EQ(doc.assets[0].data, bytesOf("two"));
    // A name with a folder in it keeps that folder below the "assets/" prefix.
    add_asset(doc, "versions/version-manifest.json", bytesOf("{}"));
    EXPECT_EQ(doc.assets[1].path, "assets/versions/version-manifest.json");
}

// The value -1 needs rounding down: it is second 86399 of day -1, not a moment of day 0. 951782400
// is exactly 11016 days and hits the leap day of a century year. The year 0 is padded to four
// digits, the year 10000 grows to five.
TEST(DocumentContainer, TimestampsByTheCivilCalendar) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {-1, "1969-12-31T23:59:59Z"},           {0, "1970-01-01T00:00:00Z"},
        {951782400, "2000-02-29T00:00:00Z"},    {1773039901, "2026-03-09T07:05:01Z"},
        {-62167219200, "0000-01-01T00:00:00Z"}, {253402300800, "10000-01-01T00:00:00Z"}};
    for (const auto& [seconds, expected] : cases) {
        EXPECT_EQ(iso8601_from_unix(seconds), expected) << seconds;
    }
}

TEST(DocumentContainer, SaveAndLoadRoundTrip) {
    const fs::path folder = scratchFolder("round");
    Document doc = new_document("App", "Plan");
    // An empty creation time lets the save fill it in; afterwards it equals the modification time.
    doc.metadata.created_at.clear();
    doc.layer_tree.add_layer(kelvo_layer::Layer::make("Shape").with_content(kelvo_layer::VectorObject{"v"}),
                             std::nullopt);
    add_asset(doc, "first.bin", bytesOf("1111"));
    add_asset(doc, "versions/version-manifest.json", bytesOf("{\"a\":1}"));
    add_asset(doc, "empty", {});
    // An empty name gives the path "assets/", which is written as an entry but does not come back
    // as an asset.
    add_asset(doc, "", bytesOf("lost"));
    doc.thumbnail = bytesOf("PNG");
    const fs::path file = folder / "doc.kvd";
    save_document(doc, file);
    // Saving changes the document passed in: the thumbnail name and the times are set on it, not
    // just in the file.
    EXPECT_EQ(doc.metadata.thumbnail, "thumbnail.png");
    EXPECT_EQ(doc.metadata.created_at, doc.metadata.modified_at);

    const kelvo::archive::ZIPArchiveReader zip = kelvo::archive::ZIPArchiveReader::fromFile(file);
    std::vector<std::string> names;
    for (const auto& entry : zip.entries()) {
        names.push_back(entry.path);
        EXPECT_EQ(entry.compressionMethod, 8) << entry.path;
    }
    // Comparing whole lists also fixes the order: the two JSON entries, the thumbnail, then the
    // assets in the order they were added.
    EXPECT_EQ(names,
              (std::vector<std::string>{"meta.json", "document.json", "thumbnail.png", "assets/first.bin",
                                        "assets/versions/version-manifest.json", "assets/empty", "assets/"}));
    const auto meta = zip.extract("meta.json");
    EXPECT_TRUE(std::string(meta.begin(), meta.end()).starts_with("{\n  \"version\": 1,"));

    const Document back = load_document(file);
    EXPECT_EQ(back.metadata.modified_at, doc.metadata.modified_at);
    EXPECT_EQ(back.metadata.title, "Plan");
    EXPECT_EQ(back.layer_tree.root.count(), 2U);
    EXPECT_EQ(back.thumbnail, bytesOf("PNG"));
    // Four assets were added and three come back, without "assets/". The asset with no bytes is
    // kept, with empty data.
    ASSERT_EQ(back.assets.size(), 3U);
    EXPECT_EQ(back.assets[1].path, "assets/versions/version-manifest.json");
    EXPECT_EQ(back.assets[1].data, bytesOf("{\"a\":1}"));
    EXPECT_TRUE(back.assets[2].data.empty());
    // The id changes over a save and load, so the path is what identifies an asset across files.
    EXPECT_NE(back.assets[0].id, doc.assets[0].id);
}

TEST(DocumentContainer, LoadFailures) {
    const fs::path folder = scratchFolder("fail");
    Document doc = new_document("App", "T");
    // Runs at once and saves "ok.kvd", which the next lambda reads too, so the order of the two
    // matters. Both texts are valid, so that a case fails for its own fault alone.
    const std::string meta = [&] {
        save_document(doc, folder / "ok.kvd");
        const auto b = kelvo::archive::ZIPArchiveReader::fromFile(folder / "ok.kvd").extract("meta.json");
        return std::string(b.begin(), b.end());
    }();
    const auto docJson = [&] {
        const auto b = kelvo::archive::ZIPArchiveReader::fromFile(folder / "ok.kvd").extract("document.json");
        return std::string(b.begin(), b.end());
    }();
    struct Case {
        std::vector<std::pair<std::string, std::string>> entries;
        DocumentError::Kind kind;
        std::string text;
    };
    // With neither JSON entry present, "meta.json" is the one reported. A cut-off text is a JSON
    // error, but a byte that is not valid UTF-8 is an IO error. The texts are compared as
    // prefixes, since details may follow the colon.
    const Case cases[] = {
        {{{"document.json", docJson}},
         DocumentError::Kind::MissingEntry,
         "Datei fehlt im Container: meta.json"},
        {{{"x", "y"}}, DocumentError::Kind::MissingEntry, "Datei fehlt im Container: meta.json"},
        {{{"meta.json", meta}}, DocumentError::Kind::MissingEntry, "Datei fehlt im Container: document.json"},
        {{{"meta.json", "{"}, {"document.json", docJson}}, DocumentError::Kind::Json, "JSON-Fehler: "},
        {{{"meta.json", "\"\xFF\""}, {"document.json", docJson}}, DocumentError::Kind::Io, "IO-Fehler: "},
    };
    for (const Case& c : cases) {
        writeZip(folder / "case.kvd", c.entries);
        const DocumentError error = loadFailure(folder / "case.kvd");
        EXPECT_EQ(error.kind(), c.kind) << c.text;
        EXPECT_TRUE(std::string(error.what()).starts_with(c.text)) << error.what();
    }
    {
        // Declared sizes alone (4 × 500 MiB) refuse the container before anything is inflated.
        kelvo::archive::ZIPArchiveWriter zip;
        zip.addFile("meta.json", meta, true);
        zip.addFile("document.json", docJson, true);
        const std::uint8_t deflatedNothing[] = {0x03, 0x00};
        for (int i = 0; i < 4; ++i) {
            // Two bytes of data stand behind a declared 524,288,000, so the four entries declare
            // 2,097,152,000 bytes in a tiny file.
            zip.addStoredFile("assets/big" + std::to_string(i), deflatedNothing, 8, 0,
                              std::uint64_t{500} << 20);
        }
        ASSERT_TRUE(zip.write(folder / "bomb.kvd"));
        const DocumentError error = loadFailure(folder / "bomb.kvd");
        EXPECT_EQ(error.kind(), DocumentError::Kind::Zip) << error.what();
    }
    {
        // A "meta.json" that is there but does not read back (its checksum is wrong) is a read failure.
        kelvo::archive::ZIPArchiveWriter zip;
        // Method 0 and the true size leave the checksum of 0 as the one thing wrong. The entry
        // exists, so the error must not be the one for a missing entry.
        zip.addStoredFile("meta.json", bytesOf(meta), 0, 0, meta.size());
        zip.addFile("document.json", docJson, true);
        ASSERT_TRUE(zip.write(folder / "crc.kvd"));
        const DocumentError error = loadFailure(folder / "crc.kvd");
        EXPECT_EQ(error.kind(), DocumentError::Kind::Io) << error.what();
        EXPECT_TRUE(std::string(error.what()).starts_with("IO-Fehler: ")) << error.what();
    }
    // A file that opens but is no archive gives a ZIP error, a file that is not there an IO error.
    std::ofstream(folder / "junk.kvd") << "not a zip";
    EXPECT_EQ(loadFailure(folder / "junk.kvd").kind(), DocumentError::Kind::Zip);
    EXPECT_EQ(loadFailure(folder / "absent.kvd").kind(), DocumentError::Kind::Io);
}

TEST(DocumentContainer, AnEncryptedEntryFailsOnlyWhereItIsNeeded) {
    const fs::path folder = scratchFolder("encrypted");
    Document doc = new_document("App", "T");
    add_asset(doc, "a.bin", bytesOf("asset"));
    save_document(doc, folder / "plain.kvd");
    struct Case {
        std::string entry;
        std::optional<DocumentError::Kind> kind; // none: loads
        std::string text;
    };
    // An encrypted JSON entry is reported as if it were missing, an encrypted asset as a ZIP
    // error, and an entry the document does not use has no effect.
    const Case cases[] = {
        {"meta.json", DocumentError::Kind::MissingEntry, "Datei fehlt im Container: meta.json"},
        {"document.json", DocumentError::Kind::MissingEntry, "Datei fehlt im Container: document.json"},
        {"assets/a.bin", DocumentError::Kind::Zip, "ZIP-Fehler: "},
        {"foreign.txt", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const fs::path file = folder / "case.kvd";
        {
            kelvo::archive::ZIPArchiveWriter zip;
            const kelvo::archive::ZIPArchiveReader plain =
                kelvo::archive::ZIPArchiveReader::fromFile(folder / "plain.kvd");
            // Repacks the saved container with one foreign entry added. Starting again from
            // "plain.kvd" keeps the flag set for one case out of the next.
            for (const auto& entry : plain.entries())
                zip.addFile(entry.path, plain.extract(entry), true);
            zip.addFile("foreign.txt", std::string_view("other"), true);
            ASSERT_TRUE(zip.write(file));
        }
        markEncrypted(file, c.entry);
        if (!c.kind) {
            const Document back = load_document(file);
            // The foreign entry is not taken over as an asset either.
            ASSERT_EQ(back.assets.size(), 1U);
            EXPECT_EQ(back.assets[0].data, bytesOf("asset"));
            continue;
        }
        const DocumentError error = loadFailure(file);
        EXPECT_EQ(error.kind(), *c.kind) << error.what();
        EXPECT_TRUE(std::string(error.what()).starts_with(c.text)) << error.what();
    }
}

TEST(DocumentContainer, OutsideToolsReadTheContainer) {
    using kelvo::testwerkzeuge::befehlsAusgabe;
    if (!kelvo::testwerkzeuge::programmVorhanden("zipinfo") ||
        !kelvo::testwerkzeuge::programmVorhanden("python3")) {
        KELVO_WERKZEUG_FEHLT("zipinfo or python3 missing");
    }
    const fs::path folder = scratchFolder("tools");
    Document doc = new_document("App", "T");
    // The explicit length is needed because the text starts with a zero byte. Eight also takes in
    // the terminating zero, hence the 00 at the end of the expected hex "0001022072617700".
    add_asset(doc, "a.bin", bytesOf(std::string("\0\1\2 raw", 8)));
    add_asset(doc, "b.txt", bytesOf("second"));
    const fs::path file = folder / "doc.kvd";
    save_document(doc, file);
    const std::string listing = befehlsAusgabe("zipinfo " + file.string());
    std::vector<std::string> lines;
    // Splits the listing at line breaks and keeps the lines starting with "-", which are the file
    // entries. Four are expected because no thumbnail was set.
    for (std::size_t at = 0, next; (next = listing.find('\n', at)) != std::string::npos; at = next + 1) {
        const std::string line = listing.substr(at, next - at);
        if (line.starts_with("-")) lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 4U) << listing;
    const char* names[] = {"meta.json", "document.json", "assets/a.bin", "assets/b.txt"};
    for (std::size_t i = 0; i < 4; ++i) {
        // Entries are deflated and carry the fixed date 1 January 1980, not the time of saving.
        EXPECT_NE(lines[i].find(" defN 80-Jan-01 00:00 "), std::string::npos) << lines[i];
        EXPECT_TRUE(lines[i].ends_with(names[i])) << lines[i];
    }
    // The script sits in double quotes on the command line, so it may use single quotes only. JSON
    // that does not parse stops it before it prints.
    const std::string script = "import zipfile,json,sys; z=zipfile.ZipFile(sys.argv[1]); "
                               "[json.loads(z.read(n)) for n in ('meta.json','document.json')]; "
                               "print(z.read('assets/a.bin').hex(), z.read('assets/b.txt').decode())";
    EXPECT_EQ(befehlsAusgabe("/usr/bin/python3 -c \"" + script + "\" " + file.string()),
              "0001022072617700 second\n");
}

TEST(DocumentContainer, FailedSaveLeavesTheOldFileAndWritesNothing) {
    const fs::path folder = scratchFolder("save");
    Document doc = new_document("App", "T");
    try {
        // Saving does not create a missing parent folder.
        save_document(doc, folder / "missing" / "doc.kvd");
        FAIL();
    } catch (const DocumentError& error) {
        EXPECT_EQ(error.kind(), DocumentError::Kind::Io);
    }
    EXPECT_FALSE(fs::exists(folder / "missing"));

    save_document(doc, folder / "doc.kvd");
    const std::string before = fileText(folder / "doc.kvd");
    fs::create_directory(folder / "dir.kvd");
    EXPECT_THROW(save_document(doc, folder / "dir.kvd"), DocumentError);
    // Makes the document differ from the saved one, so a write that did happen would show in the
    // byte comparison.
    add_asset(doc, "new", bytesOf("changed"));
    // A write-protected file is refused whole, also for root.
    fs::permissions(folder / "doc.kvd",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    try {
        save_document(doc, folder / "doc.kvd");
        ADD_FAILURE() << "saved";
    } catch (const DocumentError& error) {
        EXPECT_EQ(error.kind(), DocumentError::Kind::Io);
    }
    EXPECT_EQ(fileText(folder / "doc.kvd"), before);
    // The two are "doc.kvd" and "dir.kvd"; a temporary file left behind by a failed save would be
    // a third.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);

    // An entry name longer than a ZIP entry can carry fails where the entry is started.
    Document longName = new_document("App", "T");
    // A ZIP name length has 16 bits, at most 65535, and this name has 70000 characters before the
    // folder is added.
    add_asset(longName, std::string(70000, 'n'), bytesOf("x"));
    try {
        save_document(longName, folder / "long.kvd");
        ADD_FAILURE() << "saved";
    } catch (const DocumentError& error) {
        EXPECT_EQ(error.kind(), DocumentError::Kind::Zip) << error.what();
    }
    EXPECT_FALSE(fs::exists(folder / "long.kvd"));
}

} // namespace
} // namespace kelvo_document
