// The tutorial package and its check.
#include "KelvoCAD/model/CADLernpaket.hpp"

#include "KelvoCAD/model/CADDocument.hpp"

#include <cmath>

namespace kelvo::cad {

// The figures depend on each other: 3800 of axis less one wall thickness of 240 leaves 3560 clear,
// and 3.56 m squared is 12.6736 m². Change them together, since pruefe compares the room's area
// with the last one.
CADLernpaketDaten daten(CADLernpaket) {
    return {"zimmerInFuenfMinuten",
            "zimmer-in-5-minuten.qvcad",
            "zimmer-in-5-minuten-schritte.pdf",
            "cad.lernpaket.zimmerInFuenfMinuten",
            "cad.lernpaket.zimmerInFuenfMinuten.beschreibung",
            3800,
            240,
            3560,
            12.6736};
}

namespace CADLernpaketPruefung {

namespace {
// Tolerance per axis, not by distance: points 1 mm apart in both x and y still coincide.
bool deckungsgleich(const CADPoint& a, const CADPoint& b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}
} // namespace

bool ringIstGeschlossen(std::span<const Wand> waende) {
    std::vector<CADPoint> punkte;
    for (const auto& w : waende) {
        punkte.push_back(w.achseStart);
        punkte.push_back(w.achseEnde);
    }
    // Each end also finds itself among the points, so a count of 2 means one other end meets it.
    const auto treffer = [&](const CADPoint& p) {
        std::size_t n = 0;
        for (const auto& q : punkte)
            if (deckungsgleich(p, q)) ++n;
        return n;
    };
    for (const auto& w : waende) {
        if (treffer(w.achseStart) < 2 || treffer(w.achseEnde) < 2) return false;
    }
    // Keeps the first point of each meeting place. The count catches what the test above lets
    // through: a triangle with one side doubled has every end met but only 3 corners.
    std::vector<CADPoint> ecken;
    for (const auto& p : punkte) {
        const bool bekannt =
            std::any_of(ecken.begin(), ecken.end(), [&](const CADPoint& e) { return deckungsgleich(p, e); });
        if (!bekannt) ecken.push_back(p);
    }
    return ecken.size() == 4;
}

bool liegtInWand(const Oeffnung& o, std::span<const Wand> waende) {
    if (!o.wandId) return false;
    const auto it =
        std::find_if(waende.begin(), waende.end(), [&](const Wand& w) { return w.id == *o.wandId; });
    if (it == waende.end()) return false;
    const double len = it->achsenlaenge();
    // abstandAufAchse is the middle of the opening. With a width of 900 on an axis of 3800 it may
    // lie from 449 to 3351.
    return o.abstandAufAchse - o.breite / 2 >= -1 && o.abstandAufAchse + o.breite / 2 <= len + 1;
}

CADLernpaketPruefErgebnis pruefe(const CADDocument& d, CADLernpaket paket) {
    std::vector<std::string> gruende;
    const auto grund = [&gruende](const char* key) { gruende.emplace_back(key); };
    const std::vector<Wand> waende = d.waende.flach();
    // The ring is tested only with four walls, so a wrong number gives one reason instead of two.
    if (waende.size() == 4) {
        if (!ringIstGeschlossen(waende)) grund("cad.lernpaket.pruefung.ringOffen");
    } else {
        grund("cad.lernpaket.pruefung.wandAnzahl");
    }
    std::vector<const Oeffnung*> tueren, fenster;
    for (const auto& o : d.oeffnungen) {
        if (o.art == OeffnungsArt::tuer) tueren.push_back(&o);
        if (o.art == OeffnungsArt::fenster) fenster.push_back(&o);
    }
    if (tueren.size() != 1) grund("cad.lernpaket.pruefung.tuerAnzahl");
    if (fenster.size() != 1) grund("cad.lernpaket.pruefung.fensterAnzahl");
    // Runs even when the counts are wrong and adds one reason per misplaced opening, so the same
    // key can appear several times.
    for (const auto* gruppe : {&tueren, &fenster}) {
        for (const Oeffnung* o : *gruppe)
            if (!liegtInWand(*o, waende)) grund("cad.lernpaket.pruefung.oeffnungAusserhalb");
    }
    if (d.raeume.size() == 1) {
        if (std::abs(d.raeume[0].flaecheQuadratmeter() - daten(paket).erwarteteFlaecheQm) > 0.001)
            grund("cad.lernpaket.pruefung.flaeche");
    } else {
        grund("cad.lernpaket.pruefung.raumAnzahl");
    }
    // Read before the call: in the argument list the move could come first and leave the list
    // empty.
    const bool gueltig = gruende.empty();
    return CADLernpaketPruefErgebnis(gueltig, std::move(gruende));
}

} // namespace CADLernpaketPruefung
} // namespace kelvo::cad
