// Reads a ZIP archive held in memory. Every offset and size comes from untrusted bytes, so all
// arithmetic is done in unsigned 64-bit with explicit range checks before any use.
#include "KelvoArchiveKit/ZIPArchiveReader.hpp"

#include "KelvoArchiveKit/ZIPChecksum.hpp"
#include "KelvoArchiveKit/ZIPLittleEndian.hpp"

#include "KelvoFoundation/ParallelTeile.hpp"
#include "KelvoFoundation/UTF8Folge.hpp"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <time.h>
#include <unistd.h>
#include <utility>

namespace kelvo::archive {

namespace {

constexpr uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr uint32_t kEndRecordSignature = 0x06054b50;
constexpr uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr uint32_t kZip64EndRecordSignature = 0x06064b50;

constexpr uint64_t kEndRecordSize = 22;
constexpr uint64_t kMaxCommentSize = 65535;
constexpr uint64_t kCentralHeaderSize = 46;
constexpr uint64_t kLocalHeaderSize = 30;
constexpr uint64_t kZip64EndRecordMinSize = 56;
constexpr uint64_t kInt64Max = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());

// Deflate cannot expand by more than 1032:1 (a 2-bit code for a 258-byte match); anything
// declared beyond that cannot be backed by the stored bytes.
constexpr uint64_t kMaxDeflateRatio = 1032;
constexpr uint64_t kDeflateSlack = 64;
// The whole entry is returned in memory; larger entries are refused rather than attempted.
constexpr uint64_t kMaxInflatedSize = uint64_t{4} << 30;
constexpr uint64_t kReserveCap = uint64_t{512} << 20;
constexpr uint64_t kProbeThreshold = uint64_t{16} << 20;
// Files from this size on are read in part: the tail, which holds the end record with the longest
// comment and, in a document, the whole central directory, and each entry when it is used.
constexpr uint64_t kTeilweiseAb = uint64_t{512} << 10;
constexpr uint64_t kFenster = uint64_t{128} << 10;
// Local headers outside the tail are read in runs: headers closer than the gap share one read, and a
// read holds at most the run's size, so many small entries never put the whole file in memory.
constexpr uint64_t kKopfLuecke = uint64_t{64} << 10;
constexpr uint64_t kKopfLauf = uint64_t{1} << 20;

[[noreturn]] void fail(const char* detail) {
    throw ZIPError(ZIPError::Kind::invalidData, detail);
}

// A read that needs archive bytes before the part of a file read so far; the reader reads from `ab` on
// and parses again.
struct FensterZuKlein {
    uint64_t ab;
};

// Little-endian reads of an archive `size` bytes long whose bytes from `anfang` on are at `data` (the
// whole archive, or the tail of a file read in part); a read that would run past the end yields 0, so
// a truncated structure shows up as a wrong signature or a zero field.
class ByteView {
public:
    ByteView(const uint8_t* data, uint64_t size, uint64_t anfang = 0)
        : data_(data)
        , size_(size)
        , anfang_(anfang) {}

    uint64_t size() const { return size_; }
    bool holds(uint64_t offset) const { return offset >= anfang_; }
    const uint8_t* at(uint64_t offset) const {
        if (offset < anfang_) throw FensterZuKlein{offset};
        return data_ + (offset - anfang_);
    }

    bool fits(uint64_t offset, uint64_t length) const { return offset <= size_ && size_ - offset >= length; }

