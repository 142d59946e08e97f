// belege.
#include "kelvocad-cli/RunnerBelege.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADSymbolKatalog.hpp"
#include "KelvoCAD/plan/CADGrundrissBild.hpp"
#include "KelvoCAD/plan/CADPlanExport.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoRender/CADSceneBildPNG.hpp"
#include "KelvoRender/RGBABild.hpp"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace kelvo::cli {

namespace {

// The pictures carry a fixed date so that documentation links never go stale.
constexpr std::string_view belegDatum = "2026-09-30";

using Flaeche = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Kontext = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// cairo_image_surface_create does not return null but hands back a surface in an error state, so
// the status decides. A failed surface is released here and callers test the result for null. A
// new image surface starts fully transparent, so each picture is filled with white before drawing.
Flaeche bitmap(int breite, int hoehe) {
    Flaeche f(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, breite, hoehe), &cairo_surface_destroy);
    if (cairo_surface_status(f.get()) != CAIRO_STATUS_SUCCESS) f.reset();
    return f;
}

// The bitmap as PNG with its alpha channel, as the 4-sample bitmap holds it; cairo's own writer would
// leave the channel out of an opaque picture.
std::optional<std::string> alsPNG(cairo_surface_t* flaeche) {
    // Drawing may still be pending; without the flush the direct read of the pixel memory below
    // could miss it.
    cairo_surface_flush(flaeche);
    render::RGBABild bild;
    bild.breite = cairo_image_surface_get_width(flaeche);
    bild.hoehe = cairo_image_surface_get_height(flaeche);
    // The row step is in bytes and is chosen by cairo, so it is asked for rather than worked out
    // from the width.
    const int schritt = cairo_image_surface_get_stride(flaeche);
    const unsigned char* daten = cairo_image_surface_get_data(flaeche);
    // A surface in an error state has no data and a size of 0, and it ends here instead of in the
    // loops.
    if (daten == nullptr || bild.breite <= 0 || bild.hoehe <= 0) return std::nullopt;
    // The cast comes before the multiplication, so the product is formed in size_t and not in int.
    bild.rgba.reserve(4u * static_cast<std::size_t>(bild.breite) * static_cast<std::size_t>(bild.hoehe));
    for (int y = 0; y < bild.hoehe; ++y) {
        const auto* zeile =
            reinterpret_cast<const std::uint32_t*>(daten + static_cast<std::ptrdiff_t>(y) * schritt);
        for (int x = 0; x < bild.breite; ++x) {
            // Premultiplied ARGB in native byte order; the PNG takes straight alpha.
            const std::uint32_t p = zeile[x];
            const unsigned a = p >> 24;
            // Undoes the premultiplication, rounding to nearest by adding half the alpha. Alpha
            // 128 with a stored 64 gives (64 * 255 + 64) / 128 = 128. Alpha 0 holds no colour and
            // would divide by zero, so it becomes 0; the cap at 255 keeps a channel larger than
            // its alpha from wrapping in the 8-bit cast.
            const auto gerade = [a](unsigned kanal) {
                return static_cast<std::uint8_t>(a == 0 ? 0 : std::min(255u, (kanal * 255u + a / 2) / a));
            };
            // The shifts work on the integer value, so the output order red, green, blue, alpha is
            // the same on either byte order.
            bild.rgba.push_back(gerade((p >> 16) & 0xff));
            bild.rgba.push_back(gerade((p >> 8) & 0xff));
            bild.rgba.push_back(gerade(p & 0xff));
            bild.rgba.push_back(static_cast<std::uint8_t>(a));
        }
    }
    // An encoder exception becomes an empty result, the same signal as for a surface without
    // pixels, so callers have one failure to test.
    try {
        const std::vector<std::uint8_t> png = render::pngBytes(bild);
        return std::string(png.begin(), png.end());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Decodes PNG bytes held in memory. Cairo pulls them through the callback, which keeps its
// position in `leser`; both the reader and the viewed bytes are needed only until the create call
// returns.
Flaeche ausPNG(std::string_view bytes) {
    struct Leser {
        std::string_view rest;
    } leser{bytes};
    const auto lesen = [](void* quelle, unsigned char* ziel, unsigned int laenge) {
        auto* l = static_cast<Leser*>(quelle);
        // Cairo wants exactly `laenge` bytes each time. A truncated PNG therefore reports a read
        // error, the surface gets a bad status and the function returns null.
        if (l->rest.size() < laenge) return CAIRO_STATUS_READ_ERROR;
        std::copy_n(l->rest.data(), laenge, ziel);
        l->rest.remove_prefix(laenge);
        return CAIRO_STATUS_SUCCESS;
    };
    Flaeche f(cairo_image_surface_create_from_png_stream(lesen, &leser), &cairo_surface_destroy);
    if (cairo_surface_status(f.get()) != CAIRO_STATUS_SUCCESS) f.reset();
    return f;
}

// Floor plan and 3D view side by side, a 1 pixel separator between, both on the bottom edge.
std::optional<std::string> nebeneinander(const std::optional<std::string>& plan,
                                         const std::optional<std::string>& szene) {
    if (!plan || !szene) return std::nullopt;
    const Flaeche links = ausPNG(*plan), rechts = ausPNG(*szene);
    if (!links || !rechts) return std::nullopt;
    const int bl = cairo_image_surface_get_width(links.get()),
              hl = cairo_image_surface_get_height(links.get());
    const int br = cairo_image_surface_get_width(rechts.get()),
              hr = cairo_image_surface_get_height(rechts.get());
    // The sheet takes the taller height, and the shorter picture keeps white space above it.
    // Pictures of 920 × 620 and 380 × 620 give a sheet of 920 + 380 + 1 = 1301 by 620.
    const int hoehe = std::max(hl, hr);
    const Flaeche bild = bitmap(bl + br + 1, hoehe);
    if (!bild) return std::nullopt;
    {
        // The inner block ends the context before the surface is encoded.
        const Kontext cr(cairo_create(bild.get()), &cairo_destroy);
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        // Cairo counts y downwards from the top, so hoehe - hl puts the lower edge of the picture
        // on the bottom of the sheet.
        cairo_set_source_surface(cr.get(), links.get(), 0, hoehe - hl);
        cairo_paint(cr.get());
        // The command runs without a desktop palette: the separator is the light grey a 10 % black
        // line gives on the white fill.
        cairo_rectangle(cr.get(), bl, 0, 1, hoehe);
        cairo_set_source_rgb(cr.get(), 0.9, 0.9, 0.9);
        cairo_fill(cr.get());
        // One pixel further right than the left picture's width, so the separator column stays
        // uncovered.
        cairo_set_source_surface(cr.get(), rechts.get(), bl + 1, hoehe - hr);
        cairo_paint(cr.get());
        // A cairo context keeps its first error and ignores later drawing, so one check at the end
        // covers all the calls above.
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    }
    return alsPNG(bild.get());
}

// Copies the image bytes into a string, the form in which the other picture helpers here pass a
// PNG on.
std::optional<std::string> szenenBild(const cad::CADDocument& d, int breite, int hoehe) {
    const auto bytes = cad::CADSceneBild::png(d, {}, breite, hoehe, cad::CADSceneBild::Kamera::iso, true);
    if (!bytes) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

// One line of text whose box starts at (x, y), measured from the lower left of a picture `hoehe` high.
void zeile(cairo_t* cr, int hoehe, const std::string& text, double x, double y, double groesse, bool fett,
           double grau) {
    cairo_select_font_face(cr, "Helvetica", CAIRO_FONT_SLANT_NORMAL,
                           fett ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, groesse);
    cairo_font_extents_t masse;
    // The extents depend on the selected face and size, so both have to be set before this call.
    cairo_font_extents(cr, &masse);
    cairo_set_source_rgb(cr, grau, grau, grau);
    // Cairo places text by its baseline and counts from the top. With a height of 640, y = 596 and
    // a descent of 6 the box ends at 44 and the baseline lies at 38.
    cairo_move_to(cr, x, hoehe - y - masse.descent);
    cairo_show_text(cr, text.c_str());
}

} // namespace

// Builds the demo through the same begin, update and finish calls for each wall. The result is
// built anew on each call, so callers share no state.
cad::CADDocument belegDokument() {
    cad::CADWerkzeugController c;
    // The first corner is repeated at the end, so ecken[i + 1] stays inside the array for i = 3
    // and the fourth wall closes the outline.
    const cad::CADPoint ecken[] = {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        c.beginneLinie(ecken[i]);
        c.aktualisiereEnde(ecken[i + 1], false);
        c.beendeWand(240, 2800, false);
    }
    // The points are the midpoints of the first two wall axes, (0, 0) to (4000, 0) and (4000, 0)
    // to (4000, 3000), so the walls are drawn before the openings.
    c.oeffnungPlatzieren(cad::OeffnungsArt::tuer, {2000, 0}, std::nullopt, std::nullopt, std::nullopt);
    c.oeffnungPlatzieren(cad::OeffnungsArt::fenster, {4000, 1500}, std::nullopt, std::nullopt, std::nullopt);
    c.raumEinsetzen({2000, 1500}, "Wohnen", "");
    c.symbolPlatzieren({900, 2100}, "sofa");
    c.symbolPlatzieren({3200, 2100}, "table");
    return c.dokument();
}

std::optional<std::string> katalogBild() {
    constexpr int breite = 1100, hoehe = 640;
    const Flaeche bild = bitmap(breite, hoehe);
    if (!bild) return std::nullopt;
    const cad::CADDocument demo = belegDokument();
    {
        const Kontext cr(cairo_create(bild.get()), &cairo_destroy);
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        zeile(cr.get(), hoehe, "Symbol-Katalog", 24, 596, 24, true, 0);
        zeile(cr.get(), hoehe, "Türen & Fenster · Sanitär & Küche · Möbel · Elektro & Technik", 24, 572, 12,
              false, 0.5);
        const auto gruppen = cad::CADSymbolKatalog::gruppiert();
        // With no groups this is 0, but the loop that divides by it then does not run.
        const double n = static_cast<double>(gruppen.size());
        for (std::size_t i = 0; i < gruppen.size(); ++i) {
            // 1052 is the width of 1100 less a margin of 24 on both sides. Four groups stand 263
            // apart, at x = 24, 287, 550 and 813.
            const double x = 24 + static_cast<double>(i) * 1052 / n;
            using K = cad::CADSymbolKatalogEintrag::Kategorie;
            const K k = gruppen[i].first;
            // The last title is the fallback: a category added to the catalogue without a branch
            // here would appear under it.
            const char* titel = k == K::tuerenFenster    ? "Türen & Fenster"
                                : k == K::sanitaerKueche ? "Sanitär & Küche"
                                : k == K::moebel         ? "Möbel"
                                                         : "Elektro & Technik";
            zeile(cr.get(), hoehe, titel, x, 530, 15, true, 0);
            // y is measured from the bottom, so subtracting 19 per entry moves down the sheet:
            // 500, 481, 462. Each group starts again at 500.
            double y = 500;
            for (const auto& eintrag : gruppen[i].second) {
                // Counts by symbol id, not by name. An entry used once in the demo is black and
                // ends in "1×"; an unused one is grey and has no count.
                std::size_t anzahl = 0;
                for (const auto& s : demo.symbole)
                    if (s.symbolId == eintrag.id) ++anzahl;
                if (anzahl > 0)
                    zeile(cr.get(), hoehe, "• " + eintrag.name + "  " + std::to_string(anzahl) + "×", x, y,
                          12, false, 0);
                else
                    zeile(cr.get(), hoehe, "• " + eintrag.name, x, y, 12, false, 0.5);
                y -= 19;
            }
        }
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    }
    return alsPNG(bild.get());
}

// Makes each picture and hands it to `ablegen` before starting the next, which is why a failure
// leaves the earlier files in place.
Antwort belege(const Runner& r) {
    const auto ordnerText = r.stellung();
    // The dereference below relies on ablehnen not returning, as do the other checks in this
    // function.
    if (!ordnerText) r.ablehnen("Zielordner fehlt: belege <ordner>");
    const std::filesystem::path ordner = Runner::dateiURL(*ordnerText);
    const cad::CADDocument demo = belegDokument();

    std::vector<std::string> geschrieben;
    // Takes the optional result as it comes, so the picture functions need no error handling at
    // the call; the name serves both the message and the file.
    const auto ablegen = [&](const std::optional<std::string>& bytes, const std::string& name) {
        if (!bytes) r.ablehnen("Rendern lieferte kein Bild: " + name);
        const auto datei = ordner / (name + "-" + std::string(belegDatum) + ".png");
        try {
            // A missing folder is not created: the write fails and says so.
            platform::AtomicFile::write(datei, *bytes);
        } catch (const std::exception& e) {
            r.ablehnen("Bild konnte nicht geschrieben werden: " + Runner::fehlerText(e));
        }
        // Reached only after a successful write, so the closing message lists files that were
        // written.
        geschrieben.push_back(datei.filename().string());
    };

    ablegen(nebeneinander(cad::CADGrundrissBild::png(demo, {}, 920, 620), szenenBild(demo, 380, 620)),
            "cad-tab-grundriss");
    ablegen(szenenBild(demo, 1100, 640), "cad-tab-3d");

    const cad::PlanEinstellungen e(
        cad::Blattformat::a4, cad::Ausrichtung::quer, cad::Massstab::m1_50, true, std::nullopt, demo.titel,
        "KelvoCAD Beleg", "kelvocad-cli", cad::PlanEinstellungen::heutigesDatum(), true, 0, std::nullopt,
        cad::PlanInhaltArt::grundriss, cad::Himmelsrichtung::n, std::nullopt, std::nullopt);
    std::optional<std::string> blatt;
    // The export can fail in two ways: an exception is reported here with its own text, while an
    // empty result is left to `ablegen`.
    try {
        blatt = cad::CADPlanExport::png(demo, e, 120);
    } catch (const std::exception& fehler) {
        r.ablehnen("Plan-PNG fehlgeschlagen: " + Runner::fehlerText(fehler));
    }
    ablegen(blatt, "cad-tab-plan");
    ablegen(katalogBild(), "cad-tab-katalog");

    std::string liste;
    for (const auto& name : geschrieben)
        liste += (liste.empty() ? "" : ", ") + name;
    Antwort a{true, "belege"};
    a.meldung = "Belege geschrieben: " + liste;
    return a;
}

} // namespace kelvo::cli
