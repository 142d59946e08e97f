// Builds a classic (32-bit) ZIP archive in memory or streams it into a file. There is no ZIP64 form, so
// anything that would not fit its fields, or would read back as a ZIP64 marker, is refused instead of
// written.
#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"

#include "KelvoArchiveKit/ZIPChecksum.hpp"
#include "KelvoArchiveKit/ZIPLittleEndian.hpp"
#include "KelvoArchiveKit/ZIPPieceTable.hpp"

#include "KelvoFoundation/ParallelTeile.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kelvo::archive {

namespace {

constexpr uint64_t kMaxNameLength = 0xFFFF;
// 0xFFFFFFFF and 0xFFFF are the ZIP64 markers: a classic archive must stay below them.
constexpr uint64_t kMax32 = 0xFFFFFFFE;
constexpr uint64_t kMaxEntries = 0xFFFE;
constexpr size_t kDeflateChunk = 65536;
// Big entries are deflated in pieces of this size on several threads, which a reader can inflate on
// several threads too. Each piece starts without the history of the one before, which costs well
// under a percent of the compressed size at this length.
constexpr size_t kPieceLength = size_t{1} << 20;
constexpr size_t kPiecedFrom = 2 * kPieceLength;
// A streamed entry's pieces are deflated on at most this many threads, with twice as many in flight:
// its bytes in memory stay a few MiB.
constexpr unsigned kStreamedThreads = 8;

[[noreturn]] void fail(ZIPError::Kind kind, const char* detail) {
    throw ZIPError(kind, detail);
}

using le::put16;
using le::put32;

// A raw deflate stream reading `data` (below 4 GiB, which the callers keep it), ended when it goes.
struct DeflateStream {
    z_stream zs{};
    explicit DeflateStream(std::span<const uint8_t> data, int level = Z_DEFAULT_COMPRESSION) {
        if (deflateInit2(&zs, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            fail(ZIPError::Kind::compressionFailed, "deflate could not start");
        zs.next_in = const_cast<Bytef*>(data.data());
        zs.avail_in = static_cast<uInt>(data.size());
    }
    ~DeflateStream() { deflateEnd(&zs); }
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;
};

std::vector<uint8_t> deflateRaw(std::span<const uint8_t> data, int level = Z_DEFAULT_COMPRESSION) {
    DeflateStream s(data, level);
    z_stream& zs = s.zs;
    std::vector<uint8_t> out;
    for (;;) {
        const size_t used = out.size();
        out.resize(used + kDeflateChunk);
        zs.next_out = out.data() + used;
        zs.avail_out = static_cast<uInt>(kDeflateChunk);
        const int rc = deflate(&zs, Z_FINISH);
        out.resize(used + kDeflateChunk - zs.avail_out);
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK) fail(ZIPError::Kind::compressionFailed, "deflate failed");
    }
    return out;
}

// Deflates `data` into `out` chunk by chunk, also into `copy` when given. Gives up, returning
// nullopt, as soon as the output reaches the input's size: the entry is then stored instead.
std::optional<uint64_t> deflateInto(ZIPArchiveWriter::Output& out, std::span<const uint8_t> data,
                                    std::vector<uint8_t>* copy) {
    DeflateStream s(data);
    std::vector<uint8_t> chunk(kDeflateChunk);
    uint64_t total = 0;
    for (;;) {
        s.zs.next_out = chunk.data();
        s.zs.avail_out = static_cast<uInt>(chunk.size());
        const int rc = deflate(&s.zs, Z_FINISH);
        if (rc != Z_OK && rc != Z_STREAM_END) fail(ZIPError::Kind::compressionFailed, "deflate failed");
        const size_t produced = chunk.size() - s.zs.avail_out;
        total += produced;
        if (total >= data.size()) return std::nullopt;
        const std::span<const uint8_t> piece(chunk.data(), produced);
        out.append(piece);
        if (copy) copy->insert(copy->end(), piece.begin(), piece.end());
        if (rc == Z_STREAM_END) return total;
    }
}

// One piece of a big entry as raw DEFLATE data of its own: the last one ends the stream, the others
// end on a byte boundary after an empty stored block, so the pieces joined are one stream.
std::vector<uint8_t> deflatePiece(std::span<const uint8_t> data, bool last) {
    DeflateStream s(data);
    // Room for the bound (the flush adds its few bytes past it), not filled first: the pieces wait
    // for their turn to be written, so each keeps only what it produced.
    size_t room = deflateBound(&s.zs, static_cast<uLong>(data.size())) + 16;
    std::unique_ptr<uint8_t[]> scratch(new uint8_t[room]);
    size_t used = 0;
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
        if (used == room) {
            std::unique_ptr<uint8_t[]> more(new uint8_t[room + kDeflateChunk]);
            std::memcpy(more.get(), scratch.get(), used);
            scratch = std::move(more);
            room += kDeflateChunk;
        }
        s.zs.next_out = scratch.get() + used;
        s.zs.avail_out = static_cast<uInt>(room - used);
        const int rc = deflate(&s.zs, flush);
        used = room - s.zs.avail_out;
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK && rc != Z_BUF_ERROR) fail(ZIPError::Kind::compressionFailed, "deflate failed");
        if (!last && s.zs.avail_in == 0 && s.zs.avail_out > 0) break;
    }
    return std::vector<uint8_t>(scratch.get(), scratch.get() + used);
}

