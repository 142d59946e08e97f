/*
 * Measures an element tree, scales and centres it on a square canvas and has it drawn there. Both
 * entry points, render and png, go through male and differ only in how they read the finished
 * canvas. The measuring pass, umriss, descends through groups and hands the summed offsets down;
 * its result fixes the base transform, which must be set before the tree is drawn in element
 * units. An extent that differs from what is drawn therefore shifts or crops the picture.
 */
#include "KelvoAssetKit/rendering/KelvoShowRenderer.hpp"

#include "KelvoAssetKit/rendering/KelvoShowArten.hpp"
#include "KelvoAssetKit/rendering/KelvoShowLeinwand.hpp"
#include "KelvoAssetKit/rendering/KelvoShowSVGPathParser.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include <cmath>
#include <set>

namespace kelvo::assets::KelvoShowRenderer {

namespace {

using KelvoShowMalregeln::Farbe;

// A missing coordinate counts as 0, unlike a missing size, which leaves an element without extent.
KelvoShowPunkt eigenerOrt(const KelvoShowElement& e) {
    return {e.number("x").value_or(0), e.number("y").value_or(0)};
}

// No canvas means no picture; the hints then hold the one reason.
struct Gemalt {
    std::unique_ptr<KelvoShowLeinwand> leinwand;
    std::vector<std::string> hinweise;
};

Gemalt male(const KelvoShowElement& wurzel, const KelvoShowRenderOptionen& optionen) {
    const double n = optionen.groesse * optionen.skalierung;
    Gemalt ergebnis;
    // Written as !(n > 0) so that NaN is caught too. The check must come before the cast to int,
    // which is undefined for values an int cannot hold.
    if (!(n > 0) || !std::isfinite(n) || n > groesseGrenze) {
        ergebnis.hinweise = {std::string(kontextNichtMoeglich)};
        return ergebnis;
    }
    ergebnis.leinwand = KelvoShowLeinwand::erstelle(static_cast<int>(n));
    if (!ergebnis.leinwand) {
        ergebnis.hinweise = {std::string(kontextNichtMoeglich)};
        return ergebnis;
    }
    KelvoShowLeinwand& l = *ergebnis.leinwand;
    // The canvas has a whole number of pixels, but the layout keeps the untruncated side. At n =
    // 100.7 the canvas is 100 wide and this rectangle still covers all of it.
    const KelvoShowRechteck ganz{0, 0, n, n};
    l.fuelle(KelvoShowPath::rechteck(ganz), optionen.hintergrund);

    const std::optional<KelvoShowRechteck> e = umriss(wurzel, {});
    // A margin of 6% on each side leaves 88% for the tree. With n = 1000 and an extent of 200 ×
    // 100 at (10, 20), s is min(8.8, 4.4) = 4.4, tx is 60 - 44 = 16 and ty is 280 - 88 = 192. The
    // left edge then lands at 10 · 4.4 + 16 = 60, exactly on the margin. Sides shorter than 1
    // count as 1, which also avoids a division by zero.
    const double rand = 0.06 * n;
    const double frei = n - 2 * rand;
    const double s = e ? std::min(frei / std::max(1.0, e->hoehe), frei / std::max(1.0, e->breite)) : 0;
    const double tx = e ? (n - e->breite * s) / 2 - e->minX() * s : 0;
    const double ty = e ? (n - e->hoehe * s) / 2 - e->minY() * s : 0;
    // An extent beyond the range of doubles (the sum of two huge coordinates) cannot be fitted either:
    // cairo refuses a transform that is not finite or not invertible and then draws nothing at all, so
    // such a tree is shown like one without extent.
    if (!e || !(s > 0) || !std::isfinite(s) || !std::isfinite(tx) || !std::isfinite(ty)) {
        // The base transform is not set yet, so the placeholder is laid out in pixels over the
        // whole picture.
        KelvoShowMalregeln::zeichnePlatzhalter(l, wurzel.type, ganz);
        return ergebnis;
    }
    l.setzeBasis(tx, ty, s);
    // A set gives the hints the order and uniqueness that the result promises.
    std::set<std::string> protokoll;
    KelvoShowZeichnung z{l, optionen, protokoll, wurzel};
    KelvoShowArten::zeichne(wurzel, {}, z);
    l.erholeNachFehler();
    ergebnis.hinweise.assign(protokoll.begin(), protokoll.end());
    return ergebnis;
}

// The kinds whose extent is exactly the rectangle from rahmen. A new kind needs an entry here or a
// branch of its own in umriss, or it has no extent.
bool istRahmenArt(std::string_view t) {
    static const std::set<std::string_view> arten{"rect",   "button",    "input",     "stickyNote",
                                                  "mockup", "wireframe", "flowchart", "mindmap",
                                                  "bubble", "sign",      "triangle",  "image"};
    return arten.contains(t);
}

} // namespace

KelvoShowRenderErgebnis render(const KelvoShowElement& element, const KelvoShowRenderOptionen& optionen) {
    Gemalt g = male(element, optionen);
    KelvoShowRenderErgebnis ergebnis;
    ergebnis.hinweise = std::move(g.hinweise);
    // The picture is shown at the size in points, not at its pixel side.
    if (g.leinwand) ergebnis.bild = KelvoShowBild{g.leinwand->rgba(), optionen.groesse};
    return ergebnis;
}

PNGErgebnis png(const KelvoShowElement& element, const KelvoShowRenderOptionen& optionen) {
    Gemalt g = male(element, optionen);
    PNGErgebnis ergebnis;
    ergebnis.hinweise = std::move(g.hinweise);
    if (g.leinwand) ergebnis.data = g.leinwand->png();
    return ergebnis;
}

std::optional<KelvoShowRechteck> rahmen(const KelvoShowElement& e, KelvoShowPunkt offset) {
    const std::optional<double> w = e.number("width"), h = e.number("height");
    if (!w || !h) return std::nullopt;
    const KelvoShowPunkt o = offset + eigenerOrt(e);
    return KelvoShowRechteck::normiert(o.x, o.y, *w, *h);
}

// Stroke widths count for lines and arrows only. Ellipses, lines, paths and polygons are placed by
// their own coordinates, so "x" and "y" are not added for them.
std::optional<KelvoShowRechteck> umriss(const KelvoShowElement& e, KelvoShowPunkt offset) {
    const std::string& t = e.type;
    const KelvoShowPunkt eigen = eigenerOrt(e);
    if (istRahmenArt(t)) return rahmen(e, offset);
    if (t == "ellipse" || t == "circle") {
        const std::optional<double> rx = e.number(t == "circle" ? "r" : "rx");
        const std::optional<double> ry = e.number(t == "circle" ? "r" : "ry");
        if (!rx || !ry) return std::nullopt;
        const double cx = e.number("cx").value_or(0), cy = e.number("cy").value_or(0);
        return KelvoShowRechteck::normiert(cx - *rx + offset.x, cy - *ry + offset.y, 2 * *rx, 2 * *ry);
    }
    if (t == "line" || t == "arrow") {
        const std::optional<double> x1 = e.number("x1"), y1 = e.number("y1"), x2 = e.number("x2"),
                                    y2 = e.number("y2");
        if (!x1 || !y1 || !x2 || !y2) return std::nullopt;
        // Six stroke widths on every side also give a level line some height: (0, 0) to (100, 0)
        // at width 2 becomes 124 × 24.
        const double zugabe = 6 * e.number("strokeWidth").value_or(1);
        const KelvoShowRechteck r = KelvoShowRechteck::zwischen({*x1, *y1}, {*x2, *y2})
                                        .eingerueckt(-zugabe, -zugabe)
                                        .verschoben(offset);
        // A negative stroke width turns the allowance into an inset, which can push a side below
        // zero.
        if (r.breite < 0 || r.hoehe < 0) return std::nullopt;
        return r;
    }
    if (t == "path") {
        const std::optional<std::string> d = e.string("d");
        if (!d) return std::nullopt;
        const std::optional<KelvoShowPath> pfad = KelvoShowSVGPathParser::parse(*d);
        if (!pfad) return std::nullopt;
        const std::optional<KelvoShowRechteck> g = pfad->grenzen();
        if (!g || g->leer()) return std::nullopt;
        return g->verschoben(offset);
    }
    if (t == "polygon" || t == "polyline") {
        const std::vector<KelvoShowPunkt> punkte = e.points("points");
        if (punkte.empty()) return std::nullopt;
        // Starts at the first point rather than at an empty rectangle, which would pull the origin
        // into the extent.
        KelvoShowRechteck r{punkte[0].x, punkte[0].y, 0, 0};
        for (const KelvoShowPunkt& p : punkte)
            r = r.vereint({p.x, p.y, 0, 0});
        return r.verschoben(offset);
    }
    if (t == "text") {
        const std::optional<std::string> text = e.string("text");
        const std::optional<double> fs = e.number("fontSize");
        if (!text || text->empty() || !fs) return std::nullopt;
        // Counted in graphemes, so an accented letter or an emoji adds one width however many
        // bytes it has.
        const double zeichen = static_cast<double>(platform::UnicodeText::graphemeCount(*text));
        // An estimate without any font: 0.62 of the font size per character, but at least one font
        // size. Ten characters at size 20 give 124 × 26, starting 17 above the baseline.
        const double w = std::max(*fs, zeichen * 0.62 * *fs);
        const double links = e.string("textAnchor") == "middle" ? eigen.x - w / 2 : eigen.x;
        return KelvoShowRechteck::normiert(links + offset.x, eigen.y - 0.85 * *fs + offset.y, w, 1.3 * *fs);
    }
    if (t == "icon") {
        const std::optional<double> size = e.number("size");
        if (!size) return std::nullopt;
        return KelvoShowRechteck::normiert(eigen.x + offset.x, eigen.y + offset.y, *size, *size);
    }
    if (t == "group") {
        const json::JSONObject* metadata = e.object("metadata");
        if (metadata && metadata->contains("object3d")) {
            const std::optional<double> w = e.number("width"), h = e.number("height");
            if (!w || !h) return std::nullopt;
            // These groups reach beyond their stated size, and their children are not measured. A
            // size of 100 × 100 at the origin counts as x -20 to 130 and y -35 to 135.
            return KelvoShowRechteck::normiert(eigen.x - 0.2 * *w + offset.x, eigen.y - 0.35 * *h + offset.y,
                                               1.5 * *w, 1.7 * *h);
        }
        // Stays empty until a child has an extent, so children without one neither add a point nor
        // hide the others. Offsets add up: a group at (10, 0) inside one at (5, 5) hands down (15,
        // 5).
        std::optional<KelvoShowRechteck> summe;
        for (const KelvoShowElement& kind : e.children) {
            if (const std::optional<KelvoShowRechteck> r = umriss(kind, offset + eigen))
                summe = summe ? summe->vereint(*r) : *r;
        }
        return summe;
    }
    // An unknown kind as the root leads to the placeholder; inside a group it is just left out of
    // the fitting.
    return std::nullopt;
}

} // namespace kelvo::assets::KelvoShowRenderer
