// Record commands on a document value; the snapshot hook stands for the controller's undo.
#include "KelvoCAD/records/CADAktenBefehle.hpp"

#include "KelvoCAD/geometry/CADGelaendeVerzeichnis.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADTextOrdnung.hpp"
#include "KelvoCAD/records/CADAktenListen.hpp"
#include "KelvoCAD/records/CADBaustellenVerzeichnis.hpp"
#include "KelvoCAD/records/CADFotoVerzeichnis.hpp"
#include "KelvoFoundation/Leerraum.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cad::CADAktenBefehle {

namespace {
// The shared body of the add commands: snapshot, then append to the list (created when absent).
template <typename T>
void haengeAn(CADDocument& d, const Sichere& sichere, const T& wert,
              std::vector<T> (*lies)(const CADDocument&),
              void (*schreibe)(CADDocument&, const std::vector<T>&)) {
    // The hook has to run while d still holds the old list; after schreibe it would capture the
    // appended record and undo would have nothing to take back. Ids are not compared, so a record
    // whose id is already in the list becomes a second one.
    sichere();
    auto liste = lies(d);
    liste.push_back(wert);
    schreibe(d, liste);
}

// It was decided that a call changing nothing takes no undo step: an unknown id takes no snapshot.
template <typename T>
void entferne(CADDocument& d, const Sichere& sichere, const UUID& id,
              std::vector<T> (*lies)(const CADDocument&),
              void (*schreibe)(CADDocument&, const std::vector<T>&)) {
    // The erasing happens on the vector that lies returned, so d stays untouched until the count
    // is known. With ids A, B, A and a call for A, two records go, one snapshot is taken and the
    // list B is written.
    auto liste = lies(d);
    if (std::erase_if(liste, [&](const T& e) { return e.id == id; }) == 0) return;
    sichere();
    schreibe(d, liste);
}
} // namespace

CADFotoPunkt fotoPunktHinzufuegen(CADDocument& d, const Sichere& sichere, CADFotoBilder& ausstehend,
                                  const UUID& id, std::vector<std::uint8_t> bild, std::string_view endung,
                                  const UUID& geschossId, const std::optional<UUID>& raumId,
                                  const CADPoint& position, double blickrichtungGrad,
                                  const std::string& aufnahmedatum, const std::string& notiz) {
    // The asset name comes from id and endung alone, so two points sharing both would also share
    // the name.
    const CADFotoPunkt punkt{id,
                             geschossId,
                             raumId,
                             position,
                             blickrichtungGrad,
                             aufnahmedatum,
                             notiz,
                             CADFotoVerzeichnis::assetName(id, endung)};
    haengeAn(d, sichere, punkt, &CADAktenListen::fotoPunkte, &CADAktenListen::setzeFotoPunkte);
    // The bytes go into the map only once the point is in the list, so an exception while reading
    // or writing the list leaves ausstehend as it was.
    ausstehend[id] = std::move(bild);
    return punkt;
}

// The pending image bytes stay (decided): undoing the removal brings the point back, and the next save
// must still write its picture; a save drops the bytes of points no longer in the document.
void fotoPunktEntfernen(CADDocument& d, const Sichere& sichere, const UUID& id) {
    entferne(d, sichere, id, &CADAktenListen::fotoPunkte, &CADAktenListen::setzeFotoPunkte);
}

void aktenEintragHinzufuegen(CADDocument& d, const Sichere& sichere, const CADAktenEintrag& eintrag) {
    // Getter and setter must belong to the same list. T is deduced from the record and from both
    // function pointers, so a pair for different record types does not compile.
    haengeAn(d, sichere, eintrag, &CADAktenListen::aktenEintraege, &CADAktenListen::setzeAktenEintraege);
}

void inventarHinzufuegen(CADDocument& d, const Sichere& sichere, const CADInventarEintrag& eintrag) {
    haengeAn(d, sichere, eintrag, &CADAktenListen::inventar, &CADAktenListen::setzeInventar);
}

void aktenEintragAktualisieren(CADDocument& d, const Sichere& sichere, const UUID& id,
                               const std::function<void(CADAktenEintrag&)>& aenderung) {
    // This is a separate vector, so the callback can edit its element directly; if it throws,
    // neither d nor the undo history has been touched.
    auto liste = CADAktenListen::aktenEintraege(d);
    const auto it =
        std::find_if(liste.begin(), liste.end(), [&](const CADAktenEintrag& e) { return e.id == id; });
    if (it == liste.end()) return;
    // Must be copied before the callback runs, because that edits the list element itself and
    // would leave no old state to compare with.
    const CADAktenEintrag vorher = *it;
    aenderung(*it);
    // Decided: a change that changes nothing, like an unknown id, takes no undo step.
    if (*it == vorher) return;
    // d still holds the old entry here, as only the local list was edited; the snapshot must stay
    // ahead of the write below.
    sichere();
    CADAktenListen::setzeAktenEintraege(d, liste);
}

void aktenEintragEntfernen(CADDocument& d, const Sichere& sichere, const UUID& id) {
    entferne(d, sichere, id, &CADAktenListen::aktenEintraege, &CADAktenListen::setzeAktenEintraege);
}

void inventarEntfernen(CADDocument& d, const Sichere& sichere, const UUID& id) {
    entferne(d, sichere, id, &CADAktenListen::inventar, &CADAktenListen::setzeInventar);
}

void baustelleEntfernen(CADDocument& d, const Sichere& sichere, const UUID& id) {
    entferne(d, sichere, id, &CADAktenListen::baustellen, &CADAktenListen::setzeBaustellen);
}

