// Reader behaviour on hand-built archives: layout rules, ZIP64, and hostile input.
#include "KelvoArchiveKit/ZIPArchiveReader.hpp"
#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "KelvoArchiveKit/tests/ZIPTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace kelvo::archive;
using namespace kelvo::archive::test;

namespace {

void expectInvalid(const std::function<void()>& action) {
    try {
        action();
        ADD_FAILURE() << "expected invalidData";
    } catch (const ZIPError& e) {
        EXPECT_EQ(e.kind, ZIPError::Kind::invalidData);
        EXPECT_STRNE(e.what(), "");
    }
}

Bytes endRecord(uint16_t count = 0, uint32_t size = 0, uint32_t offset = 0) {
    Bytes out;
    put32(out, 0x06054b50);
    put32(out, 0);
    put16(out, count);
    put16(out, count);
    put32(out, size);
    put32(out, offset);
    put16(out, 0);
    return out;
}

} // namespace

TEST(ZIPArchiveReader, EndRecordSearch) {
    expectInvalid([] { ZIPArchiveReader(Bytes(21, 0)); });
    expectInvalid([] { ZIPArchiveReader(Bytes(100, 0)); });
    EXPECT_TRUE(ZIPArchiveReader(endRecord()).entries().empty());

    // The record may start at most 65,557 bytes before the end.
    Bytes reach = endRecord();
    reach.resize(65557, 0);
    EXPECT_TRUE(ZIPArchiveReader(reach).entries().empty());
    reach.push_back(0);
    expectInvalid([&] { ZIPArchiveReader{reach}; });

    // Full-length comment.
    ArchiveOptions longComment;
    longComment.comment.assign(65535, 'c');
    const Bytes commented = buildArchive({storedEntry("a.txt", bytesOf("abc"))}, longComment);
    ZIPArchiveReader reader(commented);
    ASSERT_EQ(reader.entries().size(), 1u);
    EXPECT_EQ(reader.extract("a.txt"), bytesOf("abc"));

    // A record signature inside the comment: the one nearest the end wins.
    ArchiveOptions fake;
    const Bytes fakeRecord = endRecord();
    fake.comment = "xx" + std::string(fakeRecord.begin(), fakeRecord.end());
    EXPECT_TRUE(
        ZIPArchiveReader(buildArchive({storedEntry("a.txt", bytesOf("abc"))}, fake)).entries().empty());
}

TEST(ZIPArchiveReader, ListsEntriesInDirectoryOrder) {
    const Bytes text = bytesOf(std::string(5000, 'q'));
    const Bytes archive = buildArchive(
        {storedEntry("b/second", bytesOf("22")), deflatedEntry("a/first", text), storedEntry("empty", {})});
    ZIPArchiveReader reader(archive);
    ASSERT_EQ(reader.entries().size(), 3u);
    const auto& e = reader.entries();
    EXPECT_EQ(e[0].path, "b/second");
    EXPECT_EQ(e[0].compressionMethod, 0);
    EXPECT_EQ(e[0].localHeaderOffset, 0);
    EXPECT_EQ(e[1].path, "a/first");
    EXPECT_EQ(e[1].compressionMethod, 8);
    EXPECT_EQ(e[1].uncompressedSize, 5000);
    EXPECT_LT(e[1].compressedSize, 5000);
    EXPECT_EQ(e[1].localHeaderOffset, 30 + 8 + 2);
    EXPECT_EQ(reader.extract("b/second"), bytesOf("22"));
    EXPECT_EQ(reader.extract(e[1]), text);
    EXPECT_TRUE(reader.extract("empty").empty());
    expectInvalid([&] { reader.extract("missing"); });
}

