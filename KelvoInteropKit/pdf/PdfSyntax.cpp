#include "KelvoInteropKit/pdf/PdfSyntax.hpp"

#include "KelvoInteropKit/pdf/PdfStamps.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace kelvo::interop::pdf_syntax {

namespace pdf_syntax_match {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a run of at least one byte of the class; false when there is none.
template <typename Pred> bool run(std::string_view s, size_t& i, Pred pred) {
    const size_t start = i;
    while (i < s.size() && pred(s[i]))
        ++i;
    return i > start;
}

bool literal(std::string_view s, size_t& i, std::string_view text) {
    if (s.substr(std::min(i, s.size())).starts_with(text)) {
        i += text.size();
        return true;
    }
    return false;
}

std::optional<int64_t> integer(std::string_view digits) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// "/Key" then \s+ digits (\s+ digits \s+ R when `reference`): the first place where it matches whole.
struct KeyMatch {
    size_t begin = 0, end = 0;
    std::string_view first, second;
};
std::optional<KeyMatch> keyNumbers(std::string_view s, std::string_view key, bool reference) {
    for (size_t at = 0;; ++at) {
        const auto found = indexOf(s, key, at);
        if (!found) return std::nullopt;
        at = *found;
        size_t i = at + key.size();
        KeyMatch m;
        m.begin = at;
        if (!run(s, i, isSpace)) continue;
        size_t d = i;
        if (!run(s, i, isDigit)) continue;
        m.first = s.substr(d, i - d);
        if (reference) {
            if (!run(s, i, isSpace)) continue;
            d = i;
            if (!run(s, i, isDigit)) continue;
            m.second = s.substr(d, i - d);
            if (!run(s, i, isSpace)) continue;
            if (!literal(s, i, "R")) continue;
        }
        m.end = i;
        return m;
    }
}

} // namespace pdf_syntax_match

namespace psm = pdf_syntax_match;

std::optional<size_t> lastIndexOf(std::string_view bytes, std::string_view pattern, size_t limit) {
    if (limit > bytes.size()) limit = bytes.size();
    if (pattern.empty() || limit < pattern.size()) return std::nullopt;
    const auto found = bytes.substr(0, limit).rfind(pattern);
    if (found == std::string_view::npos) return std::nullopt;
    return found;
}

