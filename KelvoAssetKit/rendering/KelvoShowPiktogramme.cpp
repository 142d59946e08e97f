// Device mock-ups, wireframe boxes and safety signs.
#include "KelvoAssetKit/rendering/KelvoShowArten.hpp"
#include "KelvoAssetKit/rendering/KelvoShowFormen.hpp"
#include "KelvoAssetKit/rendering/KelvoShowRenderer.hpp"

namespace kelvo::assets::KelvoShowArten {

namespace {

using KelvoShowMalregeln::grau;

// Opaque white for the sign symbols and the address field, and for a phone screen without a usable
// colour of its own.
const Farbe kPiktogrammWeiss{1, 1, 1, 1};

// Paints from back to front: the body with the element's own fill and outline, then the title bar,
// the dots and the address field. Each later shape lies on the body, so the body has to stay
// first. The caller's radius rounds both the body and the title bar, while the address field has
// its own.
void zeichneBrowser(const KelvoShowElement& e, const KelvoShowRechteck& r, double br, KelvoShowLeinwand& l) {
    KelvoShowMalregeln::fuelleUndKonturiere(l, KelvoShowPath::abgerundet(r, br), e);
    const KelvoShowFormen::Browser b = KelvoShowFormen::browser(r);
    l.fuelle(KelvoShowPath::abgerundet(b.titelleiste, br), grau(0.94));
    // Indexed by the position in b.punkte, so this table needs at least as many colours as there
    // are dots.
    const Farbe punktFarben[] = {{0.94, 0.27, 0.27, 1}, {0.95, 0.77, 0.06, 1}, {0.2, 0.78, 0.35, 1}};
    for (size_t i = 0; i < b.punkte.size(); ++i)
        l.fuelle(KelvoShowPath::oval(b.punkte[i]), punktFarben[i]);
    l.fuelle(KelvoShowPath::abgerundet(b.adresse, b.adressRadius), kPiktogrammWeiss);
}

void zeichneLaptop(const KelvoShowElement& e, const KelvoShowRechteck& r, KelvoShowLeinwand& l) {
    // The screen is centred at 90% of the width and takes the top 72% of the height. In a frame of
    // 200 × 100 at the origin it covers x 10 to 190 and y 0 to 72.
    const KelvoShowRechteck s{r.minX() + 0.05 * r.breite, r.minY(), 0.9 * r.breite, 0.72 * r.hoehe};
    const std::optional<std::string> bildschirm = e.string("screenFill");
    KelvoShowMalregeln::fuelleUndKonturiere(l, KelvoShowPath::rechteck(s), e, bildschirm);
    // The base is a trapezoid below the screen, and its height also sets how far it juts out at
    // the sides. With the same 200 × 100 frame b is 10: the upper edge runs from 4 to 196 at y 72,
    // the lower one from 0 to 200 at y 82.
    const double b = 0.1 * r.hoehe;
    l.fuelle(KelvoShowPath::polygon({{s.minX() - 0.6 * b, s.maxY()},
                                     {s.maxX() + 0.6 * b, s.maxY()},
                                     {s.maxX() + b, s.maxY() + b},
                                     {s.minX() - b, s.maxY() + b}}),
             grau(0.75));
}

void zeichneTelefon(const KelvoShowElement& e, const KelvoShowRechteck& r, double br, KelvoShowLeinwand& l) {
    const KelvoShowFormen::Telefon t = KelvoShowFormen::telefon(r, br);
    KelvoShowMalregeln::fuelleUndKonturiere(l, KelvoShowPath::abgerundet(r, t.koerperRadius), e);
    // Any case in which farbe yields no colour ends in white, so the screen is painted over the
    // body either way.
    l.fuelle(KelvoShowPath::abgerundet(t.bildschirm, t.bildschirmRadius),
             KelvoShowMalregeln::farbe(e.string("screenFill")).value_or(kPiktogrammWeiss));
    // Half the height as radius makes the ends of the bar semicircles.
    l.fuelle(KelvoShowPath::abgerundet(t.lautsprecher, t.lautsprecher.hoehe / 2), grau(0.2));
}

// Draws the white symbol over the middle of a sign. Most symbols are measured in m, the shorter
// side of the inner box, so they keep their proportions on an oblong sign; the prohibition ring
// and the exit arrow follow the box itself. A frame of 100 × 50 gives a box of 40 × 20 and m = 20.
void zeichneSymbol(std::string_view zeichen, const KelvoShowRechteck& r, KelvoShowLeinwand& l) {
    const KelvoShowRechteck i{r.minX() + 0.3 * r.breite, r.minY() + 0.3 * r.hoehe, 0.4 * r.breite,
                              0.4 * r.hoehe};
    const double m = std::min(i.breite, i.hoehe);
    const double cx = r.midX(), cy = r.midY();
    const auto balken = [&](double x, double y, double w, double h) {
        l.fuelle(KelvoShowPath::rechteck({x, y, w, h}), kPiktogrammWeiss);
    };
    const auto punkt = [&](double x, double y, double w, double h) {
        l.fuelle(KelvoShowPath::oval({x, y, w, h}), kPiktogrammWeiss);
    };
    if (zeichen == "first-aid" || zeichen == "rescue") {
        // Half the length of both bars of the cross; each is a third as thick as it is long. With
        // m = 40, a is 14 and the bars are 28 long and about 9.3 thick.
        const double a = 0.35 * m;
        balken(cx - a, cy - a / 3, 2 * a, 2 * a / 3);
        balken(cx - a / 3, cy - a, 2 * a / 3, 2 * a);
    } else if (zeichen == "prohibition") {
        // The stroke widths come from the width of the whole sign, not from the inner box.
        const KelvoShowFormen::Verbot v = KelvoShowFormen::verbotsBreiten(r.breite);
        l.konturiere(KelvoShowPath::oval(i), kPiktogrammWeiss, v.ring, {});
        // Two points left open make a single diagonal from the upper left to the lower right
        // corner of the box.
        l.konturiere(KelvoShowPath::polygon({{i.minX(), i.minY()}, {i.maxX(), i.maxY()}}, false),
                     kPiktogrammWeiss, v.balken, {});
    } else if (zeichen == "info" || zeichen == "mandatory") {
        // The bar ends 0.05 m below the centre and the dot begins at 0.15 m, which leaves a gap of
        // 0.1 m.
        balken(cx - 0.09 * m, cy - 0.4 * m, 0.18 * m, 0.45 * m);
        punkt(cx - 0.12 * m, cy + 0.15 * m, 0.24 * m, 0.24 * m);
    } else if (zeichen == "emergency-exit") {
        // The shaft ends 35% into the box and the head fills the other 65%, pointing right. The
        // head is 0.7 of the box height tall, the shaft 0.28.
        const double schaft = i.midX() - 0.15 * i.breite;
        l.fuelle(KelvoShowPath::polygon({{i.minX(), cy - 0.14 * i.hoehe},
                                         {schaft, cy - 0.14 * i.hoehe},
                                         {schaft, cy - 0.35 * i.hoehe},
                                         {i.maxX(), cy},
                                         {schaft, cy + 0.35 * i.hoehe},
                                         {schaft, cy + 0.14 * i.hoehe},
                                         {i.minX(), cy + 0.14 * i.hoehe}}),
                 kPiktogrammWeiss);
    } else if (zeichen == "fire-safety") {
        const double s = m;
        KelvoShowPath flamme;
        flamme.bewegen({cx, cy - 0.5 * s});
        flamme.kurve({cx + 0.42 * s, cy - 0.18 * s}, {cx + 0.42 * s, cy + 0.05 * s},
                     {cx + 0.38 * s, cy + 0.28 * s});
        flamme.kurve({cx + 0.24 * s, cy + 0.42 * s}, {cx - 0.24 * s, cy + 0.42 * s}, {cx, cy + 0.42 * s});
        flamme.kurve({cx - 0.42 * s, cy + 0.05 * s}, {cx - 0.42 * s, cy - 0.18 * s},
                     {cx - 0.38 * s, cy + 0.28 * s});
        flamme.kurve({cx - 0.1 * s, cy - 0.35 * s}, {cx - 0.1 * s, cy - 0.35 * s}, {cx, cy - 0.5 * s});
        // The last curve already ends at the tip where the outline began, so closing adds no
        // visible edge.
        flamme.schliessen();
        l.fuelle(flamme, kPiktogrammWeiss);
    } else {
        // Every name not matched above gets this bar with a dot below it, so a plate is not left
        // without a symbol.
        balken(cx - 0.09 * m, cy - 0.42 * m, 0.18 * m, 0.6 * m);
        punkt(cx - 0.11 * m, cy + 0.24 * m, 0.22 * m, 0.22 * m);
    }
}

} // namespace

// Without a width and height nothing is drawn. Unknown device names share the browser branch with
// a missing one, and the laptop ignores the corner radius.
void zeichneMockup(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z) {
    const std::optional<KelvoShowRechteck> r = KelvoShowRenderer::rahmen(e, offset);
    if (!r) return;
    const double br = e.number("borderRadius").value_or(8);
    const std::string geraet = e.string("mockup").value_or("browser");
    if (geraet == "laptop")
        zeichneLaptop(e, *r, z.leinwand);
    else if (geraet == "phone")
        zeichneTelefon(e, *r, br, z.leinwand);
    else
        zeichneBrowser(e, *r, br, z.leinwand);
}

void zeichneWireframe(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z) {
    const std::optional<KelvoShowRechteck> r = KelvoShowRenderer::rahmen(e, offset);
    if (!r) return;
    KelvoShowMalregeln::fuelleUndKonturiere(z.leinwand, KelvoShowPath::rechteck(*r), e);
    // Each row is x, y, width and height as fractions of the frame. In a frame of 200 × 100 the
    // second row is a bar of 16 × 30 at (140, 35). The first bar starts at 0.03 and the last ends
    // at 0.97, so the side margins match.
    static constexpr double kopf[4][4] = {{0.03, 0.30, 0.08, 0.40},
                                          {0.70, 0.35, 0.08, 0.30},
                                          {0.81, 0.35, 0.08, 0.30},
                                          {0.92, 0.35, 0.05, 0.30}};
    static constexpr double inhalt[4][4] = {{0.10, 0.18, 0.80, 0.10},
                                            {0.10, 0.38, 0.60, 0.08},
                                            {0.10, 0.54, 0.70, 0.08},
                                            {0.10, 0.70, 0.40, 0.08}};
    // A missing "element" compares unequal and takes the content bars. Both tables must keep the
    // same dimensions, or the two branches no longer give one array type to refer to.
    const auto& balken = e.string("element") == "header" ? kopf : inhalt;
    for (const auto& b : balken)
        z.leinwand.fuelle(KelvoShowPath::rechteck({r->minX() + b[0] * r->breite, r->minY() + b[1] * r->hoehe,
                                                   b[2] * r->breite, b[3] * r->hoehe}),
                          grau(0.82));
}

void zeichneSign(const KelvoShowElement& e, KelvoShowPunkt offset, KelvoShowZeichnung& z) {
    const std::optional<KelvoShowRechteck> r = KelvoShowRenderer::rahmen(e, offset);
    if (!r) return;
    // The plate goes first so that the symbol lies on top. The symbol is placed by the frame
    // alone, whatever the shape of the plate.
    KelvoShowMalregeln::fuelleUndKonturiere(
        z.leinwand, KelvoShowFormen::schildPlatte(e.string("shape").value_or("triangle"), *r), e);
    zeichneSymbol(e.string("sign").value_or(""), *r, z.leinwand);
}

} // namespace kelvo::assets::KelvoShowArten
