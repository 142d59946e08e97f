// Wall split and extend, and the placement of one opening: centred in its wall, or mirrored.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cad {

namespace ops = CADDokumentOperationen;

namespace {

// Split points must lie this close to the axis and further than this from both ends; extensions
// shorter than this are no extension.
constexpr double toleranzMm = 1.0;

std::optional<std::size_t> wandIndex(const CADDocument& d, const UUID& id) {
    for (std::size_t i = 0; i < d.waende.size(); ++i) {
        if (d.waende[i].id == id) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> oeffnungsIndex(const CADDocument& d, const UUID& id) {
    for (std::size_t i = 0; i < d.oeffnungen.size(); ++i) {
        if (d.oeffnungen[i].id == id) return i;
    }
    return std::nullopt;
}

} // namespace

std::optional<Wand> CADWerkzeugController::wandTeilen(const UUID& id, const CADPoint& am) {
    const auto i = wandIndex(dokument(), id);
    if (!i) return std::nullopt;
    const Wand alt = dokument().waende[*i];
    const auto p = projektion(alt, am);
    if (!p) return std::nullopt;
    const double laenge = alt.achsenlaenge();
    const double s = p->laengst;
    if (!(p->quer <= toleranzMm) || !(s > toleranzMm && s < laenge - toleranzMm)) return std::nullopt;
    const CADPoint teilung{alt.achseStart.x + (alt.achseEnde.x - alt.achseStart.x) * s / laenge,
                           alt.achseStart.y + (alt.achseEnde.y - alt.achseStart.y) * s / laenge};

    // Splitting changes no geometry: the second piece is the same wall from the split point on.
    Wand zweite = alt;
    zweite.achseStart = teilung;

    CADAenderung schritt(*this);

    CADDocument& d = schritt.dokument();
    const auto neu = ops::legeAn<Wand>(d, zweite);
    if (!neu) return std::nullopt;
    const UUID zweiteId = neu->id;
    // Both pieces are at least the split tolerance long: the axis rule holds without asking.
    ops::aendereAn<Wand>(
        d, *i, [&](Wand& w) { w.achseEnde = teilung; }, ops::ungeprueft);
    // Only the centre decides: an opening across the split point stays whole on the first piece.
    const bool wandert = std::any_of(d.oeffnungen.begin(), d.oeffnungen.end(), [&](const Oeffnung& o) {
        return o.wandId == id && o.abstandAufAchse > s;
    });
    if (wandert) {
        ops::aendereWenn<Oeffnung>(
            d, [&](const Oeffnung& o) { return o.wandId == id && o.abstandAufAchse > s; },
            [&](Oeffnung& o) {
                o.wandId = zweiteId;
                o.abstandAufAchse -= s;
            },
            ops::geprueft);
    }
    schritt.push("cad.schritt.wandTeilen");
    return dokument().waende[*i];
}

bool CADWerkzeugController::wandVerlaengernBisSchnitt(const UUID& id) {
    const auto i = wandIndex(dokument(), id);
    if (!i) return false;
    const Wand w = dokument().waende[*i];
    const CADPoint a = w.achseStart;
    const CADPoint dir{w.achseEnde.x - a.x, w.achseEnde.y - a.y};
    const double laenge = std::hypot(dir.x, dir.y);

    struct Kandidat {
        CADPoint punkt;
        double abstand = 0;
        bool amStart = false;
    };
    std::optional<Kandidat> bester;
    for (const auto& o : dokument().waende) {
        // Walls of other storeys do not meet this one (decided for the wall commands over taking every
        // wall as a candidate; keep it so).
        if (o.id == w.id || o.geschossId != w.geschossId) continue;
        const CADPoint b = o.achseStart;
        const CADPoint e{o.achseEnde.x - b.x, o.achseEnde.y - b.y};
        const double c = dir.x * e.y - dir.y * e.x;
        if (std::abs(c) <= 1e-9) continue;
        const CADPoint ba{b.x - a.x, b.y - a.y};
        const double u = (dir.y * ba.x - dir.x * ba.y) / c;
        if (!(u >= -1e-9 && u <= 1.000000001)) continue;
        const double t = (ba.x * e.y - ba.y * e.x) / c;
        const CADPoint n{a.x + t * dir.x, a.y + t * dir.y};
        const double s = ((n.x - a.x) * dir.x + (n.y - a.y) * dir.y) / laenge;
        double g = 0;
        bool amStart = false;
        if (s < 0) {
            g = -s;
            amStart = true;
        } else if (s > laenge) {
            g = s - laenge;
        } else {
            continue;
        }
        if (!(g >= toleranzMm)) continue;
        if (!bester || g < bester->abstand) bester = Kandidat{n, g, amStart};
    }
    if (!bester) return false;

    CADAenderung schritt(*this);

    CADDocument& d = schritt.dokument();
    // Longer only: the axis rule holds without asking.
    ops::aendereAn<Wand>(
        d, *i, [&](Wand& neu) { (bester->amStart ? neu.achseStart : neu.achseEnde) = bester->punkt; },
        ops::ungeprueft);
    if (bester->amStart) {
        // Distances run from the start, which moved back by the extension: the openings stay put.
        const bool hatOeffnungen = std::any_of(d.oeffnungen.begin(), d.oeffnungen.end(),
                                               [&](const Oeffnung& o) { return o.wandId == id; });
        if (hatOeffnungen) {
            ops::aendereWenn<Oeffnung>(
                d, [&](const Oeffnung& o) { return o.wandId == id; },
                [&](Oeffnung& o) { o.abstandAufAchse += bester->abstand; }, ops::geprueft);
        }
    }
    schritt.push("cad.schritt.wandVerlaengern");
    diagnostics::KelvoLog::shared().action("cad_wand_verlaengert",
                                           {{"ende", bester->amStart ? "start" : "ende"}});
    return true;
}

void CADWerkzeugController::oeffnungAnWandmitte(const UUID& id) {
    const auto i = oeffnungsIndex(dokument(), id);
    if (!i) return;
    const auto& wandId = dokument().oeffnungen[*i].wandId;
    if (!wandId) return;
    const Wand* wand = dokument().wand(*wandId);
    if (!wand) return;
    const double mitte = wand->achsenlaenge() / 2;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    ops::aendereAn<Oeffnung>(
        d, *i, [&](Oeffnung& o) { o.abstandAufAchse = mitte; }, ops::geprueft);
    // Decided: an opening already in the middle takes no undo step.
    schritt.pushWennGeaendert("cad.schritt.eigenschaft");
}

void CADWerkzeugController::oeffnungSpiegeln(const UUID& id) {
    const auto i = oeffnungsIndex(dokument(), id);
    if (!i) return;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    ops::aendereAn<Oeffnung>(
        d, *i,
        [](Oeffnung& o) {
            o.anschlag = o.anschlag == AnschlagSeite::links ? AnschlagSeite::rechts : AnschlagSeite::links;
            o.oeffnetNachInnen = !o.oeffnetNachInnen;
        },
        ops::geprueft);
    schritt.push("cad.schritt.eigenschaft");
}

} // namespace kelvo::cad
