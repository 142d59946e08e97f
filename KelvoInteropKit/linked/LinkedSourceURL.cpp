/*
 * Turns file URL texts into file-system paths and back. path checks the scheme and host, cuts off
 * query and fragment and then decodes byte by byte, giving up at the first byte it cannot accept.
 * fileURL encodes in such a way that path returns an absolute path without NUL bytes unchanged.
 */
#include "KelvoInteropKit/linked/LinkedSourceURL.hpp"

namespace kelvo::interop::LinkedSourceURL {

namespace {

constexpr std::string_view fileScheme = "file://";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The text before the first colon must be a letter followed by letters, digits, "+", "-" or ".".
// So "http:" has a scheme, while "/tmp/a:b" has none because a slash comes before the colon.
bool hasScheme(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = text[i];
        const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!(alpha || (i > 0 && other))) return false;
    }
    return true;
}

} // namespace

bool isFileURLText(std::string_view text) {
    return text.starts_with(fileScheme);
}

std::optional<std::string> path(std::string_view urlText) {
    if (!isFileURLText(urlText)) {
        if (hasScheme(urlText)) return std::nullopt;
        return std::string(urlText);
    }
    std::string_view rest = urlText.substr(fileScheme.size());
    const auto slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return std::nullopt;
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    // Cut before decoding, so that an escaped "%3F" or "%23" stays part of the path while a bare
    // "?" or "#" ends it.
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string decoded;
    decoded.reserve(rest.size());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const auto c = static_cast<unsigned char>(rest[i]);
        if (c <= 0x20 || c == 0x7F) return std::nullopt;
        if (c != '%') {
            decoded.push_back(static_cast<char>(c));
            continue;
        }
        // Both digits must lie inside the text: in "/a%4" the percent sign is at index 2 and the
        // size is 4, so the escape is refused.
        if (i + 2 >= rest.size()) return std::nullopt;
        const int high = hexValue(rest[i + 1]);
        const int low = hexValue(rest[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        const char byte = static_cast<char>(high * 16 + low);
        if (byte == '\0') return std::nullopt;
        decoded.push_back(byte);
        i += 2;
    }
    return decoded;
}

std::string fileURL(std::string_view path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out(fileScheme);
    for (const char ch : path) {
        // Unsigned, because a negative char would give a negative index into hex below. The byte
        // 0xC3 becomes "%C3".
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
    }
    return out;
}

} // namespace kelvo::interop::LinkedSourceURL
