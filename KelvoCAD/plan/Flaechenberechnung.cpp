/*
 * Sorts rooms into living area and DIN 277 columns, adds them up per storey and for the building,
 * and renders the result as CSV text or PDF. bericht() measures and classifies the document's
 * rooms and passes them to auswerten(), which bounds the balcony share and fills the sums through
 * FlaechenSumme::addiere; csv() and pdf() only read the finished report. The bounded share is kept
 * in the report, so the room rows and the notes work with the same weight as the sums.
 */
#include "KelvoCAD/plan/Flaechenberechnung.hpp"

#include "KelvoCAD/geometry/CADRaumFlaechen.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/plan/CSVText.hpp"
#include "KelvoCAD/plan/PlanAusgabe.hpp"
#include "KelvoCAD/plan/PlanMaler.hpp"
#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <algorithm>

namespace kelvo::cad {

namespace L10n = ui::L10n;

// The parameters share the fields' names, and inside the initialisers the parameter is meant. A
// height-weighted area given as 0 stays 0; only a missing one takes the clear area.
FlaechenRaum::FlaechenRaum(std::string nummer, std::string name, std::string geschoss, Nutzungsart art,
                           bool zugeordnet, double flaecheQm, std::optional<double> hoehenFlaecheQm)
    : nummer(std::move(nummer))
    , name(std::move(name))
    , geschoss(std::move(geschoss))
    , art(art)
    , zugeordnet(zugeordnet)
    , flaecheQm(flaecheQm)
    , hoehenFlaecheQm(hoehenFlaecheQm.value_or(flaecheQm)) {}

double FlaechenSumme::nufGesamt() const {
    double s = 0;
    for (double n : nuf)
        s += n;
    return s;
}

// addiere puts a room's clear area into exactly one of the NUF columns, tf or vf, so this total
// counts each room once.
double FlaechenSumme::nrf() const {
    return nufGesamt() + tf + vf;
}

namespace {

// Whatever falls to the default adds no living area, rooms of unrecognised usage
// (Nutzungsart::sonstige) included.
double wohnGewicht(Nutzungsart art, double balkon) {
    switch (art) {
    case Nutzungsart::wohnen:
    case Nutzungsart::sanitaer:
    case Nutzungsart::flur:
        return 1;
    case Nutzungsart::balkon:
        return balkon;
    default:
        return 0;
    }
}

} // namespace

// The living area grows by the height-weighted area, the DIN 277 columns by the clear area. A
// balcony of 8 m² in both, at a share of 0.25, adds 2 m² to wohnflaeche and 8 m² to its NUF
// column.
void FlaechenSumme::addiere(const FlaechenRaum& raum, double balkon) {
    wohnflaeche += wohnGewicht(raum.art, balkon) * raum.hoehenFlaecheQm;
    switch (raum.art) {
    case Nutzungsart::technik:
        tf += raum.flaecheQm;
        break;
    case Nutzungsart::verkehr:
    // A corridor counts twice on purpose of the two systems: here as circulation area and above in
    // full as living area, while `verkehr` adds no living area.
    case Nutzungsart::flur:
        vf += raum.flaecheQm;
        break;
    default:
        // nufKlasse must yield a class from 1 to 7 for every usage that gets here, as neither the
        // optional nor the index is checked. Class 3 lands in nuf[2].
        nuf[static_cast<std::size_t>(*nufKlasse(raum.art) - 1)] += raum.flaecheQm;
        break;
    }
}

int FlaechenBericht::nichtZugeordnet() const {
    return static_cast<int>(
        std::count_if(raeume.begin(), raeume.end(), [](const auto& r) { return !r.zugeordnet; }));
}

std::vector<std::string> FlaechenBericht::hinweise() const {
    std::vector<std::string> aus;
    // The resources are requested at the first note, so a report without notes does without them.
    bool geladen = false;
    for (const auto& r : raeume) {
        const bool zaehlt = r.art == Nutzungsart::wohnen || r.art == Nutzungsart::sanitaer ||
                            r.art == Nutzungsart::flur || (r.art == Nutzungsart::balkon && balkonAnteil != 0);
        // The negated comparison also skips an area that is not a number.
        if (zaehlt || !(r.flaecheQm > 0.005)) continue;
        if (!geladen) {
            CADResources::bundle();
            geladen = true;
        }
        const std::string label(ohneLeerraum(r.nummer + " " + r.name, asciiHorizontal));
        if (r.zugeordnet)
            aus.push_back(
                L10n::string("cad.flaechen.hinweisRaumArt", label, L10n::string(anzeigeSchluessel(r.art))));
        else
            aus.push_back(L10n::string("cad.flaechen.hinweisRaumUnbekannt", label));
    }
    return aus;
}

// The test looks at the height-weighted area, whereas hinweise() looks at the clear one. A balcony
// weighted 0.5 therefore triggers the rule but gets no note of its own.
std::vector<std::string> FlaechenBericht::wohnflaechenRegel() const {
    const bool abweichend = std::any_of(raeume.begin(), raeume.end(), [&](const FlaechenRaum& r) {
        return wohnGewicht(r.art, balkonAnteil) != 1 && r.hoehenFlaecheQm > 0.005;
    });
    if (!abweichend) return {};
    CADResources::bundle();
    std::vector<std::string> aus{L10n::string("cad.flaechen.regelWohnflaeche")};
    for (auto& h : hinweise())
        aus.push_back(std::move(h));
    return aus;
}

namespace Flaechenberechnung {

FlaechenBericht bericht(const CADDocument& dokument, double balkonAnteil) {
    std::vector<FlaechenRaum> raeume;
    raeume.reserve(dokument.raeume.size());
    for (const Raum& raum : dokument.raeume) {
        // The usage text decides first and the room's name only when that yields nothing. If
        // neither is recognised, the room is entered as `sonstige` with `zugeordnet` false, which
        // the reports print as not assigned.
        auto art = erkenneNutzungsart(raum.nutzung);
        if (!art) art = erkenneNutzungsart(raum.name);
        const Geschoss* g = dokument.geschoss(raum.geschossId);
        // The floor the room schedule counts too, the room less its stair wells: otherwise the two
        // reports would give one room two different areas.
        const Raum gemessen = CADRaumFlaechen::gemessenerRaum(raum, dokument);
        raeume.emplace_back(raum.nummer, raum.name, g ? g->name : std::string(),
                            art.value_or(Nutzungsart::sonstige), art.has_value(),
                            gemessen.flaecheQuadratmeter(),
                            CADRaumFlaechen::flaecheWoflvQuadratmeter(gemessen, dokument));
    }
    // Every storey of the document is listed, so one without rooms still appears, with zero sums.
    std::vector<std::string> reihenfolge;
    for (const Geschoss& g : dokument.geschosse)
        reihenfolge.push_back(g.name);
    return auswerten(raeume, reihenfolge, balkonAnteil);
}

// The share is held between 0.25 and 0.5: 0.1 becomes 0.25 and 0.7 becomes 0.5.
FlaechenBericht auswerten(const std::vector<FlaechenRaum>& raeume,
                          const std::vector<std::string>& geschossReihenfolge, double balkonAnteil) {
    // A share that is not a number falls to the lower bound rather than poisoning every sum.
    const double anteil = !(balkonAnteil >= 0.25) ? 0.25 : std::min(balkonAnteil, 0.5);
    // Storeys known only from the rooms follow the given ones in order of first appearance. Rooms
    // whose storey is gone carry an empty name and so form a storey of their own.
    std::vector<std::string> namen = geschossReihenfolge;
    for (const auto& r : raeume)
        if (std::find(namen.begin(), namen.end(), r.geschoss) == namen.end()) namen.push_back(r.geschoss);
    FlaechenBericht b{raeume, {}, {}, anteil};
    for (const auto& name : namen) {
        FlaechenGeschoss g{name, {}};
        for (const auto& r : raeume)
            if (r.geschoss == name) g.summe.addiere(r, anteil);
        b.geschosse.push_back(std::move(g));
    }
    // The building is added up from the rooms rather than from the storey sums, so it does not
    // depend on how the names were grouped.
    for (const auto& r : raeume)
        b.gebaeude.addiere(r, anteil);
    return b;
}

namespace {

// These twelve cells must keep the order of the header in csv() from the living area onwards; they
// follow seven leading cells in every row.
std::vector<std::string> summenSpalten(const FlaechenSumme& s) {
    using CSVText::zweiStellen;
    std::vector<std::string> aus{zweiStellen(s.wohnflaeche)};
    for (double n : s.nuf)
        aus.push_back(zweiStellen(n));
    aus.push_back(zweiStellen(s.nufGesamt()));
    aus.push_back(zweiStellen(s.tf));
    aus.push_back(zweiStellen(s.vf));
    aus.push_back(zweiStellen(s.vf + (s.tf + s.nufGesamt())));
    return aus;
}

} // namespace

std::string csv(const FlaechenBericht& bericht, bool dezimalKomma) {
    std::vector<std::vector<std::string>> zeilen;
    zeilen.push_back({"Ebene", "Nummer", "Name", "Geschoss", "Nutzungsart", "DIN 277", "Fläche (m²)",
                      "Wohnfläche WoFlV (m²)", "NUF1", "NUF2", "NUF3", "NUF4", "NUF5", "NUF6", "NUF7",
                      "NUF gesamt", "TF", "VF", "NRF"});
    for (const auto& r : bericht.raeume) {
        // A sum holding just this room gives its row the same columns and the same balcony weight
        // as the totals below.
        FlaechenSumme einzeln;
        einzeln.addiere(r, bericht.balkonAnteil);
        std::vector<std::string> z{"Raum",
                                   r.nummer,
                                   r.name,
                                   r.geschoss,
                                   r.zugeordnet ? bezeichnung(r.art) : "nicht zugeordnet",
                                   kuerzel(r.art),
                                   CSVText::zweiStellen(r.flaecheQm)};
        for (auto& s : summenSpalten(einzeln))
            z.push_back(std::move(s));
        zeilen.push_back(std::move(z));
    }
    for (const auto& g : bericht.geschosse) {
        // Empty cells keep the figures under their headings; usage, class and clear area exist
        // only for single rooms.
        std::vector<std::string> z{"Geschoss", "", g.name, g.name, "", "", ""};
        for (auto& s : summenSpalten(g.summe))
            z.push_back(std::move(s));
        zeilen.push_back(std::move(z));
    }
    std::vector<std::string> z{"Gebäude", "", "", "", "", "", ""};
    for (auto& s : summenSpalten(bericht.gebaeude))
        z.push_back(std::move(s));
    zeilen.push_back(std::move(z));

    // Any cell that reads as a number takes the comma, text cells such as a room number "1.10" too,
    // so a spreadsheet set to a decimal comma reads them all alike.
    std::string aus;
    // The comma goes in before zeile() quotes the cells. It needs no quoting itself, as the
    // separator is a semicolon.
    for (auto& z : zeilen) {
        if (dezimalKomma)
            for (auto& zelle : z)
                if (CSVText::istZahl(zelle)) zelle = CSVText::komma(zelle);
        aus += CSVText::zeile(z);
    }
    return aus;
}

namespace {

struct Zeile {
    std::string text;
    bool fett = false;
};

// Appends one bold heading and three plain lines. The figures keep the decimal point here, unlike
// in csv(), where the caller chooses.
void summenBlock(std::vector<Zeile>& zeilen, const std::string& kopf, const FlaechenSumme& s) {
    using CSVText::zweiStellen;
    zeilen.push_back({kopf, true});
    zeilen.push_back(
        {"   " + L10n::string("cad.flaechen.wohnflaeche") + ": " + zweiStellen(s.wohnflaeche) + " m²"});
    std::string nuf = "   ";
    for (std::size_t k = 0; k < 7; ++k) {
        if (k) nuf += " · ";
        nuf += "NUF" + std::to_string(k + 1) + " " + zweiStellen(s.nuf[k]);
    }
    zeilen.push_back({nuf});
    zeilen.push_back({"   NUF " + zweiStellen(s.nufGesamt()) + " · TF " + zweiStellen(s.tf) + " · VF " +
                      zweiStellen(s.vf) + " · NRF " + zweiStellen(s.nrf()) + " m²"});
}

// A4 exactly (595 × 842 pt is not A4 and is scaled when printed); the baselines count from the
// page's bottom edge.
constexpr double seitenBreite = 210 * punkteProMillimeter, seitenHoehe = 297 * punkteProMillimeter;
// Plain lines step down by 13 points, so a page of only those holds 58: the last has its baseline
// at 800 − 57 · 13 = 59, and the next would fall to 46.
constexpr double oben = 800, unten = 50, links = 40;

} // namespace

// Works in three passes: collect all lines, assign each a page and a baseline, then hand over one
// drawing function per page.
std::string pdf(const FlaechenBericht& bericht, const std::string& titel) {
    CADResources::bundle();
    std::vector<Zeile> zeilen{{titel, true}, {L10n::string("cad.flaechen.titel"), true}, {""}};
    for (const auto& r : bericht.raeume) {
        const std::string art = r.zugeordnet ? L10n::string(anzeigeSchluessel(r.art))
                                             : L10n::string("cad.flaechen.nichtZugeordnet");
        zeilen.push_back({r.nummer + " " + r.name + " · " + r.geschoss + " · " + art + " (" + kuerzel(r.art) +
                          ") · " + CSVText::zweiStellen(r.flaecheQm) + " m²"});
    }
    zeilen.push_back({""});
    for (const auto& g : bericht.geschosse)
        summenBlock(zeilen, L10n::string("cad.flaechen.geschoss") + " " + g.name, g.summe);
    summenBlock(zeilen, L10n::string("cad.flaechen.gebaeude"), bericht.gebaeude);
    zeilen.push_back({""});
    zeilen.push_back({L10n::string("cad.flaechen.grenze")});
    for (auto& h : bericht.hinweise())
        zeilen.push_back({std::move(h)});

    // Lay the lines out onto pages first: a page is broken before a line whose baseline fell below 50.
    struct Platz {
        // Points into `zeilen`, which must not grow or be reordered once the layout has begun.
        const Zeile* zeile;
        double y;
    };
    std::vector<std::vector<Platz>> seiten(1);
    double y = oben;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        if (i && y < unten) {
            seiten.emplace_back();
            y = oben;
        }
        seiten.back().push_back({&zeilen[i], y});
        // The step depends on the line just placed: 16 points after a bold line set at 11, 13
        // after a plain one set at 9.
        y -= zeilen[i].fett ? 16 : 13;
    }
    std::vector<PlanAusgabe::Seite> blaetter;
    for (const auto& seite : seiten) {
        // `seite` is captured by value, as the loop's reference no longer exists when the page is
        // drawn. The copied entries still point into `zeilen`, so the drawing has to finish within
        // this call.
        blaetter.push_back({seitenBreite, seitenHoehe, [seite](PlanMaler& maler) {
                                for (const auto& p : seite) {
                                    // An empty line draws nothing but has already taken its 13
                                    // points in the layout, which makes the gaps between blocks.
                                    if (p.zeile->text.empty()) continue;
                                    maler.grundlinienText(p.zeile->text, {links, p.y}, p.zeile->fett ? 11 : 9,
                                                          PlanFarbe{}, p.zeile->fett);
                                }
                            }});
    }
    return PlanAusgabe::pdf(blaetter);
}

} // namespace Flaechenberechnung

} // namespace kelvo::cad
