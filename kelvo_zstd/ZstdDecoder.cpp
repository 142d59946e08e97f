/*
 * Decodes one Zstandard frame by streaming it through a single fixed buffer into a callback.
 * Length, magic and header are tested before a decoder context exists, so a refused frame costs no
 * decoding memory. The collecting variant is a callback that appends to a vector. A failure in
 * mid-frame throws after earlier pieces have already been handed on.
 */
#define ZSTD_STATIC_LINKING_ONLY // ZSTD_getFrameHeader and the frame header record
#include "kelvo_zstd/ZstdDecoder.hpp"

#include "kelvo_zstd/ZstdFehler.hpp"

#include <zstd.h>

#include <algorithm>
#include <memory>
#include <string>

namespace kelvo_zstd {

namespace zstd_decoder {

using Kind = ZstdFehler::Kind;

// Frees the context on every way out, including an exception thrown by the callback.
struct ContextDeleter {
    void operator()(ZSTD_DCtx* context) const { ZSTD_freeDCtx(context); }
};

[[noreturn]] void abbruch(const std::string& text) {
    throw ZstdFehler(Kind::Abbruch, text, 0);
}

void pruefeKopf(std::span<const std::uint8_t> data) {
    ZSTD_frameHeader header{};
    const std::size_t result = ZSTD_getFrameHeader(&header, data.data(), data.size());
    // The header is filled in only when the result is 0; a positive result is the number of bytes
    // needed.
    if (ZSTD_isError(result)) abbruch(ZSTD_getErrorName(result));
    if (result > 0) abbruch("Rahmenkopf abgeschnitten");
    // For a single-segment frame the decoder reports the content size as the window.
    if (header.windowSize > kMaxWindowBytes) {
        abbruch("Fenster von " + std::to_string(header.windowSize) + " Byte über der Grenze");
    }
    if (header.dictID != 0) abbruch("Rahmen braucht ein Wörterbuch");
}

} // namespace zstd_decoder

bool traegt_magie(std::span<const std::uint8_t> data) {
    // The size test comes first, or the comparison would read past a short buffer.
    return data.size() >= 4 && std::equal(kFrameMagic.begin(), kFrameMagic.end(), data.begin());
}

void entpacke_stueckweise(std::span<const std::uint8_t> data,
                          const std::function<void(std::span<const std::uint8_t>)>& piece) {
    using zstd_decoder::abbruch;
    if (data.size() < 4) throw ZstdFehler(zstd_decoder::Kind::PufferZuKurz, {}, 0);
    if (!traegt_magie(data)) throw ZstdFehler(zstd_decoder::Kind::KeineMagie, {}, 0);
    zstd_decoder::pruefeKopf(data);

    const std::unique_ptr<ZSTD_DCtx, zstd_decoder::ContextDeleter> context(ZSTD_createDCtx());
    if (!context) throw std::bad_alloc();
    // A second guard behind the header test: no window above 128 MiB is ever allocated.
    const std::size_t set = ZSTD_DCtx_setParameter(context.get(), ZSTD_d_windowLogMax, 27);
    if (ZSTD_isError(set)) abbruch(ZSTD_getErrorName(set));

    std::vector<std::uint8_t> buffer(kReadPiece);
    ZSTD_inBuffer in{data.data(), data.size(), 0};
    std::size_t total = 0;
    for (;;) {
        ZSTD_outBuffer out{buffer.data(), buffer.size(), 0};
        // Kept to notice a round that consumes nothing.
        const std::size_t before = in.pos;
        const std::size_t result = ZSTD_decompressStream(context.get(), &out, &in);
        if (ZSTD_isError(result)) abbruch(ZSTD_getErrorName(result));
        if (out.pos > 0) {
            // Written as a subtraction, which cannot wrap because total never exceeds the limit.
            // Exactly 268,435,456 bytes pass; one more throws.
            if (out.pos > kMaxDecodedBytes - total) {
                throw ZstdFehler(zstd_decoder::Kind::ZuGross, {}, total + out.pos);
            }
            total += out.pos;
            // The buffer is reused in the next round, so the span is valid only during the call.
            piece(std::span<const std::uint8_t>(buffer.data(), out.pos));
        }
        // 0: the frame is complete and everything is flushed; what follows it stays unread.
        if (result == 0) return;
        // Without output, and with the input used up or unmoved, the loop would never end.
        if (out.pos == 0 && (in.pos == in.size || in.pos == before)) abbruch("Rahmen abgeschnitten");
    }
}

std::vector<std::uint8_t> entpacke(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> output;
    entpacke_stueckweise(data, [&output](std::span<const std::uint8_t> bytes) {
        // Full pieces grow the capacity from 65,536 to 131,072 to 262,144. The cap still leaves
        // enough room, since larger totals were refused before this call.
        if (output.size() + bytes.size() > output.capacity()) {
            output.reserve(
                std::min(std::max(output.capacity() * 2, output.size() + bytes.size()), kMaxDecodedBytes));
        }
        output.insert(output.end(), bytes.begin(), bytes.end());
    });
    return output;
}

} // namespace kelvo_zstd
