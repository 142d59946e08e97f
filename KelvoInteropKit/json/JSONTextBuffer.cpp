// The shared chunks of parsed texts: opened by the parser, freed by the last text in them.
#include "KelvoInteropKit/json/JSONTextBuffer.hpp"

#include <algorithm>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kelvo::json {

namespace {

// A mapping of `bytes` aligned to its size, on a huge page when the system gives one; null when
// there is none to be had.
void* mapAligned(size_t bytes) {
#if defined(__linux__)
    // Twice the size, then the unaligned ends given back.
    void* wide = ::mmap(nullptr, 2 * bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (wide == MAP_FAILED) return nullptr;
    // The mask below works because `bytes` is a power of two. With 0x200000 bytes and a start of
    // 0x301000, the sum 0x500fff is masked down to 0x400000; 0xff000 bytes go back in front and
    // 0x101000 behind.
    const auto start = reinterpret_cast<uintptr_t>(wide);
    const auto aligned = (start + bytes - 1) & ~uintptr_t(bytes - 1);
    if (aligned > start) ::munmap(wide, aligned - start);
    if (const uintptr_t end = start + 2 * bytes; end > aligned + bytes)
        ::munmap(reinterpret_cast<void*>(aligned + bytes), end - aligned - bytes);
#if defined(MADV_HUGEPAGE)
    ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
#endif
#if defined(MADV_POPULATE_WRITE)
    ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_POPULATE_WRITE);
#endif
    return reinterpret_cast<void*>(aligned);
#else
    (void)bytes;
    return nullptr;
#endif
}

void unmap(void* memory, size_t bytes) noexcept {
#if defined(__linux__)
    ::munmap(memory, bytes);
#else
    (void)memory;
    (void)bytes;
#endif
}

// Relaxed order is enough for this counter: no other memory is published through it.
std::atomic<size_t> gLiveRuns{0};

} // namespace

size_t JSONTextBuffer::liveRuns() noexcept {
    return gLiveRuns.load(std::memory_order_relaxed);
}

void JSONTextBuffer::open() {
    close();
    // Also true before the first run, when both counts are 0.
    if (runOpened_ == runChunks_) {
        closeRun();
        size_t chunks = nextRunChunks_;
        void* memory = chunks == kHugeRun ? mapAligned(kHugeRunBytes) : nullptr;
        const bool mapped = memory != nullptr;
        if (!mapped) {
            // Without a mapping the run falls back to 16 chunks from malloc, and the next run
            // tries a mapping again.
            if (chunks == kHugeRun) chunks = kLongestRun;
            // One chunk more than the run needs leaves room to align the first chunk.
            memory = std::malloc((chunks + 1) * kChunkSize);
            if (memory == nullptr) throw std::bad_alloc();
        }
        gLiveRuns.fetch_add(1, std::memory_order_relaxed);
        // Runs grow 1, 2, 4, 8, 16 chunks and then stay at 64, which is 2 MiB of 32 KiB chunks.
        nextRunChunks_ = chunks >= kLongestRun ? kHugeRun : chunks * 2;
        const auto aligned =
            (reinterpret_cast<uintptr_t>(memory) + kChunkSize - 1) & ~uintptr_t(kChunkSize - 1);
        run_ = reinterpret_cast<char*>(aligned);
        // The count starts with the whole run, opened or not, so the run cannot be freed while
        // chunks are still to be handed out.
        auto* first =
            new (run_) Chunk{{kWriterHold}, nullptr, {static_cast<uint32_t>(chunks)}, mapped, memory};
        first->first = first;
        runChunks_ = chunks;
        runOpened_ = 1;
        chunk_ = first;
    } else {
        auto* first = reinterpret_cast<Chunk*>(run_);
        chunk_ = new (run_ + runOpened_ * kChunkSize) Chunk{{kWriterHold}, first, {0}, false, nullptr};
        ++runOpened_;
    }
    used_ = sizeof(Chunk);
    placed_ = 0;
}

