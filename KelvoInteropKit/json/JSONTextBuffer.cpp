// The shared chunks of parsed texts: opened by the parser, freed by the last text that views them.
#include "JSONTextBuffer.hpp"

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

void JSONText::releaseShared(const char* p) noexcept {
    const auto address = reinterpret_cast<uintptr_t>(p) & ~uintptr_t(JSONTextBuffer::kChunkSize - 1);
    JSONTextBuffer::release(reinterpret_cast<JSONTextBuffer::Chunk*>(address), 1);
}

} // namespace kelvo::json
