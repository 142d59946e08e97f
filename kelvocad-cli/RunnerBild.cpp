// bild-export.
#include "kelvocad-cli/RunnerBild.hpp"

#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoRender/CADSceneBildPNG.hpp"

#include <charconv>
#include <set>

namespace kelvo::cli {

namespace {

// Both limits are inclusive and hold for each side on its own. The refusal text in bildExport
// spells out 64 and 8192 as words, so a change here has to be carried over there by hand.
constexpr int kleinsteSeite = 64;
constexpr int groessteSeite = 8192;

// Strips an optional plus, then an optional minus, and accepts nothing but digits after that.
// "+800" gives 800; "-800" is read but falls to the range check; "800px" and "--800" fail the
// digit check. A number too long for long long makes from_chars report an error, so it yields
// nothing instead of wrapping into the range.
std::optional<int> seite(std::string_view t) {
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return std::nullopt;
    const bool negativ = t.front() == '-';
    if (negativ) t.remove_prefix(1);
    if (t.empty() || t.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    long long wert = 0;
    const auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), wert);
    if (fehler != std::errc() || ende != t.data() + t.size()) return std::nullopt;
    if (negativ) wert = -wert;
    if (wert < kleinsteSeite || wert > groessteSeite) return std::nullopt;
    return static_cast<int>(wert);
}

// The storey with exactly that name, else the one whose id the text names.
const cad::Geschoss* geschossNachNameOderId(const cad::CADDocument& d, const std::string& text) {
    // All names are compared before the text is tried as an id, so a storey whose name looks like
    // an id wins over the storey with that id. Of two equal names the first in the list wins. The
    // result points into `d` and lives no longer than it.
    for (const auto& g : d.geschosse)
        if (g.name == text) return &g;
    if (const auto id = UUID::parse(text)) return d.geschoss(*id);
    return nullptr;
}

} // namespace

std::optional<std::pair<int, int>> aufloesungWert(std::string_view text) {
    std::string t;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The sign takes more than one byte. The loop's own step covers one of them, so only the
        // rest is skipped here.
        if (text.substr(i).starts_with("\u00D7")) {
            t += 'x';
            i += std::string_view("\u00D7").size() - 1;
        } else {
            const char c = text[i];
            t += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    // The parts are views into `t`, which must stay unchanged until both sides are parsed.
    std::vector<std::string_view> teile;
    std::string_view rest = t;
    while (!rest.empty()) {
        const auto x = rest.find('x');
        const auto teil = rest.substr(0, x);
        if (!teil.empty()) teile.push_back(teil);
        // Needed to end the loop: npos + 1 wraps to 0, so the last part would be read again
        // forever.
        if (x == std::string_view::npos) break;
        rest.remove_prefix(x + 1);
    }
    // Empty parts were dropped above, so "1600xx1200" still counts two, while "1600x1200x3" counts
    // three and is refused.
    if (teile.size() != 2) return std::nullopt;
    const auto b = seite(teile[0]), h = seite(teile[1]);
    if (!b || !h) return std::nullopt;
    return std::pair{*b, *h};
}

// The code dereferences each option right after its check, which relies on ablehnen not returning.
// The document is loaded before camera, resolution and storeys are checked.
Antwort bildExport(const Runner& r) {
    const auto pfad = r.stellung();
    if (!pfad) r.ablehnen("Dokumentpfad fehlt: bild-export <pfad.qvcad> --ziel <png>");
    const auto ziel = r.wert("ziel");
    if (!ziel) r.ablehnen("--ziel <png> fehlt");
    const auto url = Runner::dateiURL(*pfad);
    const auto zielUrl = Runner::dateiURL(*ziel);
    const cad::CADDocument dokument = r.lade(url, "bild-export");

    auto kamera = cad::CADSceneBild::Kamera::iso;
    if (const auto k = r.wert("kamera")) {
        const auto gewaehlt = cad::CADSceneBild::kameraAusText(*k);
        if (!gewaehlt) r.ablehnen("--kamera muss iso, vogel oder frontal sein, war '" + *k + "'");
        kamera = *gewaehlt;
    }
    std::pair<int, int> groesse{1600, 1200};
    if (const auto a = r.wert("aufloesung")) {
        const auto wert = aufloesungWert(*a);
        if (!wert) r.ablehnen("--aufloesung muss BREITExHOEHE sein (64 bis 8192 je Seite), war '" + *a + "'");
        groesse = *wert;
    }
    const auto nurGeschoss = r.wert("geschoss");
    const auto bisGeschoss = r.wert("bis-geschoss");
    if (nurGeschoss && bisGeschoss) r.ablehnen("--geschoss und --bis-geschoss schließen sich aus");

    // Collects the storeys to hide, not those to show; without a storey option it stays empty and
    // nothing is hidden.
    std::set<UUID> ausgeblendet;
    if (nurGeschoss) {
        const auto g = r.geschossWahl(dokument);
        for (const auto& anderes : dokument.geschosse)
            if (anderes.id != g->id) ausgeblendet.insert(anderes.id);
    } else if (bisGeschoss) {
        const auto* g = geschossNachNameOderId(dokument, *bisGeschoss);
        if (!g) {
            std::string namen;
            for (const auto& vorhanden : dokument.geschosse)
                namen += (namen.empty() ? "" : ", ") + vorhanden.name;
            r.ablehnen("Geschoss '" + *bisGeschoss + "' nicht im Dokument (vorhanden: " +
                       (namen.empty() ? std::string("keines") : namen) + ") — `geschoss-anlegen` legt es an");
        }
        // Elevation decides, not the order in the list. With storeys at 0, 2800, 2800 and 5600,
        // choosing one at 2800 hides only the one at 5600.
        for (const auto& anderes : dokument.geschosse)
            if (anderes.hoehenlage > g->hoehenlage) ausgeblendet.insert(anderes.id);
    }

    const auto bild =
        cad::CADSceneBild::png(dokument, ausgeblendet, groesse.first, groesse.second, kamera, true);
    if (!bild) r.ablehnen("Rendern lieferte kein Bild");
    try {
        platform::AtomicFile::write(
            zielUrl, std::string_view(reinterpret_cast<const char*>(bild->data()), bild->size()));
    } catch (const std::exception& e) {
        r.ablehnen("Bild konnte nicht geschrieben werden: " + Runner::fehlerText(e));
    }
    Antwort a{true, "bild-export"};
    a.meldung = "Bild exportiert";
    a.dokument = Runner::pfadText(url);
    a.datei = Runner::pfadText(zielUrl);
    return a;
}

} // namespace kelvo::cli
