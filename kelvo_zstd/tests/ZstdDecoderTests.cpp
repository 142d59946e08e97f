// The bounded decoder on hand-made frames (header fields chosen byte by byte) and on frames libzstd
// streams out, and the qvz_ exports over it.
#define ZSTD_STATIC_LINKING_ONLY
#include "kelvo_zstd/ZstdDecoder.hpp"
#include "kelvo_zstd/ZstdFehler.hpp"
#include "kelvo_zstd/include/qvz.h"

#include <gtest/gtest.h>

#include <zstd.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using kelvo_zstd::ZstdFehler;

// Text and count are always named, empty and 0 for the kinds that carry neither.
static_assert(!std::is_constructible_v<ZstdFehler, ZstdFehler::Kind>);
static_assert(!std::is_constructible_v<ZstdFehler, ZstdFehler::Kind, std::string>);

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Bytes kMagic{0x28, 0xB5, 0x2F, 0xFD};

// One frame of raw blocks: the frame header descriptor and its fields, then one last raw block.
Bytes rawFrame(const Bytes& header, const std::string& content) {
    const std::uint32_t block = 1u | (static_cast<std::uint32_t>(content.size()) << 3);
    Bytes frame = kMagic + header +
                  Bytes{static_cast<std::uint8_t>(block), static_cast<std::uint8_t>(block >> 8),
                        static_cast<std::uint8_t>(block >> 16)};
    frame.insert(frame.end(), content.begin(), content.end());
    return frame;
}

// Single segment with a one-byte content size.
Bytes smallFrame(const std::string& content) {
    return rawFrame({0x20, static_cast<std::uint8_t>(content.size())}, content);
}

ZstdFehler failure(const Bytes& data) {
    try {
        kelvo_zstd::entpacke(data);
    } catch (const ZstdFehler& error) {
        return error;
    }
    ADD_FAILURE() << "decoded";
    return ZstdFehler(ZstdFehler::Kind::KeineMagie, {}, 0);
}

// A frame of `size` zero bytes streamed by libzstd, without the input ever being held whole.
Bytes zeroFrame(std::size_t size) {
    ZSTD_CCtx* context = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, 1);
    const Bytes zeros(1 << 20, 0);
    Bytes frame;
    Bytes out(ZSTD_CStreamOutSize());
    std::size_t left = size;
    for (bool last = false; !last;) {
        const std::size_t take = std::min(left, zeros.size());
        left -= take;
        last = left == 0;
        ZSTD_inBuffer in{zeros.data(), take, 0};
        for (bool done = false; !done;) {
            ZSTD_outBuffer o{out.data(), out.size(), 0};
            const std::size_t rest =
                ZSTD_compressStream2(context, &o, &in, last ? ZSTD_e_end : ZSTD_e_continue);
            EXPECT_FALSE(ZSTD_isError(rest));
            frame.insert(frame.end(), out.begin(), out.begin() + static_cast<std::ptrdiff_t>(o.pos));
            done = last ? rest == 0 : in.pos == in.size;
        }
    }
    ZSTD_freeCCtx(context);
    return frame;
}

TEST(ZstdDecoder, MagicTest) {
    EXPECT_EQ(qvz_has_magic(kMagic.data(), 3), 0);
    EXPECT_EQ(qvz_has_magic(kMagic.data(), 4), 1);
    const Bytes longer = kMagic + Bytes{0xFF, 0x00};
    EXPECT_EQ(qvz_has_magic(longer.data(), longer.size()), 1);
    EXPECT_EQ(qvz_has_magic(nullptr, 8), 0);
    const Bytes other{0x28, 0xB5, 0x2F, 0xFE};
    EXPECT_EQ(qvz_has_magic(other.data(), 4), 0);
}

TEST(ZstdDecoder, DecodesTheFirstFrameOnly) {
    EXPECT_EQ(kelvo_zstd::entpacke(smallFrame("abc")), (Bytes{'a', 'b', 'c'}));
    EXPECT_EQ(kelvo_zstd::entpacke(smallFrame("abc") + smallFrame("def")), (Bytes{'a', 'b', 'c'}));
    EXPECT_EQ(kelvo_zstd::entpacke(smallFrame("x") + Bytes{0xDE, 0xAD}), Bytes{'x'});
    EXPECT_TRUE(kelvo_zstd::entpacke(smallFrame("")).empty());

    const Bytes two = smallFrame("abc") + smallFrame("def");
    std::size_t length = 99;
    std::uint8_t* decoded = qvz_decompress(two.data(), two.size(), &length);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(Bytes(decoded, decoded + length), (Bytes{'a', 'b', 'c'}));
    qvz_data_free(decoded, length);

    const Bytes empty = smallFrame("");
    length = 99;
    decoded = qvz_decompress(empty.data(), empty.size(), &length);
    EXPECT_NE(decoded, nullptr);
    EXPECT_EQ(length, 0U);
    qvz_data_free(decoded, length);
}

