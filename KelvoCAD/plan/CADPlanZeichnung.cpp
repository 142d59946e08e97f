/*
 * Lays out and paints a whole plan sheet: frame, title band, content, viewports, scale bar and
 * north arrow. zeichneInnen drives it: inhaltGrenzen measures the content, transform turns that
 * into a scale and origin within the drawing area from layout, and the caller's InhaltZeichner
 * paints through them. zeichnePlanFenster repeats this for each viewport with its own scale. All
 * of them work in points with y pointing up, while model coordinates are millimetres. The pen of
 * the EbenenStiftMaler is shared by these steps and is reset between them. The text measures at
 * the end also serve raumEtikett, which fits room labels into their outlines.
 */
#include "KelvoCAD/plan/CADPlanZeichnung.hpp"

#include "KelvoCAD/geometry/CADAnsichten.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoPlatform/UnicodeText.hpp"
#include "KelvoUI/localisation/GraphemeText.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace kelvo::cad::CADPlanZeichnung {

namespace {

constexpr double mm = punkteProMillimeter;
constexpr double rand = 500; // model margin around the content, mm
// Labels are no kind of the table; they count between the polylines and the dimensions.
constexpr int grenzenBeschriftungen = 7;
// The build stops if a kind of the table takes this slot, because inhaltGrenzen counts the labels
// there.
static_assert(!CADArtenTabelle::artAuf<&CADArtZeile::blattGrenzen>(grenzenBeschriftungen));

// The margin goes on all four sides: content from 0 to 4000 becomes a start of -500 and a width of
// 5000.
std::optional<PlanRechteck> mitRand(const std::optional<CADAnsichtsGrenzen>& g) {
    if (!g) return std::nullopt;
    return PlanRechteck{g->s0 - rand, g->z0 - rand, g->s1 - g->s0 + 2 * rand, g->z1 - g->z0 + 2 * rand};
}

// Guards the divisions by width and height in transform; missing bounds count as having no area.
bool flaechig(const std::optional<PlanRechteck>& r) {
    return r && r->breite > 0 && r->hoehe > 0;
}

const CADSchnitt* schnittDesBlatts(const CADDocument& d, const PlanEinstellungen& e) {
    // An elevation sheet ignores a section id that is still set.
    if (e.planArt == PlanInhaltArt::ansicht || !e.schnittId) return nullptr;
    return d.schnitt(*e.schnittId);
}

bool istSchnittOderAnsicht(const CADDocument& d, const PlanEinstellungen& e) {
    return e.planArt == PlanInhaltArt::ansicht || schnittDesBlatts(d, e) != nullptr;
}

PlanPunkt plus(const PlanPunkt& a, double x, double y) {
    return {a.x + x, a.y + y};
}

// Even-odd ray test against one ring.
bool imRing(const PlanPunkt& p, const std::vector<PlanPunkt>& ring) {
    bool innen = false;
    const std::size_t n = ring.size();
    // For an empty ring n - 1 wraps around, but the loop body never runs and the point counts as
    // outside.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const PlanPunkt& a = ring[i];
        const PlanPunkt& b = ring[j];
        // The one-sided comparison counts a corner shared by two edges only once and skips
        // horizontal edges, so the division below never has a zero divisor.
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y);
            if (x > p.x) innen = !innen;
        }
    }
    return innen;
}

// A hole with fewer than three points encloses nothing and is ignored.
bool innen(const PlanPunkt& p, const std::vector<PlanPunkt>& umriss,
           const std::vector<std::vector<PlanPunkt>>& loecher) {
    if (!imRing(p, umriss)) return false;
    for (const auto& l : loecher)
        if (l.size() >= 3 && imRing(p, l)) return false;
    return true;
}

// w and h are half extents around the centre a. The box is sampled on a grid of 5 by 5 points, all
// of which must lie inside: w = 100 tests x at -100, -50, 0, 50 and 100.
bool kastenPasst(const PlanPunkt& a, double w, double h, const std::vector<PlanPunkt>& umriss,
                 const std::vector<std::vector<PlanPunkt>>& loecher) {
    static constexpr double faktoren[] = {-1, -0.5, 0, 0.5, 1};
    for (const double f : faktoren)
        for (const double g : faktoren)
            if (!innen({a.x + f * w, a.y + g * h}, umriss, loecher)) return false;
    return true;
}