    uint16_t u16(uint64_t offset) const {
        if (!fits(offset, 2)) return 0;
        return le::get16(at(offset));
    }
    uint32_t u32(uint64_t offset) const {
        if (!fits(offset, 4)) return 0;
        return le::get32(at(offset));
    }
    uint64_t u64(uint64_t offset) const {
        if (!fits(offset, 8)) return 0;
        return static_cast<uint64_t>(u32(offset)) | (static_cast<uint64_t>(u32(offset + 4)) << 32);
    }

private:
    const uint8_t* data_;
    uint64_t size_;
    uint64_t anfang_;
};

struct VerzeichnisKopf {
    uint64_t offset = 0;
    uint64_t count = 0;
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUTF8(const uint8_t* p, size_t n) {
    const std::string_view text(reinterpret_cast<const char*>(p), n);
    std::size_t ersetzt = 0;
    for (std::size_t i = 0; i < n;) {
        const std::size_t laenge = kelvo::utf8Folge(text, i, ersetzt);
        if (laenge == 0) return false;
        i += laenge;
    }
    return true;
}

uint64_t findEndRecord(const ByteView& v) {
    if (v.size() < kEndRecordSize) fail("archive is shorter than an end record");
    const uint64_t highest = v.size() - kEndRecordSize;
    const uint64_t lowest =
        v.size() > kEndRecordSize + kMaxCommentSize ? v.size() - kEndRecordSize - kMaxCommentSize : 0;
    for (uint64_t pos = highest;; --pos) {
        if (v.u32(pos) == kEndRecordSignature) return pos;
        if (pos == lowest) break;
    }
    fail("no end of central directory record");
}

VerzeichnisKopf verzeichnisKopf(const ByteView& v, uint64_t eocd) {
    const uint16_t count = v.u16(eocd + 10);
    const uint32_t size = v.u32(eocd + 12);
    const uint32_t offset = v.u32(eocd + 16);
    if (count != 0xFFFF && size != 0xFFFFFFFF && offset != 0xFFFFFFFF) return {offset, count};

    if (eocd < 20 || v.u32(eocd - 20) != kZip64LocatorSignature) fail("ZIP64 locator missing");
    const uint64_t record = v.u64(eocd - 12);
    if (record > kInt64Max || !v.fits(record, kZip64EndRecordMinSize)) fail("ZIP64 end record out of range");
    if (v.u32(record) != kZip64EndRecordSignature) fail("ZIP64 end record signature wrong");
    if (v.u32(record + 16) != 0 || v.u32(record + 20) != 0) fail("multi-disk archives are not supported");
    const uint64_t count64 = v.u64(record + 32);
    const uint64_t offset64 = v.u64(record + 48);
    if (count64 > kInt64Max) fail("ZIP64 entry count out of range");
    if (offset64 > kInt64Max || !v.fits(offset64, 4)) fail("ZIP64 central directory offset out of range");
    return {offset64, count64};
}

struct Zip64Werte {
    bool sizeFehlt = false;
    bool csizeFehlt = false;
    bool offsetFehlt = false;
    uint64_t size = 0;
    uint64_t csize = 0;
    uint64_t offset = 0;
};

void zip64Extra(const ByteView& v, uint64_t ab, uint64_t laenge, Zip64Werte& werte) {
    if (!v.fits(ab, laenge) || laenge < 4) fail("ZIP64 extra field missing");
    const uint64_t end = ab + laenge;
    uint64_t cursor = ab;
    while (end - cursor >= 4) {
        const uint16_t id = v.u16(cursor);
        const uint64_t subEnd = cursor + 4 + v.u16(cursor + 2);
        if (subEnd > end) fail("extra sub-field runs past its field");
        if (id == 0x0001) {
            uint64_t q = cursor + 4;
            auto take = [&](bool wanted, uint64_t& value) {
                if (!wanted) return;
                if (subEnd - q < 8) fail("ZIP64 extra field too short");
                value = v.u64(q);
                if (value > kInt64Max) fail("ZIP64 value out of range");
                q += 8;
            };
            take(werte.sizeFehlt, werte.size);
            take(werte.csizeFehlt, werte.csize);
            take(werte.offsetFehlt, werte.offset);
            return;
        }
        cursor = subEnd;
    }
    fail("ZIP64 extra field missing");
}

// The piece table among the sub-fields of an extra field, when there is one that fits the entry.
ZIPPieceTable pieceTable(const ByteView& v, uint64_t ab, uint64_t laenge,
                         const ZIPArchiveReader::Entry& entry) {
    const uint64_t end = ab + laenge;
    for (uint64_t cursor = ab; end - cursor >= 4;) {
        const uint64_t subEnd = cursor + 4 + v.u16(cursor + 2);
        if (subEnd > end) break;
        if (v.u16(cursor) == ZIPPieceTable::headerID) {
            const auto table = ZIPPieceTable::parse(
                std::span(v.at(cursor + 4), static_cast<size_t>(subEnd - cursor - 4)),
                static_cast<uint64_t>(entry.compressedSize), static_cast<uint64_t>(entry.uncompressedSize));
            return table ? *table : ZIPPieceTable{};
        }
        cursor = subEnd;
    }
    return {};
}

// Lengths of the name and extra field of the local headers at the given offsets (ascending); none
// for an offset where no local header can be read.
using LokaleKoepfe = std::function<std::vector<std::optional<uint64_t>>(const std::vector<uint64_t>&)>;

// Entries that share bytes (several directory records pointing at one local entry, or data running
// into the next header) would multiply what an archive inflates to; no writer makes them.
void refuseOverlaps(const std::vector<ZIPArchiveReader::Entry>& entries, const LokaleKoepfe& lokaleKoepfe) {
    std::vector<std::pair<uint64_t, uint64_t>> spans; // [start, end) of header plus data
    spans.reserve(entries.size());
    // By header offset, so a file's headers are read front to back.
    std::vector<std::pair<uint64_t, uint64_t>> koepfe; // header offset, compressed size
    koepfe.reserve(entries.size());
    for (const auto& e : entries)
        koepfe.emplace_back(static_cast<uint64_t>(e.localHeaderOffset),
                            static_cast<uint64_t>(e.compressedSize));
    std::sort(koepfe.begin(), koepfe.end());
    std::vector<uint64_t> offsets;
    offsets.reserve(koepfe.size());
    for (const auto& k : koepfe)
        offsets.push_back(k.first);
    const auto extras = lokaleKoepfe(offsets);
    for (size_t i = 0; i < koepfe.size(); ++i) {
        const auto [h, csize] = koepfe[i];
        uint64_t end = h <= kInt64Max - kLocalHeaderSize ? h + kLocalHeaderSize : kInt64Max;
        // A local header that cannot be read fails when the entry is extracted; here it counts with
        // its fixed part only.
        if (const auto& extra = extras[i])
            end = csize <= kInt64Max - end - *extra ? end + *extra + csize : kInt64Max;
        spans.emplace_back(h, end);
    }
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i].first < spans[i - 1].second) fail("entries overlap");
}