void gelaendeEntfernen(CADDocument& d, const Sichere& sichere, const UUID& id) {
    entferne(d, sichere, id, &CADAktenListen::gelaende, &CADAktenListen::setzeGelaende);
}

std::optional<CADBaustelle>
baustelleHinzufuegen(CADDocument& d, const Sichere& sichere, const std::optional<UUID>& aktivesGeschossId,
                     const std::string& titel, const std::string& gewerk, CADBaustellenStatus status,
                     const std::optional<std::string>& von, const std::optional<std::string>& bis,
                     const CADPoint& punkt) {
    // Only a view, so the text behind it must live until it is copied into the site's std::string
    // below.
    const std::string_view kurzTitel = ohneLeerraum(titel, Leerraum::mitZeilenumbruch);
    // The storey check also guards the dereference of aktivesGeschossId further down. All refusals
    // stand before the snapshot, which keeps a refused call free of an undo step.
    if (kurzTitel.empty() || !aktivesGeschossId) return std::nullopt;
    // A NaN or infinite point could not be saved; refuse it like the other bad input.
    if (!std::isfinite(punkt.x) || !std::isfinite(punkt.y)) return std::nullopt;
    // Has to precede baustellenEbeneSicher, which may already append a layer. Taken later, the
    // snapshot would contain that layer, and undo would remove the site but leave the layer
    // behind.
    sichere();
    const UUID ebene = CADBaustellenVerzeichnis::baustellenEbeneSicher(d);
    CADBaustelle b(UUID::generate(), *aktivesGeschossId, std::string(kurzTitel), gewerk, status, von, bis,
                   punkt, {}, {}, std::nullopt, ebene);
    auto liste = CADAktenListen::baustellen(d);
    liste.push_back(b);
    CADAktenListen::setzeBaustellen(d, liste);
    return b;
}

void baustelleAendern(CADDocument& d, const Sichere& sichere, const UUID& id,
                      const std::function<void(CADBaustelle&)>& aenderung) {
    auto liste = CADAktenListen::baustellen(d);
    const auto it =
        std::find_if(liste.begin(), liste.end(), [&](const CADBaustelle& b) { return b.id == id; });
    if (it == liste.end()) return;
    // The callback gets a copy, so the element behind it keeps the old state for the comparison.
    // Setting a title to the value it already has compares equal and ends without a snapshot.
    CADBaustelle kopie = *it;
    aenderung(kopie);
    if (kopie == *it) return;
    sichere();
    *it = std::move(kopie);
    CADAktenListen::setzeBaustellen(d, liste);
}

std::optional<CADGelaende> gelaendeRechteckAnlegen(CADDocument& d, const Sichere& sichere,
                                                   const std::optional<UUID>& aktivesGeschossId,
                                                   const std::string& name, double x, double y, double breite,
                                                   double tiefe, const std::vector<double>& eckHoehen) {
    const std::string_view kurzName = ohneLeerraum(name, Leerraum::mitZeilenumbruch);
    // Written as !(breite > 0) instead of breite <= 0 so that NaN is refused too, since every
    // ordered comparison with NaN is false. The count of four must be settled here because the
    // loop below indexes eckHoehen up to 3.
    if (kurzName.empty() || eckHoehen.size() != 4 || !(breite > 0) || !(tiefe > 0)) return std::nullopt;
    // Corners or heights that are not finite could not be saved; refused like the other bad input.
    const bool endlich =
        std::isfinite(x) && std::isfinite(y) && std::isfinite(x + breite) && std::isfinite(y + tiefe) &&
        std::all_of(eckHoehen.begin(), eckHoehen.end(), [](double h) { return std::isfinite(h); });
    // The sums are tested as well as x and y, because finite parts can overflow: x = 1e308 and
    // breite = 1e308 add up to infinity. An infinite breite or tiefe is caught by the same sums.
    if (!endlich) return std::nullopt;
    // The corners run around the rectangle, and eckHoehen follows the same order. With x = 1, y =
    // 2, breite = 4 and tiefe = 3 they are (1,2), (5,2), (5,5), (1,5).
    const std::vector<CADPoint> ecken{{x, y}, {x + breite, y}, {x + breite, y + tiefe}, {x, y + tiefe}};
    // Comes before gelaendeEbeneSicher in the next statement, so that a layer added there belongs
    // to the same undo step.
    sichere();
    // The storey is passed on as an optional: unlike a site, a terrain is also created without an
    // active storey.
    CADGelaende g(UUID::generate(), std::string(kurzName), aktivesGeschossId,
                  CADGelaendeVerzeichnis::gelaendeEbeneSicher(d), {}, {});
    CADGelaendeFlaeche flaeche(UUID::generate(), g.name, ecken, {});
    for (std::size_t i = 0; i < 4; ++i) {
        // The point is stored first so that its new id can be read back for the area. This keeps
        // punktIds[i], ecken[i] and eckHoehen[i] speaking of the same corner.
        g.punkte.push_back({UUID::generate(), ecken[i], eckHoehen[i]});
        flaeche.punktIds.push_back(g.punkte.back().id);
    }
    // Moved in only after the loop, when the area has all four point ids.
    g.flaechen.push_back(std::move(flaeche));
    auto liste = CADAktenListen::gelaende(d);
    liste.push_back(g);
    CADAktenListen::setzeGelaende(d, liste);
    return g;
}

} // namespace kelvo::cad::CADAktenBefehle