std::vector<EtikettZeile> setze(const std::vector<std::string>& zeilen, const PlanPunkt& anker, double s) {
    std::vector<EtikettZeile> out;
    const double abstand = 1.25 * s;
    // The block is centred on the anchor, first line on top. Three lines at s = 10 are 12.5 apart,
    // and the shift of 0.35 * s puts their text positions at 9, -3.5 and -16 relative to the
    // anchor.
    const double oben = anker.y + (static_cast<double>(zeilen.size()) - 1) * abstand * 0.5;
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        out.push_back(
            {zeilen[i],
             {anker.x - 0.5 * textBreite(zeilen[i], s), oben - static_cast<double>(i) * abstand - 0.35 * s},
             s});
    return out;
}

struct CairoLoeser {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

} // namespace

// On a sheet of 210 by 297 mm the frame measures 190 by 277 mm, the title band takes its lowest 15
// mm, and 190 by 262 mm remain for the drawing.
BlattLayout layout(double w, double h) {
    BlattLayout l;
    l.rahmen = {10 * mm, 10 * mm, w - 20 * mm, h - 20 * mm};
    l.titelband = {l.rahmen.x, l.rahmen.y, l.rahmen.breite, 15 * mm};
    const double bandOben = l.titelband.y + l.titelband.hoehe;
    l.zeichenflaeche = {l.rahmen.x, bandOben, l.rahmen.breite, l.rahmen.y + l.rahmen.hoehe - bandOben};
    return l;
}

std::optional<PlanRechteck> inhaltGrenzen(const CADDocument& d, const PlanEinstellungen& e) {
    // The elevation is tested first, then the section; a section sheet for which no section is
    // found is measured as a floor plan.
    if (e.planArt == PlanInhaltArt::ansicht)
        return mitRand(CADAnsichten::fassadenAnsicht(d, e.ansichtRichtung, e.geschossId).grenzen());
    if (const CADSchnitt* s = schnittDesBlatts(d, e))
        return mitRand(CADAnsichten::schnittAnsicht(d, *s).grenzen());

    // Kinds without a storey count on every sheet.
    CADGrenzen g;
    CADArtenTabelle::durchlaufe<&CADArtZeile::blattGrenzen>(
        [&](CADAuswahl::Art art) { CADElementArten::nimmGrenzen(d, {art}, g, e.geschossId); },
        [&](int platz) {
            if (platz != grenzenBeschriftungen) return;
            for (const auto& b : d.beschriftungen)
                g.nimm(b.position);
        });
    // Nothing to measure gives no value. A single point is not empty and ends up as a field of
    // 1000 by 1000 through the margin.
    if (g.leer()) return std::nullopt;
    return PlanRechteck{g.minX - rand, g.minY - rand, g.maxX - g.minX + 2 * rand, g.maxY - g.minY + 2 * rand};
}

Transform transform(const PlanEinstellungen& e, double w, double h, const std::optional<PlanRechteck>& g) {
    const PlanRechteck z = layout(w, h).zeichenflaeche;
    Transform t;
    // Fitting keeps 10 mm free on each side and takes the tighter direction: 5000 by 5000 in an
    // area of 190 by 262 mm gives 170 / 5000, about 1:29. Without a measurable area the set scale
    // applies even when fitting is on.
    if (e.einpassen && flaechig(g))
        t.faktor = std::min((z.breite - 20 * mm) / g->breite, (z.hoehe - 20 * mm) / g->hoehe);
    else
        t.faktor = mm / nenner(e.massstab);
    if (flaechig(g))
        t.ursprung = {z.x + z.breite / 2 - (g->x + g->breite / 2) * t.faktor,
                      z.y + z.hoehe / 2 - (g->y + g->hoehe / 2) * t.faktor};
    else
        t.ursprung = {z.x + 10 * mm, z.y + 10 * mm};
    return t;
}