void JSONTextBuffer::close() noexcept {
    if (chunk_ == nullptr) return;
    // The hold becomes one share per text placed; texts already gone have taken theirs off.
    release(chunk_, kWriterHold - placed_);
    chunk_ = nullptr;
}

void JSONTextBuffer::closeRun() noexcept {
    if (run_ == nullptr) return;
    // Of a run of 4 with 2 opened, 2 are given up here. The first header is still valid, since
    // these unopened chunks are part of its count.
    if (runOpened_ < runChunks_)
        releaseChunkOfRun(reinterpret_cast<Chunk*>(run_), static_cast<uint32_t>(runChunks_ - runOpened_));
    run_ = nullptr;
    runChunks_ = runOpened_ = 0;
}

void JSONTextBuffer::release(Chunk* chunk, uint64_t shares) noexcept {
    // fetch_sub returns the count before the subtraction, so just one caller sees its own shares
    // as the last. Acquire-release order makes the other threads' earlier use of the chunk happen
    // before it is freed.
    if (chunk->shares.fetch_sub(shares, std::memory_order_acq_rel) == shares) {
        Chunk* first = chunk->first;
        // The first chunk's header must outlast its own texts, because it carries the count for
        // the whole run.
        if (chunk != first) chunk->~Chunk();
        releaseChunkOfRun(first, 1);
    }
}

void JSONTextBuffer::releaseChunkOfRun(Chunk* first, uint32_t chunks) noexcept {
    if (first->chunksAlive.fetch_sub(chunks, std::memory_order_acq_rel) == chunks) {
        // Both fields are read before the header is destroyed, as it lies inside the memory being
        // freed.
        void* memory = first->allocation;
        const bool mapped = first->mapped;
        first->~Chunk();
        gLiveRuns.fetch_sub(1, std::memory_order_relaxed);
        if (mapped) {
            unmap(memory, kHugeRunBytes);
        } else {
            std::free(memory);
        }
    }
}

namespace {
// Shares given up on this thread but not yet taken off, for one chunk at a time. The pointer is
// untyped because Chunk is private to JSONTextBuffer.
struct PendingShares {
    void* chunk = nullptr;
    uint64_t count = 0;
    unsigned depth = 0;
};
thread_local PendingShares tPendingShares;
} // namespace

JSONTextBuffer::ReleaseScope::ReleaseScope() noexcept {
    ++tPendingShares.depth;
}

JSONTextBuffer::ReleaseScope::~ReleaseScope() {
    PendingShares& pending = tPendingShares;
    // Inner scopes only lower the depth, so nested containers keep adding to the same batch.
    if (--pending.depth != 0 || pending.chunk == nullptr) return;
    release(static_cast<Chunk*>(pending.chunk), pending.count);
    pending.chunk = nullptr;
    pending.count = 0;
}

void JSONText::releaseShared(const char* p) noexcept {
    JSONTextBuffer::releaseBlock(p);
}

void JSONTextBuffer::releaseBlock(const void* p) noexcept {
    // Clearing the low 15 bits gives the header: 0x12345678 becomes 0x12340000. The pointer must
    // lie in a chunk; one from another allocation would lead to bytes that are no header.
    const auto address = reinterpret_cast<uintptr_t>(p) & ~uintptr_t(JSONTextBuffer::kChunkSize - 1);
    auto* chunk = reinterpret_cast<Chunk*>(address);
    PendingShares& pending = tPendingShares;
    if (pending.depth == 0) {
        release(chunk, 1);
    } else if (pending.chunk == chunk) {
        ++pending.count;
    } else {
        // A different chunk settles the batch before it: for texts from A, A, A, B, three shares
        // leave A in one step when B arrives.
        if (pending.chunk != nullptr) release(static_cast<Chunk*>(pending.chunk), pending.count);
        pending.chunk = chunk;
        pending.count = 1;
    }
}

} // namespace kelvo::json
