// The in-process clipboard: copying the selection into the process-wide buffer and pasting fresh
// copies of it into a document with new ids and rewired references.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADArtenTabelle.hpp"
#include "KelvoCAD/model/CADAuswahlKopie.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/operations/CADDachAnbau.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include <algorithm>
#include <mutex>
#include <optional>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

namespace kelvo::cad {

namespace {

// Created on first use (thread-safe); read and replaced on the main thread only.
CADAuswahlKopie& puffer() {
    static CADAuswahlKopie p;
    return p;
}

// Gables are pasted right after the roofs they sit on, before the openings.
constexpr int giebelPlatz = 7;
static_assert(!CADArtenTabelle::artAuf<&CADArtZeile::einfuegen>(giebelPlatz) &&
                  CADArtenTabelle::artAuf<&CADArtZeile::einfuegen>(giebelPlatz - 1) == CADAuswahl::Art::dach,
              "the gables' place follows the roofs'");

// Gables go onto the copy of their roof, else onto the roof itself; out when there is none.
void fuegeGiebelEin(CADDocument& d, const std::vector<CADGiebel>& giebel, const CADKopieBezuege& b) {
    for (const auto& alt : giebel)
        CADDachAnbau::legeGiebelKopieAn(d, alt, b);
}

} // namespace

CADAuswahlKopie CADWerkzeugController::kopierPuffer() {
    return puffer();
}

void CADWerkzeugController::setzeKopierPuffer(CADAuswahlKopie kopie) {
    puffer() = std::move(kopie);
}

bool CADWerkzeugController::kopierPufferGefuellt() {
    return puffer().gefuellt();
}

void CADWerkzeugController::kopiereAuswahlInPuffer() {
    const auto& menge = auswahlMenge();
    if (menge.empty()) return;
    const CADDocument& d = dokument();
    CADAuswahlKopie k;
    // Every handle is taken as often as the selection names it; only openings are taken once, so that
    // a door selected beside its wall is not pasted twice.
    std::unordered_set<UUID> genommeneOeffnungen;
    const auto nimm = [&](const auto& e) {
        using R = std::remove_cvref_t<decltype(e)>;
        if constexpr (std::is_same_v<R, Oeffnung>)
            if (!genommeneOeffnungen.insert(e.id).second) return;
        k.liste<R>().push_back(e);
    };
    // A copied wall takes its openings along: the openings of all walls gathered in one pass over the
    // openings, in document order, rather than one pass per copied wall.
    std::unordered_map<UUID, std::vector<const Oeffnung*>> oeffnungenJeWand;
    if (std::any_of(menge.begin(), menge.end(),
                    [](const CADAuswahl& a) { return a.art == CADAuswahl::Art::wand; })) {
        for (const auto& o : d.oeffnungen)
            if (o.wandId) oeffnungenJeWand[*o.wandId].push_back(&o);
    }
    for (const auto& a : menge) {
        mitElementArt(a.art, [&](auto art) {
            using K = decltype(art);
            if constexpr (K::inZwischenablage) {
                const auto* e = art.finde(d, a.id);
                if (!e) return;
                nimm(*e);
                if constexpr (K::art == CADAuswahl::Art::wand) {
                    if (const auto it = oeffnungenJeWand.find(e->id); it != oeffnungenJeWand.end())
                        for (const Oeffnung* o : it->second)
                            nimm(*o);
                } else {
                    K::fuerMitgenommene(d, *e, nimm);
                }
            }
        });
    }
    setzeKopierPuffer(std::move(k));
}

std::vector<CADAuswahl> CADWerkzeugController::fuegePufferEin(const CADPoint& um) {
    if (!kopierPufferGefuellt()) return {};
    CADAuswahlKopie k = kopierPuffer();
    const auto zielGeschoss = aktivesGeschoss();
    const auto zielEbene = aktiveEbene();

    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    CADKopieBezuege bezuege(&d, zielGeschoss ? std::optional(zielGeschoss->id) : std::nullopt,
                            zielEbene ? std::optional(zielEbene->id) : std::nullopt);
    std::vector<CADAuswahl> neu;
    const auto fuegeEin = [&](auto art) {
        using K = decltype(art);
        if constexpr (K::inZwischenablage) {
            for (const auto& alt : k.liste<typename K::Record>())
                if (const auto kopie = CADDokumentOperationen::legeKopieAn<K::art>(
                        d, alt, CADKopieZweck::einfuegen, bezuege, um))
                    neu.push_back({K::art, kopie->id});
        }
    };
    // Hosts first, so that openings, gables and rooms find the copies of theirs.
    CADArtenTabelle::durchlaufe<&CADArtZeile::einfuegen>(
        [&](CADAuswahl::Art art) { mitElementArt(art, fuegeEin); },
        [&](int platz) {
            if (platz == giebelPlatz) fuegeGiebelEin(d, k.liste<CADGiebel>(), bezuege);
        });

    // It was decided that a paste changing nothing, every record left out, takes no undo step and
    // leaves the selection as it was.
    if (!schritt.pushWennGeaendert("cad.schritt.einfuegen")) return neu;
    auswahlMenge.setze(nurWaehlbare(neu));
    return neu;
}

} // namespace kelvo::cad
