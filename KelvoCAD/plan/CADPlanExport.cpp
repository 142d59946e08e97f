/*
 * Turns plan settings into PDF, SVG or PNG bytes. Each format draws through zeichneBlatt, so they
 * share one sheet drawing and differ in the painter. The PDF functions first reduce their input to
 * a list of settings, one per page, and hand it to pdfSeiten; for storey sheets geschossBlaetter
 * builds that list, with planEintrag supplying a stored plan's north angle. CADPlanExportRenderer
 * offers the same PDF path for settings that arrive as JSON.
 */
#include "KelvoCAD/plan/CADPlanExport.hpp"

#include "KelvoCAD/plan/CADPlanInhalt.hpp"
#include "KelvoCAD/plan/CADPlanZeichnung.hpp"
#include "KelvoCAD/plan/SVGPlanMaler.hpp"
#include "KelvoPlatform/AtomicFile.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cad {

namespace CADPlanExport {

namespace {

void zeichneBlatt(const CADDocument& dokument, const PlanEinstellungen& e, PlanMaler& maler, double w,
                  double h) {
    CADPlanZeichnung::zeichneInnen(dokument, e, maler, w, h, CADPlanInhalt::zeichnePlaninhalt);
}

// The page's draw function keeps references to the document and the settings, so both must outlive
// the returned page; the size is copied.
PlanAusgabe::Seite seite(const CADDocument& dokument, const PlanEinstellungen& e) {
    const auto groesse = e.blattGroessePt();
    // Plain copies: clang 14 (the fuzz build) cannot capture structured bindings.
    const double w = groesse.first, h = groesse.second;
    return {w, h, [&dokument, e, w, h](PlanMaler& maler) { zeichneBlatt(dokument, e, maler, w, h); }};
}

// A stored plan's angle wins when it is not 0 (NaN counts as not 0), then the settings', then the
// document's.
double nordwinkelFuer(const CADDocument& dokument, const PlanEinstellungen& e, const Geschoss* geschoss,
                      std::optional<double> nordwinkel) {
    // An angle passed by the caller wins even when it is 0, and the stored plans are then not
    // decoded at all.
    if (nordwinkel) return *nordwinkel;
    if (geschoss)
        if (const auto eintrag = planEintrag(dokument, geschoss->id))
            if (eintrag->einstellungen.nordpfeilWinkelGrad != 0)
                return eintrag->einstellungen.nordpfeilWinkelGrad;
    if (e.nordpfeilWinkelGrad != 0) return e.nordpfeilWinkelGrad;
    return dokument.nordwinkelGrad.value_or(0);
}

PlanEinstellungen blattFuer(const CADDocument& dokument, const PlanEinstellungen& e, const Geschoss& g,
                            std::optional<double> nordwinkel) {
    PlanEinstellungen blatt = e;
    blatt.geschossId = g.id;
    // Title "Haus" and storey "EG" give "Haus – EG"; an empty title gives just "EG".
    blatt.titel = e.titel.empty() ? g.name : e.titel + " \u2013 " + g.name;
    blatt.nordpfeilWinkelGrad = nordwinkelFuer(dokument, e, &g, nordwinkel);
    return blatt;
}

// The one PDF writer behind every PDF operation: one page per settings value, in order; keineSeiten
// for an empty list.
std::string pdfSeiten(const CADDocument& dokument, const std::vector<PlanEinstellungen>& seiten) {
    if (seiten.empty()) throw PlanAusgabeFehler(PlanAusgabeFehler::Kind::keineSeiten, "no sheets to export");
    std::vector<PlanAusgabe::Seite> s;
    s.reserve(seiten.size());
    // Must stay a reference: each page keeps the address of its settings, which lie in `seiten`
    // until the PDF is finished. A loop copy would be gone before drawing.
    for (const auto& e : seiten)
        s.push_back(seite(dokument, e));
    return PlanAusgabe::pdf(s);
}

} // namespace

std::string pdf(const CADDocument& dokument, const PlanEinstellungen& einstellungen) {
    return pdfSeiten(dokument, {einstellungen});
}

std::string pdf(const CADDocument& dokument, const CADPlan& plan) {
    return pdfSeiten(dokument, {plan.einstellungen});
}

std::string pdfBlattsatz(const CADDocument& dokument, const std::vector<CADPlan>& plaene) {
    std::vector<PlanEinstellungen> seiten;
    for (const auto& p : plaene)
        seiten.push_back(p.einstellungen);
    return pdfSeiten(dokument, seiten);
}

std::string pdfJeGeschoss(const CADDocument& dokument, const PlanEinstellungen& einstellungen,
                          std::optional<double> nordwinkel) {
    return pdfSeiten(dokument, geschossBlaetter(dokument, einstellungen, nordwinkel));
}

std::vector<PlanEinstellungen> geschossBlaetter(const CADDocument& dokument, const PlanEinstellungen& e,
                                                std::optional<double> nordwinkel) {
    // A storey id that is found gives exactly one sheet. One that names no storey falls through to
    // the single sheet at the end.
    if (e.geschossId)
        if (const Geschoss* g = dokument.geschoss(*e.geschossId))
            return {blattFuer(dokument, e, *g, nordwinkel)};
    if (!e.geschossId && dokument.geschosse.size() >= 2) {
        std::vector<const Geschoss*> reihe;
        for (const auto& g : dokument.geschosse)
            reihe.push_back(&g);
        // Lowest storey first. The stable sort keeps storeys at the same height in document order,
        // so page order doesn't vary between exports.
        std::stable_sort(reihe.begin(), reihe.end(),
                         [](const Geschoss* a, const Geschoss* b) { return a->hoehenlage < b->hoehenlage; });
        std::vector<PlanEinstellungen> blaetter;
        for (const Geschoss* g : reihe)
            blaetter.push_back(blattFuer(dokument, e, *g, nordwinkel));
        return blaetter;
    }
    // Reached with fewer than two storeys or with an id that finds none. Title and storey stay as
    // given; the first storey only serves to look up the north angle.
    PlanEinstellungen blatt = e;
    const Geschoss* erstes = dokument.geschosse.empty() ? nullptr : &*dokument.geschosse.begin();
    blatt.nordpfeilWinkelGrad = nordwinkelFuer(dokument, e, erstes, nordwinkel);
    return {blatt};
}

std::optional<CADPlan> planEintrag(const CADDocument& dokument, const UUID& geschossId) {
    // The first match in list order wins, and section plans are passed over. Every stored plan is
    // decoded on each call, so a malformed one throws here even if it belongs to another storey.
    for (auto& p : CADPlaene::alle(dokument))
        if (p.einstellungen.geschossId == geschossId && !p.einstellungen.schnittId) return p;
    return std::nullopt;
}

std::string svg(const CADDocument& dokument, const PlanEinstellungen& einstellungen) {
    const auto [w, h] = einstellungen.blattGroessePt();
    SVGPlanMaler maler(h);
    zeichneBlatt(dokument, einstellungen, maler, w, h);
    return maler.svg(w, h);
}

std::string png(const CADDocument& dokument, const PlanEinstellungen& einstellungen, double aufloesungDpi) {
    // Checked before the page is built; the finite test also turns away NaN, which the comparison
    // alone would let through.
    if (!std::isfinite(aufloesungDpi) || aufloesungDpi <= 0)
        throw PlanAusgabeFehler(PlanAusgabeFehler::Kind::ungueltigeGroesse, "resolution must be positive");
    return PlanAusgabe::png(seite(dokument, einstellungen), aufloesungDpi);
}

void schreibe(const std::filesystem::path& ziel, std::string_view bytes) {
    platform::AtomicFile::write(ziel, bytes);
}

} // namespace CADPlanExport

interop::Bytes CADPlanExportRenderer::pdfSeiten(const CADDocument& dokument,
                                                const std::vector<json::JSONObject>& einstellungen) const {
    // Every entry is decoded before drawing starts, so a bad one throws before any page is made.
    // The list must live until pdfSeiten returns, because the pages refer to it.
    std::vector<PlanEinstellungen> seiten;
    for (const auto& o : einstellungen)
        seiten.push_back(ausJSON<PlanEinstellungen>(json::JSONValue(o)));
    const std::string pdf = CADPlanExport::pdfSeiten(dokument, seiten);
    return interop::Bytes(pdf.begin(), pdf.end());
}

void CADPlanExportRenderer::vorbereiten() const {
    PlanAusgabe::vorbereiten();
}

} // namespace kelvo::cad
