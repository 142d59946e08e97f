// Speech bubbles, flowchart and mind-map nodes, and connectors between elements.
#include "KelvoAssetKit/rendering/KelvoShowArten.hpp"
#include "KelvoAssetKit/rendering/KelvoShowFormen.hpp"
#include "KelvoAssetKit/rendering/KelvoShowRenderer.hpp"

namespace kelvo::assets::KelvoShowArten {

namespace {

const KelvoShowMalregeln::Farbe kDiagrammSchwarz{0, 0, 0, 1};

// A "text" that is absent, not a string or empty leaves the node blank.
void beschrifteKnoten(const KelvoShowElement& e, const KelvoShowRechteck& r, KelvoShowZeichnung& z,
                      const KelvoShowMalregeln::Farbe& farbe) {
    const std::optional<std::string> text = e.string("text");
    if (text && !text->empty()) KelvoShowMalregeln::zeichneText(z.leinwand, *text, r, e, farbe);
}

} // namespace

void zeichneBubble(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z) {
    // Painting order matters: body, tail, then text, so the label lies on top of both shapes.
    const std::optional<KelvoShowRechteck> r = KelvoShowRenderer::rahmen(e, offset);
    if (!r) return;
    double radius = 12;
    // The radius is read from the nested "bubble" object; if that object or a finite number in it
    // is missing, 12 applies.
    if (const json::JSONObject* bubble = e.object("bubble"))
        radius = kelvoShowZahl(bubble->get("cornerRadius")).value_or(12);
    KelvoShowMalregeln::fuelleUndKonturiere(z.leinwand, KelvoShowPath::abgerundet(*r, radius), e);
    if (KelvoShowFormen::hatSchweif(e))
        KelvoShowMalregeln::fuelleUndKonturiere(z.leinwand, KelvoShowFormen::schweif(*r), e);
    beschrifteKnoten(e, *r, z, KelvoShowMalregeln::farbe(e.string("color")).value_or(kDiagrammSchwarz));
}

void zeichneFlowchart(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z) {
    const std::optional<KelvoShowPath> umriss = KelvoShowFormen::knotenUmriss(e, offset);
    if (!umriss) return;
    // Can be dereferenced unchecked: knotenUmriss gives an outline only when rahmen found a frame
    // for this same element and offset.
    const KelvoShowRechteck r = *KelvoShowRenderer::rahmen(e, offset);
    KelvoShowMalregeln::fuelleUndKonturiere(z.leinwand, *umriss, e);
    const std::string form = e.string("shape").value_or("process");
    // More than two custom points replace the named shape. This must stay the same test as in
    // knotenUmriss, or the extras below would be drawn for an outline that isn't there.
    const bool eigeneForm = e.points("points").size() > 2;
    if (form == "predefined" && !eigeneForm) {
        // Distance of the two inner bars from the sides: a width of 200 gives 12, a width of 50
        // would give 3 and is raised to 4.
        const double einzug = std::max(4.0, 0.06 * r.breite);
        const std::optional<double> breite = e.number("strokeWidth");
        // A "strokeWidth" of 4 becomes 3; 0.5 would become 0.375 and is held at 0.75, also the
        // width when none is given.
        const double strich = breite ? std::max(0.75, 0.75 * *breite) : 0.75;
        const KelvoShowMalregeln::Farbe farbe =
            KelvoShowMalregeln::farbe(e.string("stroke")).value_or(kDiagrammSchwarz);
        for (const double x : {r.minX() + einzug, r.maxX() - einzug})
            z.leinwand.konturiere(KelvoShowPath::polygon({{x, r.minY()}, {x, r.maxY()}}, false), farbe,
                                  strich, {});
    }
    // A plain "connector" circle gets no label, but one drawn from custom points does.
    if (form != "connector" || eigeneForm) beschrifteKnoten(e, r, z, kDiagrammSchwarz);
}

void zeichneVerbinder(const KelvoShowElement& e, KelvoShowZeichnung& z) {
    const json::JSONObject* verbinder = e.object("connector");
    const json::JSONValue* start = verbinder ? verbinder->get("startObjectId") : nullptr;
    const json::JSONValue* ende = verbinder ? verbinder->get("endObjectId") : nullptr;
    std::optional<KelvoShowPunkt> s, en;
    // Both ids must be strings before either is looked up; otherwise both ends stay empty and the
    // hint below is recorded instead of a line.
    if (start && start->asString() && ende && ende->asString()) {
        s = KelvoShowFormen::findeMitte(z.wurzel, std::string_view(*start->asString()));
        en = KelvoShowFormen::findeMitte(z.wurzel, std::string_view(*ende->asString()));
    }
    if (!s || !en) {
        z.protokoll.insert("verbinder-nicht-auflösbar");
        return;
    }
    // Both control points sit halfway across, each at the height of its own end, so the curve
    // leaves and arrives horizontally. From (0, 0) to (100, 40) they are (50, 0) and (50, 40);
    // with equal x they fall on the ends and the line is straight.
    const double m = (s->x + en->x) / 2;
    KelvoShowPath pfad;
    pfad.bewegen(*s);
    pfad.kurve({m, s->y}, {m, en->y}, *en);
    KelvoShowMalregeln::konturiereLinie(z.leinwand, pfad, e);
}

} // namespace kelvo::assets::KelvoShowArten
