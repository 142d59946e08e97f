// The shared chunks of parsed texts: opened by the parser, freed by the last text in them.
#include "KelvoInteropKit/json/JSONTextBuffer.hpp"

#include <cstdlib>
#include <new>

namespace kelvo::json {

void JSONTextBuffer::open() {
    close();
    void* memory = std::aligned_alloc(kChunkSize, kChunkSize);
    if (memory == nullptr) throw std::bad_alloc();
    chunk_ = new (memory) Chunk{kWriterHold};
    used_ = sizeof(Chunk);
    placed_ = 0;
}

void JSONTextBuffer::close() noexcept {
    if (chunk_ == nullptr) return;
    // The hold becomes one share per text placed; texts already gone have taken theirs off.
    release(chunk_, kWriterHold - placed_);
    chunk_ = nullptr;
}

void JSONTextBuffer::release(Chunk* chunk, uint64_t shares) noexcept {
    if (chunk->shares.fetch_sub(shares, std::memory_order_acq_rel) == shares) {
        chunk->~Chunk();
        std::free(chunk);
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
    const auto address = reinterpret_cast<uintptr_t>(p) & ~uintptr_t(JSONTextBuffer::kChunkSize - 1);
    auto* chunk = reinterpret_cast<JSONTextBuffer::Chunk*>(address);
    PendingShares& pending = tPendingShares;
    if (pending.depth == 0) {
        JSONTextBuffer::release(chunk, 1);
    } else if (pending.chunk == chunk) {
        ++pending.count;
    } else {
        if (pending.chunk != nullptr)
            JSONTextBuffer::release(static_cast<JSONTextBuffer::Chunk*>(pending.chunk), pending.count);
        pending.chunk = chunk;
        pending.count = 1;
    }
}

} // namespace kelvo::json