// A big entry deflated in pieces on several threads, with the table of their sizes.
struct DeflatedPieces {
    std::vector<std::vector<uint8_t>> pieces;
    ZIPPieceTable table;
    uint64_t total = 0;
};

DeflatedPieces deflatePieces(std::span<const uint8_t> data) {
    DeflatedPieces d;
    const size_t count = (data.size() - 1) / kPieceLength + 1;
    d.pieces.resize(count);
    parallelTeile(count, [&](size_t i) {
        const auto piece =
            data.subspan(i * kPieceLength, std::min(kPieceLength, data.size() - i * kPieceLength));
        d.pieces[i] = deflatePiece(piece, i + 1 == count);
    });
    d.table.pieceLength = static_cast<uint32_t>(kPieceLength);
    for (const auto& piece : d.pieces) {
        d.table.compressedSizes.push_back(static_cast<uint32_t>(piece.size()));
        d.total += piece.size();
    }
    return d;
}

// The pieces of a streamed entry, each deflated on a thread of its own as soon as it is made and
// handed back in order: no piece waits for others to gather, and the producer waits only while
// twice as many pieces as threads are in flight. None of them is the entry's last piece.
class PieceDeflater {
public:
    explicit PieceDeflater(unsigned threads)
        : bound_(2 * std::max(threads, 1u)) {
        try {
            for (unsigned i = 0; i < threads; ++i)
                workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // The threads started do the work; without any, the caller deflates each piece itself.
        }
    }
    PieceDeflater(const PieceDeflater&) = delete;
    PieceDeflater& operator=(const PieceDeflater&) = delete;
    ~PieceDeflater() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        queued_.notify_all();
        for (auto& t : workers_)
            t.join();
    }

    // Takes `piece` to deflate; hands the front pieces done so far to `take`, in order.
    template <typename Take> void add(std::vector<uint8_t> piece, Take&& take) {
        if (workers_.empty()) {
            take(deflatePiece(piece, false));
            return;
        }
        std::unique_lock lock(mutex_);
        handOut(lock, take);
        while (slots_.size() >= bound_) {
            moved_.wait(lock, [&] { return error_ || front().done; });
            handOut(lock, take);
        }
        slots_.push_back({std::move(piece), {}, false});
        lock.unlock();
        queued_.notify_one();
    }

    // Waits for the pieces in flight and hands them to `take`, in order.
    template <typename Take> void finish(Take&& take) {
        std::unique_lock lock(mutex_);
        while (!slots_.empty()) {
            moved_.wait(lock, [&] { return error_ || front().done; });
            handOut(lock, take);
        }
    }

