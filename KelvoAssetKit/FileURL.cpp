/*
 * Converts an absolute path to file URL text and back purely on the bytes, the writer escaping
 * what may not stand raw and the reader returning nothing at the first malformed part.
 */
#include "KelvoAssetKit/FileURL.hpp"

#include "KelvoFoundation/HexZiffer.hpp"

#include <cctype>

namespace kelvo::assets {

namespace {

// '%', '?' and '#' are absent because the reader gives them a meaning of their own; bytes above
// 0x7F fail too, so each byte of a UTF-8 letter is escaped.
bool bleibtRoh(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/' || c == '!' || c == '$' || c == '&' || c == '\'' ||
           c == '(' || c == ')' || c == '*' || c == '+' || c == ',' || c == ';' || c == '=' || c == ':' ||
           c == '@';
}

} // namespace

std::string fileURLText(const std::filesystem::path& path) {
    static constexpr char ziffern[] = "0123456789ABCDEF";
    std::string text = "file://";
    for (const unsigned char c : path.string()) {
        if (bleibtRoh(c)) {
            text.push_back(static_cast<char>(c));
        } else {
            text.push_back('%');
            // Needs c unsigned: 0xC3 gives the digits 12 and 3, "%C3", while a negative char would
            // index before the table.
            text.push_back(ziffern[c >> 4]);
            text.push_back(ziffern[c & 0xF]);
        }
    }
    return text;
}

std::optional<std::filesystem::path> pathFromFileURL(std::string_view text) {
    constexpr std::string_view schema = "file://";
    if (text.size() < schema.size()) return std::nullopt;
    for (size_t i = 0; i < schema.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != schema[i]) return std::nullopt;
    text.remove_prefix(schema.size());
    // Drops 9 of the 10 matched characters, so the slash that starts the path stays.
    if (text.starts_with("localhost/")) text.remove_prefix(9);
    if (!text.starts_with('/')) return std::nullopt;
    std::string pfad;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both digits must exist: in "/a%4" i is 2, and 2 + 2 reaches the size 4.
            if (i + 2 >= text.size()) return std::nullopt;
            const int hoch = hexZiffer(text[i + 1]);
            const int tief = hexZiffer(text[i + 2]);
            if (hoch < 0 || tief < 0) return std::nullopt;
            pfad.push_back(static_cast<char>(hoch * 16 + tief));
            i += 2;
        } else if (c == '?' || c == '#' || static_cast<unsigned char>(c) <= 0x20) {
            return std::nullopt;
        } else {
            pfad.push_back(c);
        }
    }
    // A decoded "%00" would end the path early in system calls that take C strings.
    if (pfad.find('\0') != std::string::npos) return std::nullopt;
    return std::filesystem::path(pfad);
}

} // namespace kelvo::assets