TEST(ZIPArchiveReader, EntryNamesAndDuplicates) {
    struct Case {
        std::string name;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"plain.txt", true},
        {"\xC3\x84rger/\xE2\x82\xAC.txt", true},
        {"\xF0\x9F\x8F\xA0", true},
        {"bad\xFF", false},
        {"\xC0\xAF", false} /* overlong */,
        {"\xED\xA0\x80", false} /* surrogate */,
        {"\xF4\x90\x80\x80", false} /* above U+10FFFF */,
        {"cut\xE2\x82", false},
    };
    for (const Case& c : cases) {
        ZIPArchiveReader reader(buildArchive({storedEntry(c.name, bytesOf("x"))}));
        EXPECT_EQ(reader.entries().at(0).path, c.valid ? c.name : "") << c.name;
        EXPECT_EQ(reader.extract(c.valid ? c.name : ""), bytesOf("x"));
    }
    // Names are data: "../" stays as written, and the first of two equal paths wins.
    ZIPArchiveReader twice(
        buildArchive({storedEntry("../x", bytesOf("first")), storedEntry("../x", bytesOf("second"))}));
    ASSERT_EQ(twice.entries().size(), 2u);
    EXPECT_EQ(twice.entries()[1].path, "../x");
    EXPECT_EQ(twice.extract("../x"), bytesOf("first"));
    EXPECT_EQ(twice.extract(twice.entries()[1]), bytesOf("second"));
}

TEST(ZIPArchiveReader, EncryptedEntryRejectsArchive) {
    RawEntry locked = storedEntry("secret", bytesOf("x"));
    locked.flags = 0x0001;
    expectInvalid([&] { ZIPArchiveReader(buildArchive({storedEntry("open", bytesOf("y")), locked})); });
    // Asked to list them, the reader marks the entry and refuses only its data.
    const ZIPArchiveReader listed(buildArchive({storedEntry("open", bytesOf("y")), locked}),
                                  ZIPArchiveReader::Encrypted::list);
    ASSERT_EQ(listed.entries().size(), 2u);
    EXPECT_FALSE(listed.entries()[0].encrypted);
    EXPECT_TRUE(listed.entries()[1].encrypted);
    EXPECT_EQ(listed.extract("open"), bytesOf("y"));
    expectInvalid([&] { listed.extract("secret"); });
    expectInvalid([&] { listed.storedData(listed.entries()[1]); });
    // Other flags (data descriptor, UTF-8) are ignored.
    RawEntry flagged = storedEntry("f", bytesOf("y"));
    flagged.flags = 0x0808;
    EXPECT_EQ(ZIPArchiveReader(buildArchive({flagged})).extract("f"), bytesOf("y"));
}

TEST(ZIPArchiveReader, UnknownMethodOpensButDoesNotExtract) {
    RawEntry e = storedEntry("m12", bytesOf("abc"));
    e.method = 12;
    ZIPArchiveReader reader(buildArchive({e, storedEntry("ok", bytesOf("fine"))}));
    EXPECT_EQ(reader.entries()[0].compressionMethod, 12);
    expectInvalid([&] { reader.extract("m12"); });
    EXPECT_EQ(reader.extract("ok"), bytesOf("fine")); // the reader stays usable
}

