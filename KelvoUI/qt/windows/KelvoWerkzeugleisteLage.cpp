/*
 * Converts a palette's place between an edge with two fractions, JSON text and a rectangle in the
 * area. messe first picks columns and capsule size, rahmen then turns a stored place and that size
 * into a rectangle, and lage reads a dropped rectangle back into a place. rahmen and lage compute
 * the same travel bounds, so a change to one must be made in the other or a palette jumps after
 * being dropped. Nothing here keeps state.
 */
#include "KelvoUI/qt/windows/KelvoWerkzeugleisteLage.hpp"

#include <algorithm>
#include <cmath>

#include "KelvoInteropKit/json/JSONValue.hpp"

namespace kelvo::ui {

namespace json = kelvo::json;
using Lage = KelvoWerkzeugleisteLage;

std::string_view Lage::randText(Rand rand) {
    switch (rand) {
    case Rand::links:
        return "links";
    case Rand::rechts:
        return "rechts";
    case Rand::frei:
        return "frei";
    }
    return "links";
}

std::optional<Lage::Rand> Lage::randAusText(std::string_view text) {
    if (text == "links") return Rand::links;
    if (text == "rechts") return Rand::rechts;
    if (text == "frei") return Rand::frei;
    return std::nullopt;
}

std::optional<std::string> Lage::json() const {
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    json::JSONObject o;
    o.set("rand", json::JSONValue(std::string(randText(rand))));
    o.set("x", json::JSONValue::number(x));
    o.set("y", json::JSONValue::number(y));
    return json::JSONValue(std::move(o)).serialized();
}

std::optional<Lage> Lage::ausJSON(std::string_view text) {
    try {
        const auto wert = json::JSONValue::parse(text);
        const auto* o = wert.asObject();
        if (!o) return std::nullopt;
        const auto* r = o->get("rand");
        const auto* x = o->get("x");
        const auto* y = o->get("y");
        if (!r || !x || !y || !r->asString() || !x->asNumber() || !y->asNumber()) return std::nullopt;
        const auto rand = randAusText(*r->asString());
        const auto xw = x->doubleValue();
        const auto yw = y->doubleValue();
        if (!rand || !xw || !yw) return std::nullopt;
        // Fractions outside 0 to 1 are accepted as read; rahmen clamps the position they lead to.
        return Lage{*rand, *xw, *yw};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Counts below 1 measure as one tile. Three tiles take 35 · 3 + 4 · 2 = 113.
double Lage::kachelHoehe(int reihen) {
    const int r = std::max(reihen, 1);
    return kachel * r + kachelAbstand * (r - 1);
}

double Lage::kapselBreite(int spalten) {
    // Tiles are square, so the height formula also serves for columns: one gives 43, two give 82.
    return kachelHoehe(std::max(spalten, 1)) + 2 * polster;
}

double Lage::kapselHoehe(int reihen, double zusatz) {
    return kachelHoehe(reihen) + griffHoehe + 2 * polster + zusatz;
}

int Lage::spalten(int modus, int anzahl, double hoehe, double zusatz) {
    if (modus >= 1) return std::min(modus, 2);
    const int n = std::max(anzahl, 1);
    // With 10 tiles and no zusatz this is 350 + 36 + 14 + 8 = 408, so one column needs a hoehe of
    // at least 424 once abstand is kept free at both ends.
    const double einspaltig = zusatz + kachel * n + kachelAbstand * (n - 1) + griffHoehe + 2 * polster;
    return hoehe - 2 * abstand >= einspaltig ? 1 : 2;
}

KelvoLeistenRechteck Lage::rahmen(KelvoLeistenGroesse flaeche, KelvoLeistenGroesse kapsel, double oben,
                                  double links) const {
    const double minX = links + abstand;
    // A capsule wider than the room collapses the range to minX; std::clamp below requires that
    // maxX is not less than minX.
    const double maxX = std::max(minX, flaeche.width - kapsel.width - abstand);
    double px = minX;
    if (rand == Rand::rechts) px = maxX;
    // In an area 1000 wide with a capsule of 43 and links 0, the range is 8 to 949, so x = 0.5
    // lands at 478.5. Docked places ignore x.
    if (rand == Rand::frei) px = minX + x * (maxX - minX);
    px = std::clamp(px, minX, maxX);
    const double minY = oben + abstand;
    const double maxY = std::max(minY, flaeche.height - kapsel.height - abstand);
    const double py = std::clamp(minY + y * (maxY - minY), minY, maxY);
    return {px, py, kapsel.width, kapsel.height};
}

Lage Lage::lage(const KelvoLeistenRechteck& r, KelvoLeistenGroesse flaeche, double oben, double links) {
    const double minX = links + abstand;
    const double maxX = std::max(minX, flaeche.width - r.width - abstand);
    const double minY = oben + abstand;
    const double maxY = std::max(minY, flaeche.height - r.height - abstand);
    // Without vertical travel the division would be by zero, so the fraction becomes 0.
    const double fy = maxY > minY ? std::clamp((r.minY() - minY) / (maxY - minY), 0.0, 1.0) : 0.0;
    // Left is tested first and wins when both edges are within reach. A rectangle dragged past an
    // edge gives a negative distance and docks too.
    if (r.minX() - minX <= rastweite) return {Rand::links, 0, fy};
    if (maxX - r.minX() <= rastweite) return {Rand::rechts, 1, fy};
    const double fx = maxX > minX ? std::clamp((r.minX() - minX) / (maxX - minX), 0.0, 1.0) : 0.0;
    return {Rand::frei, fx, fy};
}

KelvoWerkzeugleisteMass KelvoWerkzeugleisteMass::messe(KelvoLeistenGroesse flaeche, double oben, int modus,
                                                       int anzahl, double fuss) {
    const double h = flaeche.height - oben;
    const int sp = Lage::spalten(modus, anzahl, h, fuss);
    // Rounds up, so 7 tiles in 2 columns need 4 rows.
    const int reihen = anzahl > 0 ? (anzahl + sp - 1) / sp : 0;
    // The cap never drops below mindestHoehe: with h = 60 it is 80, not 44. A capsule that needs
    // less than the cap keeps its own height.
    const double kh =
        std::min(std::max(Lage::mindestHoehe, h - 2 * Lage::abstand), Lage::kapselHoehe(reihen, fuss));
    return {sp, {Lage::kapselBreite(sp), kh}};
}

double kelvoWerkzeugleisteBelegteBreite(const KelvoWerkzeugleisteLage& lage, const KelvoLeistenRechteck& p,
                                        double flaechenBreite) {
    if (lage.rand != KelvoWerkzeugleisteLage::Rand::frei) return 0;
    // The capsule's middle picks the side. In a width of 1000, a capsule 82 wide at x = 700 has
    // its middle at 741 and covers 300 from the right.
    const double mitte = p.minX() + p.width / 2;
    return mitte < flaechenBreite / 2 ? p.maxX() : flaechenBreite - p.minX();
}

} // namespace kelvo::ui