private:
    struct Slot {
        std::vector<uint8_t> data;
        std::vector<uint8_t> deflated;
        bool done = false;
    };

    Slot& front() { return slots_.front(); }

    // Hands out the done front pieces; the lock is held again on return.
    template <typename Take> void handOut(std::unique_lock<std::mutex>& lock, Take& take) {
        rethrow();
        while (!slots_.empty() && front().done) {
            auto deflated = std::move(front().deflated);
            slots_.pop_front();
            --started_;
            lock.unlock();
            take(std::move(deflated));
            lock.lock();
            rethrow();
        }
    }

    void rethrow() const {
        if (error_) std::rethrow_exception(error_);
    }

    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            queued_.wait(lock, [&] { return stop_ || started_ < slots_.size(); });
            if (stop_) return;
            // A deque's elements stay where they are while others are added and taken at its ends.
            Slot& slot = slots_[started_++];
            lock.unlock();
            std::vector<uint8_t> deflated;
            std::exception_ptr error;
            try {
                deflated = deflatePiece(slot.data, false);
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            slot.data = {};
            slot.deflated = std::move(deflated);
            slot.done = true;
            if (error && !error_) error_ = error;
            moved_.notify_all();
        }
    }

    const size_t bound_;
    std::mutex mutex_;
    std::condition_variable queued_; // a piece to deflate, or the end
    std::condition_variable moved_;  // a piece done
    std::deque<Slot> slots_;         // in flight or done, not yet handed out, in order
    size_t started_ = 0;             // of slots_, the front ones a worker took
    std::exception_ptr error_;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

// The fields a local header and its directory record share, from "version needed" to "extra length".
void putSharedHeaderFields(std::vector<uint8_t>& b, ZIPArchiveWriter::DOSTime when, uint16_t method,
                           uint32_t crc, uint64_t storedSize, uint64_t size, size_t nameLength,
                           size_t extraLength = 0) {
    put16(b, 20); // version needed
    put16(b, 0);  // flags
    put16(b, method);
    put16(b, when.time);
    put16(b, when.date);
    put32(b, crc);
    put32(b, storedSize);
    put32(b, size);
    put16(b, nameLength);
    put16(b, extraLength);
}

struct LocalHeader {
    std::array<uint8_t, 30> bytes{};
    LocalHeader(ZIPArchiveWriter::DOSTime when, uint16_t method, uint32_t crc, uint64_t storedSize,
                uint64_t size, size_t nameLength) {
        std::vector<uint8_t> b;
        b.reserve(30);
        put32(b, 0x04034b50);
        putSharedHeaderFields(b, when, method, crc, storedSize, size, nameLength);
        std::copy(b.begin(), b.end(), bytes.begin());
    }
};

std::span<const uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