// Each case patches one entry; the archive must open, and extracting decides.
TEST(ZIPArchiveReader, DataMustMatchDeclaredSizeAndCRC) {
    const Bytes hundred = bytesOf(std::string(100, 'z'));
    const Bytes ten = bytesOf("0123456789");
    struct Case {
        const char* what;
        RawEntry entry;
        std::optional<Bytes> expected; // nullopt: invalidData
    };
    auto with = [](RawEntry e, auto change) {
        change(e);
        return e;
    };
    Bytes truncatedStream = rawDeflate(hundred);
    truncatedStream.pop_back();
    const std::vector<Case> cases = {
        {"deflated, correct", deflatedEntry("e", hundred), hundred},
        {"stored, correct", storedEntry("e", ten), ten},
        {"stored empty", storedEntry("e", {}), Bytes{}},
        {"deflated empty stream", deflatedEntry("e", {}), Bytes{}},
        {"declared 10, inflates to 100", with(deflatedEntry("e", hundred), [](RawEntry& e) { e.usize = 10; }),
         std::nullopt},
        {"declared 0, inflates to 10", with(deflatedEntry("e", ten), [](RawEntry& e) { e.usize = 0; }),
         std::nullopt},
        {"declared 101, inflates to 100",
         with(deflatedEntry("e", hundred), [](RawEntry& e) { e.usize = 101; }), std::nullopt},
        {"deflated, CRC off by one", with(deflatedEntry("e", hundred), [](RawEntry& e) { e.crc ^= 1; }),
         std::nullopt},
        {"stored, CRC off by one", with(storedEntry("e", ten), [](RawEntry& e) { e.crc ^= 1; }),
         std::nullopt},
        {"stored, sizes disagree", with(storedEntry("e", ten), [](RawEntry& e) { e.usize = 9; }),
         std::nullopt},
        {"deflate stream cut short",
         with(deflatedEntry("e", hundred),
              [&](RawEntry& e) {
                  e.payload = truncatedStream;
                  e.csize = static_cast<uint32_t>(truncatedStream.size());
              }),
         std::nullopt},
        {"not deflate data",
         with(storedEntry("e", bytesOf("\xFF\xFF\xFF\xFF")),
              [](RawEntry& e) {
                  e.method = 8;
                  e.usize = 4;
              }),
         std::nullopt},
        {"compressed size past the end", with(storedEntry("e", ten), [](RawEntry& e) { e.csize = 1000; }),
         std::nullopt},
        {"huge declared size", with(deflatedEntry("e", ten), [](RawEntry& e) { e.usize = 0xFFFFFFFE; }),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZIPArchiveReader reader(buildArchive({c.entry}));
        if (c.expected) {
            EXPECT_EQ(reader.extract("e"), *c.expected);
        } else {
            expectInvalid([&] { reader.extract("e"); });
        }
        // In pieces into a buffer of the declared size: the same bytes or the same refusal, and
        // progress that only grows and ends at the whole size.
        const auto& entry = reader.entries().front();
        if (entry.uncompressedSize > (1 << 20)) continue;
        Bytes out(static_cast<size_t>(entry.uncompressedSize));
        std::vector<size_t> progress;
        const auto inPieces = [&] {
            reader.extractInto(
                entry, out, [&](size_t done) { progress.push_back(done); }, 7);
        };
        if (c.expected) {
            inPieces();
            EXPECT_EQ(out, *c.expected);
            ASSERT_FALSE(progress.empty());
            EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
            EXPECT_EQ(progress.back(), out.size());
            EXPECT_GE(progress.size(), out.size() / 7);
        } else {
            expectInvalid(inPieces);
        }
        // Left to the caller, a wrong CRC-32 is no refusal; every other fault still is.
        const auto unchecked = [&] {
            reader.extractInto(
                entry, out, [](size_t) {}, 7, false);
        };
        if (std::string_view(c.what).find("CRC") != std::string_view::npos) {
            unchecked();
            EXPECT_EQ(out, c.what[0] == 'd' ? hundred : ten);
        } else if (c.expected) {
            unchecked();
            EXPECT_EQ(out, *c.expected);
        } else {
            expectInvalid(unchecked);
        }
    }
}

TEST(ZIPArchiveReader, Zip64Records) {
    const Bytes content = bytesOf("zip64 content");
    auto options = [](auto change) {
        ArchiveOptions o;
        o.zip64 = Zip64Options{};
        change(*o.zip64);
        return o;
    };
    ZIPArchiveReader reader(buildArchive({storedEntry("a", content)}, options([](Zip64Options&) {})));
    ASSERT_EQ(reader.entries().size(), 1u);
    EXPECT_EQ(reader.extract("a"), content);

    struct Case {
        const char* what;
        ArchiveOptions options;
    };
    const std::vector<Case> bad = {
        {"this disk 1", options([](Zip64Options& z) { z.thisDisk = 1; })},
        {"directory disk 1", options([](Zip64Options& z) { z.directoryDisk = 1; })},
        {"record offset past the end", options([](Zip64Options& z) { z.recordOffset = 1u << 20; })},
        {"record offset near 2^64", options([](Zip64Options& z) { z.recordOffset = UINT64_MAX - 10; })},
        {"record offset above 2^63", options([](Zip64Options& z) { z.recordOffset = uint64_t{1} << 63; })},
        {"record offset pointing at the directory", options([](Zip64Options& z) { z.recordOffset = 0; })},
        {"directory offset past the end", options([](Zip64Options& z) { z.directoryOffset = 1u << 20; })},
        {"directory offset above 2^63",
         options([](Zip64Options& z) { z.directoryOffset = (uint64_t{1} << 63) + 5; })},
        {"count above 2^63", options([](Zip64Options& z) { z.count = UINT64_MAX; })},
        {"count far beyond the bytes", options([](Zip64Options& z) { z.count = uint64_t{1} << 62; })},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.what);
        expectInvalid([&] { ZIPArchiveReader(buildArchive({storedEntry("a", content)}, c.options)); });
    }
    // Count 0xFFFF in the end record without a locator before it.
    expectInvalid([] { ZIPArchiveReader(endRecord(0xFFFF)); });
    expectInvalid([] { ZIPArchiveReader(endRecord(0, 0xFFFFFFFF)); });
    expectInvalid([] { ZIPArchiveReader(endRecord(0, 0, 0xFFFFFFFF)); });
}

