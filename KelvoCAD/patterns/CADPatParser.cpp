// PAT text: headers "*name, description", family lines "angle, x, y, dx, dy[, dashes…]", ";" comments.
#include "KelvoCAD/patterns/CADPatParser.hpp"
#include "KelvoFoundation/Leerraum.hpp"

#include <cctype>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <optional>

namespace kelvo::cad::CADPatParser {

namespace {

// Decodes the UTF-8 sequence at i (no validation beyond lengths); returns the code point and its size.
std::pair<char32_t, std::size_t> zeichen(std::string_view s, std::size_t i) {
    // Plain char may be signed, and a byte of 0x80 or more would then turn negative and spoil the
    // mask tests below.
    const auto b = static_cast<unsigned char>(s[i]);
    // Adds six bits per continuation byte: E2 80 A8 starts with 2, becomes 0x80 and then 0x2028,
    // with size 3. A sequence that is cut short or broken counts as a single byte, so a caller's
    // loop always moves on by at least one.
    auto folge = [&](std::size_t n, char32_t start) -> std::pair<char32_t, std::size_t> {
        if (i + n > s.size()) return {b, 1};
        char32_t c = start;
        for (std::size_t k = 1; k < n; ++k) {
            const auto f = static_cast<unsigned char>(s[i + k]);
            if ((f & 0xC0) != 0x80) return {b, 1};
            c = (c << 6) | (f & 0x3F);
        }
        return {c, n};
    };
    if (b < 0x80) return {b, 1};
    if ((b & 0xE0) == 0xC0) return folge(2, b & 0x1F);
    if ((b & 0xF0) == 0xE0) return folge(3, b & 0x0F);
    if ((b & 0xF8) == 0xF0) return folge(4, b & 0x07);
    return {b, 1};
}

// CR and LF count separately, so a CR LF pair yields an additional empty line, which parsen skips.
bool istZeilenende(char32_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Created once and kept for the life of the program. It fixes the decimal sign as a point whatever
// locale the process has set.
locale_t cLocale() {
    static const locale_t l = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return l;
}

// The whole piece as a number in C-library notation (decimal, hexadecimal, inf, nan), else none.
std::optional<double> zahl(std::string_view stueck) {
    // An empty piece must be refused here: strtod_l would leave ende at the start, which is also
    // the end, and the piece would read as 0. Leading white space is refused because strtod_l
    // would silently skip it.
    if (stueck.empty() || std::isspace(static_cast<unsigned char>(stueck.front()))) return std::nullopt;
    // strtod_l needs a terminating zero, which a view into the middle of a line does not have.
    const std::string s(stueck);
    char* ende = nullptr;
    const double d = strtod_l(s.c_str(), &ende, cLocale());
    // The number must use up the whole piece, so "0.5mm" stops at the m and gives none.
    if (ende != s.c_str() + s.size()) return std::nullopt;
    return d;
}

// The pieces are views into text and are valid only as long as it is. The rest after the last line
// end is always added, so a final line without a break is kept and empty text gives one empty
// line.
std::vector<std::string_view> zeilen(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0, i = 0;
    while (i < text.size()) {
        const auto [c, n] = zeichen(text, i);
        if (istZeilenende(c)) {
            out.push_back(text.substr(start, i - start));
            start = i + n;
        }
        i += n;
    }
    out.push_back(text.substr(start));
    return out;
}

// Uses the same test for line ends as zeilen, so a name written by text() cannot split its header
// into two lines when read back.
std::string ohneZeilenumbruch(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto [c, n] = zeichen(s, i);
        if (istZeilenende(c)) {
            out += ' ';
        } else {
            out.append(s.substr(i, n));
        }
        i += n;
    }
    return out;
}

// The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308, so 32
// are enough. to_chars writes no terminating zero, hence the append up to r.ptr.
void zahlAnhaengen(std::string& out, double d) {
    char puffer[32];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, d);
    out.append(puffer, r.ptr);
}

} // namespace

