// Writer layout, store-or-deflate choice, format limits, and round trips through the reader.
#include "KelvoArchiveKit/ZIPArchiveReader.hpp"
#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "KelvoArchiveKit/tests/ZIPTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

using namespace kelvo::archive;
using namespace kelvo::archive::test;

// Checks the ZIP writer from both sides: some tests compare its output with bytes laid out by hand
// or with a second writer fed differently, others read the archive back and look at methods,
// sizes, checksums and contents. Entries are added first and the archive is built by finalize,
// writeTo or write. Some ways of adding an entry leave its bytes with the caller or a producer
// until that moment, so the source data in those tests has to outlive the build. The remaining
// tests provoke failures and check how they are reported.
TEST(ZIPArchiveWriter, EmptyArchiveIsTheEndRecordAlone) {
    const Bytes expected = {0x50, 0x4B, 0x05, 0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ZIPArchiveWriter writer;
    EXPECT_EQ(writer.finalize(), expected);
    EXPECT_TRUE(ZIPArchiveReader(writer.finalize()).entries().empty());
}

// Pins the exact bytes, which a round trip alone cannot do, since writer and reader could share
// the same mistake. Multi-byte fields are little-endian: the CRC 0x352441C2 of "abc" appears as C2
// 41 24 35.
TEST(ZIPArchiveWriter, OneStoredEntryLayout) {
    // 5-byte name, 3 data bytes: local header at 0, data at 35, directory at 38 (51 bytes), end at 89;
    // without a time set the entry is dated 1980-01-01 00:00 (date 0x0021).
    const Bytes expected = {// local header
                            0x50, 0x4B, 0x03, 0x04, 20, 0, 0, 0, 0, 0, 0, 0, 0x21, 0, 0xC2, 0x41, 0x24, 0x35,
                            3, 0, 0, 0, 3, 0, 0, 0, 5, 0, 0, 0, 'a', '.', 't', 'x', 't', 'a', 'b', 'c',
                            // central directory header
                            0x50, 0x4B, 0x01, 0x02, 3, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0x21, 0, 0xC2, 0x41, 0x24,
                            0x35, 3, 0, 0, 0, 3, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                            0, 'a', '.', 't', 'x', 't',
                            // end record
                            0x50, 0x4B, 0x05, 0x06, 0, 0, 0, 0, 1, 0, 1, 0, 51, 0, 0, 0, 38, 0, 0, 0, 0, 0};
    // Guards the hand-typed table itself: 38 bytes up to the directory, 51 for the directory and
    // 22 for the end record make 111. A slip in the table fails here instead of looking like a
    // writer error.
    ASSERT_EQ(expected.size(), 111u);
    ZIPArchiveWriter writer;
    writer.addFile("a.txt", std::string_view("abc"), false);
    EXPECT_EQ(writer.finalize(), expected);
}

// Asking for compression is a request, not a guarantee: the writer keeps the deflated form if it
// saves at least one byte and otherwise stores the data under method 0.
TEST(ZIPArchiveWriter, StoresUnlessDeflateIsStrictlySmaller) {
    const Bytes text = bytesOf(std::string(4000, 'x') + "end");
    const Bytes noise = randomBytes(4096, 7);
    struct Case {
        const char* what;
        Bytes data;
        bool compress;
        uint16_t method;
    };
    // Empty data deflates to 2 bytes and "abc" to 5, so both are stored although compression is
    // asked. The last two rows share their data, which shows that the flag alone can also force
    // storing.
    const std::vector<Case> cases = {
        {"empty, compression asked", {}, true, 0},
        {"short text", bytesOf("abc"), true, 0},
        {"random bytes", noise, true, 0},
        {"repetitive text", text, true, 8},
        {"repetitive text, compression not asked", text, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZIPArchiveWriter writer;
        writer.addFile("e", std::span<const uint8_t>(c.data), c.compress);
        const Bytes archive = writer.finalize();
        ZIPArchiveReader reader(archive);
        const auto& e = reader.entries().at(0);
        EXPECT_EQ(e.compressionMethod, c.method);
        EXPECT_EQ(e.uncompressedSize, static_cast<int64_t>(c.data.size()));
        EXPECT_EQ(e.crc32, crcOf(c.data));
        if (c.method == 0) {
            EXPECT_EQ(e.compressedSize, e.uncompressedSize);
        } else {
            // Strictly less, because a deflated form of equal size should have been stored.
            EXPECT_LT(e.compressedSize, e.uncompressedSize);
        }
        EXPECT_EQ(reader.extract(e), c.data);
    }
}

TEST(ZIPArchiveWriter, KeepsOrderAndDuplicatesAndIsRepeatable) {
    ZIPArchiveWriter writer;
    writer.addFile("same", std::string_view("first"), true);
    writer.addFile("other/ä.txt", std::string_view("middle"), true);
    writer.addFile("same", std::string_view("second"), false);
    const Bytes once = writer.finalize();
    // Building the archive must not consume or alter the entries, so a second call gives identical
    // bytes.
    EXPECT_EQ(writer.finalize(), once);

    ZIPArchiveReader reader(once);
    ASSERT_EQ(reader.entries().size(), 3u);
    EXPECT_EQ(reader.entries()[0].path, "same");
    EXPECT_EQ(reader.entries()[1].path, "other/ä.txt");
    EXPECT_EQ(reader.entries()[2].path, "same");
    // The two "same" entries are read through their entry objects, because a lookup by path could
    // not tell them apart.
    EXPECT_EQ(reader.extract(reader.entries()[0]), bytesOf("first"));
    EXPECT_EQ(reader.extract(reader.entries()[2]), bytesOf("second"));
    // Local headers appear in the same order: the second "same" header follows the first.
    EXPECT_LT(reader.entries()[0].localHeaderOffset, reader.entries()[2].localHeaderOffset);

    // finalize does not close the writer. A later entry joins the earlier three, and the next
    // build contains all four.
    writer.addFile("later", std::string_view("added after finalize"), true);
    ZIPArchiveReader grown(writer.finalize());
    ASSERT_EQ(grown.entries().size(), 4u);
    EXPECT_EQ(grown.extract("later"), bytesOf("added after finalize"));
}

// An entry taken from another archive without a copy writes the same bytes as a copied one, and the
// writer keeps the other archive alive after the caller has let it go.
TEST(ZIPArchiveWriter, BorrowedStoredEntryMatchesACopiedOne) {
    ZIPArchiveWriter quelle;
    quelle.addFile("deflated.txt", std::string(5000, 'd'), true);
    // A hex escape takes in each hex digit that follows it. The 'r' is not one, so the literal is
    // the five bytes 01, 02, 'r', 'o', 'h'.
    quelle.addFile("stored.bin", std::string_view("\x01\x02roh"), false);
    auto reader = std::make_shared<const ZIPArchiveReader>(quelle.finalize());

    ZIPArchiveWriter kopiert, geliehen;
    for (const auto& e : reader->entries()) {
        const auto size = static_cast<uint64_t>(e.uncompressedSize);
        // The bytes go in as the source archive holds them, already deflated or stored, so method,
        // CRC and uncompressed size have to come along; the writer is not given the original
        // contents to derive them from.
        kopiert.addStoredFile(e.path, reader->storedData(e), e.compressionMethod, e.crc32, size);
        // The extra argument shares ownership of the reader. The borrowed bytes live inside it and
        // are needed again when finalize runs.
        geliehen.addStoredFile(e.path, reader->storedData(e), e.compressionMethod, e.crc32, size, reader);
    }
    const std::weak_ptr<const ZIPArchiveReader> beobachter = reader;
    // Drops the test's own reference. The other writer was never given the pointer, so a reader
    // that is still alive can only be held by the borrowing one.
    reader.reset();
    EXPECT_FALSE(beobachter.expired()) << "the writer holds the borrowed archive";
    const Bytes erwartet = kopiert.finalize();
    EXPECT_EQ(geliehen.finalize(), erwartet);
    ZIPArchiveReader zurueck(erwartet);
    EXPECT_EQ(zurueck.extract("deflated.txt"), Bytes(5000, 'd'));
    EXPECT_EQ(zurueck.extract("stored.bin"), bytesOf("\x01\x02roh"));
}

// Entries deflated only while written, streamed into a file through its small buffer, give the bytes
// of entries deflated when added: also when a local header is rewritten after it reached the file (a
// big compressible entry) and when a deflate that gained nothing is cut off the file again (big noise).
// The entries kept as written read back as the archive holds them.
TEST(ZIPArchiveWriter, StreamedUncopiedEntriesMatchCopiedOnes) {
    std::string repetitive;
    // The length is tested after whole words are appended, so the text ends slightly above 3 MiB.
    // The number restarts every 977 words, which keeps the text highly compressible.
    for (int i = 0; repetitive.size() < (3u << 20); ++i)
        repetitive += "wall " + std::to_string(i % 977) + ";";
    struct Case {
        const char* name;
        Bytes data;
        bool compress;
    };
    const std::vector<Case> cases = {
        {"empty", {}, true},
        {"short", bytesOf("abc"), true},
        {"noise", randomBytes(4096, 3), true},
        {"text", bytesOf(std::string(4000, 'x') + "end"), true},
        {"text, stored", bytesOf(std::string(4000, 'x')), false},
        {"big text", bytesOf(repetitive), true},
        {"big noise", randomBytes(3u << 20, 4), true},
        {"after the big ones", bytesOf(std::string(300, 'y')), true},
    };
    ZIPArchiveWriter copied, uncopied, kept;
    // The reference matters: uncopied entries point at the data inside the vector, and a by-value
    // loop variable would be gone before the archive is written.
    for (const Case& c : cases) {
        copied.addFile(c.name, std::span<const uint8_t>(c.data), c.compress);
        // The last argument marks the entry to be handed to the second writer that writeTo
        // receives below.
        uncopied.addFileUncopied(c.name, c.data, c.compress, true);
    }
    const Bytes z = bytesOf("z");
    // Left unmarked, so it reaches the archive but not the kept writer. It comes last so that the
    // kept entries have the same indexes as the first eight in the archive.
    uncopied.addFileUncopied("not kept", z, true);
    copied.addFile("not kept", std::string_view("z"), true);
    const Bytes expected = copied.finalize();
    // The in-memory build runs first and must leave the entries fit for writeTo to produce them
    // again.
    EXPECT_EQ(uncopied.finalize(), expected);

    TempDir dir;
    const auto path = dir / "streamed.zip";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // Four bytes in front of the archive show that writing starts at the current position. The
    // later rewriting and cutting back must therefore count from there and not from the start of
    // the file.
    ASSERT_EQ(::write(fd, "head", 4), 4) << "written at the descriptor's position";
    uncopied.writeTo(fd, &kept);
    ASSERT_EQ(::close(fd), 0);
    std::ifstream in(path, std::ios::binary);
    const Bytes file(std::istreambuf_iterator<char>(in), {});
    // Must stop the test on a mismatch: the three-iterator comparison below assumes the file is
    // long enough. It also catches bytes left behind after a deflate was cut off.
    ASSERT_EQ(file.size(), expected.size() + 4);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), file.begin() + 4));

    const ZIPArchiveReader written(expected);
    const ZIPArchiveReader held(kept.finalize());
    ASSERT_EQ(held.entries().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto& h = held.entries()[i];
        const auto& w = written.entries()[i];
        EXPECT_EQ(h.path, w.path);
        EXPECT_EQ(h.compressionMethod, w.compressionMethod);
        EXPECT_EQ(h.crc32, w.crc32);
        const auto a = held.storedData(h);
        const auto b = written.storedData(w);
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
        EXPECT_EQ(held.extract(h), cases[i].data);
    }
}

