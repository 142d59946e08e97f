// Roof commands: roofs by drag, over a room, over an outline and by measure, their limited changes,
// and roof windows.
#include "KelvoLog.hpp"
#include "commands/CADStandardName.hpp"
#include "controller/CADWerkzeugController.hpp"
#include "geometry/CADDachGeometrie.hpp"
#include "model/CADListenZugriff.hpp"
#include "operations/CADDokumentOperationen.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cad {

namespace {

constexpr double mindestSeiteZug = 100; // drag and room roofs: a side must be longer
constexpr double mindestSeite = 500;    // stored length and width
constexpr double mindestNeigung = 5;
constexpr double hoechstNeigung = 80;
constexpr double mindestDachfenster = 100;
// Largest half-hip inset per mm of effective width: (2 − √2) / 2.
constexpr double einzugFaktor = 0.5 * 0.5857864376269049;

using diagnostics::KelvoLog;

// "at least" written so that a NaN becomes the limit.
double mindestens(double wert, double grenze) {
    return wert >= grenze ? wert : grenze;
}
double positivOderNull(double wert) {
    return wert > 0 ? wert : 0;
}

std::string formText(CADDach::Form form) {
    return std::string(text(form));
}

struct Rahmen {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double dx() const { return maxX - minX; }
    double dy() const { return maxY - minY; }
    CADPoint mitte() const { return {(minX + maxX) / 2, (minY + maxY) / 2}; }
};

Rahmen rahmen(const std::vector<CADPoint>& punkte) {
    Rahmen r{punkte.front().x, punkte.front().y, punkte.front().x, punkte.front().y};
    for (const auto& p : punkte) {
        r.minX = std::min(r.minX, p.x);
        r.maxX = std::max(r.maxX, p.x);
        r.minY = std::min(r.minY, p.y);
        r.maxY = std::max(r.maxY, p.y);
    }
    return r;
}

CADDach neuesDach(const CADDocument& d, const UUID& geschossId, const UUID& ebeneId, CADDach::Form form) {
    CADDach dach;
    dach.id = UUID::generate();
    dach.geschossId = geschossId;
    dach.ebeneId = ebeneId;
    dach.name = CADStandardName::text("cad.dach.standardName",
                                      static_cast<std::int64_t>(listenzugriff::anzahl(d.daecher)) + 1);
    dach.form = form;
    dach.neigungGrad = 35;
    dach.traufhoeheMm = 500;
    dach.ueberstandMm = 500;
    return dach;
}

// Length along the longer side; the ridge turns to y only when y is strictly longer.
void rechteck(CADDach& dach, double dx, double dy) {
    dach.laenge = std::max(dx, dy);
    dach.breite = std::min(dx, dy);
    dach.richtungGrad = dy > dx ? 90 : 0;
}

void begrenzeEinzug(CADDach& dach) {
    if (!dach.krueppelEinzugMm) return;
    const double e = positivOderNull(*dach.krueppelEinzugMm);
    dach.krueppelEinzugMm = std::min(e, CADDachGeometrie::wirksam(dach).b * einzugFaktor);
}

} // namespace

std::optional<CADDach> CADWerkzeugController::dachAnlegen(const CADPoint& ecke, const CADPoint& gegenEcke,
                                                          CADDach::Form form) {
    if (!imModell({ecke.x, ecke.y, gegenEcke.x, gegenEcke.y})) return std::nullopt;
    const auto geschoss = aktivesGeschoss();
    const auto ebene = aktiveEbene();
    if (!geschoss || !ebene) {
        KelvoLog::shared().error("cad_dach_ohne_geschoss");
        return std::nullopt;
    }
    const double dx = std::abs(gegenEcke.x - ecke.x);
    const double dy = std::abs(gegenEcke.y - ecke.y);
    if (!(dx > mindestSeiteZug && dy > mindestSeiteZug)) return std::nullopt;
    CADDach dach = neuesDach(dokument(), geschoss->id, ebene->id, form);
    dach.mitte = {(ecke.x + gegenEcke.x) / 2, (ecke.y + gegenEcke.y) / 2};
    rechteck(dach, dx, dy);
    CADDocument d = dokument();
    listenzugriff::haengeAn(d.daecher, dach);
    uebernehme(std::move(d));
    setzeAuswahl(CADAuswahl::dach(dach.id));
    return dach;
}

