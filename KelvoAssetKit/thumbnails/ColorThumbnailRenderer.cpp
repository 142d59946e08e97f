/*
 * Finds a colour in a file's text and paints it as a swatch labelled with the file name.
 * parseColor tries three notations in a fixed order: a "#" text through nsColor, then
 * firstRGBColor, then JSON for two extensions; the first hit wins. render needs just the colour
 * and the name, so it works without the file. Colours leave the parsers with components divided
 * down from 255 where needed and with alpha 1.
 */
#include "KelvoAssetKit/thumbnails/ColorThumbnailRenderer.hpp"

#include "KelvoAssetKit/thumbnails/PreviewCanvas.hpp"

#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UnicodeText.hpp"
#include "KelvoUI/design/KelvoPaperAppearance.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>

namespace kelvo::assets::ColorThumbnailRenderer {

namespace color_thumbnail {

// None when the file cannot be opened or a read fails; an empty file gives an empty text.
std::optional<std::string> lies(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string daten((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return daten;
}

// The whole text has to be one number: "0.5" passes, "1.2.3" and "." give none.
std::optional<double> zahl(std::string_view t) {
    double v = 0;
    const auto [ende, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc{} || ende != t.data() + t.size()) return std::nullopt;
    return v;
}

bool istHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Takes a pointer so that a missing object key, passed as null, and a value of another type both
// end as none.
std::optional<double> jsonZahl(const json::JSONValue* v) {
    if (!v || !v->asNumber()) return std::nullopt;
    return v->asNumber()->parsedDouble();
}

std::optional<Farbe> ausJSON(std::string_view daten) {
    json::JSONValue wert;
    try {
        wert = json::JSONValue::parse(daten);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::optional<double> r, g, b;
    if (const json::JSONArray* a = wert.asArray()) {
        // One element that is no number rejects the array, even behind the third; further numbers
        // are ignored.
        if (a->size() >= 3 &&
            std::all_of(a->begin(), a->end(), [](const json::JSONValue& e) { return e.asNumber(); })) {
            r = jsonZahl(&(*a)[0]);
            g = jsonZahl(&(*a)[1]);
            b = jsonZahl(&(*a)[2]);
        }
    } else if (const json::JSONObject* o = wert.asObject()) {
        r = jsonZahl(o->get("r"));
        g = jsonZahl(o->get("g"));
        b = jsonZahl(o->get("b"));
    }
    if (!r || !g || !b) return std::nullopt;
    // Each component on its own: [255, 0.5, 0] is (1, 0.5, 0).
    const auto teil = [](double v) { return v > 1 ? v / 255 : v; };
    // Unlike in firstRGBColor, a component of exactly 1 stays full intensity beside a 255: [255,
    // 1, 0] is (1, 1, 0).
    return Farbe{teil(*r), teil(*g), teil(*b), 1};
}

} // namespace color_thumbnail

std::optional<Farbe> nsColor(std::string_view hex) {
    while (!hex.empty() && hex.front() == '#')
        hex.remove_prefix(1);
    while (!hex.empty() && hex.back() == '#')
        hex.remove_suffix(1);
    std::string sechs(hex);
    // Each digit is doubled: "1af" becomes "11aaff".
    if (sechs.size() == 3) sechs = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (sechs.size() != 6) return std::nullopt;
    unsigned v = 0;
    const auto [ende, ec] = std::from_chars(sechs.data(), sechs.data() + 6, v, 16);
    // from_chars stops at the first character that is no hex digit, so "12345g" parses in part and
    // is caught by the end check.
    if (ec != std::errc{} || ende != sechs.data() + 6) return std::nullopt;
    // "336699" splits into 51, 102 and 153, that is (0.2, 0.4, 0.6).
    return Farbe{((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0, 1};
}

std::optional<Farbe> firstRGBColor(std::string_view text) {
    // The first "rgb(r, g, b)" or "rgba(r, g, b, a)", any case, white space around each part.
    // Scanned by hand: std::regex recursed per character and overflowed the stack on a long run of
    // digits in a file of a few megabytes.
    const auto passt = [&](std::size_t i) -> std::optional<std::array<std::string_view, 3>> {
        // Lower-cases ASCII letters and reads as a zero character past the end, so the comparisons
        // below need no bounds checks of their own.
        const auto klein = [&](std::size_t j) {
            const char c = j < text.size() ? text[j] : '\0';
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        // White space as the pattern's \s knows it: tab, line feed, form feed, carriage return and every
        // Unicode separator (the no-break and em spaces among them).
        const auto leer = [&](std::size_t& j) {
            while (j < text.size()) {
                auto k = static_cast<int32_t>(j);
                UChar32 c;
                // Decodes one whole UTF-8 character and moves k behind it; a malformed sequence
                // makes c negative, which counts as no white space.
                U8_NEXT(text.data(), k, static_cast<int32_t>(text.size()), c);
                const bool raum = c == '\t' || c == '\n' || c == '\f' || c == '\r' ||
                                  (c >= 0 && (U_GET_GC_MASK(c) & U_GC_Z_MASK) != 0);
                if (!raum) return;
                // j moves on only over white space, so it ends on the first character that is
                // something else.
                j = static_cast<std::size_t>(k);
            }
        };
        // Takes digits and points without judging them. A sign or an exponent does not match, so
        // "-5" or "1e3" fails the pattern, while "1.2.3" passes here and is refused later by zahl.
        const auto zahlText = [&](std::size_t& j) {
            const std::size_t von = j;
            while (j < text.size() && ((text[j] >= '0' && text[j] <= '9') || text[j] == '.'))
                ++j;
            return text.substr(von, j - von);
        };
        if (klein(i) != 'r' || klein(i + 1) != 'g' || klein(i + 2) != 'b') return std::nullopt;
        std::size_t j = i + 3;
        if (klein(j) == 'a') ++j;
        leer(j);
        if (klein(j) != '(') return std::nullopt;
        ++j;
        std::array<std::string_view, 3> teile;
        // Three numbers are required and a fourth is allowed: after the third a ")" ends the match
        // and a "," leads on to the alpha, which is read but not kept. The name does not matter,
        // so "rgb(1, 2, 3, 1)" and "rgba(1, 2, 3)" both match.
        for (std::size_t n = 0; n < 4; ++n) {
            leer(j);
            const std::string_view t = zahlText(j);
            if (t.empty()) return std::nullopt;
            if (n < 3) teile[n] = t;
            leer(j);
            if (n >= 2 && klein(j) == ')') return teile;
            if (n == 3 || klein(j) != ',') return std::nullopt;
            ++j;
        }
        return std::nullopt;
    };
    std::optional<std::array<std::string_view, 3>> m;
    // A failed attempt moves on to the next "r", so in "rgb(x) rgb(1, 2, 3)" the second one is
    // found.
    for (std::size_t i = text.find_first_of("rR"); i != std::string_view::npos && !m;
         i = text.find_first_of("rR", i + 1))
        m = passt(i);
    if (!m) return std::nullopt;
    std::array<double, 3> k{};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto v = color_thumbnail::zahl((*m)[i]);
        // The search is over once the pattern has matched: a component like "1.2.3" gives none,
        // even if another rgb text follows.
        if (!v) return std::nullopt;
        k[i] = *v;
    }
    // One component over 1 marks the whole triple as 0 to 255: "rgb(255, 1, 0)" becomes (1, 1/255,
    // 0), whereas "rgb(1, 1, 1)" is left as white.
    if (std::max({k[0], k[1], k[2]}) > 1)
        for (double& v : k)
            v /= 255;
    return Farbe{k[0], k[1], k[2], 1};
}

std::optional<Farbe> parseColor(const std::filesystem::path& file) {
    const std::optional<std::string> daten = color_thumbnail::lies(file);
    // Content that validUTF8 does not give back unchanged is not searched, so a binary file yields
    // no chance hit.
    if (!daten || platform::UnicodeText::validUTF8(*daten) != *daten) return std::nullopt;
    const std::string_view text = ohneLeerraum(*daten, asciiMitZeilenumbruch);
    // The first "#" with six hex digits after it, else three.
    for (std::size_t i = text.find('#'); i != std::string_view::npos; i = text.find('#', i + 1)) {
        // Counts at most six hex digits. "#ff" is passed over, "#abcd" counts four and is cut to
        // "#abc", and "#11223344" uses its first six. The lengths 7 and 4 include the "#", which
        // nsColor strips.
        std::size_t n = 0;
        while (n < 6 && i + 1 + n < text.size() && color_thumbnail::istHex(text[i + 1 + n]))
            ++n;
        if (n >= 3) return nsColor(text.substr(i, n == 6 ? 7 : 4));
    }
    if (auto farbe = firstRGBColor(text)) return farbe;
    const std::string endung = kleineEndung(file);
    // Reached when neither text form was found, so a "#336699" string inside a JSON file wins over
    // its r, g and b numbers.
    if (endung == "json" || endung == "clr") return color_thumbnail::ausJSON(*daten);
    return std::nullopt;
}

std::optional<platform::RGBAImage> render(const Farbe& farbe, PreviewSize size, double scale,
                                          const std::string& fileName) {
    auto c = PreviewCanvas::erstelle(size, scale);
    if (!c) return std::nullopt;
    const ui::PlattformFarben& farben = ui::KelvoPaperAppearance::farben();
    const double w = c->breite(), h = c->hoehe();
    c->fuelle(farbe);
    cairo_t* cr = c->cairo();
    // Inset by half a pixel, so the line of width 1 covers exactly the outermost pixels instead of
    // straddling the canvas edge.
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    c->setzeFarbe(farben.trennlinie);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    PreviewCanvas::Schrift schrift{8 * scale, PANGO_WEIGHT_MEDIUM, {1, 1, 1, 1}, true};
    // A name wider than the label wraps at words; the label shows its first line, nothing shortened.
    schrift.umbrechen = true;
    schrift.kuerzung = PreviewCanvas::Kuerzung::keine;
    // An outline of `scale` percent of the letters' size, as white letters edged in black.
    schrift.kontur = 8 * scale * scale / 100;
    // The label takes the height of its text, but no more than a third of the swatch.
    const double labelHoehe = std::min(h / 3, c->textMasse(fileName, schrift).hoehe);
    c->text(fileName, schrift, c->vonUnten(4 * scale, 4 * scale, w - 8 * scale, labelHoehe));
    return c->rgba();
}

std::optional<platform::RGBAImage> thumbnail(const std::filesystem::path& file, PreviewSize size,
                                             double scale) {
    // An unreadable file or one without a colour still gets a swatch; none comes back only from
    // render.
    const Farbe farbe = parseColor(file).value_or(ui::KelvoPaperAppearance::farben().grau);
    return render(farbe, size, scale, file.filename().string());
}

} // namespace kelvo::assets::ColorThumbnailRenderer