TEST(ZIPArchiveReader, Zip64ExtraField) {
    const Bytes content = bytesOf("payload");
    auto withExtra = [&](uint32_t csize, uint32_t usize, std::optional<uint32_t> offset, Bytes extra) {
        RawEntry e = storedEntry("e", content);
        e.csize = csize;
        e.usize = usize;
        e.offset = offset;
        e.centralExtra = std::move(extra);
        return buildArchive({e});
    };
    const uint32_t n = static_cast<uint32_t>(content.size());
    // Values appear in the order uncompressed, compressed, offset, and only the missing ones.
    Bytes other = zip64Field({1, 2}, 0x5455);
    Bytes both = other;
    const Bytes field = zip64Field({n, n, 0});
    both.insert(both.end(), field.begin(), field.end());
    {
        ZIPArchiveReader reader(withExtra(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, both));
        const auto& e = reader.entries()[0];
        EXPECT_EQ(e.compressedSize, n);
        EXPECT_EQ(e.uncompressedSize, n);
        EXPECT_EQ(e.localHeaderOffset, 0);
        EXPECT_EQ(reader.extract(e), content);
    }
    {
        ZIPArchiveReader reader(withExtra(0xFFFFFFFF, n, std::nullopt, zip64Field({n})));
        EXPECT_EQ(reader.extract("e"), content);
    }
    struct Case {
        const char* what;
        Bytes archive;
    };
    Bytes overlong = zip64Field({n});
    overlong[2] = 40; // sub-field claims more than the field holds
    const std::vector<Case> bad = {
        {"marker without extra field", withExtra(0xFFFFFFFF, n, std::nullopt, {})},
        {"marker, only another sub-field", withExtra(0xFFFFFFFF, n, std::nullopt, other)},
        {"extra field of 3 bytes", withExtra(0xFFFFFFFF, n, std::nullopt, Bytes{1, 0, 0})},
        {"sub-field too short for the value",
         withExtra(0xFFFFFFFF, 0xFFFFFFFF, std::nullopt, zip64Field({n}))},
        {"sub-field longer than the field", withExtra(0xFFFFFFFF, n, std::nullopt, overlong)},
        {"value above 2^63", withExtra(0xFFFFFFFF, n, std::nullopt, zip64Field({uint64_t{1} << 63}))},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.what);
        expectInvalid([&] { ZIPArchiveReader{c.archive}; });
    }
    // Lying ZIP64 sizes open but never extract, and never allocate what they claim.
    for (uint64_t size : {uint64_t{1} << 40, (uint64_t{1} << 63) - 1}) {
        ZIPArchiveReader reader(withExtra(n, 0xFFFFFFFF, std::nullopt, zip64Field({size})));
        expectInvalid([&] { reader.extract("e"); });
        RawEntry d = deflatedEntry("d", content);
        d.usize = 0xFFFFFFFF;
        d.centralExtra = zip64Field({size});
        ZIPArchiveReader deflated(buildArchive({d}));
        expectInvalid([&] { deflated.extract("d"); });
    }
    ZIPArchiveReader farData(withExtra(0xFFFFFFFF, n, std::nullopt, zip64Field({(uint64_t{1} << 63) - 1})));
    expectInvalid([&] { farData.extract("e"); });
    ZIPArchiveReader farHeader(withExtra(n, n, 0xFFFFFFFF, zip64Field({(uint64_t{1} << 63) - 1})));
    expectInvalid([&] { farHeader.extract("e"); });
}

