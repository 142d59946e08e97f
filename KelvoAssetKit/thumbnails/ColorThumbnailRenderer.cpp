#include "KelvoAssetKit/thumbnails/ColorThumbnailRenderer.hpp"

#include "KelvoAssetKit/thumbnails/PreviewCanvas.hpp"

#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UnicodeText.hpp"
#include "KelvoUI/design/KelvoPaperAppearance.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <regex>

namespace kelvo::assets::ColorThumbnailRenderer {

namespace color_thumbnail {

// Colour files are a few bytes; anything far larger is no colour file.
constexpr std::uintmax_t groessteDatei = 4u << 20;

std::optional<std::string> lies(const std::filesystem::path& file) {
    std::error_code fehler;
    const std::uintmax_t groesse = std::filesystem::file_size(file, fehler);
    if (fehler || groesse > groessteDatei) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string daten((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return daten;
}

std::optional<double> zahl(std::string_view t) {
    double v = 0;
    const auto [ende, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc{} || ende != t.data() + t.size()) return std::nullopt;
    return v;
}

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
    return Farbe{teil(*r), teil(*g), teil(*b), 1};
}

std::string kleinEndung(const std::filesystem::path& file) {
    std::string e = file.extension().string();
    if (!e.empty()) e.erase(0, 1);
    std::transform(e.begin(), e.end(), e.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e;
}

} // namespace color_thumbnail

std::optional<Farbe> nsColor(std::string_view hex) {
    while (!hex.empty() && hex.front() == '#')
        hex.remove_prefix(1);
    while (!hex.empty() && hex.back() == '#')
        hex.remove_suffix(1);
    std::string sechs(hex);
    if (sechs.size() == 3) sechs = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (sechs.size() != 6) return std::nullopt;
    unsigned v = 0;
    const auto [ende, ec] = std::from_chars(sechs.data(), sechs.data() + 6, v, 16);
    if (ec != std::errc{} || ende != sechs.data() + 6) return std::nullopt;
    return Farbe{((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0, 1};
}

std::optional<Farbe> firstRGBColor(std::string_view text) {
    static const std::regex muster(
        R"(rgba?\s*\(\s*([0-9.]+)\s*,\s*([0-9.]+)\s*,\s*([0-9.]+)\s*(?:,\s*([0-9.]+)\s*)?\))",
        std::regex::ECMAScript | std::regex::icase);
    std::cmatch m;
    if (!std::regex_search(text.data(), text.data() + text.size(), m, muster)) return std::nullopt;
    std::array<double, 3> k{};
    for (int i = 0; i < 3; ++i) {
        const auto v =
            color_thumbnail::zahl(std::string_view(m[i + 1].first, static_cast<size_t>(m[i + 1].length())));
        if (!v) return std::nullopt;
        k[static_cast<size_t>(i)] = *v;
    }
    if (std::max({k[0], k[1], k[2]}) > 1)
        for (double& v : k)
            v /= 255;
    return Farbe{k[0], k[1], k[2], 1};
}

std::optional<Farbe> parseColor(const std::filesystem::path& file) {
    const std::optional<std::string> daten = color_thumbnail::lies(file);
    if (!daten || platform::UnicodeText::validUTF8(*daten) != *daten) return std::nullopt;
    const std::string_view text = ohneLeerraum(*daten, asciiMitZeilenumbruch);
    static const std::regex hexMuster("#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{3})");
    std::cmatch m;
    if (std::regex_search(text.data(), text.data() + text.size(), m, hexMuster))
        return nsColor(std::string_view(m[0].first, static_cast<size_t>(m[0].length())));
    if (auto farbe = firstRGBColor(text)) return farbe;
    const std::string endung = color_thumbnail::kleinEndung(file);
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
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    c->setzeFarbe(farben.trennlinie);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    PreviewCanvas::Schrift schrift{8 * scale, PANGO_WEIGHT_MEDIUM, {1, 1, 1, 1}, true};
    // An outline of `scale` percent of the letters' size, as white letters edged in black.
    schrift.kontur = 8 * scale * scale / 100;
    const double labelHoehe = std::min(h / 3, c->textMasse(fileName, schrift).hoehe);
    c->text(fileName, schrift, c->vonUnten(4 * scale, 4 * scale, w - 8 * scale, labelHoehe));
    return c->rgba();
}

std::optional<platform::RGBAImage> thumbnail(const std::filesystem::path& file, PreviewSize size,
                                             double scale) {
    const Farbe farbe = parseColor(file).value_or(ui::KelvoPaperAppearance::farben().grau);
    return render(farbe, size, scale, file.filename().string());
}

} // namespace kelvo::assets::ColorThumbnailRenderer