CADDocument ohneGrundriss(const CADDocument& dokument) {
    // Works on a copy, so the caller's document keeps its elements. Which kinds are emptied is
    // decided by schnittLeert in the table; labels and pattern fills are cleared separately below.
    CADDocument d = dokument;
    fuerJedeElementArt([&](auto k) {
        if constexpr (CADArtenTabelle::zeile(decltype(k)::art).schnittLeert.wert) k.leere(d);
    });
    d.beschriftungen = {};
    d.patFuellungen.reset();
    return d;
}

namespace {

// The longest start of `text`, in whole characters, no wider than `breite` at that height.
std::string passenderAnfang(const std::string& text, double hoehePt, double breite) {
    if (textBreite(text, hoehePt) <= breite) return text;
    std::string anfang;
    for (const auto& zeichen : ui::GraphemeText::graphemes(text)) {
        // The candidate is measured as a whole rather than by adding up single widths. If not even
        // the first character fits, the result is empty.
        if (textBreite(anfang + zeichen, hoehePt) > breite) break;
        anfang += zeichen;
    }
    return anfang;
}

} // namespace

void zeichneInnen(const CADDocument& dokument, const PlanEinstellungen& e, PlanMaler& maler, double w,
                  double h, const InhaltZeichner& inhalt) {
    CADResources::bundle();
    EbenenStiftMaler huelle(maler);
    const Transform t = transform(e, w, h, inhaltGrenzen(dokument, e));
    const PlanFarbe stempel = PlanFarbe::markenfarbe(e.stempelFarbeHex);
    const BlattLayout l = layout(w, h);

    // The background goes first, as it covers the full sheet.
    maler.rechteckFuellen({0, 0, w, h}, PlanFarbe::weiss());
    huelle.rechteckStrich(l.rahmen, stempel, 0.7);
    maler.clipBeginn(l.zeichenflaeche);
    if (inhalt) {
        // Sections and elevations get a copy without the floor plan elements, but the painter also
        // receives the full document as its first argument, from which the view can still be
        // derived.
        const CADDocument inhaltDokument =
            istSchnittOderAnsicht(dokument, e) ? ohneGrundriss(dokument) : dokument;
        inhalt(dokument, inhaltDokument, e, huelle, t, 1);
    }
    maler.clipEnde();
    // The content may leave a pen set on the shared wrapper; it must not carry over into the
    // viewports and the title band.
    huelle.stift.reset();

    // Runs after the clip has ended, so viewports are bounded by their own rectangles and not by
    // the drawing area.
    zeichnePlanFenster(dokument, e, huelle, inhalt);

    huelle.rechteckStrich(l.titelband, stempel, 0.7);
    namespace L10n = ui::L10n;
    // When fitting, the factor follows from the content, so e.massstab would be the wrong figure
    // to print.
    const std::string massstab = e.einpassen ? L10n::string("cad.plan.stempel.massstabEingepasst")
                                             : L10n::string("cad.plan.stempel.massstab", anzeige(e.massstab));
    const std::string texte[5] = {L10n::string("cad.plan.stempel.projekt", e.projekt),
                                  L10n::string("cad.plan.stempel.plan", e.titel), massstab,
                                  L10n::string("cad.plan.stempel.datum", e.datum),
                                  L10n::string("cad.plan.stempel.zeichner", e.zeichner)};
    const double spalte = l.titelband.breite / 5;
    // Long values are clipped at their column's right edge, so columns never run together; place and
    // height stay those of the title block. The characters beyond the edge are left out as well, or a
    // PDF's text (search, copy) would still run into the next column.
    for (int i = 0; i < 5; ++i) {
        const double links = l.titelband.x + i * spalte;
        maler.clipBeginn({links, l.titelband.y, spalte, l.titelband.hoehe});
        // The text starts 2 mm into the column, hence the reduced width: a frame of 190 mm gives
        // columns of 38 mm and 36 mm for the text.
        huelle.text(passenderAnfang(texte[i], 3 * mm, spalte - 2 * mm),
                    {links + 2 * mm, l.titelband.y + 4 * mm}, 3 * mm, stempel);
        maler.clipEnde();
    }

    const double segment = 10 * mm;
    const PlanRechteck balken{l.titelband.x + 5 * mm, l.titelband.y + l.titelband.hoehe + 2 * mm, 5 * segment,
                              3 * mm};
    for (int i = 0; i < 5; ++i)
        huelle.rechteckFuellen({balken.x + i * segment, balken.y, segment, balken.hoehe},
                               i % 2 == 0 ? PlanFarbe::schwarz() : PlanFarbe::weiss());
    huelle.rechteckStrich(balken, PlanFarbe::schwarz(), 0.5);
    // The labels use the factor actually drawn with, so the bar also holds for fitted sheets. Each
    // label stands at the left edge of its segment.
    const auto beschriftungen = balkenBeschriftungen(t.faktor);
    for (std::size_t i = 0; i < beschriftungen.size(); ++i)
        huelle.text(beschriftungen[i] + " m",
                    {balken.x + static_cast<double>(i) * segment, balken.y + balken.hoehe + 1.2 * mm},
                    2.5 * mm, PlanFarbe::schwarz());

    if (e.nordpfeilAnzeigen) {
        const double a = e.nordpfeilWinkelGrad * std::numbers::pi / 180;
        const PlanPunkt c{l.rahmen.x + l.rahmen.breite - 15 * mm, l.rahmen.y + l.rahmen.hoehe - 12 * mm};
        // Offsets turn clockwise with the north angle.
        const auto R = [&](double x, double y) {
            return plus(c, (x * std::cos(a) + y * std::sin(a)) * mm,
                        (-x * std::sin(a) + y * std::cos(a)) * mm);
        };
        // At an angle of 90 degrees the tip (0, 4.4) lands at (4.4, 0), so the arrow points right.
        // The N moves along with the tip but its letter stays upright.
        const PlanPunkt spitze = R(0, 4.4);
        huelle.kreisStrich(c, 8 * mm, PlanFarbe::schwarz(), 0.5);
        huelle.linieStrich(R(0, -4.8), spitze, PlanFarbe::schwarz(), 0.5);
        huelle.linieStrich(spitze, R(-2, 1.2), PlanFarbe::schwarz(), 0.5);
        huelle.linieStrich(spitze, R(2, 1.2), PlanFarbe::schwarz(), 0.5);
        huelle.text("N", R(-1.8, 6), 3.5 * mm, PlanFarbe::schwarz());
    }
}