class VectorOutput final : public ZIPArchiveWriter::Output {
public:
    std::vector<uint8_t> bytes;
    void append(std::span<const uint8_t> b) override { bytes.insert(bytes.end(), b.begin(), b.end()); }
    void rewrite(uint64_t offset, std::span<const uint8_t> b) override {
        std::copy(b.begin(), b.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    void cut(uint64_t size) override { bytes.resize(size); }
    uint64_t size() const override { return bytes.size(); }
};

// Buffers small pieces; big ones (the data of copied entries) go to the file as they are.
class FileOutput final : public ZIPArchiveWriter::Output {
public:
    explicit FileOutput(int fd)
        : fd_(fd) {
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        if (at < 0) failed();
        base_ = static_cast<uint64_t>(at);
        buffer_.reserve(kBuffer);
    }
    void append(std::span<const uint8_t> b) override {
        if (buffer_.size() + b.size() <= kBuffer) {
            buffer_.insert(buffer_.end(), b.begin(), b.end());
            return;
        }
        flush();
        if (b.size() < kBuffer) {
            buffer_.insert(buffer_.end(), b.begin(), b.end());
        } else {
            writeAll(b);
        }
    }
    void rewrite(uint64_t offset, std::span<const uint8_t> b) override {
        // Whatever of it is still buffered is changed there, the rest in the file.
        const uint64_t inFile = offset < flushed_ ? std::min<uint64_t>(b.size(), flushed_ - offset) : 0;
        for (uint64_t done = 0; done < inFile;) {
            const ssize_t n =
                ::pwrite(fd_, b.data() + done, inFile - done, static_cast<off_t>(base_ + offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n == 0) errno = EIO;
            if (n <= 0) failed();
            done += static_cast<uint64_t>(n);
        }
        if (inFile < b.size())
            std::copy(b.begin() + static_cast<std::ptrdiff_t>(inFile), b.end(),
                      buffer_.begin() + static_cast<std::ptrdiff_t>(offset + inFile - flushed_));
    }
    void cut(uint64_t size) override {
        if (size >= flushed_) {
            buffer_.resize(size - flushed_);
            return;
        }
        buffer_.clear();
        if (::ftruncate(fd_, static_cast<off_t>(base_ + size)) != 0 ||
            ::lseek(fd_, static_cast<off_t>(base_ + size), SEEK_SET) < 0)
            failed();
        flushed_ = size;
        writtenBack_ = std::min(writtenBack_, size);
    }
    uint64_t size() const override { return flushed_ + buffer_.size(); }
    void flush() {
        writeAll(buffer_);
        buffer_.clear();
    }
    // While the writer waits, what it wrote goes to disk: the sync after the write then has little left.
    void waiting() override {
        flush();
        startWriteback();
    }

private:
    static constexpr size_t kBuffer = size_t(1) << 18;
    [[noreturn]] static void failed() {
        throw std::system_error(errno, std::generic_category(), "ZIP output");
    }
    void writeAll(std::span<const uint8_t> b) {
        while (!b.empty()) {
            const ssize_t n = ::write(fd_, b.data(), b.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) failed();
            if (n == 0) {
                errno = EIO;
                failed();
            }
            b = b.subspan(static_cast<size_t>(n));
            flushed_ += static_cast<uint64_t>(n);
        }
        if (flushed_ - writtenBack_ >= kWriteback) startWriteback();
    }
    // A big archive's data is handed to the disk as it is written, not all at the sync that follows
    // a save (asynchronous; a file that cannot take it is left as it is).
    void startWriteback() {
        if (flushed_ <= writtenBack_) return;
        ::sync_file_range(fd_, static_cast<off_t>(base_ + writtenBack_),
                          static_cast<off_t>(flushed_ - writtenBack_), SYNC_FILE_RANGE_WRITE);
        writtenBack_ = flushed_;
    }
    static constexpr uint64_t kWriteback = uint64_t(4) << 20;
    int fd_;
    uint64_t base_ = 0;
    uint64_t flushed_ = 0;
    uint64_t writtenBack_ = 0;
    std::vector<uint8_t> buffer_;
};

} // namespace

void ZIPArchiveWriter::addFile(std::string path, std::span<const std::uint8_t> data, bool compress) {
    if (path.size() > kMaxNameLength)
        fail(ZIPError::Kind::writingFailed, "entry name longer than 65,535 bytes");
    if (data.size() > kMax32) fail(ZIPError::Kind::writingFailed, "entry larger than the ZIP format allows");

    Record record;
    record.path = std::move(path);
    record.uncompressedSize = data.size();
    record.crc32 = archive::crc32(0, data.data(), data.size());
    if (compress && data.size() >= kPiecedFrom) {
        auto deflated = deflatePieces(data);
        if (deflated.total < data.size()) {
            record.stored.reserve(static_cast<size_t>(deflated.total));
            for (const auto& piece : deflated.pieces)
                record.stored.insert(record.stored.end(), piece.begin(), piece.end());
            record.pieces = std::move(deflated.table);
            record.compressionMethod = 8;
        }
    } else if (compress && !data.empty()) {
        std::vector<uint8_t> deflated = deflateRaw(data);
        if (deflated.size() < data.size()) {
            record.stored = std::move(deflated);
            record.compressionMethod = 8;
        }
    }
    if (record.compressionMethod == 0) record.stored.assign(data.begin(), data.end());
    entries_.push_back(std::move(record));
}

void ZIPArchiveWriter::addFile(std::string path, std::span<const std::uint8_t> data, DeflateOptions options) {
    if (path.size() > kMaxNameLength)
        fail(ZIPError::Kind::writingFailed, "entry name longer than 65,535 bytes");
    if (data.size() > kMax32) fail(ZIPError::Kind::writingFailed, "entry larger than the ZIP format allows");
    if (options.level < 0 || options.level > 9)
        fail(ZIPError::Kind::compressionFailed, "deflate level outside 0 to 9");
    std::vector<uint8_t> deflated = deflateRaw(data, options.level);
    if (deflated.size() > kMax32)
        fail(ZIPError::Kind::writingFailed, "entry larger than the ZIP format allows");
    Record record;
    record.path = std::move(path);
    record.uncompressedSize = data.size();
    record.crc32 = archive::crc32(0, data.data(), data.size());
    record.stored = std::move(deflated);
    record.compressionMethod = 8;
    entries_.push_back(std::move(record));
}

void ZIPArchiveWriter::addStoredFile(std::string path, std::span<const std::uint8_t> stored,
                                     uint16_t compressionMethod, uint32_t crc32, uint64_t uncompressedSize) {
    addStoredFile(std::move(path), stored, compressionMethod, crc32, uncompressedSize, nullptr);
}

void ZIPArchiveWriter::addStoredFile(std::string path, std::span<const std::uint8_t> stored,
                                     uint16_t compressionMethod, uint32_t crc32, uint64_t uncompressedSize,
                                     std::shared_ptr<const void> owner) {
    if (path.size() > kMaxNameLength)
        fail(ZIPError::Kind::writingFailed, "entry name longer than 65,535 bytes");
    if (stored.size() > kMax32 || uncompressedSize > kMax32)
        fail(ZIPError::Kind::writingFailed, "entry larger than the ZIP format allows");
    if (compressionMethod != 0 && compressionMethod != 8)
        fail(ZIPError::Kind::writingFailed, "unsupported compression method");
    Record record;
    record.path = std::move(path);
    record.uncompressedSize = uncompressedSize;
    record.crc32 = crc32;
    record.compressionMethod = compressionMethod;
    if (owner) {
        record.borrowed = stored;
        record.owner = std::move(owner);
    } else {
        record.stored.assign(stored.begin(), stored.end());
    }
    entries_.push_back(std::move(record));
}

void ZIPArchiveWriter::addFile(std::string path, std::string_view data, bool compress) {
    addFile(std::move(path), std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()), compress);
}

void ZIPArchiveWriter::addFileUncopied(std::string path, std::span<const std::uint8_t> data, bool compress,
                                       bool keep) {
    if (path.size() > kMaxNameLength)
        fail(ZIPError::Kind::writingFailed, "entry name longer than 65,535 bytes");
    if (data.size() > kMax32) fail(ZIPError::Kind::writingFailed, "entry larger than the ZIP format allows");
    Record record;
    record.path = std::move(path);
    record.uncompressedSize = data.size();
    record.borrowed = data;
    record.deferred = true;
    record.compress = compress;
    record.keep = keep;
    entries_.push_back(std::move(record));
}

void ZIPArchiveWriter::addFileStreamed(std::string path, Producer produce, bool keep) {
    if (path.size() > kMaxNameLength)
        fail(ZIPError::Kind::writingFailed, "entry name longer than 65,535 bytes");
    Record record;
    record.path = std::move(path);
    record.deferred = true;
    record.compress = true;
    record.keep = keep;
    record.producer = std::move(produce);
    entries_.push_back(std::move(record));
}

void ZIPArchiveWriter::addFileLate(std::string path, LateSource source, bool keep) {
    if (path.size() > kMaxNameLength)
        fail(ZIPError::Kind::writingFailed, "entry name longer than 65,535 bytes");
    Record record;
    record.path = std::move(path);
    record.deferred = true;
    record.keep = keep;
    record.late = std::move(source);
    entries_.push_back(std::move(record));
}

void ZIPArchiveWriter::replaceLastWhenGiven(LateSource source, bool keep) {
    if (entries_.empty() || entries_.back().producer || entries_.back().late)
        fail(ZIPError::Kind::writingFailed, "no entry of data to replace");
    entries_.back().replacement = std::move(source);
    entries_.back().keepReplacement = keep;
}

// The bytes of a deflated entry are the same as a deferred entry of the whole data gives: below
// kPiecedFrom one stream, else independent pieces of kPieceLength, and stored when nothing is gained.
ZIPArchiveWriter::Written ZIPArchiveWriter::writeStreamed(Output& out, const Record& r, uint64_t headerOffset,
                                                          ZIPArchiveWriter* kept) const {
    const uint64_t dataOffset = headerOffset + 30 + r.path.size();
    out.append(LocalHeader(modified_, 0, 0, 0, 0, r.path.size()).bytes);
    out.append(bytesOf(r.path));
    std::vector<uint8_t> copy;
    std::vector<uint8_t>* const copyTo = r.keep && kept ? &copy : nullptr;

    Written w;
    std::vector<uint8_t> pending; // produced, not yet deflated
    bool pieced = false;
    std::optional<PieceDeflater> deflater;
    const auto take = [&](std::vector<uint8_t> piece) {
        out.append(piece);
        if (copyTo) copy.insert(copy.end(), piece.begin(), piece.end());
        w.pieces.compressedSizes.push_back(static_cast<uint32_t>(piece.size()));
        w.storedSize += piece.size();
    };
    r.producer([&](std::span<const uint8_t> bytes) {
        w.uncompressedSize += bytes.size();
        if (w.uncompressedSize > kMax32)
            fail(ZIPError::Kind::writingFailed, "entry larger than the ZIP format allows");
        w.crc32 = static_cast<uint32_t>(crc32_z(w.crc32, bytes.data(), bytes.size()));
        pending.insert(pending.end(), bytes.begin(), bytes.end());
        if (pending.size() >= kPiecedFrom) pieced = true;
        if (!pieced) return;
        if (!deflater) deflater.emplace(std::min(verfuegbareProzessoren(), kStreamedThreads));
        // A piece goes once more follows it, so the last piece is always deflated as the last.
        size_t from = 0;
        for (; pending.size() - from > kPieceLength; from += kPieceLength) {
            const auto begin = pending.begin() + static_cast<std::ptrdiff_t>(from);
            deflater->add(std::vector<uint8_t>(begin, begin + static_cast<std::ptrdiff_t>(kPieceLength)),
                          take);
        }
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(from));
    });