// Made in odd pieces while written: around one deflate stream and the pieced form, past one batch
// of pieces, on a piece boundary, and stored after deflating gained nothing (made twice then).
TEST(ZIPArchiveWriter, ProducedEntriesMatchCopiedOnes) {
    std::string text;
    // Stops at 19 MiB + 1 byte, exactly what the longest case needs: 1803 full cycles of 11,046
    // bytes, then 7,007 more. substr clips silently, so a shorter text would weaken that case
    // without failing.
    for (int i = 0; text.size() < (19u << 20); ++i)
        text += "{\"x\": " + std::to_string(i % 1013) + "},";
    const auto teil = [&](size_t n) { return bytesOf(text.substr(0, n)); };
    struct Case {
        const char* name;
        Bytes data;
    };
    // The first five stay under 2 MiB or just reach it, to pin both sides of the switch from one
    // stream to pieces.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"short", bytesOf("abc")},
        {"noise", randomBytes(4096, 5)},
        {"below pieces", teil((2u << 20) - 1)},
        {"pieced", teil(2u << 20)},
        {"on a piece boundary", teil(10u << 20)},
        {"past the pieces in flight", teil((19u << 20) + 1)},
        {"pieced noise", randomBytes(3u << 20, 6)},
    };
    ZIPArchiveWriter copied, produced, kept;
    int runs = 0;
    for (const Case& c : cases) {
        copied.addFile(c.name, std::span<const uint8_t>(c.data), true);
        produced.addFileStreamed(
            c.name,
            [&c, &runs](const auto& put) {
                ++runs;
                // 7777 is odd and cannot divide a power of two, so chunks straddle piece
                // boundaries: 2 MiB arrives as 269 full chunks and one of 5,139 bytes. Empty data
                // never calls put.
                for (size_t at = 0; at < c.data.size(); at += 7777)
                    put(std::span<const uint8_t>(c.data).subspan(at,
                                                                 std::min<size_t>(7777, c.data.size() - at)));
            },
            true);
    }
    const Bytes expected = copied.finalize();
    TempDir dir;
    const auto path = dir / "produced.zip";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    produced.writeTo(fd, &kept);
    ASSERT_EQ(::close(fd), 0);
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(Bytes(std::istreambuf_iterator<char>(in), {}) == expected);
    // Eight cases give nine runs. The small noise is stored as well but needs no second run. This
    // check has to precede the finalize below, which runs the producers again and raises the
    // count.
    EXPECT_EQ(runs, static_cast<int>(cases.size()) + 1) << "only the pieced noise is made twice";
    EXPECT_TRUE(produced.finalize() == expected);

    const ZIPArchiveReader written(expected);
    const ZIPArchiveReader held(kept.finalize());
    ASSERT_EQ(held.entries().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto a = held.storedData(held.entries()[i]);
        const auto b = written.storedData(written.entries()[i]);
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
        EXPECT_EQ(held.entries()[i].compressionMethod, written.entries()[i].compressionMethod);
    }
}