TEST(ZIPArchiveReader, OffsetsPointingAnywhere) {
    const Bytes content = bytesOf("shared");
    RawEntry first = storedEntry("one", content);
    RawEntry alias = storedEntry("two", content);
    alias.offset = 0; // same local header as the first entry
    RawEntry intoDirectory = storedEntry("three", content);
    RawEntry beyond = storedEntry("four", content);
    beyond.offset = 0xFFFFFFFE;
    // Two records sharing one local entry would multiply what the archive inflates to.
    expectInvalid([&] { ZIPArchiveReader(buildArchive({first, alias})); });
    const Bytes probe = buildArchive({first, intoDirectory, beyond});
    intoDirectory.offset = get32(probe, probe.size() - 22 + 16); // where the central directory starts
    ZIPArchiveReader reader(buildArchive({first, intoDirectory, beyond}));
    EXPECT_EQ(reader.extract("one"), content);
    expectInvalid([&] { reader.extract("three"); });
    expectInvalid([&] { reader.extract("four"); });

    // Entries handed in by the caller are checked like archive bytes.
    ZIPArchiveReader::Entry forged = reader.entries()[0];
    for (auto change : std::vector<std::function<void(ZIPArchiveReader::Entry&)>>{
             [](auto& e) { e.localHeaderOffset = -1; }, [](auto& e) { e.compressedSize = -1; },
             [](auto& e) { e.uncompressedSize = -5; }, [](auto& e) { e.compressedSize = INT64_MAX; },
             [](auto& e) { e.localHeaderOffset = INT64_MAX; }}) {
        ZIPArchiveReader::Entry e = forged;
        change(e);
        expectInvalid([&] { reader.extract(e); });
    }

    // A directory offset outside the buffer fails at the first entry.
    expectInvalid([] { ZIPArchiveReader(endRecord(1, 46, 0xFFFFFF00)); });
    // A count larger than the directory holds.
    ArchiveOptions more;
    more.count = 2;
    expectInvalid([&] { ZIPArchiveReader(buildArchive({first}, more)); });
    // A smaller count: the rest is ignored.
    ArchiveOptions fewer;
    fewer.count = 1;
    EXPECT_EQ(ZIPArchiveReader(buildArchive({first, intoDirectory}, fewer)).entries().size(), 1u);
}