void zeichnePlanFenster(const CADDocument& roh, const PlanEinstellungen& e, EbenenStiftMaler& maler,
                        const InhaltZeichner& inhalt) {
    if (!e.fenster) return;
    for (const CADPlanFenster& f : *e.fenster) {
        // Viewport positions and sizes are millimetres on paper, measured from the sheet's corner
        // and not from the frame.
        const PlanRechteck r{f.x * mm, f.y * mm, f.breite * mm, f.hoehe * mm};
        maler.stift.reset();
        maler.rechteckStrich(r, PlanFarbe::schwarz(), 0.7);
        const std::string titel =
            f.titel.empty() ? std::string(text(f.art)) + " " + anzeige(f.massstab) : f.titel;
        const PlanFarbe titelFarbe =
            (maler.stift && maler.stift->farbe) ? *maler.stift->farbe : PlanFarbe::schwarz();
        maler.innen.text(titel, {r.x, r.y - 1.5 * mm}, 2.5 * mm, titelFarbe);
        // A 3D viewport gets its border and title here, but no content.
        if (f.art == CADPlanFenster::Art::dreiD) continue;

        PlanEinstellungen fe = e;
        fe.massstab = f.massstab;
        // Fitting is switched off in the copied settings, so the viewport keeps its own scale even
        // on a fitted sheet.
        fe.einpassen = false;
        const bool leeren = f.art == CADPlanFenster::Art::plan &&
                            (e.planArt == PlanInhaltArt::ansicht || e.schnittId.has_value());
        const CADDocument dok = leeren ? ohneGrundriss(roh) : roh;
        // Without a measurable area the model's zero point falls on the viewport's lower left
        // corner; otherwise the content is centred, and whatever exceeds the rectangle is clipped.
        Transform t{mm / nenner(f.massstab), {r.x, r.y}};
        const auto g = inhaltGrenzen(dok, fe);
        if (flaechig(g))
            t.ursprung = {r.x + r.breite / 2 - (g->x + g->breite / 2) * t.faktor,
                          r.y + r.hoehe / 2 - (g->y + g->hoehe / 2) * t.faktor};
        maler.innen.clipBeginn(r);
        // Texts keep their paper size in a viewport, as on the sheet itself.
        if (inhalt) inhalt(roh, dok, fe, maler, t, 1);
        maler.innen.clipEnde();
        maler.stift.reset();
    }
}

