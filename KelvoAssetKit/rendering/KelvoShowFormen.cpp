/*
 * Computes the outlines, rectangles and projected points of the composite kinds without painting
 * anything. Most functions work from a frame the caller has already resolved; knotenUmriss and
 * findeMitte ask KelvoShowRenderer for frames and extents themselves. The solid is the exception:
 * koerper reads its size, rotation and profile from JSON and projects each corner itself.
 * Proportions are mostly fractions of the frame, some with a lower limit that keeps small pictures
 * legible. An empty result tells the caller to draw nothing.
 */
#include "KelvoAssetKit/rendering/KelvoShowFormen.hpp"

#include "KelvoAssetKit/rendering/KelvoShowRenderer.hpp"
#include "KelvoUI/design/DesignTokens.hpp"

#include <cmath>
#include <numbers>

namespace kelvo::assets::KelvoShowFormen {

namespace {

constexpr double kPi = std::numbers::pi;

// A missing coordinate counts as 0.
KelvoShowPunkt ort(const KelvoShowElement& e) {
    return {e.number("x").value_or(0), e.number("y").value_or(0)};
}

std::optional<double> zahlIn(const json::JSONObject& o, std::string_view name) {
    return kelvoShowZahl(o.get(name));
}

} // namespace

// The fraction isn't clamped: 0 gives the first colour, 1 the target, and 0.25 takes a component
// from 0.2 toward 1 to 0.4.
Farbe mische(const Farbe& f, const Farbe& ziel, double anteil) {
    return {f.red + (ziel.red - f.red) * anteil, f.green + (ziel.green - f.green) * anteil,
            f.blue + (ziel.blue - f.blue) * anteil, f.alpha + (ziel.alpha - f.alpha) * anteil};
}

Farbe systemBlau() {
    Farbe blau = ui::DesignTokens::Themes::light().accent;
    // Sets the alpha on a local copy, so the result is opaque whatever the theme's accent carries.
    blau.alpha = 1;
    return blau;
}

bool hatSchweif(const KelvoShowElement& e) {
    const std::optional<std::string> id = e.string("id");
    if (id && id->find("tail") != std::string::npos) return true;
    const std::optional<std::string> name = e.string("name");
    return name && name->find("Schweif") != std::string::npos;
}

KelvoShowPath schweif(const KelvoShowRechteck& r) {
    // The base lies 2 above the lower edge so that the tail overlaps the body. A 100 by 40 frame
    // at the origin gives (20, 38), (35, 38) and the tip (20, 50).
    return KelvoShowPath::polygon({{r.minX() + 0.2 * r.breite, r.maxY() - 2},
                                   {r.minX() + 0.35 * r.breite, r.maxY() - 2},
                                   {r.minX() + 0.2 * r.breite, r.maxY() + 0.25 * r.hoehe}});
}

std::optional<KelvoShowPath> knotenUmriss(const KelvoShowElement& e, KelvoShowPunkt offset) {
    const std::optional<KelvoShowRechteck> rahmen = KelvoShowRenderer::rahmen(e, offset);
    // A frame is required even when custom points supply the whole outline.
    if (!rahmen) return std::nullopt;
    const KelvoShowRechteck& r = *rahmen;
    std::vector<KelvoShowPunkt> punkte = e.points("points");
    if (punkte.size() > 2) {
        // Custom points are in the element's own coordinates and need the offset added; the frame
        // already has it.
        for (KelvoShowPunkt& p : punkte)
            p = p + offset;
        return KelvoShowPath::polygon(punkte);
    }
    const std::string form = e.string("shape").value_or("process");
    const double w = r.breite, h = r.hoehe;
    // Half the height as radius turns the short sides into half circles: 120 by 40 gets 20.
    if (form == "terminator" || form == "pill" || form == "central")
        return KelvoShowPath::abgerundet(r, h / 2);
    if (form == "rounded-process" || form == "branch" || form == "sub-branch")
        return KelvoShowPath::abgerundet(r, e.number("borderRadius").value_or(12));
    if (form == "decision")
        return KelvoShowPath::polygon(
            {{r.midX(), r.minY()}, {r.maxX(), r.midY()}, {r.midX(), r.maxY()}, {r.minX(), r.midY()}});
    if (form == "io")
        return KelvoShowPath::polygon({{r.minX() + 0.2 * w, r.minY()},
                                       {r.maxX(), r.minY()},
                                       {r.maxX() - 0.2 * w, r.maxY()},
                                       {r.minX(), r.maxY()}});
    if (form == "database") return KelvoShowPath::abgerundet(r, 0.09 * h);
    if (form == "delay") {
        KelvoShowPath p;
        p.bewegen({r.minX(), r.minY()});
        // The top edge stops half a height before the right side, where a half circle takes over.
        // At 100 by 40 the line ends at x = 80, and the arc around (80, 20) with radius 20 reaches
        // x = 100.
        p.linie({r.maxX() - h / 2, r.minY()});
        p.bogen({r.maxX() - h / 2, r.midY()}, h / 2, -kPi / 2, kPi / 2, true);
        p.linie({r.minX(), r.maxY()});
        p.schliessen();
        return p;
    }
    if (form == "note") {
        // The cut corner at the top right takes 22 percent of the shorter side: 11 for 100 by 50.
        const double c = 0.22 * std::min(w, h);
        return KelvoShowPath::polygon({{r.minX(), r.minY()},
                                       {r.maxX() - c, r.minY()},
                                       {r.maxX(), r.minY() + c},
                                       {r.maxX(), r.maxY()},
                                       {r.minX(), r.maxY()}});
    }
    if (form == "off-page") {
        const double q = 0.25 * h;
        return KelvoShowPath::polygon({{r.minX(), r.minY()},
                                       {r.maxX(), r.minY()},
                                       {r.maxX(), r.maxY() - q},
                                       {r.midX(), r.maxY()},
                                       {r.minX(), r.maxY() - q}});
    }
    if (form == "connector") {
        // The circle comes from the element's own centre and radius, not from the frame, so all
        // three must be present.
        const std::optional<double> cx = e.number("cx"), cy = e.number("cy"), radius = e.number("r");
        if (!cx || !cy || !radius) return std::nullopt;
        return KelvoShowPath::kreis(offset + KelvoShowPunkt{*cx, *cy}, *radius);
    }
    // "process", the default, and unknown shapes end here.
    return KelvoShowPath::rechteck(r);
}

std::optional<KelvoShowPunkt> findeMitte(const KelvoShowElement& wurzel, std::string_view id) {
    // An element without an id doesn't match, not even an empty one. A match without an extent
    // doesn't end the search, which goes on through its children and then its siblings.
    if (wurzel.string("id") == id) {
        if (const std::optional<KelvoShowRechteck> u = KelvoShowRenderer::umriss(wurzel, {}))
            return u->mitte();
    }
    for (const KelvoShowElement& kind : wurzel.children)
        if (const std::optional<KelvoShowPunkt> m = findeMitte(kind, id)) return m;
    return std::nullopt;
}

Browser browser(const KelvoShowRechteck& r) {
    // Title bar height: 27 for a frame 300 high; at 100 the 9 percent would be 9 and is raised to
    // 14. The dots and the address field scale with it.
    const double t = std::max(14.0, 0.09 * r.hoehe);
    const double d = 0.3 * t;
    Browser b;
    b.titelleiste = {r.minX(), r.minY(), r.breite, t};
    const double oben = r.minY() + (t - d) / 2;
    b.punkte = {KelvoShowRechteck{r.minX() + 0.4 * t, oben, d, d},
                KelvoShowRechteck{r.minX() + 1.2 * t, oben, d, d},
                KelvoShowRechteck{r.minX() + 2.0 * t, oben, d, d}};
    // Starts 3.2 bar heights from the left, past the last dot, and ends 0.6 before the right side.
    // Margins of 0.22 above and below centre it, and the radius is half its height.
    b.adresse = {r.minX() + 3.2 * t, r.minY() + 0.22 * t, r.breite - 3.8 * t, 0.56 * t};
    b.adressRadius = 0.28 * t;
    return b;
}

Telefon telefon(const KelvoShowRechteck& r, double br) {
    Telefon t;
    t.koerperRadius = 3 * br;
    t.bildschirm = r.eingerueckt(0.05 * r.breite, 0.04 * r.hoehe);
    t.bildschirmRadius = 2 * br;
    const KelvoShowRechteck& s = t.bildschirm;
    const double o = 0.035 * s.hoehe;
    // Placed relative to the screen, not the body, so it follows the inset above.
    t.lautsprecher = {s.midX() - 0.2 * s.breite, s.minY() + o, 0.4 * s.breite, o};
    return t;
}

KelvoShowPath schildPlatte(std::string_view form, const KelvoShowRechteck& r) {
    if (form == "circle") return KelvoShowPath::oval(r);
    if (form == "square" || form == "rect") return KelvoShowPath::rechteck(r);
    // For a square frame this is an equilateral triangle around the frame's centre, its base a
    // quarter of the height above the lower edge: 100 by 100 gives (50, 0), (93.3, 75) and (6.7,
    // 75).
    return KelvoShowPath::polygon({{r.midX(), r.midY() - r.hoehe / 2},
                                   {r.midX() + 0.433 * r.breite, r.midY() + r.hoehe / 4},
                                   {r.midX() - 0.433 * r.breite, r.midY() + r.hoehe / 4}});
}

Verbot verbotsBreiten(double breite) {
    // The minimums keep small signs readable: width 100 gives 7 and 9, width 20 gives 2 and 2.5.
    return {std::max(2.0, 0.07 * breite), std::max(2.5, 0.09 * breite)};
}

std::optional<Koerper> koerper(const KelvoShowElement& e, const json::JSONObject& objekt,
                               KelvoShowPunkt offset) {
    const std::optional<double> elementW = e.number("width"), elementH = e.number("height");
    // The solid's own size wins over the element's, while depth has no such fallback.
    const std::optional<double> w = zahlIn(objekt, "width") ? zahlIn(objekt, "width") : elementW;
    const std::optional<double> h = zahlIn(objekt, "height") ? zahlIn(objekt, "height") : elementH;
    const std::optional<double> d = zahlIn(objekt, "depth");
    if (!w || !h || !d) return std::nullopt;

    double drehX = 0, drehY = 0;
    if (const json::JSONValue* r = objekt.get("rotation"); r && r->asObject()) {
        drehX = zahlIn(*r->asObject(), "x").value_or(0) * kPi / 180;
        drehY = zahlIn(*r->asObject(), "y").value_or(0) * kPi / 180;
    }
    const double perspektive = zahlIn(objekt, "perspective").value_or(0);

    std::vector<KelvoShowPunkt> profil;
    const json::JSONValue* p = objekt.get("profile");
    const json::JSONArray* liste = p ? p->asArray() : nullptr;
    // One entry that isn't an object discards the whole list in favour of the rectangle. An empty
    // list passes this test, though, and then yields no solid.
    const bool nurObjekte = liste && std::all_of(liste->begin(), liste->end(),
                                                 [](const json::JSONValue& v) { return v.asObject(); });
    if (nurObjekte) {
        for (const json::JSONValue& v : *liste) {
            const std::optional<double> x = zahlIn(*v.asObject(), "x"), y = zahlIn(*v.asObject(), "y");
            if (x && y) profil.push_back({*x, *y});
        }
        if (profil.empty()) return std::nullopt;
    } else {
        // Corners are relative to the solid's centre, as profile points are, because the
        // projection adds the centre last.
        profil = {{-*w / 2, -*h / 2}, {*w / 2, -*h / 2}, {*w / 2, *h / 2}, {-*w / 2, *h / 2}};
    }

    // Centres the solid in the element's box, even when its own size differs; without an element
    // size its own is used.
    const KelvoShowPunkt c =
        offset + ort(e) + KelvoShowPunkt{elementW.value_or(*w) / 2, elementH.value_or(*h) / 2};
    // Turns the point about the vertical axis, then the horizontal one, and scales it by the
    // resulting depth. Perspective 0 keeps the scale at 1. Unrotated, with a depth of at least 1,
    // the back face is scaled by 1 plus half the perspective and the front stays as it is. The
    // lower limit of 1 avoids dividing by a zero depth.
    const auto projiziere = [&](KelvoShowPunkt q, double z) {
        const double x1 = q.x * std::cos(drehY) + z * std::sin(drehY);
        const double z1 = z * std::cos(drehY) - q.x * std::sin(drehY);
        const double y2 = q.y * std::cos(drehX) - z1 * std::sin(drehX);
        const double z2 = q.y * std::sin(drehX) + z1 * std::cos(drehX);
        const double s = 1 + 0.5 * perspektive * z2 / std::max(1.0, *d);
        return c + KelvoShowPunkt{s * x1, s * y2};
    };
    Koerper k;
    // Both faces get their points in the same order, so equal indexes are the two ends of one side
    // edge.
    for (const KelvoShowPunkt& q : profil) {
        k.vorne.push_back(projiziere(q, 0));
        k.hinten.push_back(projiziere(q, *d));
    }
    const json::JSONValue* farbe = objekt.get("color");
    k.basis = KelvoShowMalregeln::farbe(
                  farbe && farbe->asString() ? std::optional<std::string>(*farbe->asString()) : std::nullopt)
                  .value_or(systemBlau());
    const json::JSONValue* umriss = objekt.get("outline");
    // An explicit false turns the outline off; a missing value or another type leaves it on.
    k.umriss = !(umriss && umriss->kind() == json::JSONValue::Kind::boolean && umriss->boolValue() == false);
    k.linienBreite = std::max(1.0, 0.02 * std::min(*w, *h));
    return k;
}

} // namespace kelvo::assets::KelvoShowFormen