// Every prefix and every single-byte change of a small archive gives an error or the right bytes.
TEST(ZIPArchiveReader, DamagedArchivesNeverMisbehave) {
    ZIPArchiveWriter writer;
    const Bytes text = bytesOf(std::string(300, 'a') + "tail");
    writer.addFile("one.txt", text, true);
    writer.addFile("two.bin", std::string_view("xyz"), false);
    const Bytes good = writer.finalize();
    const std::vector<Bytes> originals = {text, bytesOf("xyz")};

    auto check = [&](const Bytes& damaged) {
        try {
            ZIPArchiveReader reader(damaged);
            for (size_t i = 0; i < reader.entries().size() && i < originals.size(); ++i) {
                try {
                    EXPECT_EQ(reader.extract(reader.entries()[i]), originals[i]);
                } catch (const ZIPError& e) {
                    EXPECT_EQ(e.kind, ZIPError::Kind::invalidData);
                }
            }
        } catch (const ZIPError& e) {
            EXPECT_EQ(e.kind, ZIPError::Kind::invalidData);
        }
    };
    for (size_t length = 0; length < good.size(); ++length) {
        SCOPED_TRACE(length);
        check(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)));
        check(Bytes(good.begin() + static_cast<std::ptrdiff_t>(length), good.end()));
    }
    for (size_t at = 0; at < good.size(); ++at) {
        for (uint8_t mask : {0x01, 0x80, 0xFF}) {
            SCOPED_TRACE(at);
            Bytes damaged = good;
            damaged[at] ^= mask;
            check(damaged);
        }
    }
}

TEST(ZIPArchiveReader, FromFile) {
    TempDir dir;
    const Bytes archive = buildArchive({storedEntry("f", bytesOf("file"))});
    {
        std::FILE* f = std::fopen((dir / "a.zip").c_str(), "wb");
        std::fwrite(archive.data(), 1, archive.size(), f);
        std::fclose(f);
    }
    EXPECT_EQ(ZIPArchiveReader::fromFile(dir / "a.zip").extract("f"), bytesOf("file"));
    EXPECT_THROW(ZIPArchiveReader::fromFile(dir / "missing.zip"), std::filesystem::filesystem_error);
    EXPECT_THROW(ZIPArchiveReader::fromFile(dir.path()), std::filesystem::filesystem_error);

    // A copy shares the bytes and outlives the reader it came from.
    std::optional<ZIPArchiveReader> copy;
    {
        const auto original = ZIPArchiveReader::fromFile(dir / "a.zip");
        copy = original;
    }
    EXPECT_EQ(copy->extract("f"), bytesOf("file"));

    std::fclose(std::fopen((dir / "empty.zip").c_str(), "wb"));
    expectInvalid([&] { ZIPArchiveReader::fromFile(dir / "empty.zip"); });
}

// A source without a known size (a pipe) is read to its end, over several read chunks.
TEST(ZIPArchiveReader, FromFileReadsAPipe) {
    TempDir dir;
    Bytes big(3u << 20);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint8_t>(i * 7 + (i >> 12));
    const Bytes archive = buildArchive({storedEntry("big", big), storedEntry("f", bytesOf("file"))});
    const auto fifo = dir / "pipe.zip";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] {
        std::FILE* f = std::fopen(fifo.c_str(), "wb");
        std::fwrite(archive.data(), 1, archive.size(), f);
        std::fclose(f);
    });
    const auto reader = ZIPArchiveReader::fromFile(fifo);
    writer.join();
    EXPECT_EQ(reader.extract("big"), big);
    EXPECT_EQ(reader.extract("f"), bytesOf("file"));
}

