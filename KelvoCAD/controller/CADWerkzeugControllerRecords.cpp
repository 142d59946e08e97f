// The controller's record commands: each runs its command on a working copy of the document and
// publishes the copy once when the command took its undo snapshot.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

// Built once the controller header declares the record commands (group "Building records").

#include "KelvoCAD/records/CADAktenBefehle.hpp"

#include <type_traits>
#include <utility>

namespace kelvo::cad {

namespace {
template <typename Befehl> auto mitSchnappschuss(CADWerkzeugController& c, Befehl&& befehl) {
    CADAenderung schritt(c);
    bool gesichert = false;
    const CADAktenBefehle::Sichere haken = [&] { gesichert = true; };
    if constexpr (std::is_void_v<decltype(befehl(schritt.dokument(), haken))>) {
        befehl(schritt.dokument(), haken);
        if (gesichert) schritt.push("cad.schritt.akten");
    } else {
        auto ergebnis = befehl(schritt.dokument(), haken);
        if (gesichert) schritt.push("cad.schritt.akten");
        return ergebnis;
    }
}
} // namespace

#define KELVO_AKTENBEFEHL(aufruf)                                                                            \
    mitSchnappschuss(*this, [&](CADDocument& d, const CADAktenBefehle::Sichere& s) { return aufruf; })

CADFotoPunkt CADWerkzeugController::fotoPunktHinzufuegen(const UUID& id, std::vector<std::uint8_t> bild,
                                                         std::string_view endung, const UUID& geschossId,
                                                         const std::optional<UUID>& raumId,
                                                         const CADPoint& position, double blickrichtungGrad,
                                                         const std::string& aufnahmedatum,
                                                         const std::string& notiz) {
    return KELVO_AKTENBEFEHL(CADAktenBefehle::fotoPunktHinzufuegen(
        d, s, ausstehendeFotoBilder, id, std::move(bild), endung, geschossId, raumId, position,
        blickrichtungGrad, aufnahmedatum, notiz));
}

void CADWerkzeugController::fotoPunktEntfernen(const UUID& id) {
    KELVO_AKTENBEFEHL(CADAktenBefehle::fotoPunktEntfernen(d, s, id));
}

void CADWerkzeugController::aktenEintragHinzufuegen(const CADAktenEintrag& eintrag) {
    KELVO_AKTENBEFEHL(CADAktenBefehle::aktenEintragHinzufuegen(d, s, eintrag));
}

void CADWerkzeugController::aktenEintragAktualisieren(
    const UUID& id, const std::function<void(CADAktenEintrag&)>& aenderung) {
    KELVO_AKTENBEFEHL(CADAktenBefehle::aktenEintragAktualisieren(d, s, id, aenderung));
}

void CADWerkzeugController::aktenEintragEntfernen(const UUID& id) {
    KELVO_AKTENBEFEHL(CADAktenBefehle::aktenEintragEntfernen(d, s, id));
}

void CADWerkzeugController::inventarHinzufuegen(const CADInventarEintrag& eintrag) {
    KELVO_AKTENBEFEHL(CADAktenBefehle::inventarHinzufuegen(d, s, eintrag));
}

void CADWerkzeugController::inventarEntfernen(const UUID& id) {
    KELVO_AKTENBEFEHL(CADAktenBefehle::inventarEntfernen(d, s, id));
}

std::optional<CADBaustelle>
CADWerkzeugController::baustelleHinzufuegen(const std::string& titel, const std::string& gewerk,
                                            CADBaustellenStatus status, const std::optional<std::string>& von,
                                            const std::optional<std::string>& bis, const CADPoint& punkt) {
    const auto geschoss = aktivesGeschoss();
    const std::optional<UUID> geschossId = geschoss ? std::optional<UUID>(geschoss->id) : std::nullopt;
    return KELVO_AKTENBEFEHL(
        CADAktenBefehle::baustelleHinzufuegen(d, s, geschossId, titel, gewerk, status, von, bis, punkt));
}

void CADWerkzeugController::baustelleAendern(const UUID& id,
                                             const std::function<void(CADBaustelle&)>& aenderung) {
    KELVO_AKTENBEFEHL(CADAktenBefehle::baustelleAendern(d, s, id, aenderung));
}

void CADWerkzeugController::baustelleEntfernen(const UUID& id) {
    KELVO_AKTENBEFEHL(CADAktenBefehle::baustelleEntfernen(d, s, id));
}

std::optional<CADGelaende>
CADWerkzeugController::gelaendeRechteckAnlegen(const std::string& name, double x, double y, double breite,
                                               double tiefe, const std::vector<double>& eckHoehen) {
    if (!imModell({x, y, breite, tiefe})) return std::nullopt;
    for (double h : eckHoehen)
        if (!imModell({h})) return std::nullopt;
    const auto geschoss = aktivesGeschoss();
    const std::optional<UUID> geschossId = geschoss ? std::optional<UUID>(geschoss->id) : std::nullopt;
    return KELVO_AKTENBEFEHL(
        CADAktenBefehle::gelaendeRechteckAnlegen(d, s, geschossId, name, x, y, breite, tiefe, eckHoehen));
}

void CADWerkzeugController::gelaendeEntfernen(const UUID& id) {
    KELVO_AKTENBEFEHL(CADAktenBefehle::gelaendeEntfernen(d, s, id));
}

#undef KELVO_AKTENBEFEHL

} // namespace kelvo::cad