    bool deflated = false;
    if (pieced) {
        // The last piece here while the others end.
        auto last = deflatePiece(pending, true);
        if (deflater) deflater->finish(take);
        take(std::move(last));
        w.pieces.pieceLength = static_cast<uint32_t>(kPieceLength);
        deflated = w.storedSize < w.uncompressedSize;
    } else if (!pending.empty()) {
        if (const auto size = deflateInto(out, pending, copyTo)) {
            w.storedSize = *size;
            deflated = true;
        }
    }
    if (deflated) {
        w.method = 8;
    } else {
        // Stored: what was written of a deflate goes, and the bytes are made once more.
        out.cut(dataOffset);
        copy.clear();
        w.pieces = {};
        w.storedSize = w.uncompressedSize;
        if (pieced) {
            pending.clear();
            uint64_t again = 0;
            uint32_t crc = 0;
            r.producer([&](std::span<const uint8_t> bytes) {
                again += bytes.size();
                if (again > w.uncompressedSize) return;
                crc = static_cast<uint32_t>(crc32_z(crc, bytes.data(), bytes.size()));
                out.append(bytes);
                if (copyTo) copy.insert(copy.end(), bytes.begin(), bytes.end());
            });
            if (again != w.uncompressedSize || crc != w.crc32)
                fail(ZIPError::Kind::writingFailed, "a streamed entry gave other bytes the second time");
        } else {
            out.append(pending);
            if (copyTo) copy = pending;
        }
    }
    out.rewrite(
        headerOffset,
        LocalHeader(modified_, w.method, w.crc32, w.storedSize, w.uncompressedSize, r.path.size()).bytes);
    if (copyTo) {
        Record k;
        k.path = r.path;
        k.crc32 = w.crc32;
        k.uncompressedSize = w.uncompressedSize;
        k.compressionMethod = w.method;
        k.stored = std::move(copy);
        k.pieces = w.pieces;
        kept->entries_.push_back(std::move(k));
    }
    return w;
}

