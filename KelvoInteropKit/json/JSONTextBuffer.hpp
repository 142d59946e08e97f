// Long texts and small containers of a parsed document, packed into shared chunks instead of one
// allocation each. A chunk lives while any text or container in it lives, so values moved out of a
// document outlive the document; copies take storage of their own and keep no chunk alive.
#pragma once

#include "KelvoInteropKit/json/JSONText.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kelvo::json {

class JSONTextBuffer {
public:
    // Chunks are aligned to their size: a text finds its chunk's header from its own address.
    static constexpr size_t kChunkSize = 32 * 1024;
    // Longer texts get an allocation of their own: they would leave too much of a chunk unused.
    static constexpr size_t kLongestShared = 1024;
    // The same for the blocks of arrays and objects.
    static constexpr size_t kLargestSharedBlock = 4096;

    JSONTextBuffer() = default;
    JSONTextBuffer(const JSONTextBuffer&) = delete;
    JSONTextBuffer& operator=(const JSONTextBuffer&) = delete;
    ~JSONTextBuffer() {
        close();
        closeRun();
    }

    // Writes a text of `text` over the 16 bytes at `to` (a text or value that owns nothing), with `top`
    // in the top bits of the last byte. `readable` ends the memory that may be read from text.data()
    // on: a short text is then read sixteen bytes at once. Each half is built in a register and
    // stored once, so that the next read of the bytes is not stalled.
    void write(void* to, std::string_view text, const char* readable, unsigned char top) {
        const size_t n = text.size();
        uint64_t lo, hi;
        if (n <= JSONText::inlineCapacity) {
            if (readable - text.data() >= 16) {
                std::memcpy(&lo, text.data(), 8);
                std::memcpy(&hi, text.data() + 8, 8);
            } else {
                unsigned char bytes[16] = {};
                if (n != 0) std::memcpy(bytes, text.data(), n);
                std::memcpy(&lo, bytes, 8);
                std::memcpy(&hi, bytes + 8, 8);
            }
            // Bytes past the text become zero: the first of them terminates it.
            if (n < 8) {
                lo &= (uint64_t(1) << (8 * n)) - 1;
                hi = 0;
            } else {
                hi &= (uint64_t(1) << (8 * (n - 8))) - 1;
            }
            hi |= uint64_t(n | top) << 56;
        } else {
            char* p;
            unsigned char mode;
            if (n > kLongestShared) {
                p = new char[n + 1];
                mode = JSONText::kHeap;
            } else {
                if (chunk_ == nullptr || kChunkSize - used_ < n + 1) open();
                p = reinterpret_cast<char*>(chunk_) + used_;
                used_ += n + 1;
                ++placed_;
                mode = JSONText::kShared;
            }
            copyText(p, text.data(), n);
            p[n] = '\0';
            lo = reinterpret_cast<uintptr_t>(p);
            hi = uint64_t(n) | (uint64_t(mode | top) << 56);
        }
        std::memcpy(to, &lo, 8);
        std::memcpy(static_cast<char*>(to) + 8, &hi, 8);
    }

    // Eight-byte aligned room for a container's block of `bytes`, or null when it is too big to share
    // (the caller then allocates it alone). Given up with releaseBlock.
    void* placeBlock(size_t bytes) {
        if (bytes > kLargestSharedBlock) return nullptr;
        size_t at = (used_ + 7) & ~size_t(7);
        if (chunk_ == nullptr || kChunkSize - at < bytes) {
            open();
            at = used_;
        }
        used_ = at + bytes;
        ++placed_;
        return reinterpret_cast<char*>(chunk_) + at;
    }
    // Gives up the share of a block from placeBlock; batched like the texts' within a ReleaseScope.
    static void releaseBlock(const void* block) noexcept;

    // Runs of chunks allocated in this process and not freed yet: shows a text that was never given up.
    static size_t liveRuns() noexcept;

    // While one lives on a thread, texts given up there take their shares off their chunk together,
    // one atomic step per run of texts from the same chunk; the outermost scope settles them.
    class ReleaseScope {
    public:
        ReleaseScope() noexcept;
        ~ReleaseScope();
        ReleaseScope(const ReleaseScope&) = delete;
        ReleaseScope& operator=(const ReleaseScope&) = delete;
    };

private:
    friend class JSONText;

    // Most texts that leave the value are short (ids, numbers with all their digits, a sentence): two
    // or four overlapping copies of fixed size, within the text's bytes, instead of a call. `n` is
    // above JSONText::inlineCapacity.
    static void copyText(char* to, const char* from, size_t n) {
        if (n <= 16) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n <= 32) {
            std::memcpy(to, from, 16);
            std::memcpy(to + n - 16, from + n - 16, 16);
        } else if (n <= 64) {
            std::memcpy(to, from, 16);
            std::memcpy(to + 16, from + 16, 16);
            std::memcpy(to + n - 32, from + n - 32, 16);
            std::memcpy(to + n - 16, from + n - 16, 16);
        } else {
            std::memcpy(to, from, n);
        }
    }

    // Chunks come in runs cut from one plain allocation (aligning each chunk on its own would waste as
    // much again): one chunk first, so that a small document takes little, then twice as many each
    // time up to kLongestRun. A run is freed with its last chunk.
    static constexpr size_t kLongestRun = 16;
    // A document that has filled a longest run is big: its further runs are mappings of one huge page
    // each where the system has them, so that it faults once per run instead of once per small page.
    static constexpr size_t kHugeRunBytes = size_t(2) << 20;
    static constexpr size_t kHugeRun = kHugeRunBytes / kChunkSize;

    struct Chunk {
        // Texts and blocks alive in the chunk, plus kWriterHold while the buffer still fills it.
        std::atomic<uint64_t> shares;
        // The run's first chunk, which keeps the run's count and allocation.
        Chunk* first;
        // In the first chunk only: chunks of the run not given up yet, whether the run is a mapping of
        // its own (else from malloc), and the run's allocation.
        std::atomic<uint32_t> chunksAlive;
        bool mapped;
        void* allocation;
    };
    static_assert(sizeof(Chunk) % 8 == 0, "blocks follow the header eight-byte aligned");
    static constexpr uint64_t kWriterHold = uint64_t(1) << 48;

    void open();
    void close() noexcept;
    // Gives up the chunks of the current run that were never opened.
    void closeRun() noexcept;
    static void release(Chunk* chunk, uint64_t shares) noexcept;
    static void releaseChunkOfRun(Chunk* first, uint32_t chunks) noexcept;

    Chunk* chunk_ = nullptr;
    size_t used_ = 0;
    uint64_t placed_ = 0;
    char* run_ = nullptr; // the first chunk of the current run
    size_t runChunks_ = 0;
    size_t runOpened_ = 0;
    size_t nextRunChunks_ = 1;
};

} // namespace kelvo::json
