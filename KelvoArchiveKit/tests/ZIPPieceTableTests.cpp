// Big entries written in independent pieces: one ordinary deflate stream that every reader inflates,
// plus a table in the directory by which ours inflates the pieces on several threads. A table that
// does not fit its data is found out piece by piece and never changes what the entry reads as.
#include "KelvoArchiveKit/ZIPArchiveReader.hpp"
#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "KelvoArchiveKit/tests/ZIPTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

using namespace kelvo::archive;
using namespace kelvo::archive::test;

namespace {

constexpr size_t kMiB = size_t{1} << 20;

// Compressible but not trivially so: numbered lines with some noise, as a document's text is.
Bytes documentLike(size_t size) {
    Bytes out;
    out.reserve(size + 64);
    const Bytes noise = randomBytes(4096, 7);
    for (size_t i = 0; out.size() < size; ++i) {
        const std::string line = "    {\"id\": \"W-" + std::to_string(i) +
                                 "\", \"x\": " + std::to_string(noise[i % noise.size()]) + "},\n";
        out.insert(out.end(), line.begin(), line.end());
    }
    out.resize(size);
    return out;
}

Bytes archiveWith(const Bytes& data) {
    ZIPArchiveWriter writer;
    writer.addFile("meta.json", std::string_view("{}"), true);
    writer.addFileUncopied("document.json", data, true);
    return writer.finalize();
}

// The pieces inflated on `threads` threads, checking that progress only grows and ends at the size.
Bytes inPieces(const ZIPArchiveReader& reader, const ZIPArchiveReader::Entry& entry, unsigned threads = 4) {
    Bytes out(static_cast<size_t>(entry.uncompressedSize));
    std::mutex mutex;
    size_t last = 0;
    reader.extractPiecesInto(
        entry, out,
        [&](size_t done) {
            const std::lock_guard lock(mutex);
            EXPECT_GT(done, last);
            last = done;
        },
        threads);
    EXPECT_EQ(last, out.size());
    return out;
}

} // namespace

TEST(ZIPPieceTable, BigEntriesAreWrittenInPiecesThatReadBackOnAnyNumberOfThreads) {
    for (const size_t size : {2 * kMiB - 1, 2 * kMiB, 5 * kMiB + 123}) {
        SCOPED_TRACE(size);
        const Bytes data = documentLike(size);
        const ZIPArchiveReader reader(archiveWith(data));
        const auto& entry = reader.entries()[1];
        EXPECT_EQ(entry.compressionMethod, 8);
        EXPECT_TRUE(reader.entries()[0].pieces.empty());
        if (size < 2 * kMiB) {
            EXPECT_TRUE(entry.pieces.empty());
            continue;
        }
        EXPECT_EQ(entry.pieces.pieceLength, kMiB);
        EXPECT_EQ(entry.pieces.compressedSizes.size(), (size - 1) / kMiB + 1);
        // The stream as a whole, as other readers and the plain extract see it.
        EXPECT_EQ(reader.extract(entry), data);
        for (const unsigned threads : {1u, 3u, 8u})
            EXPECT_EQ(inPieces(reader, entry, threads), data);
    }
}

TEST(ZIPPieceTable, StoredEntriesHaveNoTable) {
    // Incompressible data is stored, whichever way it is added.
    const Bytes noise = randomBytes(3 * kMiB, 3);
    ZIPArchiveWriter writer;
    writer.addFileUncopied("noise.bin", noise, true);
    writer.addFile("noise copied.bin", std::span<const uint8_t>(noise), true);
    writer.addFile("text.json", std::span<const uint8_t>(documentLike(3 * kMiB)), false);
    const ZIPArchiveReader reader(writer.finalize());
    for (const auto& entry : reader.entries()) {
        EXPECT_EQ(entry.compressionMethod, 0) << entry.path;
        EXPECT_TRUE(entry.pieces.empty()) << entry.path;
    }
}

