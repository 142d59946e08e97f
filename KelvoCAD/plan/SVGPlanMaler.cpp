// SVG text built by concatenation; numbers never go through the process locale.
#include "KelvoCAD/plan/SVGPlanMaler.hpp"

#include "KelvoPlatform/UnicodeText.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace kelvo::cad {

namespace {

// Turns drawing calls into SVG elements held as strings until svg() joins them into a document.
// Input has y pointing up, so coordinates are flipped by the sheet height just before formatting.
// Finished elements go to the innermost level of a stack: clipBeginn() opens a level, and
// clipEnde() folds it into one group on the level below. The dash pattern is state shared by later
// strokes, kept as a ready-made attribute that is empty for solid lines. Drawing calls with
// non-finite geometry add nothing.
constexpr double zweiPi = 2 * std::numbers::pi;
// A sweep this close to a full turn is drawn as one.
constexpr double vollerKreisToleranz = 1e-9;

// Uppercase hexadecimal with at least two digits, built from the last digit forwards. 10 gives "A"
// and is padded to "0A"; 0 still passes through the loop once and ends as "00".
std::string zweiStellig(long long v) {
    static constexpr char ziffern[] = "0123456789ABCDEF";
    std::string out;
    if (v < 0) v = 0; // only from components below 0, which callers never pass
    do {
        out.insert(out.begin(), ziffern[v % 16]);
        v /= 16;
    } while (v > 0);
    if (out.size() < 2) out.insert(out.begin(), '0');
    return out;
}

// Scales a component from 0..1 to 0..255, so 0.25 becomes 63.75 and then 64. The negated
// comparison also catches NaN, which would make the integer cast undefined, and yields 0 for it.
long long kanal(double wert) {
    const double v = std::round(wert * 255);
    if (!(std::fabs(v) < 1e15)) return 0;
    return static_cast<long long>(v);
}

// The gaps between the ranges matter: they shut out most control characters, the surrogates D800
// to DFFF, and FFFE and FFFF.
bool xmlZeichen(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

// Written only for a translucent colour, so opaque drawings keep their bytes.
std::string SVGPlanMaler::deckung(const char* attribut, const PlanFarbe& farbe) {
    // Written as a negated "less than" so that a NaN opacity counts as opaque. An opacity of 0.5
    // on a fill gives fill-opacity="0.50", and values below 0 are raised to 0.
    if (!(farbe.deckkraft < 1)) return {};
    return std::string(" ") + attribut + "-opacity=\"" + zahl(std::max(farbe.deckkraft, 0.0)) + "\"";
}

// This height drives each y flip, while svg() takes the page size separately. The two heights must
// agree for the drawing to sit where the caller placed it.
SVGPlanMaler::SVGPlanMaler(double blattHoehePt)
    : blattHoehePt_(blattHoehePt) {}

std::string SVGPlanMaler::hex(const PlanFarbe& farbe) {
    const auto k = farbe.kanaele();
    return "#" + zweiStellig(kanal(k[0])) + zweiStellig(kanal(k[1])) + zweiStellig(kanal(k[2]));
}

// Rounds to whole hundredths first and then splits the integer, so the output has a point whatever
// the locale. 3.14159 becomes 314 and then "3.14".
std::string SVGPlanMaler::zahl(double wert) {
    if (!std::isfinite(wert)) return "0.00"; // never reached by drawn elements (checked before)
    const double hundertstel = std::round(wert * 100);
    char puffer[400];
    // Below this bound the hundredths are exact in a double and fit in 64 bits.
    if (std::fabs(hundertstel) < 9e15) {
        // The integer has no negative zero: -0.004 rounds to -0.0 hundredths, becomes 0 and prints
        // as "0.00".
        const auto h = static_cast<std::int64_t>(hundertstel);
        const std::uint64_t betrag = h < 0 ? static_cast<std::uint64_t>(-h) : static_cast<std::uint64_t>(h);
        std::string out = h < 0 ? "-" : "";
        out += std::to_string(betrag / 100);
        out += '.';
        // The tens and units of the hundredths are taken singly so that zeros survive: 1205 gives
        // "12", "0" and "5", that is "12.05".
        out += static_cast<char>('0' + betrag % 100 / 10);
        out += static_cast<char>('0' + betrag % 10);
        return out;
    }
    // Larger values are written in full rather than with an exponent. The largest finite double
    // has 309 digits before the point, so the buffer has room to spare.
    const auto r =
        std::to_chars(puffer, puffer + sizeof puffer, hundertstel / 100, std::chars_format::fixed, 2);
    return std::string(puffer, r.ptr);
}

std::string SVGPlanMaler::escape(const std::string& text) {
    // The repair must come first: the loop below trusts the lead byte for the length and reads
    // that many bytes without checking the end of the string.
    const std::string gueltig = platform::UnicodeText::validUTF8(text);
    std::string out;
    out.reserve(gueltig.size());
    for (std::size_t i = 0; i < gueltig.size();) {
        const auto b = static_cast<unsigned char>(gueltig[i]);
        const std::size_t n = b < 0x80 ? 1 : (b >= 0xF0 ? 4 : (b >= 0xE0 ? 3 : 2));
        // The lead byte's payload bits start the code point and each following byte adds six. For
        // "é", bytes C3 A9, 3 shifted by six and joined with 29 hex gives E9. Quotes pass
        // unchanged, since the result is used as element content and not inside an attribute.
        char32_t c = n == 1 ? b : (n == 2 ? b & 0x1F : (n == 3 ? b & 0x0F : b & 0x07));
        for (std::size_t k = 1; k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(gueltig[i + k]) & 0x3F);
        // Characters XML does not allow (control characters) are left out: one of them would make the
        // whole SVG file unreadable.
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (xmlZeichen(c)) {
            out.append(gueltig, i, n);
        }
        i += n;
    }
    return out;
}

std::string SVGPlanMaler::punkt(const PlanPunkt& p) const {
    return zahl(p.x) + "," + zahl(y(p.y));
}

// Two points give "M1.00,2.00 L3.00,4.00", with " Z" added when closed. An empty list would leave
// a bare "M", so callers check the number of points first.
std::string SVGPlanMaler::pfadDaten(const std::vector<PlanPunkt>& punkte, bool geschlossen) const {
    std::string d = "M";
    for (std::size_t i = 0; i < punkte.size(); ++i) {
        if (i) d += " L";
        d += punkt(punkte[i]);
    }
    if (geschlossen) d += " Z";
    return d;
}

// SVG wants the top left corner and sizes that are not negative, while the input may extend either
// way from its corner. On a sheet 100 high, y 10 with height 20 starts at 70; with height -20 it
// starts at 90.
std::string SVGPlanMaler::rechteckAttribute(const PlanRechteck& r) const {
    const double x = std::min(r.x, r.x + r.breite);
    const double yOben = blattHoehePt_ - r.y - r.hoehe;
    // A rectangle of negative height reaches downwards from its corner.
    const double yWert = r.hoehe >= 0 ? yOben : blattHoehePt_ - r.y;
    return "x=\"" + zahl(x) + "\" y=\"" + zahl(yWert) + "\" width=\"" + zahl(std::fabs(r.breite)) +
           "\" height=\"" + zahl(std::fabs(r.hoehe)) + "\"";
}

// There is always a level to write to: the stack starts with one, and clipEnde() pops only when at
// least two exist.
void SVGPlanMaler::schreibe(std::string element) {
    stapel_.back().push_back(std::move(element));
}

void SVGPlanMaler::clipBeginn(const PlanRechteck& rechteck) {
    // The number is taken at the start and never reused, which keeps the clip ids distinct within
    // the document. An outer group therefore has a lower number than those nested in it.
    clipRechtecke_.push_back({rechteck, ++gruppenGezaehlt_});
    stapel_.emplace_back();
}

void SVGPlanMaler::clipEnde() {
    if (stapel_.size() < 2 || clipRechtecke_.empty()) return;
    const OffeneGruppe gruppe = clipRechtecke_.back();
    clipRechtecke_.pop_back();
    std::vector<std::string> elemente = std::move(stapel_.back());
    // The group's level must be gone before schreibe() runs, so that the definition and the group
    // land on the enclosing level. A nested group thus ends up inside the outer one and is clipped
    // by both rectangles.
    stapel_.pop_back();
    const std::string id = "planClip" + std::to_string(gruppe.nummer);
    // A non-finite rectangle is replaced by a default one here, so the group and its contents are
    // still written and the nesting stays intact.
    const PlanRechteck r = endlich(gruppe.rechteck) ? gruppe.rechteck : PlanRechteck{};
    schreibe("<clipPath id=\"" + id + "\"><rect " + rechteckAttribute(r) + "/></clipPath>");
    std::string g = "<g clip-path=\"url(#" + id + ")\">\n";
    for (std::size_t i = 0; i < elemente.size(); ++i) {
        if (i) g += '\n';
        g += elemente[i];
    }
    g += "\n</g>";
    schreibe(std::move(g));
}

void SVGPlanMaler::flaecheFuellen(const std::vector<PlanPunkt>& punkte, const PlanFarbe& farbe) {
    if (punkte.size() < 3 || !endlich(punkte)) return;
    schreibe("<path d=\"" + pfadDaten(punkte, true) + "\" fill=\"" + hex(farbe) + "\"" +
             deckung("fill", farbe) + " stroke=\"none\"/>");
}

void SVGPlanMaler::pfadStrich(const std::vector<PlanPunkt>& punkte, bool geschlossen, const PlanFarbe& farbe,
                              double breitePt) {
    if (punkte.size() < 2 || !endlich(punkte) || !std::isfinite(breitePt)) return;
    schreibe("<path d=\"" + pfadDaten(punkte, geschlossen) + "\" fill=\"none\" stroke=\"" + hex(farbe) +
             "\"" + deckung("stroke", farbe) + " stroke-width=\"" + zahl(breitePt) + "\"" + strichAttribut_ +
             "/>");
}

void SVGPlanMaler::linieStrich(const PlanPunkt& von, const PlanPunkt& bis, const PlanFarbe& farbe,
                               double breitePt) {
    if (!endlich(von) || !endlich(bis) || !std::isfinite(breitePt)) return;
    schreibe("<path d=\"" + pfadDaten({von, bis}, false) + "\" fill=\"none\" stroke=\"" + hex(farbe) + "\"" +
             deckung("stroke", farbe) + " stroke-width=\"" + zahl(breitePt) + "\"" + strichAttribut_ + "/>");
}

void SVGPlanMaler::bogenStrich(const PlanPunkt& zentrum, double radiusPt, double startRad, double endRad,
                               const PlanFarbe& farbe, double breitePt) {
    if (!endlich(zentrum) || !std::isfinite(radiusPt) || !std::isfinite(startRad) || !std::isfinite(endRad) ||
        !std::isfinite(breitePt))
        return;
    // fmod keeps the sign of the difference, so one added turn brings the sweep into the range
    // above 0 up to 2π. From 3π/2 to π/2 is -π and becomes π; equal angles become a full turn.
    double sweep = std::fmod(endRad - startRad, zweiPi);
    if (sweep <= 0) sweep += zweiPi;
    // End points are worked out with y up, and punkt() flips them afterwards.
    const PlanPunkt start{zentrum.x + radiusPt * std::cos(startRad),
                          zentrum.y + radiusPt * std::sin(startRad)};
    const PlanPunkt ende{zentrum.x + radiusPt * std::cos(endRad), zentrum.y + radiusPt * std::sin(endRad)};
    const std::string r = zahl(radiusPt);
    std::string d = "M" + punkt(start);
    if (sweep >= zweiPi - vollerKreisToleranz) {
        // An arc whose end points coincide is dropped by SVG renderers: two halves instead.
        const PlanPunkt gegenueber{zentrum.x - radiusPt * std::cos(startRad),
                                   zentrum.y - radiusPt * std::sin(startRad)};
        d += " A" + r + "," + r + " 0 1 0 " + punkt(gegenueber) + " A" + r + "," + r + " 0 1 0 " +
             punkt(start);
    } else {
        // Counter-clockwise on the page is the negative-angle direction of SVG's y-down space: sweep 0.
        d += " A" + r + "," + r + " 0 " + (sweep > std::numbers::pi ? "1" : "0") + " 0 " + punkt(ende);
    }
    schreibe("<path d=\"" + d + "\" fill=\"none\" stroke=\"" + hex(farbe) + "\"" + deckung("stroke", farbe) +
             " stroke-width=\"" + zahl(breitePt) + "\"" + strichAttribut_ + "/>");
}

void SVGPlanMaler::kreisStrich(const PlanPunkt& zentrum, double radiusPt, const PlanFarbe& farbe,
                               double breitePt) {
    if (!endlich(zentrum) || !std::isfinite(radiusPt) || !std::isfinite(breitePt)) return;
    schreibe("<circle cx=\"" + zahl(zentrum.x) + "\" cy=\"" + zahl(y(zentrum.y)) + "\" r=\"" +
             zahl(radiusPt) + "\" fill=\"none\" stroke=\"" + hex(farbe) + "\"" + deckung("stroke", farbe) +
             " stroke-width=\"" + zahl(breitePt) + "\"" + strichAttribut_ + "/>");
}

void SVGPlanMaler::rechteckStrich(const PlanRechteck& rechteck, const PlanFarbe& farbe, double breitePt) {
    if (!endlich(rechteck) || !std::isfinite(breitePt)) return;
    schreibe("<rect " + rechteckAttribute(rechteck) + " fill=\"none\" stroke=\"" + hex(farbe) + "\"" +
             deckung("stroke", farbe) + " stroke-width=\"" + zahl(breitePt) + "\"" + strichAttribut_ + "/>");
}

void SVGPlanMaler::rechteckFuellen(const PlanRechteck& rechteck, const PlanFarbe& farbe) {
    if (!endlich(rechteck)) return;
    schreibe("<rect " + rechteckAttribute(rechteck) + " fill=\"" + hex(farbe) + "\"" +
             deckung("fill", farbe) + " stroke=\"none\"/>");
}

void SVGPlanMaler::text(const std::string& text, const PlanPunkt& bei, double hoehePt,
                        const PlanFarbe& farbe) {
    if (!endlich(bei) || !std::isfinite(hoehePt)) return;
    schreibe("<text x=\"" + zahl(bei.x) + "\" y=\"" + zahl(y(bei.y)) +
             "\" font-family=\"Helvetica\" font-size=\"" + zahl(hoehePt) + "\" fill=\"" + hex(farbe) + "\"" +
             deckung("fill", farbe) + ">" + escape(text) + "</text>");
}

// The attribute is built once with its leading space and appended as it is to later strokes.
// Lengths 4 and 2 give stroke-dasharray="4.00 2.00"; an empty list returns to solid lines.
void SVGPlanMaler::strichmuster(const std::vector<double>& laengenPt) {
    if (laengenPt.empty()) {
        strichAttribut_.clear();
        return;
    }
    std::string werte;
    for (std::size_t i = 0; i < laengenPt.size(); ++i) {
        if (i) werte += ' ';
        werte += zahl(laengenPt[i]);
    }
    strichAttribut_ = " stroke-dasharray=\"" + werte + "\"";
}

// The viewBox repeats the size in points, so one drawing unit is one point. Reading just the
// bottom level is what leaves out groups still open.
std::string SVGPlanMaler::svg(double breitePt, double hoehePt) const {
    const std::string b = zahl(breitePt), h = zahl(hoehePt);
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + b + "pt\" height=\"" + h +
                      "pt\" viewBox=\"0 0 " + b + " " + h + "\">\n";
    const auto& oben = stapel_.front();
    for (std::size_t i = 0; i < oben.size(); ++i) {
        if (i) out += '\n';
        out += oben[i];
    }
    out += "\n</svg>\n";
    return out;
}

} // namespace kelvo::cad