TEST(ZIPArchiveWriter, ProducerFailuresPassOn) {
    ZIPArchiveWriter failing;
    failing.addFileStreamed("x", [](const auto&) { throw std::runtime_error("encoder"); });
    EXPECT_THROW(failing.finalize(), std::runtime_error);
    // Thrown while pieces are deflated aside: they are waited for and the error passes on.
    ZIPArchiveWriter lateFailure;
    lateFailure.addFileStreamed("x", [](const auto& put) {
        // 9 MiB is well above the 2 MiB where pieces start, so deflating is under way when the
        // throw comes.
        const Bytes data(9u << 20, 'a');
        put(data);
        throw std::runtime_error("encoder");
    });
    EXPECT_THROW(lateFailure.finalize(), std::runtime_error);

    // Stored after a pieced deflate, the bytes are made again and must be the same.
    const Bytes noise = randomBytes(3u << 20, 7);
    int run = 0;
    ZIPArchiveWriter changing;
    changing.addFileStreamed("x", [&](const auto& put) {
        Bytes data = noise;
        // The first run flips nothing and the second flips the lowest bit of the first byte. The
        // length stays the same, so comparing sizes would not reveal the change.
        data[0] ^= static_cast<uint8_t>(run++);
        put(data);
    });
    try {
        changing.finalize();
        FAIL() << "no error";
    } catch (const ZIPError& e) {
        EXPECT_EQ(e.kind, ZIPError::Kind::writingFailed);
    }
}