std::vector<ZIPArchiveReader::Entry> parseCentralDirectory(const ByteView& v,
                                                           const LokaleKoepfe& lokaleKoepfe,
                                                           ZIPArchiveReader::Encrypted encrypted) {
    const VerzeichnisKopf kopf = verzeichnisKopf(v, findEndRecord(v));
    std::vector<ZIPArchiveReader::Entry> entries;
    // The count is untrusted: reserve only what the bytes after the offset could hold.
    const uint64_t room = kopf.offset < v.size() ? (v.size() - kopf.offset) / kCentralHeaderSize : 0;
    entries.reserve(static_cast<size_t>(std::min(kopf.count, room)));

    uint64_t p = kopf.offset;
    for (uint64_t i = 0; i < kopf.count; ++i) {
        if (v.u32(p) != kCentralHeaderSignature) fail("central directory entry signature wrong");
        const bool verschluesselt = (v.u16(p + 8) & 0x0001) != 0;
        if (verschluesselt && encrypted == ZIPArchiveReader::Encrypted::refuse)
            fail("encrypted entries are not supported");
        const uint64_t n = v.u16(p + 28);
        const uint64_t x = v.u16(p + 30);
        const uint64_t c = v.u16(p + 32);
        // p + 4 is inside the buffer, so these sums cannot wrap.
        if (!v.fits(p, kCentralHeaderSize + n)) fail("entry name runs past the end");

        ZIPArchiveReader::Entry entry;
        entry.encrypted = verschluesselt;
        entry.compressionMethod = v.u16(p + 10);
        entry.crc32 = v.u32(p + 16);
        const uint32_t csize = v.u32(p + 20);
        const uint32_t size = v.u32(p + 24);
        const uint32_t offset = v.u32(p + 42);
        const uint8_t* name = v.at(p + kCentralHeaderSize);
        if (isValidUTF8(name, n)) entry.path.assign(reinterpret_cast<const char*>(name), n);

        Zip64Werte werte;
        werte.sizeFehlt = size == 0xFFFFFFFF;
        werte.csizeFehlt = csize == 0xFFFFFFFF;
        werte.offsetFehlt = offset == 0xFFFFFFFF;
        if (werte.sizeFehlt || werte.csizeFehlt || werte.offsetFehlt) {
            zip64Extra(v, p + kCentralHeaderSize + n, x, werte);
        }
        entry.uncompressedSize = static_cast<int64_t>(werte.sizeFehlt ? werte.size : size);
        entry.compressedSize = static_cast<int64_t>(werte.csizeFehlt ? werte.csize : csize);
        entry.localHeaderOffset = static_cast<int64_t>(werte.offsetFehlt ? werte.offset : offset);
        if (entry.compressionMethod == 8 && !verschluesselt && x > 0 && v.fits(p + kCentralHeaderSize + n, x))
            entry.pieces = pieceTable(v, p + kCentralHeaderSize + n, x, entry);
        entries.push_back(std::move(entry));
        p += kCentralHeaderSize + n + x + c;
    }
    refuseOverlaps(entries, lokaleKoepfe);
    return entries;
}

uint32_t crcOf(const uint8_t* data, uint64_t size) {
    return archive::crc32(0, data, static_cast<size_t>(size));
}

class InflateStream {
public:
    InflateStream() {
        if (inflateInit2(&zs, -15) != Z_OK) fail("inflate could not start");
    }
    ~InflateStream() { inflateEnd(&zs); }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;
    z_stream zs{};
};

// Deflate cannot produce more than this from `inSize` bytes: a larger declared size is a lie.
void pruefeVerhaeltnis(uint64_t inSize, uint64_t expected) {
    const uint64_t ratioBound = inSize <= (UINT64_MAX - kDeflateSlack) / kMaxDeflateRatio
                                    ? inSize * kMaxDeflateRatio + kDeflateSlack
                                    : UINT64_MAX;
    if (expected > ratioBound) fail("declared size exceeds what the compressed data can hold");
}

