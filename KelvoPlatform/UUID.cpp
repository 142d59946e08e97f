#include "KelvoPlatform/UUID.hpp"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <sys/random.h>
#include <system_error>

namespace kelvo {

namespace {

// The value of each hex digit, 0xFF for every other byte: ids are read by the ten thousand when a
// big document opens.
constexpr std::array<uint8_t, 256> hexWerte = [] {
    std::array<uint8_t, 256> t{};
    t.fill(0xFF);
    for (int i = 0; i < 10; ++i)
        t['0' + i] = static_cast<uint8_t>(i);
    for (int i = 0; i < 6; ++i) {
        t['a' + i] = static_cast<uint8_t>(10 + i);
        t['A' + i] = static_cast<uint8_t>(10 + i);
    }
    return t;
}();

std::string format(const UUID& u, const char* digits) {
    std::string out;
    out.reserve(36);
    for (size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(digits[u.bytes[i] >> 4]);
        out.push_back(digits[u.bytes[i] & 0x0F]);
    }
    return out;
}

} // namespace

namespace {

void fuelle(uint8_t* ziel, size_t laenge) {
    size_t filled = 0;
    while (filled < laenge) {
        const ssize_t n = getrandom(ziel + filled, laenge - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        filled += static_cast<size_t>(n);
    }
}

// Kernel randomness drawn a page at a time: a big import makes ids by the ten thousand, and one call
// each costs more than the ids' other work. The page is wiped in a forked child (MADV_WIPEONFORK),
// whose count then reads 0 and which draws its own; per thread, so nothing is shared.
constexpr size_t seite = 4096;
constexpr size_t kopf = 64; // the count of unused bytes, then the bytes

// Plain data, so that it can still be read when the thread's other objects are gone.
struct Vorrat {
    uint8_t* seite = nullptr;
    bool versucht = false; // no second try after a failed map, nor after the page was given back
};
thread_local Vorrat vorrat;

// Gives the page back when its thread ends; a later id of that thread asks the kernel itself.
struct Rueckgabe {
    ~Rueckgabe() {
        if (vorrat.seite) ::munmap(vorrat.seite, seite);
        vorrat.seite = nullptr;
    }
};
thread_local Rueckgabe rueckgabe;

uint8_t* vorratsSeite() {
    if (vorrat.versucht) return vorrat.seite;
    vorrat.versucht = true;
    void* p = ::mmap(nullptr, seite, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    if (::madvise(p, seite, MADV_WIPEONFORK) != 0) {
        ::munmap(p, seite);
        return nullptr;
    }
    (void)&rueckgabe; // made with the page, so that it ends with the thread
    vorrat.seite = static_cast<uint8_t*>(p);
    return vorrat.seite;
}

// False when no wiped page is to be had: the caller then asks the kernel itself.
bool ausVorrat(std::array<uint8_t, 16>& aus) {
    uint8_t* const s = vorratsSeite();
    if (!s) return false;
    size_t rest = 0;
    std::memcpy(&rest, s, sizeof rest);
    if (rest < aus.size()) {
        fuelle(s + kopf, seite - kopf);
        rest = seite - kopf;
    }
    rest -= aus.size();
    std::memcpy(aus.data(), s + kopf + rest, aus.size());
    // Used bytes are not left behind.
    std::memset(s + kopf + rest, 0, aus.size());
    std::memcpy(s, &rest, sizeof rest);
    return true;
}

} // namespace

UUID UUID::generate() {
    UUID u;
    if (!ausVorrat(u.bytes)) fuelle(u.bytes.data(), u.bytes.size());
    u.bytes[6] = static_cast<uint8_t>((u.bytes[6] & 0x0F) | 0x40);
    u.bytes[8] = static_cast<uint8_t>((u.bytes[8] & 0x3F) | 0x80);
    return u;
}

std::optional<UUID> UUID::parse(std::string_view text) {
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return std::nullopt;
    // Where each byte's two digits start.
    static constexpr uint8_t stellen[16] = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
    UUID u;
    uint8_t keineZiffer = 0;
    for (size_t b = 0; b < 16; ++b) {
        const uint8_t hi = hexWerte[static_cast<uint8_t>(text[stellen[b]])];
        const uint8_t lo = hexWerte[static_cast<uint8_t>(text[stellen[b] + 1])];
        keineZiffer |= hi | lo;
        u.bytes[b] = static_cast<uint8_t>(hi << 4 | lo);
    }
    if (keineZiffer & 0xF0) return std::nullopt;
    return u;
}

std::string UUID::uuidString() const {
    return format(*this, "0123456789ABCDEF");
}
std::string UUID::lowercaseString() const {
    return format(*this, "0123456789abcdef");
}

bool UUID::isNil() const {
    for (auto b : bytes)
        if (b != 0) return false;
    return true;
}

} // namespace kelvo