std::optional<CADDach> CADWerkzeugController::dachAusRaum(const UUID& raumId, CADDach::Form form) {
    const Raum* gefunden = nullptr;
    for (const auto& r : dokument().raeume) {
        if (r.id == raumId) {
            gefunden = &r;
            break;
        }
    }
    if (!gefunden) return std::nullopt;
    const Raum raum = *gefunden;
    const auto& umriss = raum.umriss;
    if (umriss.size() < 3) return std::nullopt;

    if (umriss.size() >= 5) {
        CADDach probe;
        probe.geschossId = raum.geschossId;
        probe.ebeneId = raum.ebeneId;
        probe.name = "Dach";
        probe.form = CADDach::Form::walmdach;
        probe.mitte = umriss.front();
        probe.laenge = 1000;
        probe.breite = 1000;
        probe.neigungGrad = 35;
        probe.traufhoeheMm = 500;
        probe.ueberstandMm = 500;
        probe.polygonUmriss = umriss;
        if (CADDachGeometrie::polygonKanten(probe) && CADDachGeometrie::polygonAchsparallel(probe)) {
            return dachAusUmriss(umriss, form, raum.geschossId, raum.ebeneId);
        }
    }

    const Rahmen r = rahmen(umriss);
    CADDach dach = neuesDach(dokument(), raum.geschossId, raum.ebeneId, form);
    dach.mitte = r.mitte();
    rechteck(dach, r.dx(), r.dy());
    if (!(dach.breite > mindestSeiteZug)) return std::nullopt;
    CADDocument d = dokument();
    listenzugriff::haengeAn(d.daecher, dach);
    uebernehme(std::move(d));
    setzeAuswahl(CADAuswahl::dach(dach.id));
    return dach;
}

std::optional<CADDach> CADWerkzeugController::dachAusUmriss(const std::vector<CADPoint>& umriss,
                                                            CADDach::Form form,
                                                            std::optional<UUID> geschossId,
                                                            std::optional<UUID> ebeneId) {
    for (const auto& p : umriss)
        if (!imModell({p.x, p.y})) return std::nullopt;
    if (!geschossId) {
        if (const auto g = aktivesGeschoss()) geschossId = g->id;
    }
    if (!ebeneId) {
        if (const auto e = aktiveEbene()) ebeneId = e->id;
    }
    // Outside what its one caller passes: refused rather than a roof without outline or storey.
    if (umriss.empty() || !geschossId || !ebeneId) return std::nullopt;
    const Rahmen r = rahmen(umriss);
    CADDach dach = neuesDach(dokument(), *geschossId, *ebeneId, form);
    dach.mitte = r.mitte();
    dach.laenge = mindestens(r.dx(), mindestSeite);
    dach.breite = mindestens(r.dy(), mindestSeite);
    dach.richtungGrad = 0;
    dach.polygonUmriss = umriss;
    CADDocument d = dokument();
    listenzugriff::haengeAn(d.daecher, dach);
    uebernehme(std::move(d));
    setzeAuswahl(CADAuswahl::dach(dach.id));
    return dach;
}