// Works as a small state machine: a header opens aktuell, the family lines after it add to it, and
// the next header or the end of the text closes it.
std::vector<CADPatMuster> parsen(std::string_view text) {
    std::vector<CADPatMuster> ergebnis;
    std::optional<CADPatMuster> aktuell;
    // The reset is needed because moving the value out leaves the optional engaged.
    auto schliesse = [&] {
        if (aktuell && !aktuell->familie.empty()) ergebnis.push_back(std::move(*aktuell));
        aktuell.reset();
    };
    for (const auto roh : zeilen(text)) {
        const auto zeile = ohneLeerraum(roh, Leerraum::horizontal);
        if (zeile.empty() || zeile.front() == ';') continue;
        if (zeile.front() == '*') {
            schliesse();
            const auto rest = zeile.substr(1);
            const auto komma = rest.find(',');
            if (komma == std::string_view::npos) {
                aktuell.emplace(std::string(ohneLeerraum(rest, Leerraum::horizontal)), std::string(),
                                std::vector<CADPatMuster::Familie>{});
            } else {
                aktuell.emplace(std::string(ohneLeerraum(rest.substr(0, komma), Leerraum::horizontal)),
                                std::string(ohneLeerraum(rest.substr(komma + 1), Leerraum::horizontal)),
                                std::vector<CADPatMuster::Familie>{});
            }
            continue;
        }
        // Family lines before the first header belong to no pattern.
        if (!aktuell) continue;
        std::vector<std::string_view> stuecke;
        std::size_t start = 0;
        // Pieces with nothing between the commas are dropped before counting, so a trailing comma
        // does no harm. A piece made of blanks is kept as an empty one, counts, and then fails as
        // a number.
        while (start <= zeile.size()) {
            const auto komma = zeile.find(',', start);
            const auto stueck =
                zeile.substr(start, komma == std::string_view::npos ? zeile.npos : komma - start);
            if (!stueck.empty()) stuecke.push_back(ohneLeerraum(stueck, Leerraum::horizontal));
            if (komma == std::string_view::npos) break;
            start = komma + 1;
        }
        if (stuecke.size() < 5) continue;
        double kopf[5];
        bool gueltig = true;
        // One unreadable value among the first five discards the whole family. The loop stops
        // there with the rest of kopf unset, so the check after it must stay ahead of any use.
        for (int k = 0; k < 5 && gueltig; ++k) {
            const auto z = zahl(stuecke[k]);
            gueltig = z.has_value();
            if (z) kopf[k] = *z;
        }
        if (!gueltig) continue;
        std::vector<double> striche;
        // An unreadable dash entry is left out and the later ones move up: "0.5, x, -0.25" gives
        // 0.5 and -0.25.
        for (std::size_t k = 5; k < stuecke.size(); ++k) {
            if (const auto z = zahl(stuecke[k])) striche.push_back(*z);
        }
        aktuell->familie.emplace_back(kopf[0], CADPoint{kopf[1], kopf[2]}, CADPoint{kopf[3], kopf[4]},
                                      std::move(striche));
    }
    // No header follows the last pattern, so it would be lost without this call.
    schliesse();
    return ergebnis;
}

std::string text(const std::vector<CADPatMuster>& muster) {
    std::string out;
    for (const auto& m : muster) {
        out += '*';
        out += ohneZeilenumbruch(m.name);
        // With no description the comma is left out too, and parsen then reads the description as
        // empty.
        if (!m.beschreibung.empty()) {
            out += ", ";
            out += ohneZeilenumbruch(m.beschreibung);
        }
        out += '\n';
        for (const auto& f : m.familie) {
            // The order must match the one in which parsen takes values from kopf.
            const double werte[5] = {f.winkelGrad, f.basis.x, f.basis.y, f.delta.x, f.delta.y};
            for (int k = 0; k < 5; ++k) {
                if (k) out += ", ";
                zahlAnhaengen(out, werte[k]);
            }
            for (const double s : f.striche) {
                out += ", ";
                zahlAnhaengen(out, s);
            }
            out += '\n';
        }
    }
    return out;
}

} // namespace kelvo::cad::CADPatParser
