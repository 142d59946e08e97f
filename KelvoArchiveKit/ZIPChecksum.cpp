// CRC-32 by carry-less multiplication where the processor has it: the data is folded 64 bytes at a
// time into four 128-bit remainders, those into one, then reduced to 32 bits (Barrett); about ten
// times as fast as zlib's tables, which compute the rest and run on processors without it.
#include "KelvoArchiveKit/ZIPChecksum.hpp"

#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace kelvo::archive {

namespace {

#if defined(__x86_64__)

// Powers of x modulo the (bit-reflected) polynomial, for folding a remainder 512, 128 and 64 bits
// ahead, and the polynomial with its Barrett constant.
constexpr std::uint64_t kFold512[2] = {0x0154442bd4, 0x01c6e41596};
constexpr std::uint64_t kFold128[2] = {0x01751997d0, 0x00ccaa009e};
constexpr std::uint64_t kFold64 = 0x0163cd6124;
constexpr std::uint64_t kBarrett[2] = {0x01db710641, 0x01f7011641};

// `r` moved 128 bits further on (by the constants in `k`) and the next 16 bytes `next` added.
__attribute__((target("pclmul,sse4.1"))) inline __m128i weiter(__m128i r, __m128i k, __m128i next) {
    const __m128i lo = _mm_clmulepi64_si128(r, k, 0x00);
    const __m128i hi = _mm_clmulepi64_si128(r, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(lo, hi), next);
}

// The CRC register (not inverted) over `size` bytes, a multiple of 16 and at least 64.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t gefaltet(std::uint32_t reg, const std::uint8_t* p,
                                                                std::size_t size) {
    const auto laden = [](const std::uint8_t* q) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    };
    __m128i r0 = _mm_xor_si128(laden(p), _mm_cvtsi32_si128(static_cast<int>(reg)));
    __m128i r1 = laden(p + 16), r2 = laden(p + 32), r3 = laden(p + 48);
    p += 64;
    size -= 64;
    const __m128i k512 =
        _mm_set_epi64x(static_cast<long long>(kFold512[1]), static_cast<long long>(kFold512[0]));
    while (size >= 64) {
        r0 = weiter(r0, k512, laden(p));
        r1 = weiter(r1, k512, laden(p + 16));
        r2 = weiter(r2, k512, laden(p + 32));
        r3 = weiter(r3, k512, laden(p + 48));
        p += 64;
        size -= 64;
    }
    const __m128i k128 =
        _mm_set_epi64x(static_cast<long long>(kFold128[1]), static_cast<long long>(kFold128[0]));
    __m128i r = weiter(r0, k128, r1);
    r = weiter(r, k128, r2);
    r = weiter(r, k128, r3);
    while (size >= 16) {
        r = weiter(r, k128, laden(p));
        p += 16;
        size -= 16;
    }
    // 128 bits to 64.
    const __m128i unten32 = _mm_setr_epi32(-1, 0, -1, 0);
    r = _mm_xor_si128(_mm_srli_si128(r, 8), _mm_clmulepi64_si128(r, k128, 0x10));
    const __m128i k64 = _mm_cvtsi64_si128(static_cast<long long>(kFold64));
    r = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(r, unten32), k64, 0x00), _mm_srli_si128(r, 4));
    // 64 bits to 32 (Barrett).
    const __m128i kb =
        _mm_set_epi64x(static_cast<long long>(kBarrett[1]), static_cast<long long>(kBarrett[0]));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(r, unten32), kb, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, unten32), kb, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(r, t), 1));
}

bool mitFaltung() {
    static const bool ja = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return ja;
}
#else
bool mitFaltung() {
    return false;
}
std::uint32_t gefaltet(std::uint32_t reg, const std::uint8_t*, std::size_t) {
    return reg;
}
#endif

} // namespace

std::uint32_t crc32(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
    if (size >= 64 && mitFaltung()) {
        const std::size_t teil = size & ~std::size_t{15};
        crc = ~gefaltet(~crc, data, teil);
        data += teil;
        size -= teil;
    }
    if (size == 0) return crc;
    return static_cast<std::uint32_t>(crc32_z(crc, data, static_cast<z_size_t>(size)));
}

} // namespace kelvo::archive