// Streams the raw DEFLATE data into the room `platz(produced)` gives (pointer and length, never empty
// before `expected`); `geschrieben(at, n)` sees every piece written. The stream must end exactly at
// the declared size.
template <typename Platz, typename Geschrieben>
void inflateStueckweise(const uint8_t* in, uint64_t inSize, uint64_t expected, const Platz& platz,
                        const Geschrieben& geschrieben) {
    InflateStream stream;
    z_stream& zs = stream.zs;
    uint64_t produced = 0;
    uint64_t fed = 0;
    unsigned char scratch[1];
    for (;;) {
        if (zs.avail_in == 0 && fed < inSize) {
            const uint64_t chunk = std::min<uint64_t>(inSize - fed, UINT_MAX);
            zs.next_in = const_cast<Bytef*>(in + fed);
            zs.avail_in = static_cast<uInt>(chunk);
            fed += chunk;
        }
        const bool probing = produced == expected;
        if (probing) {
            // Declared size reached: only the end of the stream may follow.
            zs.next_out = scratch;
            zs.avail_out = 1;
        } else {
            const auto [ziel, laenge] = platz(produced);
            zs.next_out = ziel;
            zs.avail_out = static_cast<uInt>(std::min<uint64_t>(laenge, UINT_MAX));
        }
        const uInt before = zs.avail_out;
        const int rc = inflate(&zs, Z_NO_FLUSH);
        const uInt written = before - zs.avail_out;
        if (probing && written > 0) fail("entry data longer than declared");
        if (written > 0) {
            geschrieben(produced, written);
            produced += written;
        }
        if (rc == Z_STREAM_END) break;
        if (rc == Z_BUF_ERROR) fail("entry data ends early");
        if (rc != Z_OK) fail("entry data is not valid deflate data");
    }
    if (produced != expected) fail("entry data shorter than declared");
}

// Output grows with what the stream really produces, so a lying declared size costs no memory. The
// result must end exactly at the declared size and match the CRC. An empty deflated entry (other
// writers, Python's zipfile among them, make them) reads as empty: refusing it would refuse a sound
// archive.
Bytes inflateEntry(const uint8_t* in, uint64_t inSize, uint64_t expected, uint32_t expectedCRC) {
    if (expected > kMaxInflatedSize) fail("entry too large to extract");
    pruefeVerhaeltnis(inSize, expected);

    // The whole entry must fit in memory: ask for that much once, so a refusal surfaces here as
    // bad_alloc (some allocators, the sanitizers' among them, abort inside operator new instead).
    if (expected >= kProbeThreshold) {
        void* probe = std::malloc(static_cast<size_t>(expected));
        if (!probe) throw std::bad_alloc();
        std::free(probe);
    }

    Bytes out;
    // Room for the declared size up front, so the buffer is never copied while it grows (which would
    // hold it twice). Pages are touched only as output arrives: a lying size costs address space, not
    // memory. Beyond the cap, or without that much address space, the buffer regrows instead.
    if (expected <= kReserveCap) {
        try {
            out.reserve(static_cast<size_t>(expected));
        } catch (const std::bad_alloc&) {
        }
    }
    out.resize(static_cast<size_t>(std::min<uint64_t>(expected, std::max<uint64_t>(inSize * 4, 64 * 1024))));
    uint32_t crc = 0;
    inflateStueckweise(
        in, inSize, expected,
        [&](uint64_t produced) {
            if (produced == out.size())
                out.resize(static_cast<size_t>(std::min<uint64_t>(expected, uint64_t{out.size()} * 2)));
            return std::pair{out.data() + produced, uint64_t{out.size()} - produced};
        },
        [&](uint64_t at, uInt n) { crc = archive::crc32(crc, out.data() + at, n); });
    if (crc != expectedCRC) fail("entry CRC-32 mismatch");
    return out;
}

// The rest of a source whose size is not known in advance.
template <typename Read> Bytes readRest(Bytes data, const Read& readInto) {
    constexpr size_t kChunk = 1 << 20;
    for (;;) {
        const size_t used = data.size();
        data.resize(used + kChunk);
        const size_t got = readInto(data.data() + used, kChunk);
        data.resize(used + got);
        if (got < kChunk) return data;
    }
}

} // namespace

// The archive's bytes: all of them in memory, or of a file only the tail that holds the central
// directory, with the entries read from the file when they are used.
struct ZIPArchiveReader::Storage {
    Bytes bytes;                       // handed in by the caller
    std::unique_ptr<uint8_t[]> loaded; // read from a file; not zero-filled before the read
    const uint8_t* data = nullptr;     // the archive's bytes from `anfang` on
    uint64_t size = 0;                 // of the whole archive
    uint64_t anfang = 0;

    // A file read in part: its descriptor, and its size and modification time when it was opened.
    // A save replaces a file by renaming a new one over it, so the descriptor keeps reading the old
    // bytes; a change in place is noticed by the time and size.
    int fd = -1;
    int64_t dateiGroesse = 0;
    timespec geaendert{};
    // Stored data of entries outside the tail, handed out by storedData(): by header offset and size.
    mutable std::mutex mutex;
    mutable std::map<std::pair<uint64_t, uint64_t>, std::unique_ptr<uint8_t[]>> gelesen;