TEST(ZIPPieceTable, TablesThatDoNotFitTheirDataAreRefused) {
    const Bytes data = documentLike(4 * kMiB + 10);
    const Bytes archive = archiveWith(data);
    const ZIPArchiveReader reader(archive);
    const auto good = reader.entries()[1];
    ASSERT_EQ(good.pieces.compressedSizes.size(), 5u);

    // Tables the directory could carry, with sizes that still add up: each must fail, never read wrong.
    auto shifted = good;
    shifted.pieces.compressedSizes[1] -= 1;
    shifted.pieces.compressedSizes[2] += 1;
    auto swapped = good;
    std::swap(swapped.pieces.compressedSizes[0], swapped.pieces.compressedSizes[4]);
    auto missing = good;
    missing.pieces.compressedSizes.pop_back();
    for (const auto* entry : {&shifted, &swapped, &missing}) {
        Bytes out(data.size());
        EXPECT_THROW(reader.extractPiecesInto(
                         *entry, out, [](size_t) {}, 4),
                     ZIPError);
        EXPECT_EQ(reader.extract(*entry), data);
    }

    // Pieces joined two by two are still pieces that start afresh: a coarser table is a true one.
    auto coarser = good;
    coarser.pieces.pieceLength = 2 * kMiB;
    coarser.pieces.compressedSizes = {good.pieces.compressedSizes[0] + good.pieces.compressedSizes[1],
                                      good.pieces.compressedSizes[2] + good.pieces.compressedSizes[3],
                                      good.pieces.compressedSizes[4]};
    EXPECT_EQ(inPieces(reader, coarser), data);

    // One stream with a table laid over it in the directory: its pieces need the history before them.
    auto oneStream = deflatedEntry("document.json", data);
    const uint32_t csize = oneStream.csize;
    ZIPPieceTable laidOver;
    laidOver.pieceLength = static_cast<uint32_t>(kMiB);
    laidOver.compressedSizes = {csize / 5, csize / 5, csize / 5, csize / 5, csize - 4 * (csize / 5)};
    oneStream.centralExtra = laidOver.extraField();
    const ZIPArchiveReader other(buildArchive({oneStream}));
    ASSERT_EQ(other.entries()[0].pieces, laidOver);
    Bytes out(data.size());
    EXPECT_THROW(other.extractPiecesInto(
                     other.entries()[0], out, [](size_t) {}, 4),
                 ZIPError);
    EXPECT_EQ(other.extract(other.entries()[0]), data);
    auto noTable = other.entries()[0];
    noTable.pieces = {};
    EXPECT_THROW(other.extractPiecesInto(
                     noTable, out, [](size_t) {}, 4),
                 ZIPError);
}

TEST(ZIPPieceTable, DamagedPiecesAndChecksumsFail) {
    const Bytes data = documentLike(3 * kMiB);
    const Bytes archive = archiveWith(data);
    const auto entry = ZIPArchiveReader(archive).entries()[1];
    const auto wrongCRC = [&] {
        auto e = entry;
        e.crc32 ^= 1;
        return e;
    }();
    Bytes out(data.size());
    EXPECT_THROW(ZIPArchiveReader(archive).extractPiecesInto(
                     wrongCRC, out, [](size_t) {}, 4),
                 ZIPError);

    // A byte changed in the middle of the second piece.
    Bytes damaged = archive;
    const size_t start = static_cast<size_t>(entry.localHeaderOffset) + 30 + entry.path.size();
    damaged[start + entry.pieces.compressedSizes[0] + entry.pieces.compressedSizes[1] / 2] ^= 0x55;
    const ZIPArchiveReader reader(damaged);
    EXPECT_THROW(reader.extractPiecesInto(
                     reader.entries()[1], out, [](size_t) {}, 4),
                 ZIPError);
    EXPECT_THROW(reader.extract(reader.entries()[1]), ZIPError);
}

TEST(ZIPPieceTable, TheDirectoryFieldIsReadBackOnlyWhenItFitsTheEntry) {
    ZIPPieceTable table;
    table.pieceLength = 4;
    table.compressedSizes = {3, 2, 1};
    const auto field = table.extraField();
    ASSERT_EQ(field.size(), 4u + 16u);
    EXPECT_EQ(get16(Bytes(field), 0), ZIPPieceTable::headerID);
    const auto data = std::span(field).subspan(4);
    EXPECT_EQ(ZIPPieceTable::parse(data, 6, 9), table);
    EXPECT_EQ(ZIPPieceTable::parse(data, 6, 12), table);
    for (const auto& [csize, size] : {std::pair<uint64_t, uint64_t>{7, 9}, {6, 8}, {6, 13}, {6, 0}})
        EXPECT_FALSE(ZIPPieceTable::parse(data, csize, size)) << csize << " " << size;
    EXPECT_FALSE(ZIPPieceTable::parse(data.first(6), 6, 9));
    auto empty = table;
    empty.compressedSizes = {3, 0, 3};
    auto zero = table;
    zero.pieceLength = 0;
    for (const auto& wrong : {empty, zero}) {
        const auto wrongField = wrong.extraField();
        EXPECT_FALSE(ZIPPieceTable::parse(std::span(wrongField).subspan(4), 6, 9));
    }
}
