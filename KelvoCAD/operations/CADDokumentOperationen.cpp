// The creation rules the controller and the command line share.
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include <algorithm>
#include <set>

namespace kelvo::cad::CADDokumentOperationen {

namespace {
constexpr double kantenToleranz = 1e-6;

// A new element made of its template under a new id.
template <CADAuswahl::Art A> auto angelegt(const typename CADElementArt<A>::Record& vorlage) {
    return CADElementArt<A>::kopie(vorlage, CADKopieZweck::anlage, CADKopieBezuege());
}
} // namespace

Wand legeWandAn(CADDocument& d, const CADWandAnlage& anlage) {
    Wand vorlage;
    vorlage.geschossId = anlage.geschossId;
    vorlage.ebeneId = anlage.ebeneId;
    vorlage.achseStart = anlage.von;
    vorlage.achseEnde = anlage.bis;
    vorlage.dicke = anlage.dicke;
    vorlage.hoehe = anlage.hoehe;
    vorlage.material = anlage.material;
    if (anlage.basis != 0) vorlage.basisVersatz = anlage.basis;
    const Wand w = *angelegt<CADAuswahl::Art::wand>(vorlage);
    fuegeHinzu(d, w);
    return w;
}

std::optional<WandZyklus::RaumAusWaenden> raumRing(const CADDocument& d, const std::optional<CADPoint>& bei,
                                                   const std::optional<std::vector<CADPoint>>& achsumriss,
                                                   const UUID& geschossId, CADRingSuche suche) {
    auto ring = WandZyklus::raumAusWaenden(d, bei, achsumriss, geschossId);
    // Rings of the storey are tried first, so a ring elsewhere means none of the storey fits.
    if (ring && suche == CADRingSuche::nurGeschoss && ring->geschossId != geschossId) return std::nullopt;
    return ring;
}

std::vector<WandZyklus::RaumAusWaenden> freieRinge(const CADDocument& d, const UUID& geschossId,
                                                   const std::optional<UUID>& nurMit) {
    std::set<std::set<UUID>> gedeckt;
    for (const auto& r : d.raeume)
        if (!r.quellWandIds.empty()) gedeckt.emplace(r.quellWandIds.begin(), r.quellWandIds.end());
    std::vector<WandZyklus::RaumAusWaenden> out;
    for (const auto& ring : WandZyklus::zyklen(d)) {
        if (ring.empty() || ring.front().wand.geschossId != geschossId) continue;
        std::vector<UUID> ids;
        std::set<UUID> menge;
        for (const auto& k : ring)
            if (menge.insert(k.wand.id).second) ids.push_back(k.wand.id);
        if (gedeckt.contains(menge)) continue;
        if (nurMit && !menge.contains(*nurMit)) continue;
        auto licht = WandZyklus::lichtesMass(ring);
        if (licht.polygon.size() < 3) continue;
        gedeckt.insert(std::move(menge));
        out.push_back({std::move(licht), std::move(ids), geschossId, ring.front().wand.ebeneId});
    }
    return out;
}

Raum neuerRaum(Raum vorlage, const std::optional<WandZyklus::RaumAusWaenden>& ring) {
    vorlage = *angelegt<CADAuswahl::Art::raum>(vorlage);
    if (ring) {
        vorlage.umriss = ring->licht.polygon;
        vorlage.massHinweis = ring->licht.hinweis;
        vorlage.quellWandIds = ring->quellWandIds;
        vorlage.geschossId = ring->geschossId;
    }
    return vorlage;
}

Raum legeRaumAn(CADDocument& d, Raum vorlage, const std::optional<WandZyklus::RaumAusWaenden>& ring) {
    Raum r = neuerRaum(std::move(vorlage), ring);
    fuegeHinzu(d, r);
    return r;
}

CADOeffnungsMasse oeffnungsVorgabe(OeffnungsArt art, CADOeffnungsVorgaben satz) {
    const bool fenster = art == OeffnungsArt::fenster;
    const double breite = fenster ? 1200.0 : 900.0;
    const double bruestung = fenster ? 900.0 : 0.0;
    if (satz == CADOeffnungsVorgaben::kommandozeile) return {breite, fenster ? 1200.0 : 2000.0, bruestung};
    return {breite, fenster ? 1400.0 : 2100.0, bruestung};
}

CADOeffnungsKanten oeffnungsKanten(const Wand& wirt, double abstand, double breite) {
    CADOeffnungsKanten k;
    k.achse = wirt.achsenlaenge();
    k.links = abstand - breite / 2;
    k.rechts = abstand + breite / 2;
    k.ragtAus = k.links < -kantenToleranz || k.rechts > k.achse + kantenToleranz;
    return k;
}

std::optional<Oeffnung> legeOeffnungAn(CADDocument& d, const Wand& wirt, const CADOeffnungsAnlage& anlage,
                                       CADAusragen regel) {
    const double l = wirt.achsenlaenge();
    const double b = anlage.breite;
    double abstand = anlage.abstand;
    if (regel == CADAusragen::mitteKlemmen) {
        if (abstand < -1e-6 || abstand > l + 1e-6 || l + 1e-6 < b) return std::nullopt;
        // The centre stays at least half the width from both ends, so the opening never sticks out.
        abstand = std::clamp(abstand, std::min(b / 2, l / 2), std::max(l - b / 2, l / 2));
    } else if (oeffnungsKanten(wirt, abstand, b).ragtAus) {
        return std::nullopt;
    }
    Oeffnung vorlage;
    vorlage.wandId = wirt.id;
    vorlage.ebeneId = wirt.ebeneId;
    vorlage.abstandAufAchse = abstand;
    vorlage.breite = b;
    vorlage.hoehe = anlage.hoehe;
    vorlage.bruestung = anlage.bruestung;
    vorlage.art = anlage.art;
    vorlage.anschlag = anlage.anschlag;
    vorlage.oeffnetNachInnen = anlage.nachInnen;
    auto o = angelegt<CADAuswahl::Art::oeffnung>(vorlage);
    if (o) fuegeHinzu(d, *o);
    return o;
}

double naechsteHoehenlage(const CADDocument& d) {
    if (d.geschosse.empty()) return 2800.0;
    // The first storey's height, not the highest one's.
    double hoechste = d.geschosse.front().hoehenlage;
    for (const auto& g : d.geschosse)
        hoechste = std::max(hoechste, g.hoehenlage);
    return hoechste + d.geschosse.front().geschosshoehe;
}

bool geschossNameVergeben(const CADDocument& d, const std::string& name, const std::optional<UUID>& ausser) {
    return std::any_of(d.geschosse.begin(), d.geschosse.end(),
                       [&](const Geschoss& g) { return g.name == name && (!ausser || g.id != *ausser); });
}

std::optional<Geschoss> legeGeschossAn(CADDocument& d, const std::string& name,
                                       std::optional<double> hoehenlage, double geschosshoehe,
                                       CADGeschossNamen namen) {
    if (namen == CADGeschossNamen::eindeutig && geschossNameVergeben(d, name)) return std::nullopt;
    const Geschoss g{UUID::generate(), name, hoehenlage ? *hoehenlage : naechsteHoehenlage(d), geschosshoehe};
    fuegeHinzu(d, g);
    return g;
}

} // namespace kelvo::cad::CADDokumentOperationen