    Storage() = default;
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;
    ~Storage() {
        if (fd >= 0) ::close(fd);
    }

    ByteView view() const { return ByteView(data, size, anfang); }

    // [offset, offset + length) of the file; false when the file ends before.
    bool lies(uint64_t offset, uint8_t* into, uint64_t length) const {
        return liesBis(offset, into, length) == length;
    }

    // Up to `length` bytes from `offset`; fewer only where the file ends.
    uint64_t liesBis(uint64_t offset, uint8_t* into, uint64_t length) const {
        uint64_t done = 0;
        while (done < length) {
            const ssize_t got =
                ::pread(fd, into + done, static_cast<size_t>(std::min<uint64_t>(length - done, 1 << 30)),
                        static_cast<off_t>(offset + done));
            if (got < 0) {
                if (errno == EINTR) continue;
                fail("archive file could not be read");
            }
            if (got == 0) break;
            done += static_cast<uint64_t>(got);
        }
        return done;
    }

    // Length of the name and extra field of the local header at `h`; none when there is none.
    std::optional<uint64_t> lokalerKopf(uint64_t h) const {
        const ByteView v = view();
        if (!v.fits(h, kLocalHeaderSize)) return std::nullopt;
        uint8_t kopf[kLocalHeaderSize];
        const uint8_t* p = nullptr;
        if (v.holds(h)) {
            p = v.at(h);
        } else {
            if (!lies(h, kopf, kLocalHeaderSize)) return std::nullopt;
            p = kopf;
        }
        const ByteView k(p, kLocalHeaderSize);
        if (k.u32(0) != kLocalHeaderSignature) return std::nullopt;
        return uint64_t{k.u16(26)} + k.u16(28);
    }

    // `lokalerKopf` for ascending offsets, reading the headers outside what is held in runs.
    std::vector<std::optional<uint64_t>> lokaleKoepfe(const std::vector<uint64_t>& offsets) const {
        std::vector<std::optional<uint64_t>> ergebnis(offsets.size());
        const ByteView v = view();
        std::vector<uint8_t> lauf;
        size_t i = 0;
        while (i < offsets.size()) {
            const uint64_t h = offsets[i];
            if (v.holds(h) || !v.fits(h, kLocalHeaderSize)) {
                ergebnis[i++] = lokalerKopf(h);
                continue;
            }
            // The headers that share this read: close to the one before, not yet held.
            uint64_t ende = h + kLocalHeaderSize;
            size_t j = i + 1;
            while (j < offsets.size() && !v.holds(offsets[j]) && v.fits(offsets[j], kLocalHeaderSize) &&
                   offsets[j] <= ende + kKopfLuecke && offsets[j] + kLocalHeaderSize - h <= kKopfLauf) {
                ende = std::max(ende, offsets[j] + kLocalHeaderSize);
                ++j;
            }
            lauf.resize(static_cast<size_t>(ende - h));
            const uint64_t gelesen = liesBis(h, lauf.data(), ende - h);
            for (; i < j; ++i) {
                const uint64_t an = offsets[i] - h;
                if (an + kLocalHeaderSize > gelesen) continue;
                const ByteView k(lauf.data() + an, kLocalHeaderSize);
                if (k.u32(0) == kLocalHeaderSignature) ergebnis[i] = uint64_t{k.u16(26)} + k.u16(28);
            }
        }
        return ergebnis;
    }

    // Where the entry's stored data lies: [start, start + size).
    std::pair<uint64_t, uint64_t> lage(const Entry& entry) const {
        if (entry.encrypted) fail("encrypted entries are not supported");
        // The entry may come from the caller, so its values are checked like archive bytes.
        if (entry.localHeaderOffset < 0 || entry.compressedSize < 0 || entry.uncompressedSize < 0) {
            fail("entry values out of range");
        }
        const auto h = static_cast<uint64_t>(entry.localHeaderOffset);
        // The local lengths govern where the data starts.
        const auto extra = lokalerKopf(h);
        if (!extra) fail("local header signature wrong");
        const uint64_t start = h + kLocalHeaderSize + *extra;
        const auto csize = static_cast<uint64_t>(entry.compressedSize);
        if (!view().fits(start, csize)) fail("entry data runs past the end");
        return {start, csize};
    }

    // The entry's stored bytes at [start, start + csize): in what is held, or read from the file into
    // `gelesen` for this extraction only.
    const uint8_t* eingabe(uint64_t start, uint64_t csize, Bytes& gelesen) const {
        if (const ByteView v = view(); v.holds(start)) return v.at(start);
        gelesen.resize(static_cast<size_t>(csize));
        if (!lies(start, gelesen.data(), csize)) fail("entry data runs past the end");
        return gelesen.data();
    }

