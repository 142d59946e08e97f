// The start-choice table.
#include "KelvoCAD/templates/CADEinsteigWahl.hpp"

namespace kelvo::cad::CADEinsteig {

namespace {

using W = CADEinsteigWahl;
using A = CADVorlagenBau::Art;
using V = CADZeichnungsVorlage;
using P = MasseProfil;

// One row per start choice. A row whose `art` is empty must fill `titel`, because titelSchluessel
// falls back on it; in a row with a kind `titel` is not read and stays empty.
struct Zeile {
    W wahl;
    Gruppe gruppe;
    std::optional<A> art;
    V vorlage;
    P profil;
    std::string_view titel; // only for choices without a starter kind
};

// Row order is what the user sees within a group. The size must match the number of rows: with 11
// declared and 10 written, the last would be zero-filled, and arten would list wohnung a second
// time under grundriss.
constexpr std::array<Zeile, 11> tabelle{{
    {W::wohnung, Gruppe::grundriss, A::wohnung, V::sanierungHausbau, P::zimmerFlaeche, {}},
    {W::einfamilienhaus,
     Gruppe::grundriss,
     A::einfamilienhaus,
     V::sanierungHausbau,
     P::geschosseGrundflaeche,
     {}},
    {W::werkstatt, Gruppe::grundriss, A::werkstatt, V::sanierungHausbau, P::grundrissTor, {}},
    {W::einzelraum, Gruppe::grundriss, A::einzelraum, V::sanierungHausbau, P::grundriss, {}},
    {W::leeresBlatt, Gruppe::grundriss, std::nullopt, V::leeresBlatt, P::keine, "cad.assistent.leeresBlatt"},
    {W::tisch, Gruppe::objekt, A::tisch, V::produktdesign, P::koerper, {}},
    {W::regal, Gruppe::objekt, A::regal, V::produktdesign, P::koerper, {}},
    {W::schrank, Gruppe::objekt, A::schrank, V::produktdesign, P::koerper, {}},
    {W::druckteil, Gruppe::objekt, A::druckteil, V::druck3D, P::koerper, {}},
    {W::freierKoerper, Gruppe::objekt, std::nullopt, V::produktdesign, P::keine,
     "cad.einsteig.freierKoerper"},
    {W::sanierung, Gruppe::sanierung, std::nullopt, V::sanierungHausbau, P::keine,
     "cad.einsteig.sanierung.bestand"},
}};

// Returns a reference into the constant table, so it stays valid. A choice without a row gets the
// first row, wohnung, instead of an error.
const Zeile& zeile(W wahl) {
    for (const auto& z : tabelle)
        if (z.wahl == wahl) return z;
    return tabelle.front();
}

} // namespace

// Keeps the table's order: objekt gives tisch, regal, schrank, druckteil, freierKoerper.
std::vector<CADEinsteigWahl> arten(Gruppe gruppe) {
    std::vector<CADEinsteigWahl> liste;
    for (const auto& z : tabelle)
        if (z.gruppe == gruppe) liste.push_back(z.wahl);
    return liste;
}

Gruppe gruppe(CADEinsteigWahl wahl) {
    return zeile(wahl).gruppe;
}

std::optional<CADVorlagenBau::Art> art(CADEinsteigWahl wahl) {
    return zeile(wahl).art;
}

CADZeichnungsVorlage einheitenVorlage(CADEinsteigWahl wahl) {
    return zeile(wahl).vorlage;
}

MasseProfil masseProfil(CADEinsteigWahl wahl) {
    return zeile(wahl).profil;
}

// leeresBlatt has no kind and gives its row's "cad.assistent.leeresBlatt"; tisch has one and takes
// the key from the builder.
std::string titelSchluessel(CADEinsteigWahl wahl) {
    const Zeile& z = zeile(wahl);
    return z.art ? CADVorlagenBau::titelSchluessel(*z.art) : std::string(z.titel);
}

} // namespace kelvo::cad::CADEinsteig
