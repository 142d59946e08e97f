// The shared chunks of parsed texts: opened by the parser, freed by the last text in them.
#include "KelvoInteropKit/json/JSONTextBuffer.hpp"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace kelvo::json {

void JSONTextBuffer::open() {
    close();
    if (runOpened_ == runChunks_) {
        closeRun();
        const size_t chunks = nextRunChunks_;
        // One chunk more than the run needs leaves room to align the first chunk.
        void* memory = std::malloc((chunks + 1) * kChunkSize);
        if (memory == nullptr) throw std::bad_alloc();
        nextRunChunks_ = std::min(chunks * 2, kLongestRun);
        const auto aligned =
            (reinterpret_cast<uintptr_t>(memory) + kChunkSize - 1) & ~uintptr_t(kChunkSize - 1);
        run_ = reinterpret_cast<char*>(aligned);
        auto* first = new (run_) Chunk{{kWriterHold}, nullptr, {static_cast<uint32_t>(chunks)}, memory};
        first->first = first;
        runChunks_ = chunks;
        runOpened_ = 1;
        chunk_ = first;
    } else {
        auto* first = reinterpret_cast<Chunk*>(run_);
        chunk_ = new (run_ + runOpened_ * kChunkSize) Chunk{{kWriterHold}, first, {0}, nullptr};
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
    if (runOpened_ < runChunks_)
        releaseChunkOfRun(reinterpret_cast<Chunk*>(run_), static_cast<uint32_t>(runChunks_ - runOpened_));
    run_ = nullptr;
    runChunks_ = runOpened_ = 0;
}

void JSONTextBuffer::release(Chunk* chunk, uint64_t shares) noexcept {
    if (chunk->shares.fetch_sub(shares, std::memory_order_acq_rel) == shares) {
        Chunk* first = chunk->first;
        if (chunk != first) chunk->~Chunk();
        releaseChunkOfRun(first, 1);
    }
}

void JSONTextBuffer::releaseChunkOfRun(Chunk* first, uint32_t chunks) noexcept {
    if (first->chunksAlive.fetch_sub(chunks, std::memory_order_acq_rel) == chunks) {
        void* memory = first->allocation;
        first->~Chunk();
        std::free(memory);
    }
}

namespace {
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
    if (--pending.depth != 0 || pending.chunk == nullptr) return;
    release(static_cast<Chunk*>(pending.chunk), pending.count);
    pending.chunk = nullptr;
    pending.count = 0;
}

void JSONText::releaseShared(const char* p) noexcept {
    JSONTextBuffer::releaseBlock(p);
}

void JSONTextBuffer::releaseBlock(const void* p) noexcept {
    const auto address = reinterpret_cast<uintptr_t>(p) & ~uintptr_t(JSONTextBuffer::kChunkSize - 1);
    auto* chunk = reinterpret_cast<Chunk*>(address);
    PendingShares& pending = tPendingShares;
    if (pending.depth == 0) {
        release(chunk, 1);
    } else if (pending.chunk == chunk) {
        ++pending.count;
    } else {
        if (pending.chunk != nullptr) release(static_cast<Chunk*>(pending.chunk), pending.count);
        pending.chunk = chunk;
        pending.count = 1;
    }
}

} // namespace kelvo::json