namespace {

// The same toy-font selection as the cairo painter, so measures match what is drawn.
cairo_t* schriftKontext(double hoehePt) {
    // Each thread builds its context once and reuses it, so measuring needs no lock. The context
    // holds its own reference to the surface, which is why the surface can be released right away.
    thread_local std::unique_ptr<cairo_t, CairoLoeser> kontext = [] {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* c = cairo_create(s);
        cairo_surface_destroy(s);
        cairo_select_font_face(c, "Helvetica", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        return std::unique_ptr<cairo_t, CairoLoeser>(c);
    }();
    // The size stays on the reused context, so it has to be set on every call.
    cairo_set_font_size(kontext.get(), hoehePt);
    return kontext.get();
}

} // namespace

double textBreite(const std::string& text, double hoehePt) {
    if (text.empty() || !(hoehePt > 0) || !std::isfinite(hoehePt)) return 0;
    // Cairo puts a context into a lasting error state on invalid UTF-8, which would spoil all
    // later measurements on this thread.
    const std::string gueltig = platform::UnicodeText::validUTF8(text);
    cairo_text_extents_t masse;
    cairo_text_extents(schriftKontext(hoehePt), gueltig.c_str(), &masse);
    // The advance is used rather than the inked width, so trailing spaces count as well.
    return masse.x_advance;
}

double textHoehe(double hoehePt) {
    if (!(hoehePt > 0) || !std::isfinite(hoehePt)) return 0;
    cairo_font_extents_t masse;
    cairo_font_extents(schriftKontext(hoehePt), &masse);
    // Ascent plus descent belongs to the font, so the height is the same for every text of that
    // size.
    return masse.ascent + masse.descent;
}

std::string formatiere(double wert, int nachkommen) {
    // The longest finite value needs 309 digits, a sign, a point and at most 20 decimals, which
    // fits.
    char puffer[400];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed,
                                 std::clamp(nachkommen, 0, 20));
    std::string s(puffer, r.ec == std::errc() ? r.ptr : puffer);
    std::string trenner = ui::L10n::locale().decimalSeparator();
    if (trenner.empty()) trenner = ".";
    std::string out;
    // to_chars writes a point whatever the locale. The separator is inserted as a string because
    // it may take more than one byte; 1.5 with two places becomes 1,50 where a comma is used.
    for (const char c : s)
        out += c == '.' ? trenner : std::string(1, c);
    return out;
}

std::string gefaelleText(const CADGefaelle& gefaelle) {
    CADResources::bundle();
    return ui::L10n::string("cad.raum.gefaelleFormat", formatiere(gefaelle.differenzMm / 1000, 2));
}

std::vector<std::string> balkenBeschriftungen(double faktor) {
    if (!(faktor > 0)) return {};
    // Metres covered by one 10 mm segment: at 1:100 this is 1, giving labels 0.00 to 4.00; at 1:50
    // it is 0.5, giving 0.00 to 2.00.
    const double s = 10 * mm / faktor / 1000;
    std::vector<std::string> out;
    for (int i = 0; i < 5; ++i)
        out.push_back(formatiere(i * s, 2));
    return out;
}

std::optional<Blattformat> blattVorschlag(Ausrichtung ausrichtung, double breiteMm, double hoeheMm,
                                          Blattformat aktuell) {
    // Gives way by 0.05 mm, so rounding in a size that matches exactly does not push the
    // suggestion to the next format.
    const double b = breiteMm - 0.05;
    const double h = hoeheMm - 0.05;
    static constexpr Blattformat folge[] = {Blattformat::a4, Blattformat::a3, Blattformat::a2,
                                            Blattformat::a1};
    bool nachAktuell = false;
    for (const Blattformat f : folge) {
        // Formats up to and including the current one are skipped, so the suggestion is larger or
        // absent. Coming from A4 in landscape, 400 by 280 mm yields A3, which offers 420 by 297.
        if (!nachAktuell) {
            nachAktuell = f == aktuell;
            continue;
        }
        auto [fb, fh] = masseHochformatMm(f);
        if (ausrichtung == Ausrichtung::quer) std::swap(fb, fh);
        if (fb >= b && fh >= h) return f;
    }
    return std::nullopt;
}