namespace {

void writeArchiveFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// What a reader makes of an archive: its entries, each entry's data extracted and as stored (or the
// failure), or the failure to read it at all.
std::string readingOfArchive(const std::function<ZIPArchiveReader()>& open) {
    std::string out;
    const auto attempt = [&](const auto& action) {
        try {
            const Bytes b = action();
            out += "=" + std::to_string(b.size()) + ":" + std::to_string(crcOf(b)) + ";";
        } catch (const ZIPError& e) {
            out += std::string("!") + (e.kind == ZIPError::Kind::invalidData ? "invalid" : "other") + ";";
        }
    };
    try {
        const ZIPArchiveReader reader = open();
        for (const auto& e : reader.entries()) {
            out += e.path + "," + std::to_string(e.localHeaderOffset) + "," +
                   std::to_string(e.compressedSize) + "," + std::to_string(e.crc32) + "|";
            attempt([&] { return reader.extract(e); });
            try {
                const auto s = reader.storedData(e);
                out += "=" + std::to_string(s.size()) + ":" +
                       std::to_string(crc32(0, s.data(), static_cast<uInt>(s.size()))) + ";";
            } catch (const ZIPError& e) {
                out += std::string("!") + (e.kind == ZIPError::Kind::invalidData ? "invalid" : "other") + ";";
            }
        }
    } catch (const ZIPError& e) {
        out += std::string("archive !") + (e.kind == ZIPError::Kind::invalidData ? "invalid" : "other");
    }
    return out;
}

// Bytes read by this process so far.
uint64_t zipBytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

} // namespace