    bool dateiVeraendert() const {
        struct stat st {};
        if (::fstat(fd, &st) != 0) return true;
        return st.st_size != dateiGroesse || st.st_mtim.tv_sec != geaendert.tv_sec ||
               st.st_mtim.tv_nsec != geaendert.tv_nsec;
    }
};

namespace {

// Bytes of an entry read from a file that changed in place since it was opened are handed out as
// stored only when they still decode to the entry's size and CRC-32.
void pruefeGespeichert(const ZIPArchiveReader::Entry& entry, const uint8_t* in, uint64_t csize) {
    const auto size = static_cast<uint64_t>(entry.uncompressedSize);
    switch (entry.compressionMethod) {
    case 0:
        if (csize != size || crcOf(in, csize) != entry.crc32)
            fail("archive file changed since it was opened");
        return;
    case 8:
        inflateEntry(in, csize, size, entry.crc32);
        return;
    default:
        fail("archive file changed since it was opened");
    }
}

} // namespace

ZIPArchiveReader::ZIPArchiveReader(Bytes data, Encrypted encrypted) {
    auto storage = std::make_shared<Storage>();
    storage->bytes = std::move(data);
    storage->data = storage->bytes.data();
    storage->size = storage->bytes.size();
    storage_ = std::move(storage);
    entries_ = parseCentralDirectory(
        storage_->view(), [s = storage_.get()](const std::vector<uint64_t>& h) { return s->lokaleKoepfe(h); },
        encrypted);
}

ZIPArchiveReader::ZIPArchiveReader(std::shared_ptr<const Storage> storage, Encrypted encrypted)
    : storage_(std::move(storage)) {
    entries_ = parseCentralDirectory(
        storage_->view(), [s = storage_.get()](const std::vector<uint64_t>& h) { return s->lokaleKoepfe(h); },
        encrypted);
}

ZIPArchiveReader::ZIPArchiveReader(std::shared_ptr<const Storage> storage, std::vector<Entry> entries)
    : storage_(std::move(storage))
    , entries_(std::move(entries)) {}

ZIPArchiveReader ZIPArchiveReader::fromFile(const std::filesystem::path& path, Encrypted encrypted) {
    auto failure = [&](int code) {
        throw std::filesystem::filesystem_error("cannot read archive", path,
                                                std::error_code(code, std::generic_category()));
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) failure(errno);
    struct Closer {
        int fd;
        ~Closer() {
            if (fd >= 0) ::close(fd);
        }
    } closer{fd};
    // Reads up to `length` bytes; fewer only at the end of the file.
    const auto readInto = [&](uint8_t* into, size_t length) {
        size_t done = 0;
        while (done < length) {
            const ssize_t got = ::read(fd, into + done, length - done);
            if (got < 0) {
                if (errno == EINTR) continue;
                failure(errno);
            }
            if (got == 0) break;
            done += static_cast<size_t>(got);
        }
        return done;
    };

    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    // A big file is read from its tail: the central directory, and the entries when they are used
    // (a document's pictures are not read to open its model).
    if (regular && static_cast<uint64_t>(st.st_size) >= kTeilweiseAb) {
        auto storage = std::make_shared<Storage>();
        storage->fd = fd;
        closer.fd = -1;
        storage->size = static_cast<uint64_t>(st.st_size);
        storage->dateiGroesse = st.st_size;
        storage->geaendert = st.st_mtim;
        const uint64_t size = storage->size;
        uint64_t anfang = size - std::min(size, kFenster);
        for (;;) {
            // [anfang, size) in one buffer: the part before what is held is read, the rest copied.
            const uint64_t gehalten = storage->loaded ? size - storage->anfang : 0;
            std::unique_ptr<uint8_t[]> neu(new uint8_t[static_cast<size_t>(size - anfang)]);
            if (gehalten > 0) std::memcpy(neu.get() + (size - anfang - gehalten), storage->data, gehalten);
            try {
                if (!storage->lies(anfang, neu.get(), size - anfang - gehalten)) failure(EIO);
            } catch (const ZIPError&) {
                failure(EIO);
            }
            storage->loaded = std::move(neu);
            storage->data = storage->loaded.get();
            storage->anfang = anfang;
            try {
                auto entries = parseCentralDirectory(
                    storage->view(), [&](const std::vector<uint64_t>& h) { return storage->lokaleKoepfe(h); },
                    encrypted);
                return ZIPArchiveReader(std::shared_ptr<const Storage>(std::move(storage)),
                                        std::move(entries));
            } catch (const FensterZuKlein& f) {
                // Whole pages, so that a directory reaching a little further takes one more read.
                anfang = f.ab & ~uint64_t{4095};
            }
        }
    }

    // A regular file is read into one buffer of its size: the archive is held once, never regrown.
    if (regular) {
        const auto expected = static_cast<size_t>(st.st_size);
        auto storage = std::make_shared<Storage>();
        storage->loaded.reset(new uint8_t[expected]);
        const size_t got = readInto(storage->loaded.get(), expected);
        uint8_t probe = 0;
        if (got < expected || readInto(&probe, 1) == 0) {
            storage->data = storage->loaded.get();
            storage->size = got;
            return ZIPArchiveReader(std::shared_ptr<const Storage>(std::move(storage)), encrypted);
        }
        // The file grew while it was read: carry on below with what was read so far.
        Bytes data(storage->loaded.get(), storage->loaded.get() + got);
        data.push_back(probe);
        storage.reset();
        return ZIPArchiveReader(readRest(std::move(data), readInto), encrypted);
    }
    return ZIPArchiveReader(readRest(Bytes(), readInto), encrypted);
}