TEST(ZIPArchiveWriter, RefusesWhatTheClassicFormatCannotHold) {
    ZIPArchiveWriter writer;
    // Name lengths are 16-bit fields in the format, so 65,535 bytes is the longest name that fits
    // and must be accepted.
    writer.addFile(std::string(65535, 'n'), std::string_view("ok"), false);
    try {
        writer.addFile(std::string(65536, 'n'), std::string_view("too long"), true);
        ADD_FAILURE() << "a 65,536-byte name was accepted";
    } catch (const ZIPError& e) {
        EXPECT_EQ(e.kind, ZIPError::Kind::writingFailed);
    }
    ZIPArchiveReader reader(writer.finalize());
    ASSERT_EQ(reader.entries().size(), 1u); // the refused entry was not added
    EXPECT_EQ(reader.entries()[0].path.size(), 65535u);

    // A count of 0xFFFF would read back as the ZIP64 marker, so 65,534 is the most.
    ZIPArchiveWriter many;
    for (int i = 0; i < 65534; ++i)
        many.addFile("f", std::string_view(), false);
    const Bytes archive = many.finalize();
    EXPECT_EQ(ZIPArchiveReader(archive).entries().size(), 65534u);
    // Adding the 65,535th entry succeeds; the count is checked when the archive is built.
    many.addFile("f", std::string_view(), false);
    try {
        many.finalize();
        ADD_FAILURE() << "65,535 entries were written";
    } catch (const ZIPError& e) {
        EXPECT_EQ(e.kind, ZIPError::Kind::writingFailed);
    }
    TempDir dir;
    // The same refusal through write comes back as false and not as an exception.
    EXPECT_FALSE(many.write(dir / "many.zip"));
}