// A big file is read from its end: the directory, and an entry's data when it is used. It reads
// exactly as the same bytes in memory do, damaged or not, with the directory in the first part read,
// reaching beyond it, or with thousands of local headers before it (read in runs, never the whole
// file: the big entry in front of them is not read).
TEST(ZIPArchiveReader, BigFileReadInPartReadsAsInMemory) {
    TempDir dir;
    const Bytes noise = randomBytes(600'000, 3);
    const Bytes text = bytesOf(std::string(3000, 'a') + "tail");
    ArchiveOptions commented;
    commented.comment.assign(65000, 'c');
    std::vector<RawEntry> many = {storedEntry("big", noise)};
    for (int i = 0; i < 3000; ++i)
        many.push_back(storedEntry("folder/with/a/long/name/for/a/big/directory/entry-" + std::to_string(i),
                                   bytesOf(std::to_string(i))));
    ArchiveOptions zip64;
    zip64.zip64 = Zip64Options{};
    // Directory records with long extra fields: a directory longer than the part read first.
    std::vector<RawEntry> longRecords = {storedEntry("big", noise)};
    for (int i = 0; i < 3; ++i) {
        longRecords.push_back(deflatedEntry("e" + std::to_string(i), text));
        longRecords.back().centralExtra = zip64Field(std::vector<uint64_t>(7490, 1), 0x7777);
    }
    const struct {
        const char* name;
        Bytes archive;
        // Bytes before the end that are damaged one at a time: from this many to `damageTo`.
        size_t damageFrom, damageTo;
        std::vector<uint8_t> masks;
        uint64_t mostRead;
    } cases[] = {
        {"small directory",
         buildArchive(
             {storedEntry("big", noise), deflatedEntry("doc.json", text), storedEntry("meta", bytesOf("m"))}),
         300,
         0,
         {0x01, 0xFF},
         300'000},
        {"long comment",
         buildArchive(
             {deflatedEntry("doc.json", text), storedEntry("big", noise), storedEntry("m", bytesOf("m"))},
             commented),
         65000 + 200,
         65000,
         {0xFF},
         300'000},
        {"zip64",
         buildArchive({storedEntry("big", noise), deflatedEntry("doc.json", text)}, zip64),
         250,
         0,
         {0xFF},
         300'000},
        {"long directory records", buildArchive(longRecords), 120, 0, {0xFF}, 300'000},
        {"many entries", buildArchive(many), 0, 0, {}, buildArchive(many).size() - noise.size() / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir / "a.zip";
        writeArchiveFile(path, c.archive);
        const uint64_t before = zipBytesReadSoFar();
        const auto reader = ZIPArchiveReader::fromFile(path);
        EXPECT_LT(zipBytesReadSoFar() - before, c.mostRead) << "the whole file was read";
        EXPECT_EQ(readingOfArchive([&] { return ZIPArchiveReader::fromFile(path); }),
                  readingOfArchive([&] { return ZIPArchiveReader(c.archive); }));

        const int fd = ::open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        Bytes damaged = c.archive;
        for (size_t back = c.damageFrom; back > c.damageTo; --back) {
            const size_t at = c.archive.size() - back;
            for (uint8_t mask : c.masks) {
                damaged[at] = c.archive[at] ^ mask;
                ASSERT_EQ(::pwrite(fd, &damaged[at], 1, static_cast<off_t>(at)), 1);
                EXPECT_EQ(readingOfArchive([&] { return ZIPArchiveReader::fromFile(path); }),
                          readingOfArchive([&] { return ZIPArchiveReader(damaged); }))
                    << "damaged at " << at;
                damaged[at] = c.archive[at];
                ASSERT_EQ(::pwrite(fd, &c.archive[at], 1, static_cast<off_t>(at)), 1);
            }
        }
        ::close(fd);
    }
}

// A reader of a big file keeps reading the file it opened when a save renames a new one over it; when
// the file is changed in place, data that no longer matches its directory entry is refused, and data
// that still does is served.
TEST(ZIPArchiveReader, BigFileInflatedInPiecesAsExtracted) {
    // The first entry lies outside the part read at open, so it is read for the extraction.
    TempDir dir;
    const auto path = dir / "a.zip";
    writeArchiveFile(
        path, buildArchive({deflatedEntry("doc.json", bytesOf(std::string(3000, 'a') + "tail")),
                            storedEntry("big", randomBytes(600'000, 4)), storedEntry("m", bytesOf("m"))}));
    const auto reader = ZIPArchiveReader::fromFile(path);
    for (const auto& entry : reader.entries()) {
        SCOPED_TRACE(entry.path);
        Bytes out(static_cast<size_t>(entry.uncompressedSize));
        size_t last = 0;
        reader.extractInto(
            entry, out, [&](size_t done) { last = done; }, 1000);
        EXPECT_EQ(last, out.size());
        EXPECT_EQ(out, reader.extract(entry));
    }
}

TEST(ZIPArchiveReader, BigFileChangedAfterOpening) {
    TempDir dir;
    const Bytes noise = randomBytes(1u << 20, 4);
    const Bytes archive =
        buildArchive({storedEntry("big", noise), deflatedEntry("doc", bytesOf("document"))});
    const auto path = dir / "a.zip";
    const auto bigData = [&](const ZIPArchiveReader& r) {
        const auto s = r.storedData(r.entries()[0]);
        return Bytes(s.begin(), s.end());
    };

    writeArchiveFile(path, archive);
    const auto renamedOver = ZIPArchiveReader::fromFile(path);
    writeArchiveFile(dir / "new.zip", buildArchive({storedEntry("other", bytesOf("x"))}));
    std::filesystem::rename(dir / "new.zip", path);
    EXPECT_EQ(renamedOver.extract("big"), noise);
    EXPECT_EQ(bigData(renamedOver), noise);
    EXPECT_EQ(renamedOver.extract("doc"), bytesOf("document"));

    writeArchiveFile(path, archive);
    const auto changed = ZIPArchiveReader::fromFile(path);
    {
        const int fd = ::open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        const uint8_t x = noise[500] ^ 0x40;
        ASSERT_EQ(::pwrite(fd, &x, 1, 30 + 3 + 500), 1); // in the data of "big"
        const timespec later[2] = {{0, UTIME_OMIT}, {2'000'000'000, 0}};
        ASSERT_EQ(::futimens(fd, later), 0);
        ::close(fd);
    }
    expectInvalid([&] { changed.extract("big"); });
    expectInvalid([&] { bigData(changed); });
    EXPECT_EQ(changed.extract("doc"), bytesOf("document"));

    // Only the time changed: the data still matches.
    writeArchiveFile(path, archive);
    const auto touched = ZIPArchiveReader::fromFile(path);
    const timespec later[2] = {{0, UTIME_OMIT}, {2'000'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    EXPECT_EQ(bigData(touched), noise);
    EXPECT_EQ(touched.extract("big"), noise);
}