Bytes ZIPArchiveReader::extract(std::string_view path) const {
    for (const Entry& entry : entries_) {
        if (entry.path == path) return extract(entry);
    }
    fail("no entry with this path");
}

std::span<const uint8_t> ZIPArchiveReader::storedData(const Entry& entry) const {
    const Storage& s = *storage_;
    const auto [start, csize] = s.lage(entry);
    const ByteView v = s.view();
    if (v.holds(start)) return {v.at(start), static_cast<size_t>(csize)};
    // Read once and held with the archive, as the span must stay valid while the reader lives.
    const std::lock_guard lock(s.mutex);
    auto& gelesen = s.gelesen[{static_cast<uint64_t>(entry.localHeaderOffset), csize}];
    if (!gelesen) {
        std::unique_ptr<uint8_t[]> daten(new uint8_t[std::max<size_t>(1, static_cast<size_t>(csize))]);
        if (!s.lies(start, daten.get(), csize)) fail("entry data runs past the end");
        if (s.dateiVeraendert()) pruefeGespeichert(entry, daten.get(), csize);
        gelesen = std::move(daten);
    }
    return {gelesen.get(), static_cast<size_t>(csize)};
}

Bytes ZIPArchiveReader::extract(const Entry& entry) const {
    const Storage& s = *storage_;
    const auto [start, csize] = s.lage(entry);
    const auto size = static_cast<uint64_t>(entry.uncompressedSize);
    // Nothing is read from the file for an entry that cannot be extracted.
    if (!s.view().holds(start)) {
        if (entry.compressionMethod != 0 && entry.compressionMethod != 8)
            fail("unsupported compression method");
        if (entry.compressionMethod == 8 && size > kMaxInflatedSize) fail("entry too large to extract");
    }
    Bytes gelesen;
    const uint8_t* in = s.eingabe(start, csize, gelesen);

    // Stored or deflated, the bytes must have the declared size and CRC-32: a damaged entry, or one
    // whose data runs longer than declared, would otherwise be handed out cut or altered as if whole.
    switch (entry.compressionMethod) {
    case 0: {
        if (csize != size) fail("stored entry sizes disagree");
        if (crcOf(in, csize) != entry.crc32) fail("entry CRC-32 mismatch");
        if (!gelesen.empty()) return gelesen;
        return Bytes(in, in + csize);
    }
    case 8:
        return inflateEntry(in, csize, size, entry.crc32);
    default:
        fail("unsupported compression method");
    }
}

// Inflating one entry in pieces into the caller's buffer.

void ZIPArchiveReader::extractInto(const Entry& entry, std::span<uint8_t> out,
                                   const std::function<void(size_t done)>& progress, size_t piece,
                                   bool checkCRC) const {
    const Storage& s = *storage_;
    const auto [start, csize] = s.lage(entry);
    const auto size = static_cast<uint64_t>(entry.uncompressedSize);
    if (entry.compressionMethod != 0 && entry.compressionMethod != 8) fail("unsupported compression method");
    if (entry.compressionMethod == 8 && size > kMaxInflatedSize) fail("entry too large to extract");
    if (out.size() != size) throw std::invalid_argument("buffer does not match the entry's size");
    piece = std::max<size_t>(piece, 1);
    Bytes gelesen;
    const uint8_t* in = s.eingabe(start, csize, gelesen);

    uint32_t crc = 0;
    if (entry.compressionMethod == 0) {
        if (csize != size) fail("stored entry sizes disagree");
        for (uint64_t done = 0; done < size;) {
            const uint64_t n = std::min<uint64_t>(size - done, piece);
            std::memcpy(out.data() + done, in + done, static_cast<size_t>(n));
            if (checkCRC) crc = archive::crc32(crc, out.data() + done, static_cast<size_t>(n));
            done += n;
            if (done < size) progress(static_cast<size_t>(done));
        }
        if (checkCRC && crc != entry.crc32) fail("entry CRC-32 mismatch");
        progress(static_cast<size_t>(size));
        return;
    }

    pruefeVerhaeltnis(csize, size);
    uint64_t reported = 0;
    inflateStueckweise(
        in, csize, size,
        [&](uint64_t produced) {
            return std::pair{out.data() + produced, std::min<uint64_t>(size - produced, piece)};
        },
        [&](uint64_t at, uInt n) {
            if (checkCRC) crc = archive::crc32(crc, out.data() + at, n);
            if (at + n - reported >= piece && at + n < size) {
                reported = at + n;
                progress(static_cast<size_t>(reported));
            }
        });
    if (checkCRC && crc != entry.crc32) fail("entry CRC-32 mismatch");
    progress(static_cast<size_t>(size));
}

