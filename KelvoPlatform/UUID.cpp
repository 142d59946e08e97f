#include "UUID.hpp"

#include <cerrno>
#include <sys/random.h>
#include <system_error>

namespace kelvo {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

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

UUID UUID::generate() {
    // Straight from the kernel each time: no state to share between threads or to repeat after fork().
    UUID u;
    size_t filled = 0;
    while (filled < u.bytes.size()) {
        const ssize_t n = getrandom(u.bytes.data() + filled, u.bytes.size() - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        filled += static_cast<size_t>(n);
    }
    u.bytes[6] = static_cast<uint8_t>((u.bytes[6] & 0x0F) | 0x40);
    u.bytes[8] = static_cast<uint8_t>((u.bytes[8] & 0x3F) | 0x80);
    return u;
}

std::optional<UUID> UUID::parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    UUID u;
    size_t byte = 0;
    for (size_t i = 0; i < 36;) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        const int hi = hexValue(text[i]);
        const int lo = hexValue(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        u.bytes[byte++] = static_cast<uint8_t>(hi << 4 | lo);
        i += 2;
    }
    return u;
}

std::string UUID::uuidString() const { return format(*this, "0123456789ABCDEF"); }
std::string UUID::lowercaseString() const { return format(*this, "0123456789abcdef"); }

bool UUID::isNil() const {
    for (auto b : bytes)
        if (b != 0) return false;
    return true;
}

} // namespace kelvo
