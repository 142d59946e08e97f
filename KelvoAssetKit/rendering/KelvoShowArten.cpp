// The dispatch over element types and the primitive kinds: shapes, lines and arrows, paths, polygons,
// texts, icons and images.
#include "KelvoAssetKit/rendering/KelvoShowArten.hpp"

#include "KelvoAssetKit/rendering/KelvoShowRenderer.hpp"
#include "KelvoAssetKit/rendering/KelvoShowSVGPathParser.hpp"

#include <cmath>
#include <exception>

namespace kelvo::assets::KelvoShowArten {

namespace {

using KelvoShowMalregeln::fuelleUndKonturiere;
using KelvoShowMalregeln::zeichnePlatzhalter;
using KelvoShowRenderer::rahmen;

const Farbe kSchwarz{0, 0, 0, 1};
const Farbe kWeiss{1, 1, 1, 1};

Farbe farbeOder(const std::optional<std::string>& text, const Farbe& vorgabe) {
    return KelvoShowMalregeln::farbe(text).value_or(vorgabe);
}

void beschrifte(const KelvoShowElement& e, const KelvoShowRechteck& r, KelvoShowZeichnung& z,
                const Farbe& farbe) {
    const std::optional<std::string> text = e.string("text");
    if (text && !text->empty()) KelvoShowMalregeln::zeichneText(z.leinwand, *text, r, e, farbe);
}

void zeichneGruppe(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z) {
    if (const json::JSONObject* metadata = e.object("metadata")) {
        const json::JSONValue* objekt = metadata->get("object3d");
        if (objekt && objekt->asObject()) {
            zeichneObject3D(e, *objekt->asObject(), offset, z);
            return;
        }
    }
    const KelvoShowPunkt basis =
        offset + KelvoShowPunkt{e.number("x").value_or(0), e.number("y").value_or(0)};
    for (const KelvoShowElement& kind : e.children) {
        zeichne(kind, basis, z);
        z.leinwand.erholeNachFehler();
    }
}

void zeichneRechteck(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z) {
    const std::optional<KelvoShowRechteck> r = rahmen(e, offset);
    if (!r) return;
    const bool knopf = e.type == "button";
    const double radius = e.number("borderRadius").value_or(knopf ? r->hoehe / 2 : 0);
    fuelleUndKonturiere(z.leinwand, KelvoShowPath::abgerundet(*r, radius), e);
    beschrifte(e, *r, z, farbeOder(e.string("color"), knopf ? kWeiss : kSchwarz));
}

void zeichneEingabe(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z) {
    const std::optional<KelvoShowRechteck> r = rahmen(e, offset);
    if (!r) return;
    fuelleUndKonturiere(z.leinwand, KelvoShowPath::abgerundet(*r, e.number("borderRadius").value_or(6)), e);
    const std::optional<std::string> platzhalter = e.string("placeholder");
    if (!platzhalter || platzhalter->empty()) return;
    const double groesse = e.number("fontSize").value_or(13);
    z.leinwand.textAufGrundlinie(*platzhalter, groesse, false, KelvoShowMalregeln::grau(0.55),
                                 {r->minX() + 0.35 * r->hoehe, r->midY() + 0.35 * groesse}, false);
}

void zeichneOval(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z) {
    const std::optional<KelvoShowRechteck> r = rahmen(e, offset);
    if (!r) return;
    fuelleUndKonturiere(z.leinwand, KelvoShowPath::oval(*r), e);
    beschrifte(e, *r, z, kSchwarz);
}

void zeichneDreieck(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z) {
    const std::optional<KelvoShowRechteck> r = rahmen(e, offset);
    if (!r) return;
    fuelleUndKonturiere(
        z.leinwand,
        KelvoShowPath::polygon({{r->midX(), r->minY()}, {r->maxX(), r->maxY()}, {r->minX(), r->maxY()}}), e);
}

// The filled head at tip t of a line coming from `von`.
void pfeilspitze(KelvoShowPunkt von, KelvoShowPunkt t, double laenge, const Farbe& farbe,
                 KelvoShowLeinwand& l) {
    const double dx = t.x - von.x, dy = t.y - von.y;
    const double betrag = std::hypot(dx, dy);
    if (!(betrag > 0)) return;
    const KelvoShowPunkt u{dx / betrag, dy / betrag};
    const auto gedreht = [&](double w) {
        return KelvoShowPunkt{u.x * std::cos(w) - u.y * std::sin(w), u.x * std::sin(w) + u.y * std::cos(w)};
    };
    l.fuelle(KelvoShowPath::polygon({t, t - gedreht(0.5) * laenge, t - gedreht(-0.5) * laenge}), farbe);
}

void zeichneLinie(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z) {
    const std::optional<double> x1 = e.number("x1"), y1 = e.number("y1"), x2 = e.number("x2"),
                                y2 = e.number("y2");
    if (!x1 || !y1 || !x2 || !y2) return;
    const KelvoShowPunkt basis =
        offset + KelvoShowPunkt{e.number("x").value_or(0), e.number("y").value_or(0)};
    const KelvoShowPunkt a = basis + KelvoShowPunkt{*x1, *y1}, b = basis + KelvoShowPunkt{*x2, *y2};
    KelvoShowMalregeln::konturiereLinie(z.leinwand, KelvoShowPath::polygon({a, b}, false), e);
    if (e.type != "arrow") return;
    const double laenge = 5 * e.number("strokeWidth").value_or(2);
    const Farbe farbe = farbeOder(e.string("stroke"), kSchwarz);
    if (e.string("markerEnd")) pfeilspitze(a, b, laenge, farbe, z.leinwand);
    if (e.string("markerStart")) pfeilspitze(b, a, laenge, farbe, z.leinwand);
}

void zeichnePfad(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z) {
    const std::optional<std::string> d = e.string("d");
    if (!d) return;
    const std::optional<KelvoShowPath> pfad = KelvoShowSVGPathParser::parse(*d);
    if (!pfad) {
        z.protokoll.insert("pfad-nicht-parsbar");
        if (const std::optional<KelvoShowRechteck> r = rahmen(e, offset))
            zeichnePlatzhalter(z.leinwand, "path", *r);
        return;
    }
    if (e.string("markerEnd")) z.protokoll.insert("pfad-marker-vereinfacht");
    const KelvoShowPunkt basis =
        offset + KelvoShowPunkt{e.number("x").value_or(0), e.number("y").value_or(0)};
    fuelleUndKonturiere(z.leinwand, pfad->verschoben(basis), e);
}

void zeichnePolygon(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z) {
    std::vector<KelvoShowPunkt> punkte = e.points("points");
    if (punkte.size() < 2) return;
    const KelvoShowPunkt basis =
        offset + KelvoShowPunkt{e.number("x").value_or(0), e.number("y").value_or(0)};
    for (KelvoShowPunkt& p : punkte)
        p = p + basis;
    fuelleUndKonturiere(z.leinwand, KelvoShowPath::polygon(punkte, e.type == "polygon"), e);
}

void zeichneTextElement(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z) {
    const std::optional<std::string> text = e.string("text");
    const std::optional<double> groesse = e.number("fontSize");
    if (!text || !groesse || text->empty()) return;
    const std::optional<std::string> gewicht = e.string("fontWeight");
    const bool fett = gewicht && gewicht->find("bold") != std::string::npos;
    const KelvoShowPunkt basis =
        offset + KelvoShowPunkt{e.number("x").value_or(0), e.number("y").value_or(0)};
    z.leinwand.textAufGrundlinie(*text, *groesse, fett, farbeOder(e.fillColor(), kSchwarz), basis,
                                 e.string("textAnchor") == "middle");
}

void zeichneIcon(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z) {
    const std::optional<double> size = e.number("size");
    if (!size) return;
    const std::string name = e.string("icon").value_or("unbekannt");
    z.protokoll.insert("icon-platzhalter:" + name);
    const KelvoShowPunkt basis =
        offset + KelvoShowPunkt{e.number("x").value_or(0), e.number("y").value_or(0)};
    zeichnePlatzhalter(z.leinwand, name, KelvoShowRechteck::normiert(basis.x, basis.y, *size, *size));
}

void zeichneBild(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z) {
    const std::optional<KelvoShowRechteck> r = rahmen(e, offset);
    const std::optional<std::string> src = e.string("src");
    std::optional<platform::RGBAImage> bild;
    if (r && src && z.optionen.bildLager) {
        // The resolver and the decoder are outside code; whatever they throw is a missing image.
        try {
            if (const std::optional<std::string> daten = z.optionen.bildLager(*src))
                bild = platform::ImageReader::decode(*daten);
        } catch (const std::exception&) {
            bild.reset();
        }
    }
    if (!bild) {
        z.protokoll.insert("bild-fehlt");
        if (r) zeichnePlatzhalter(z.leinwand, "image", *r);
        return;
    }
    z.leinwand.bild(*bild, *r);
}

} // namespace

void zeichne(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z) {
    const std::string& t = e.type;
    if (t == "group")
        zeichneGruppe(e, offset, z);
    else if (t == "rect" || t == "stickyNote" || t == "button")
        zeichneRechteck(e, offset, z);
    else if (t == "input")
        zeichneEingabe(e, offset, z);
    else if (t == "ellipse" || t == "circle")
        zeichneOval(e, offset, z);
    else if (t == "triangle")
        zeichneDreieck(e, offset, z);
    else if (t == "line" || t == "arrow")
        zeichneLinie(e, offset, z);
    else if (t == "path")
        zeichnePfad(e, offset, z);
    else if (t == "polygon" || t == "polyline")
        zeichnePolygon(e, offset, z);
    else if (t == "text")
        zeichneTextElement(e, offset, z);
    else if (t == "icon")
        zeichneIcon(e, offset, z);
    else if (t == "image")
        zeichneBild(e, offset, z);
    else if (t == "bubble")
        zeichneBubble(e, offset, z);
    else if (t == "flowchart" || t == "mindmap")
        zeichneFlowchart(e, offset, z);
    else if (t == "connector")
        zeichneVerbinder(e, z);
    else if (t == "mockup")
        zeichneMockup(e, offset, z);
    else if (t == "wireframe")
        zeichneWireframe(e, offset, z);
    else if (t == "sign")
        zeichneSign(e, offset, z);
    else {
        z.protokoll.insert("unbekannter-typ:" + t);
        if (const std::optional<KelvoShowRechteck> r = rahmen(e, offset))
            zeichnePlatzhalter(z.leinwand, t, *r);
    }
}

} // namespace kelvo::assets::KelvoShowArten