std::optional<size_t> indexOf(std::string_view bytes, std::string_view pattern, size_t from) {
    if (from > bytes.size() || pattern.size() > bytes.size() - from) return std::nullopt;
    const auto found = bytes.find(pattern, from);
    if (found == std::string_view::npos) return std::nullopt;
    return found;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::optional<Reference> rootReference(std::string_view trailer, bool& found) {
    const auto m = psm::keyNumbers(trailer, "/Root", true);
    found = m.has_value();
    if (!m) return std::nullopt;
    const auto n = psm::integer(m->first), g = psm::integer(m->second);
    if (!n || !g) return std::nullopt;
    return Reference{*n, *g};
}

std::optional<int64_t> rootObjectNumber(std::string_view trailer) {
    const auto m = psm::keyNumbers(trailer, "/Root", true);
    if (!m) return std::nullopt;
    return psm::integer(m->first);
}

std::optional<int64_t> size(std::string_view trailer) {
    const auto m = psm::keyNumbers(trailer, "/Size", false);
    if (!m) return std::nullopt;
    return psm::integer(m->first);
}

std::optional<std::string_view> infoEntry(std::string_view trailer) {
    const auto m = psm::keyNumbers(trailer, "/Info", true);
    if (!m) return std::nullopt;
    return trailer.substr(m->begin, m->end - m->begin);
}

std::optional<std::string_view> xrefStreamEntry(std::string_view trailer) {
    const auto m = psm::keyNumbers(trailer, "/XRefStm", false);
    if (!m) return std::nullopt;
    return trailer.substr(m->begin, m->end - m->begin);
}

std::optional<std::string_view> idEntry(std::string_view trailer) {
    for (size_t at = 0;; ++at) {
        const auto found = indexOf(trailer, "/ID", at);
        if (!found) return std::nullopt;
        at = *found;
        size_t i = at + 3;
        while (i < trailer.size() && isSpace(trailer[i]))
            ++i;
        if (i >= trailer.size() || trailer[i] != '[') continue;
        const auto close = trailer.find(']', i);
        if (close == std::string_view::npos) continue;
        return trailer.substr(at, close + 1 - at);
    }
}

bool mentionsEncrypt(std::string_view trailer) {
    for (size_t at = 0;; ++at) {
        const auto found = indexOf(trailer, "/Encrypt", at);
        if (!found) return false;
        at = *found;
        const size_t after = at + 8;
        if (after >= trailer.size()) return true;
        const char c = trailer[after];
        if (isSpace(c) || c == '/' || c == '<' || c == '[' || c == '(' || c == '>' || psm::isDigit(c))
            return true;
    }
}

std::optional<int64_t> startxref(std::string_view text) {
    const auto m = psm::keyNumbers(text, "startxref", false);
    if (!m) return std::nullopt;
    return psm::integer(m->first);
}

std::optional<Range> lastObjectBody(std::string_view bytes, int64_t number, int64_t generation) {
    const std::string header = std::to_string(number) + " " + std::to_string(generation) + " obj";
    size_t limit = bytes.size();
    while (true) {
        const auto at = lastIndexOf(bytes, header, limit);
        if (!at) return std::nullopt;
        // Ending one byte earlier excludes this occurrence next time.
        limit = *at + header.size() - 1;
        if (*at > 0 && psm::isDigit(bytes[*at - 1])) continue;
        const size_t bodyStart = *at + header.size();
        const auto end = indexOf(bytes, "endobj", bodyStart);
        if (!end) continue;
        return Range{bodyStart, *end};
    }
}

std::optional<Range> balancedDictionary(std::string_view body) {
    const auto start = indexOf(body, "<<");
    if (!start) return std::nullopt;
    size_t i = *start;
    int64_t depth = 0;
    while (i < body.size()) {
        const char c = body[i];
        if (c == '<' && i + 1 < body.size() && body[i + 1] == '<') {
            ++depth;
            i += 2;
        } else if (c == '>' && i + 1 < body.size() && body[i + 1] == '>') {
            i += 2;
            if (--depth == 0) return Range{*start, i};
        } else if (c == '(') {
            int nesting = 1;
            ++i;
            while (i < body.size() && nesting > 0) {
                if (body[i] == '\\')
                    i += 2;
                else if (body[i] == '(')
                    ++nesting, ++i;
                else if (body[i] == ')')
                    --nesting, ++i;
                else
                    ++i;
            }
        } else if (c == '<') {
            const auto close = body.find('>', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            i = close + 1;
        } else if (c == '%') {
            while (i < body.size() && body[i] != '\n' && body[i] != '\r')
                ++i;
        } else {
            ++i;
        }
    }
    return std::nullopt;
}

std::string escapedLiteral(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        if (c == '\\' || c == '(' || c == ')') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

std::string textString(std::string_view utf8) {
    const bool ascii =
        std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return "(" + escapedLiteral(utf8) + ")";
    std::string out = "<FEFF";
    char buf[8];
    auto unit = [&](unsigned u) {
        std::snprintf(buf, sizeof buf, "%04X", u);
        out += buf;
    };
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        size_t n = b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
        if (i + n > utf8.size()) n = utf8.size() - i;
        char32_t c = n == 1 ? b0 : n == 2 ? (b0 & 0x1F) : n == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        for (size_t k = 1; k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += n;
        if (c >= 0x10000 && c <= 0x10FFFF) {
            c -= 0x10000;
            unit(0xD800 + static_cast<unsigned>(c >> 10));
            unit(0xDC00 + static_cast<unsigned>(c & 0x3FF));
        } else {
            unit(static_cast<unsigned>(c));
        }
    }
    return out + ">";
}

std::string appendUpdate(std::string_view input, std::vector<NewObject> objects, const Trailer& trailer) {
    std::string out(input);
    std::vector<std::pair<const NewObject*, size_t>> offsets;
    for (const auto& o : objects) {
        out += '\n';
        offsets.emplace_back(&o, out.size());
        out += std::to_string(o.number) + " " + std::to_string(o.generation) + " obj\n";
        out += o.body;
        out += "\nendobj\n";
    }
    const size_t xref = out.size();
    std::stable_sort(offsets.begin(), offsets.end(),
                     [](const auto& a, const auto& b) { return a.first->number < b.first->number; });
    out += "xref\n";
    char entry[32];
    for (const auto& [o, offset] : offsets) {
        out += std::to_string(o->number) + " 1\n";
        std::snprintf(entry, sizeof entry, "%010llu %05lld n \n", static_cast<unsigned long long>(offset),
                      static_cast<long long>(o->entryGeneration.value_or(o->generation)));
        out += entry;
    }
    out += "trailer\n<< /Size " + std::to_string(trailer.size) + " /Root " +
           std::to_string(trailer.root.number) + " " + std::to_string(trailer.root.generation) + " R";
    if (trailer.info) out += " " + std::string(*trailer.info);
    if (trailer.id) out += " " + std::string(*trailer.id);
    if (trailer.xrefStream) out += " " + std::string(*trailer.xrefStream);
    out += " /Prev " + std::to_string(trailer.previous) + " >>\nstartxref\n" + std::to_string(xref) +
           "\n%%EOF\n";
    return out;
}

Located locate(std::string_view pdf) {
    using Kind = PdfStampError::Kind;
    const auto at = lastIndexOf(pdf, "trailer");
    if (!at) throw PdfStampError(Kind::trailerNotFound);
    const std::string_view trailer = pdf.substr(*at);
    // An update without the encryption dictionary would leave the file unreadable.
    if (mentionsEncrypt(trailer)) throw PdfStampError(Kind::encryptedDocument);
    bool found = false;
    const auto root = rootReference(trailer, found);
    if (!root) throw PdfStampError(Kind::rootReferenceNotFound);
    Located l;
    l.trailer.root = *root;
    l.oldSize = size(trailer);
    l.trailer.info = infoEntry(trailer);
    l.trailer.id = idEntry(trailer);
    l.trailer.xrefStream = xrefStreamEntry(trailer);
    const auto sx = lastIndexOf(pdf, "startxref");
    if (!sx) throw PdfStampError(Kind::startxrefNotFound);
    const auto previous = startxref(pdf.substr(*sx));
    if (!previous) throw PdfStampError(Kind::startxrefNotFound);
    l.trailer.previous = *previous;
    const auto body = lastObjectBody(pdf, root->number, root->generation);
    if (!body) throw PdfStampError(Kind::catalogNotFound);
    const std::string_view bodyText = body->of(pdf);
    const auto dict = balancedDictionary(bodyText);
    if (!dict) throw PdfStampError(Kind::catalogNotFound);
    l.catalog = dict->of(bodyText);
    return l;
}

std::string withEntries(std::string_view dictionary, std::string_view entries) {
    std::string out(dictionary.substr(0, 2));
    out += entries;
    out += dictionary.substr(2);
    return out;
}

} // namespace kelvo::interop::pdf_syntax