ZIPArchiveWriter::DOSTime ZIPArchiveWriter::DOSTime::local(std::time_t t) {
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return {};
    const int year = tm.tm_year + 1900;
    // The format counts years from 1980 in seven bits; a clock outside that has no date to give.
    if (year < 1980 || year > 2107) return {};
    return {static_cast<uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (std::min(tm.tm_sec, 59) / 2)),
            static_cast<uint16_t>(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday)};
}

void ZIPArchiveWriter::writeTo(Output& out, ZIPArchiveWriter* kept) const {
    if (entries_.size() > kMaxEntries) fail(ZIPError::Kind::writingFailed, "more than 65,534 entries");
    const auto tooLarge = [] {
        fail(ZIPError::Kind::writingFailed, "archive larger than the ZIP format allows");
    };

    // What is known before writing is checked before a byte is written; a deflated entry's size only
    // while it is written.
    uint64_t least = 0;
    uint64_t directorySize = 0;
    for (const Record& r : entries_) {
        least += 30 + r.path.size() + (r.deferred || r.replacement ? 0 : r.data().size());
        directorySize += 46 + r.path.size();
    }
    if (least > kMax32 || directorySize > kMax32) tooLarge();

    std::vector<uint8_t> directory;
    directory.reserve(directorySize);
    size_t entriesWritten = 0;
    for (const Record& r : entries_) {
        std::span<const uint8_t> late;
        bool compressLate = false;
        bool lateGiven = false;
        if (r.late || r.replacement) {
            out.waiting();
            const auto given = r.late ? r.late() : r.replacement();
            if (!given && r.late) continue;
            if (given) {
                if (given->data.size() > kMax32)
                    fail(ZIPError::Kind::writingFailed, "entry larger than the ZIP format allows");
                late = given->data;
                compressLate = given->compress;
                lateGiven = true;
            }
        }
        ++entriesWritten;
        const uint64_t headerOffset = out.size();
        if (headerOffset > kMax32) tooLarge();
        uint16_t method = r.compressionMethod;
        uint32_t crc = r.crc32;
        uint64_t storedSize = r.data().size();
        uint64_t uncompressedSize = r.uncompressedSize;
        ZIPPieceTable pieces = lateGiven ? ZIPPieceTable{} : r.pieces;
        if (r.producer) {
            auto written = writeStreamed(out, r, headerOffset, kept);
            method = written.method;
            crc = written.crc32;
            storedSize = written.storedSize;
            uncompressedSize = written.uncompressedSize;
            pieces = std::move(written.pieces);
        } else if (!r.deferred && !lateGiven) {
            out.append(
                LocalHeader(modified_, method, crc, storedSize, r.uncompressedSize, r.path.size()).bytes);
            out.append(bytesOf(r.path));
            out.append(r.data());
        } else {
            const auto data = lateGiven ? late : r.borrowed;
            const bool compress = lateGiven ? compressLate : r.compress;
            storedSize = uncompressedSize = data.size();
            crc = static_cast<uint32_t>(crc32_z(0, data.data(), data.size()));
            method = 0;
            out.append(LocalHeader(modified_, 0, crc, data.size(), data.size(), r.path.size()).bytes);
            out.append(bytesOf(r.path));
            std::vector<uint8_t> copy;
            const bool keep = lateGiven && r.replacement ? r.keepReplacement : r.keep;
            std::vector<uint8_t>* const copyTo = keep && kept ? &copy : nullptr;
            if (compress && data.size() >= kPiecedFrom) {
                auto deflated = deflatePieces(data);
                if (deflated.total < data.size()) {
                    method = 8;
                    storedSize = deflated.total;
                    pieces = std::move(deflated.table);
                    out.rewrite(headerOffset,
                                LocalHeader(modified_, 8, crc, storedSize, data.size(), r.path.size()).bytes);
                    for (const auto& piece : deflated.pieces) {
                        out.append(piece);
                        if (copyTo) copy.insert(copy.end(), piece.begin(), piece.end());
                    }
                }
            } else if (compress && !data.empty()) {
                if (const auto deflated = deflateInto(out, data, copyTo)) {
                    method = 8;
                    storedSize = *deflated;
                    out.rewrite(headerOffset,
                                LocalHeader(modified_, 8, crc, storedSize, data.size(), r.path.size()).bytes);
                } else {
                    out.cut(headerOffset + 30 + r.path.size());
                    copy.clear();
                }
            }
            if (method == 0) {
                out.append(data);
                if (copyTo) copy.assign(data.begin(), data.end());
            }
            if (copyTo) {
                Record k;
                k.path = r.path;
                k.crc32 = crc;
                k.uncompressedSize = data.size();
                k.compressionMethod = method;
                k.stored = std::move(copy);
                k.pieces = pieces;
                kept->entries_.push_back(std::move(k));
            }
        }

        put32(directory, 0x02014b50);
        put16(directory, 3); // version made by
        const auto extra = pieces.empty() ? std::vector<uint8_t>{} : pieces.extraField();
        putSharedHeaderFields(directory, modified_, method, crc, storedSize, uncompressedSize, r.path.size(),
                              extra.size());
        put16(directory, 0); // comment length
        put16(directory, 0); // disk number start
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, headerOffset);
        directory.insert(directory.end(), r.path.begin(), r.path.end());
        directory.insert(directory.end(), extra.begin(), extra.end());
    }
    const uint64_t directoryOffset = out.size();
    if (directoryOffset > kMax32 || directory.size() > kMax32) tooLarge();
    out.append(directory);

    std::vector<uint8_t> end;
    put32(end, 0x06054b50);
    put16(end, 0); // this disk
    put16(end, 0); // disk with the directory
    put16(end, entriesWritten);
    put16(end, entriesWritten);
    put32(end, directory.size());
    put32(end, directoryOffset);
    put16(end, 0); // comment length
    out.append(end);
}

std::vector<std::uint8_t> ZIPArchiveWriter::finalize() const {
    VectorOutput out;
    uint64_t bound = 22;
    for (const Record& r : entries_)
        bound += 76 + 2 * r.path.size() + r.data().size();
    if (bound <= kMax32) out.bytes.reserve(bound);
    writeTo(out);
    return std::move(out.bytes);
}

void ZIPArchiveWriter::writeTo(int fd, ZIPArchiveWriter* kept) const {
    FileOutput out(fd);
    writeTo(out, kept);
    out.flush();
}

bool ZIPArchiveWriter::write(const std::filesystem::path& path) const {
    try {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) return false;
        bool written = true;
        try {
            writeTo(fd);
        } catch (const std::exception&) {
            written = false;
        }
        const bool closed = ::close(fd) == 0;
        return written && closed;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace kelvo::archive