std::optional<CADDach> CADWerkzeugController::dachNachMass(CADDach::Form form, const CADPoint& mitte,
                                                           double laenge, double breite, double neigungGrad,
                                                           double traufhoeheMm, double ueberstandMm,
                                                           std::optional<double> einzugMm) {
    // Not-a-number falls to the clamps below; what is beyond the model is refused.
    const auto oderNull = [](double v) { return std::isnan(v) ? 0.0 : v; };
    if (!imModell({mitte.x, mitte.y, oderNull(laenge), oderNull(breite), oderNull(traufhoeheMm),
                   oderNull(ueberstandMm), oderNull(einzugMm.value_or(0))}))
        return std::nullopt;
    const auto geschoss = aktivesGeschoss();
    const auto ebene = aktiveEbene();
    if (!geschoss || !ebene) {
        KelvoLog::shared().error("cad_dach_ohne_geschoss");
        return std::nullopt;
    }
    CADDach dach = neuesDach(dokument(), geschoss->id, ebene->id, form);
    dach.mitte = mitte;
    dach.laenge = mindestens(laenge, mindestSeite);
    dach.breite = mindestens(breite, mindestSeite);
    dach.richtungGrad = 0;
    dach.neigungGrad = std::min(mindestens(neigungGrad, mindestNeigung), hoechstNeigung);
    dach.traufhoeheMm = positivOderNull(traufhoeheMm);
    dach.ueberstandMm = positivOderNull(ueberstandMm);
    if (form == CADDach::Form::krueppelwalm) {
        dach.krueppelEinzugMm = einzugMm.value_or(0);
        begrenzeEinzug(dach);
    }
    CADDocument d = dokument();
    listenzugriff::haengeAn(d.daecher, dach);
    uebernehme(std::move(d));
    setzeAuswahl(CADAuswahl::dach(dach.id));
    KelvoLog::shared().action("cad_dach_designer_anlegen", {{"form", formText(form)}});
    return dach;
}

void CADWerkzeugController::aktualisiereDach(const UUID& id, const std::function<void(CADDach&)>& aenderung) {
    CADDocument d = dokument();
    const auto ergebnis = CADDokumentOperationen::aendere<CADDach>(d, id, [&](CADDach& neu) {
        aenderung(neu);
        neu.neigungGrad = std::min(mindestens(neu.neigungGrad, mindestNeigung), hoechstNeigung);
        neu.laenge = mindestens(neu.laenge, mindestSeite);
        neu.breite = mindestens(neu.breite, mindestSeite);
        neu.traufhoeheMm = positivOderNull(neu.traufhoeheMm);
        neu.ueberstandMm = positivOderNull(neu.ueberstandMm);
        begrenzeEinzug(neu);
    });
    if (ergebnis == CADDokumentOperationen::CADAenderung::geaendert) uebernehme(std::move(d));
}

std::optional<Oeffnung> CADWerkzeugController::dachfensterAnlegen(const UUID& dachId, double u, double w,
                                                                  double breite, double hoehe) {
    if (!imModell({u, w, breite, hoehe})) return std::nullopt;
    const auto d0 = ::kelvo::cad::dach(dokument(), dachId);
    if (!d0 || !CADDachGeometrie::oberflaechenPunkt(*d0, u, w)) {
        KelvoLog::shared().error("cad_dachfenster_ausserhalb");
        return std::nullopt;
    }
    Oeffnung fenster;
    fenster.id = UUID::generate();
    fenster.wandId = std::nullopt;
    fenster.ebeneId = d0->ebeneId;
    fenster.abstandAufAchse = u;
    fenster.breite = mindestens(breite, mindestDachfenster);
    fenster.hoehe = mindestens(hoehe, mindestDachfenster);
    fenster.bruestung = 0;
    fenster.art = OeffnungsArt::fenster;
    fenster.anschlag = AnschlagSeite::links;
    fenster.oeffnetNachInnen = true;
    fenster.dachOeffnung = DachOeffnungsBezug{dachId, u, w};
    CADDocument d = dokument();
    d.oeffnungen.push_back(fenster);
    uebernehme(std::move(d));
    setzeAuswahl(CADAuswahl::oeffnung(fenster.id));
    return fenster;
}

void CADWerkzeugController::loescheDachfenster(const UUID& id) {
    loescheOeffnung(id);
}

} // namespace kelvo::cad
