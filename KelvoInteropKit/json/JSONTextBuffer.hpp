// Long texts of a parsed document, packed into shared chunks instead of one allocation each. A chunk
// lives while any text viewing it lives, so values moved out of a document outlive the document;
// copies take texts of their own and keep no chunk alive.
#pragma once

#include "JSONText.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelvo::json {

class JSONTextBuffer {
public:
    // Chunks are aligned to their size: a text finds its chunk's header from its own address.
    static constexpr size_t kChunkSize = 32 * 1024;
    // Longer texts get an allocation of their own: they would leave too much of a chunk unused.
    static constexpr size_t kLongestShared = 1024;

    JSONTextBuffer() = default;
    JSONTextBuffer(const JSONTextBuffer&) = delete;
    JSONTextBuffer& operator=(const JSONTextBuffer&) = delete;
    ~JSONTextBuffer() { close(); }

    JSONText text(std::string_view text) {
        const size_t n = text.size();
        if (n <= JSONText::inlineCapacity || n > kLongestShared) return JSONText(text);
        if (chunk_ == nullptr || kChunkSize - used_ < n + 1) open();
        char* p = reinterpret_cast<char*>(chunk_) + used_;
        std::memcpy(p, text.data(), n);
        p[n] = '\0';
        used_ += n + 1;
        ++placed_;
        return JSONText(JSONText::SharedTag{}, p, n);
    }

private:
    friend class JSONText;

    struct Chunk {
        // Texts alive in the chunk, plus kWriterHold while the buffer still fills it.
        std::atomic<uint64_t> shares;
    };
    static constexpr uint64_t kWriterHold = uint64_t(1) << 48;

    void open();
    void close() noexcept;
    static void release(Chunk* chunk, uint64_t shares) noexcept;

    Chunk* chunk_ = nullptr;
    size_t used_ = 0;
    uint64_t placed_ = 0;
};

} // namespace kelvo::json
