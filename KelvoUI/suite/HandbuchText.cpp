/*
 * Prepares Markdown in two passes. aufbereiten rewrites the text line by line, and the "**" it
 * puts around a heading only becomes bold once inlineLaeufe reads the result. That second pass is
 * a left-to-right scan in InlineLeser: at a possible opener it looks ahead for the complete form,
 * and if there is one it emits the literal text so far and then the content with one more
 * attribute, recursing for links and emphasis. All levels append to the same vector, so the pieces
 * come out in text order.
 */
#include "KelvoUI/suite/HandbuchText.hpp"
#include "KelvoFoundation/Leerraum.hpp"

#include <cstdint>

namespace kelvo::ui {

namespace {

// "| a | b |" splits into "", " a ", " b " and ""; the two middle pieces, trimmed, give "a\tb".
std::optional<std::string> tabellenzeile(std::string_view getrimmteZeile) {
    std::vector<std::string_view> stuecke;
    size_t anfang = 0;
    // Runs one step past the last character, so that the piece after the last bar is stored too.
    for (size_t i = 0; i <= getrimmteZeile.size(); ++i)
        if (i == getrimmteZeile.size() || getrimmteZeile[i] == '|') {
            stuecke.push_back(getrimmteZeile.substr(anfang, i - anfang));
            anfang = i + 1;
        }
    if (stuecke.size() < 3) return std::nullopt; // only the pieces before the first and after the last bar
    std::vector<std::string_view> zellen;
    for (size_t i = 1; i + 1 < stuecke.size(); ++i)
        zellen.push_back(ohneLeerraum(stuecke[i], Leerraum::horizontal));
    bool trennzeile = true;
    // One empty cell is enough to keep the row: "|---|:-:|" is dropped, while "| | |" stays as a
    // row of two blank cells.
    for (const auto zelle : zellen)
        if (zelle.empty() || zelle.find_first_not_of("-: ") != std::string_view::npos) trennzeile = false;
    if (trennzeile) return std::nullopt;
    std::string ergebnis;
    for (size_t i = 0; i < zellen.size(); ++i) {
        if (i > 0) ergebnis += '\t';
        ergebnis += zellen[i];
    }
    return ergebnis;
}

// The ASCII punctuation a backslash can escape. Before any other character the backslash itself is
// kept, as in "C:\dir".
bool istSatzzeichen(char c) {
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
           (c >= '{' && c <= '~');
}

// Bytes from 0x80 up are parts of multi-byte UTF-8 characters and count as word characters, so the
// "_" in "ä_b_" opens nothing.
bool istWortzeichen(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (static_cast<unsigned char>(c) >= 0x80);
}

bool istLeer(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

class InlineLeser {
public:
    explicit InlineLeser(std::vector<HandbuchText::Lauf>& ziel)
        : ziel_(ziel) {}

    // art carries the attributes of the enclosing forms; its text is not used. "**a `b`**" gives a
    // bold "a " and a bold code piece "b".
    void lies(std::string_view s, const HandbuchText::Lauf& art) {
        std::string literal;
        // Has to run before a form's content is appended, or the literal text in front of it would
        // land behind it.
        const auto abgeben = [&] {
            if (!literal.empty()) anhaengen(literal, art);
            literal.clear();
        };
        size_t i = 0;
        while (i < s.size()) {
            const char c = s[i];
            if (c == '\\' && i + 1 < s.size() && istSatzzeichen(s[i + 1])) {
                literal += s[i + 1];
                i += 2;
                continue;
            }
            if (c == '`') {
                size_t n = lauflaenge(s, i, '`');
                const size_t schluss = schlussCode(s, i + n, n);
                if (schluss != std::string_view::npos) {
                    abgeben();
                    std::string_view inhalt = s.substr(i + n, schluss - i - n);
                    // One space is taken off each end, so that code can begin or end with a
                    // backtick: "`` `a` ``" gives "`a`". Content made of spaces alone is kept
                    // whole.
                    if (inhalt.size() >= 2 && inhalt.front() == ' ' && inhalt.back() == ' ' &&
                        inhalt.find_first_not_of(' ') != std::string_view::npos)
                        inhalt = inhalt.substr(1, inhalt.size() - 2);
                    HandbuchText::Lauf code = art;
                    code.code = true;
                    anhaengen(std::string(inhalt), code);
                    i = schluss + n;
                    continue;
                }
                // An unclosed run is consumed whole. Taken singly, the second backtick of "``a`"
                // would open a code piece of its own.
                literal.append(s.substr(i, n));
                i += n;
                continue;
            }
            if (c == '[') {
                if (const auto link = verweis(s, i)) {
                    abgeben();
                    HandbuchText::Lauf innen = art;
                    innen.link = link->ziel;
                    // A link inside the link text replaces the target for its own piece: in "[a
                    // [b](y)](x)" the "a " leads to x and the "b" to y.
                    lies(link->text, innen);
                    i = link->ende;
                    continue;
                }
            }
            if (c == '*' || c == '_' || c == '~') {
                const size_t n = lauflaenge(s, i, c);
                if (const auto form = betonung(s, i, c, n)) {
                    abgeben();
                    HandbuchText::Lauf innen = art;
                    if (c == '~')
                        innen.durchgestrichen = true;
                    else if (form->breite == 2)
                        innen.fett = true;
                    else
                        innen.kursiv = true;
                    lies(s.substr(form->inhaltAnfang, form->inhaltEnde - form->inhaltAnfang), innen);
                    i = form->inhaltEnde + form->breite;
                    continue;
                }
                // The whole run again, so that the "***" of "***a***" is not tried a second time
                // as "**".
                literal.append(s.substr(i, n));
                i += n;
                continue;
            }
            literal += c;
            ++i;
        }
        abgeben();
    }

private:
    struct Verweis {
        std::string_view text;
        std::string ziel;
        size_t ende;
    };
    struct Betonung {
        size_t breite;
        size_t inhaltAnfang;
        size_t inhaltEnde;
    };

    static size_t lauflaenge(std::string_view s, size_t i, char c) {
        size_t n = 0;
        while (i + n < s.size() && s[i + n] == c)
            ++n;
        return n;
    }

    // Start of the next run of exactly n backticks.
    static size_t schlussCode(std::string_view s, size_t ab, size_t n) {
        for (size_t i = ab; i < s.size();) {
            if (s[i] != '`') {
                ++i;
                continue;
            }
            // Runs are compared by their full width: in "``a`b``" the single backtick is skipped
            // and the content is "a`b".
            const size_t lauf = lauflaenge(s, i, '`');
            if (lauf == n) return i;
            i += lauf;
        }
        return std::string_view::npos;
    }

    // Expects "[" at i. For "[ab](x)" at 0 the closing bracket is k = 3, the target starts at 5,
    // its ")" is z = 6, and reading resumes at 7. Nested brackets are counted, so "[a [b] c](x)"
    // ends at the outer one.
    static std::optional<Verweis> verweis(std::string_view s, size_t i) {
        int tiefe = 0;
        size_t k = i;
        for (; k < s.size(); ++k) {
            // An escaped bracket does not count. After a backslash at the very end k lies beyond
            // the size, which the ">=" test after the loop covers.
            if (s[k] == '\\') {
                ++k;
                continue;
            }
            if (s[k] == '\n' && k + 1 < s.size() && s[k + 1] == '\n') return std::nullopt;
            if (s[k] == '[') ++tiefe;
            if (s[k] == ']' && --tiefe == 0) break;
        }
        if (k >= s.size() || k + 1 >= s.size() || s[k + 1] != '(') return std::nullopt;
        const size_t zielAnfang = k + 2;
        size_t z = zielAnfang;
        // White space ends the search as well, so "[a](b c)" is no link and stays literal.
        while (z < s.size() && s[z] != ')' && !istLeer(s[z]))
            ++z;
        if (z >= s.size() || s[z] != ')') return std::nullopt;
        return Verweis{s.substr(i + 1, k - i - 1), std::string(s.substr(zielAnfang, z - zielAnfang)), z + 1};
    }

    // A delimiter run opens when a non-space follows it (for "_" not inside a word either); the form
    // ends at the next run of the same width that closes. Runs wider than two stay literal.
    static std::optional<Betonung> betonung(std::string_view s, size_t i, char c, size_t n) {
        if (n > 2) return std::nullopt;
        const size_t anfang = i + n;
        if (anfang >= s.size() || istLeer(s[anfang])) return std::nullopt;
        // Keeps names such as "a_b_c" literal; "*" and "~" have no such rule and do open inside a
        // word.
        if (c == '_' && i > 0 && istWortzeichen(s[i - 1])) return std::nullopt;
        for (size_t k = anfang; k < s.size();) {
            if (s[k] == '\\') {
                k += 2;
                continue;
            }
            if (s[k] == '`') {
                // Code is jumped over, so the star inside it cannot close the form: "*a `*` b*"
                // ends at its last star. A backtick run without a partner is passed as plain text.
                const size_t lauf = lauflaenge(s, k, '`');
                const size_t schluss = schlussCode(s, k + lauf, lauf);
                k = schluss == std::string_view::npos ? k + lauf : schluss + lauf;
                continue;
            }
            if (s[k] != c) {
                ++k;
                continue;
            }
            const size_t lauf = lauflaenge(s, k, c);
            const bool schliesst = lauf == n && k > anfang && !istLeer(s[k - 1]) &&
                                   !(c == '_' && k + lauf < s.size() && istWortzeichen(s[k + lauf]));
            if (schliesst) return Betonung{n, anfang, k};
            k += lauf;
        }
        return std::nullopt;
    }

    void anhaengen(const std::string& text, const HandbuchText::Lauf& art) {
        if (text.empty()) return;
        if (!ziel_.empty()) {
            HandbuchText::Lauf& letzter = ziel_.back();
            HandbuchText::Lauf vergleich = art;
            // Taking over the last piece's text leaves only the attributes to compare. "*a*_b_"
            // thus becomes one italic piece "ab".
            vergleich.text = letzter.text;
            if (vergleich == letzter) {
                letzter.text += text;
                return;
            }
        }
        HandbuchText::Lauf lauf = art;
        lauf.text = text;
        ziel_.push_back(std::move(lauf));
    }

    // Belongs to the caller and must outlive the reader.
    std::vector<HandbuchText::Lauf>& ziel_;
};

} // namespace

std::optional<std::string> HandbuchText::zeile(std::string_view zeile) {
    const std::string_view getrimmteZeile = ohneLeerraum(zeile, Leerraum::horizontal);
    if (getrimmteZeile.starts_with('|')) return tabellenzeile(getrimmteZeile);
    size_t rauten = 0;
    while (rauten < zeile.size() && zeile[rauten] == '#')
        ++rauten;
    // "## Titel" becomes "**Titel**". "##" alone, "#Titel" and an indented heading are returned
    // unchanged, since the "#" are counted from the untrimmed start of the line.
    if (rauten == 0 || rauten == zeile.size() || zeile[rauten] != ' ') return std::string(zeile);
    return "**" + std::string(ohneLeerraum(zeile.substr(rauten), Leerraum::horizontal)) + "**";
}

std::string HandbuchText::aufbereiten(std::string_view text) {
    std::string ergebnis;
    // An empty result cannot stand for "no line yet": with a blank first line it would lose that
    // line's break. Dropped lines leave no blank line behind.
    bool erste = true;
    size_t anfang = 0;
    while (true) {
        const size_t ende = text.find('\n', anfang);
        const auto neu =
            zeile(text.substr(anfang, ende == std::string_view::npos ? text.size() - anfang : ende - anfang));
        if (neu) {
            if (!erste) ergebnis += '\n';
            ergebnis += *neu;
            erste = false;
        }
        if (ende == std::string_view::npos) break;
        anfang = ende + 1;
    }
    return ergebnis;
}

std::vector<HandbuchText::Lauf> HandbuchText::inlineLaeufe(std::string_view text) {
    std::vector<Lauf> laeufe;
    InlineLeser(laeufe).lies(text, Lauf{});
    return laeufe;
}

} // namespace kelvo::ui