std::vector<EtikettZeile> raumEtikett(const std::string& einzeilig, const std::vector<std::string>& gestapelt,
                                      const std::string& kurz, const std::vector<PlanPunkt>& umriss,
                                      const std::vector<std::vector<PlanPunkt>>& loecher, double h) {
    const std::size_t n = umriss.size();
    if (n < 3) return {};
    // summe becomes twice the signed area, so the centroid is sx / (3 * summe). A 4 by 2 rectangle
    // at the origin gives 16 and 96, hence x = 2. The sign cancels out, so either winding works;
    // an outline with almost no area falls back to the mean of its corners.
    double summe = 0, sx = 0, sy = 0, mx = 0, my = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const PlanPunkt& a = umriss[i];
        const PlanPunkt& b = umriss[(i + 1) % n];
        const double c = a.x * b.y - b.x * a.y;
        summe += c;
        sx += (a.x + b.x) * c;
        sy += (a.y + b.y) * c;
        mx += a.x;
        my += a.y;
    }
    PlanPunkt anker = std::abs(summe) > 1e-9
                          ? PlanPunkt{sx / (3 * summe), sy / (3 * summe)}
                          : PlanPunkt{mx / static_cast<double>(n), my / static_cast<double>(n)};

    // The centroid of an angled or U-shaped room can lie outside it. The anchor then keeps its y
    // and moves to the middle of the widest stretch between outline crossings: crossings at 0, 3,
    // 7 and 12 give x = 9.5.
    if (!innen(anker, umriss, loecher)) {
        std::vector<double> kreuzungen;
        for (std::size_t i = 0; i < n; ++i) {
            const PlanPunkt& a = umriss[i];
            const PlanPunkt& b = umriss[(i + 1) % n];
            // Each edge includes its lower end and excludes its upper one, so a shared corner is
            // not counted twice and the sorted crossings pair up as entry and exit.
            if ((a.y <= anker.y && anker.y < b.y) || (b.y <= anker.y && anker.y < a.y))
                kreuzungen.push_back(a.x + (b.x - a.x) * (anker.y - a.y) / (b.y - a.y));
        }
        std::sort(kreuzungen.begin(), kreuzungen.end());
        double breiteste = -1;
        for (std::size_t i = 0; i + 1 < kreuzungen.size(); i += 2) {
            const double weite = kreuzungen[i + 1] - kreuzungen[i];
            if (weite > breiteste) {
                breiteste = weite;
                anker.x = (kreuzungen[i] + kreuzungen[i + 1]) / 2;
            }
        }
    }

    const double w = textBreite(einzeilig, h);
    // The half extents include padding of 0.3 and 0.2 of the text height. The single line is tried
    // at full size only.
    if (kastenPasst(anker, 0.3 * h + 0.5 * w, 0.2 * h + 0.5 * 1.25 * h, umriss, loecher))
        return setze({einzeilig}, anker, h);

    // The stacked lines shrink by a tenth per round, for example 10, 9, 8.1, until they fit or
    // fall below the smallest height. The finiteness test is needed because an infinite size would
    // never shrink.
    double u = h;
    // Sizes are finite and positive; a bad one falls straight through to the short text.
    while (u >= kleinsteEtikettHoehePt && std::isfinite(u)) {
        double m = 0;
        for (const auto& z : gestapelt)
            m = std::max(m, textBreite(z, u));
        const double k = static_cast<double>(gestapelt.size());
        if (kastenPasst(anker, 0.3 * u + 0.5 * m, 0.2 * u + 0.5 * 1.25 * u * k, umriss, loecher))
            return setze(gestapelt, anker, u);
        u *= 0.9;
    }
    // The short text is placed without a fit test, and never below the smallest height.
    return setze({kurz}, anker, std::max(std::min(u, h), kleinsteEtikettHoehePt));
}

} // namespace kelvo::cad::CADPlanZeichnung
