// The qvz_ exports. No exception leaves them: every failure answers null, and only running out of
// memory ends the process.
#include "kelvo_zstd/include/qvz.h"

#include "kelvo_zstd/ZstdDecoder.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace qvz_ffi {

// What an empty frame answers: never read, never freed.
std::uint8_t leererPlatzhalter = 0;

// Grows with realloc, so the result is handed out without a second copy.
struct Puffer {
    std::uint8_t* daten = nullptr;
    std::size_t laenge = 0;
    std::size_t platz = 0;

    ~Puffer() { std::free(daten); }
    void anhaengen(std::span<const std::uint8_t> bytes) {
        if (laenge + bytes.size() > platz) {
            const std::size_t neu =
                std::min(std::max(platz * 2, laenge + bytes.size()), kelvo_zstd::kMaxDecodedBytes);
            void* p = std::realloc(daten, neu);
            if (p == nullptr) std::abort();
            daten = static_cast<std::uint8_t*>(p);
            platz = neu;
        }
        std::memcpy(daten + laenge, bytes.data(), bytes.size());
        laenge += bytes.size();
    }
    std::uint8_t* abgeben() {
        std::uint8_t* p = daten;
        if (laenge < platz) {
            p = static_cast<std::uint8_t*>(std::realloc(daten, laenge));
            if (p == nullptr) std::abort();
        }
        daten = nullptr;
        return p;
    }
};

} // namespace qvz_ffi

extern "C" {

uint8_t qvz_has_magic(const uint8_t* data, size_t len) {
    if (data == nullptr || len < 4) return 0;
    return kelvo_zstd::traegt_magie(std::span(data, 4)) ? 1 : 0;
}

uint8_t* qvz_decompress(const uint8_t* data, size_t len, size_t* out_len) {
    if (out_len == nullptr) return nullptr;
    *out_len = 0;
    if (data == nullptr || len == 0) return nullptr;
    try {
        qvz_ffi::Puffer puffer;
        kelvo_zstd::entpacke_stueckweise(
            std::span(data, len),
            [&puffer](std::span<const std::uint8_t> bytes) { puffer.anhaengen(bytes); });
        if (puffer.laenge == 0) return &qvz_ffi::leererPlatzhalter;
        const std::size_t laenge = puffer.laenge;
        std::uint8_t* result = puffer.abgeben();
        *out_len = laenge;
        return result;
    } catch (const std::bad_alloc&) {
        std::abort();
    } catch (...) {
        return nullptr;
    }
}

void qvz_data_free(uint8_t* p, size_t len) {
    if (p == nullptr || len == 0) return;
    std::free(p);
}

} // extern "C"