TEST(ZstdDecoder, RefusalsAndTheirTexts) {
    struct Case {
        Bytes data;
        ZstdFehler::Kind kind;
        std::string text;
    };
    const Bytes cut = [] {
        Bytes frame = smallFrame("abcdef");
        frame.pop_back();
        return frame;
    }();
    const Case cases[] = {
        {{0x28, 0xB5, 0x2F}, ZstdFehler::Kind::PufferZuKurz, "Puffer zu kurz für einen Zstandard-Rahmen"},
        {{0, 0, 0, 0, 0, 0, 0, 0}, ZstdFehler::Kind::KeineMagie, "kein Zstandard-Rahmen (Magie fehlt)"},
        // A skippable frame is no frame here.
        {{0x50, 0x2A, 0x4D, 0x18, 0, 0, 0, 0}, ZstdFehler::Kind::KeineMagie, "kein Zstandard-Rahmen"},
        {kMagic + Bytes{0x20}, ZstdFehler::Kind::Abbruch, "Entpacken abgebrochen: "},
        {cut, ZstdFehler::Kind::Abbruch, "Entpacken abgebrochen: "},
        // Windows: 128 MiB, and 104 MiB (below libzstd's own power-of-two limit of 128 MiB).
        {rawFrame({0x00, 17 << 3}, "a"), ZstdFehler::Kind::Abbruch, "Entpacken abgebrochen: Fenster"},
        {rawFrame({0x00, (16 << 3) | 5}, "a"), ZstdFehler::Kind::Abbruch, "Entpacken abgebrochen: Fenster"},
        // Single segment declaring 110 MiB of content: its window is that size.
        {rawFrame({0xA0, 0x00, 0x00, 0xE0, 0x06}, "a"), ZstdFehler::Kind::Abbruch,
         "Entpacken abgebrochen: Fenster"},
        // Dictionary id 7.
        {rawFrame({0x01, 0x00, 0x07}, "a"), ZstdFehler::Kind::Abbruch,
         "Entpacken abgebrochen: Rahmen braucht"},
    };
    for (const Case& c : cases) {
        const ZstdFehler error = failure(c.data);
        EXPECT_EQ(error.kind(), c.kind) << c.text;
        EXPECT_TRUE(std::string(error.what()).starts_with(c.text)) << error.what();
        std::size_t length = 99;
        EXPECT_EQ(qvz_decompress(c.data.data(), c.data.size(), &length), nullptr) << c.text;
        EXPECT_EQ(length, 0U);
    }
    // 96 MiB is within the limit.
    EXPECT_EQ(kelvo_zstd::entpacke(rawFrame({0x00, (16 << 3) | 4}, "a")), Bytes{'a'});

    std::size_t length = 99;
    EXPECT_EQ(qvz_decompress(kMagic.data(), 0, &length), nullptr);
    EXPECT_EQ(length, 0U);
    EXPECT_EQ(qvz_decompress(kMagic.data(), 4, nullptr), nullptr);
    EXPECT_EQ(qvz_decompress(nullptr, 4, &length), nullptr);
    qvz_data_free(nullptr, 0);
}

TEST(ZstdDecoder, OutputLimitCountsTheBytesDecoded) {
    std::size_t total = 0;
    const auto count = [&total](std::span<const std::uint8_t> piece) {
        EXPECT_LE(piece.size(), kelvo_zstd::kReadPiece);
        total += piece.size();
    };
    kelvo_zstd::entpacke_stueckweise(zeroFrame(kelvo_zstd::kMaxDecodedBytes), count);
    EXPECT_EQ(total, kelvo_zstd::kMaxDecodedBytes);

    total = 0;
    try {
        kelvo_zstd::entpacke_stueckweise(zeroFrame(kelvo_zstd::kMaxDecodedBytes + 1), count);
        ADD_FAILURE() << "decoded past the limit";
    } catch (const ZstdFehler& error) {
        EXPECT_EQ(error.kind(), ZstdFehler::Kind::ZuGross);
        EXPECT_EQ(error.bytes(), kelvo_zstd::kMaxDecodedBytes + 1);
        EXPECT_STREQ(error.what(), "entpackt 268435457 Byte, mehr als erlaubt");
    }
    EXPECT_EQ(total, kelvo_zstd::kMaxDecodedBytes);
}

} // namespace