// A full disk surfaces as the system's error, not as a damaged archive reported as written.
TEST(ZIPArchiveWriter, StreamingIntoAFullDeviceFails) {
    // This device opens normally and fails each write with "no space", which exercises the error
    // path without filling a disk.
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (fd < 0) GTEST_SKIP() << "no /dev/full";
    ZIPArchiveWriter writer;
    writer.addFile("doc.json", std::string_view("{}"), true);
    try {
        // The archive is tiny and may sit in the buffer until the end, so an error from the last
        // flush has to be reported too.
        writer.writeTo(fd);
        ADD_FAILURE() << "the write succeeded";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code(), std::errc::no_space_on_device);
    }
    ::close(fd);
}

TEST(ZIPArchiveWriter, WritesFiles) {
    TempDir dir;
    ZIPArchiveWriter writer;
    writer.addFile("doc.json", std::string_view("{\"a\": 1}"), true);
    ASSERT_TRUE(writer.write(dir / "out.zip"));
    EXPECT_EQ(ZIPArchiveReader::fromFile(dir / "out.zip").extract("doc.json"), bytesOf("{\"a\": 1}"));
    // Missing parent folders are not created; the failure is returned as false.
    EXPECT_FALSE(writer.write(dir / "no-such-folder" / "out.zip"));
}

// Unlike the bool flag, these options fix the method, so entries stay deflated even where storing
// would be smaller.
TEST(ZIPArchiveWriter, DeflateOptionsKeepEveryEntryDeflated) {
    // Incompressible, empty and large data all stay deflated at the level asked, in one stream.
    Bytes noise(5000);
    uint32_t state = 1;
    for (auto& b : noise) {
        // A fixed seed gives the same noise on each run, and unsigned overflow wraps by
        // definition. The top byte is used because the low bits of such a generator repeat after
        // short cycles.
        state = state * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(state >> 24);
    }
    const Bytes large(3u << 20, 'x');
    ZIPArchiveWriter writer;
    writer.addFile("noise", noise, ZIPArchiveWriter::DeflateOptions{6});
    writer.addFile("empty", std::span<const uint8_t>(), ZIPArchiveWriter::DeflateOptions{6});
    writer.addFile("large", large, ZIPArchiveWriter::DeflateOptions{9});
    // Deflate levels end at 9. The refused entry must leave no trace, which the count of three
    // below confirms.
    EXPECT_THROW(writer.addFile("bad", noise, ZIPArchiveWriter::DeflateOptions{10}), ZIPError);
    const ZIPArchiveReader reader(writer.finalize());
    ASSERT_EQ(reader.entries().size(), 3U);
    for (const auto& entry : reader.entries()) {
        EXPECT_EQ(entry.compressionMethod, 8) << entry.path;
        // At 3 MiB the large entry is big enough for the pieced form, so the empty list shows that
        // the options kept it in one stream.
        EXPECT_TRUE(entry.pieces.empty()) << entry.path;
    }
    // Noise cannot shrink, and deflate's block framing adds a few bytes, so a larger result proves
    // there was no fallback to storing.
    EXPECT_GT(reader.entries()[0].compressedSize, reader.entries()[0].uncompressedSize);
    EXPECT_EQ(reader.extract("noise"), noise);
    EXPECT_TRUE(reader.extract("empty").empty());
    EXPECT_EQ(reader.extract("large"), large);
}