// One piece inflated on its own into exactly `out`: it must use up its input and, unless it is the
// last, stop between two blocks on a byte boundary without a final block, as the next piece starts
// afresh there. A piece that needed the history of the one before fails as invalid data.
namespace {

void inflatePiece(const uint8_t* in, uint32_t inSize, std::span<uint8_t> out, bool last) {
    InflateStream stream;
    z_stream& zs = stream.zs;
    zs.next_in = const_cast<Bytef*>(in);
    zs.avail_in = inSize;
    uint64_t produced = 0;
    unsigned char scratch[1];
    int rc = Z_OK;
    for (;;) {
        const bool probing = produced == out.size();
        zs.next_out = probing ? scratch : out.data() + produced;
        zs.avail_out = probing ? 1 : static_cast<uInt>(out.size() - produced);
        const uInt before = zs.avail_out;
        // Block by block: where the input runs out, `data_type` tells whether that is between blocks.
        // The last piece must reach the end of the stream instead.
        rc = inflate(&zs, last ? Z_NO_FLUSH : Z_BLOCK);
        const uInt written = before - zs.avail_out;
        if (probing && written > 0) fail("piece longer than its table says");
        produced += written;
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK && rc != Z_BUF_ERROR) fail("piece is not valid deflate data on its own");
        if (zs.avail_in == 0) break;
        if (rc == Z_BUF_ERROR) fail("piece is not valid deflate data on its own");
    }
    if (produced != out.size() || zs.avail_in != 0) fail("piece does not match its table");
    const bool betweenBlocks =
        (zs.data_type & 128) != 0 && (zs.data_type & 64) == 0 && (zs.data_type & 63) == 0;
    if (last ? rc != Z_STREAM_END : rc == Z_STREAM_END || !betweenBlocks)
        fail("piece does not end where its table says");
}

} // namespace

void ZIPArchiveReader::extractPiecesInto(const Entry& entry, std::span<uint8_t> out,
                                         const std::function<void(size_t done)>& progress,
                                         unsigned threads) const {
    const Storage& s = *storage_;
    const auto& table = entry.pieces;
    const auto size = static_cast<uint64_t>(entry.uncompressedSize);
    if (entry.compressionMethod != 8 || table.empty()) fail("entry has no piece table");
    // The entry may come from the caller: its table must fit its sizes as one read from the directory.
    if (entry.compressedSize < 0 || !table.fits(static_cast<uint64_t>(entry.compressedSize), size))
        fail("piece table does not fit the entry");
    if (size > kMaxInflatedSize) fail("entry too large to extract");
    if (out.size() != size) throw std::invalid_argument("buffer does not match the entry's size");
    const auto [start, csize] = s.lage(entry);
    pruefeVerhaeltnis(csize, size);
    Bytes gelesen;
    const uint8_t* in = s.eingabe(start, csize, gelesen);

    const size_t count = table.compressedSizes.size();
    std::vector<uint64_t> from(count + 1, 0);
    for (size_t i = 0; i < count; ++i)
        from[i + 1] = from[i] + table.compressedSizes[i];
    std::vector<uint32_t> crcs(count, 0);
    // Pieces are handed out in order; the first ones that are all there are reported.
    std::mutex mutex;
    std::vector<bool> there(count, false);
    size_t reported = 0;
    parallelTeile(
        count,
        [&](size_t i) {
            const uint64_t at = uint64_t{i} * table.pieceLength;
            const auto piece =
                out.subspan(static_cast<size_t>(at),
                            static_cast<size_t>(std::min<uint64_t>(table.pieceLength, size - at)));
            inflatePiece(in + from[i], table.compressedSizes[i], piece, i + 1 == count);
            crcs[i] = archive::crc32(0, piece.data(), piece.size());
            const std::lock_guard lock(mutex);
            there[i] = true;
            const size_t before = reported;
            while (reported < count && there[reported])
                ++reported;
            if (reported > before)
                progress(
                    static_cast<size_t>(std::min<uint64_t>(uint64_t{reported} * table.pieceLength, size)));
        },
        threads);
    uint32_t crc = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint64_t length = std::min<uint64_t>(table.pieceLength, size - uint64_t{i} * table.pieceLength);
        crc = static_cast<uint32_t>(crc32_combine(crc, crcs[i], static_cast<z_off_t>(length)));
    }
    if (crc != entry.crc32) fail("entry CRC-32 mismatch");
}

} // namespace kelvo::archive
